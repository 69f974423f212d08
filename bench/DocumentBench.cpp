// Saving and opening a large board document: 100 pages holding 2,000,000 pen-stroke points,
// about 134 MB in the document's text-number form. Opening (the file in the page cache) must
// take at most 180 ms with the process's peak memory at most 1.5 times the file's size, and
// saving at most a second. Peak memory is measured in a
// fresh process per operation (this program run again with one child benchmark), so that
// nothing built before counts.
#include "bench/BoardWindow.h"
#include "board/FileNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kPages = kLargePages;
constexpr int kStrokesPerPage = kLargeStrokesPerPage;
constexpr int kPointsPerStroke = kLargePointsPerStroke;

class BenchBoard : public FileNode {
public:
    BenchBoard() { Init(nullptr, this, this); }
};

void FillDocument(FileNode& board)
{
    FillLargeDocument(board);
}

QString DocumentPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("large.tavdoc"));
}

// The peak resident memory of this process so far, in bytes.
int64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            int64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

void BM_SaveLargeDocument(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchBoard board;
    FillDocument(board);
    for (auto _ : state) {
        if (!board.SaveDocument(DocumentPath(dir)))
            state.SkipWithError("the document was not saved");
    }
    const double bytes = double(QFileInfo(DocumentPath(dir)).size());
    state.counters["file_MB"] = bytes / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * int64_t(kPages) * kStrokesPerPage * kPointsPerStroke);
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_OpenLargeDocument(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        BenchBoard source;
        FillDocument(source);
        source.SaveDocument(DocumentPath(dir));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BenchBoard>();
        state.ResumeTiming();
        if (board->OpenDocument(DocumentPath(dir)) != DocumentRead::Ok || board->GetPageCount() != kPages)
            state.SkipWithError("the document did not open whole");
        state.PauseTiming();
        board.reset(); // freeing the pages is not part of opening
        state.ResumeTiming();
    }
    const double bytes = double(QFileInfo(DocumentPath(dir)).size());
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * int64_t(kPages) * kStrokesPerPage * kPointsPerStroke);
}
BENCHMARK(BM_OpenLargeDocument)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Run only as a child of BM_PeakMemory: one save (of a document built here) or one open (of
// the file given), then the peak memory on stdout.
void BM_PeakMemoryChild(benchmark::State& state)
{
    const QString operation = qEnvironmentVariable("VANTORA_PEAK_OPERATION");
    const QString path = qEnvironmentVariable("VANTORA_PEAK_PATH");
    for (auto _ : state) {
        BenchBoard board;
        if (operation == u"save") {
            FillDocument(board);
            board.SaveDocument(path);
        } else {
            board.OpenDocument(path);
        }
        std::printf("peak_bytes=%lld pages=%d\n", (long long)PeakResidentBytes(), board.GetPageCount());
        std::fflush(stdout);
    }
}
// Registered only in the child process, so a normal run lists no benchmark that cannot run.
const bool kPeakChildRegistered = !qEnvironmentVariableIsEmpty("VANTORA_PEAK_OPERATION")
    && benchmark::RegisterBenchmark("BM_PeakMemoryChild", BM_PeakMemoryChild)->Iterations(1) != nullptr;

int64_t ChildPeak(const QString& operation, const QString& path, int& pages)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTORA_PEAK_OPERATION"), operation);
    env.insert(QStringLiteral("VANTORA_PEAK_PATH"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=BM_PeakMemoryChild")});
    child.waitForFinished(300000);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const int at = out.indexOf(QStringLiteral("peak_bytes="));
    if (at < 0)
        return -1;
    const QStringList fields = out.mid(at).section(u'\n', 0, 0).split(u' ');
    pages = fields.value(1).section(u'=', 1).toInt();
    return fields.value(0).section(u'=', 1).toLongLong();
}

void BM_PeakMemory(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("VANTORA_PEAK_OPERATION")) {
        state.SkipWithError("not inside a child");
        for (auto _ : state) {
        }
        return;
    }
    QTemporaryDir dir;
    int64_t savePeak = 0, openPeak = 0;
    int pages = 0;
    for (auto _ : state) {
        savePeak = ChildPeak(QStringLiteral("save"), DocumentPath(dir), pages);
        openPeak = ChildPeak(QStringLiteral("open"), DocumentPath(dir), pages);
    }
    const double file = double(QFileInfo(DocumentPath(dir)).size());
    if (savePeak <= 0 || openPeak <= 0 || pages != kPages)
        state.SkipWithError("a child did not report");
    state.counters["file_MB"] = file / 1e6;
    state.counters["save_peak_MB"] = double(savePeak) / 1e6;
    state.counters["open_peak_MB"] = double(openPeak) / 1e6;
    state.counters["save_peak_x_file"] = double(savePeak) / file;
    state.counters["open_peak_x_file"] = double(openPeak) / file;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
