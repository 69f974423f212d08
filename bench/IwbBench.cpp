// IWB packages of the large document (100 pages, 2,000,000 points), as the main menu gives
// them, behind the shown board while the teacher goes on writing:
// - its export into a package, and
// - that package's import back into a fresh board,
// each in wall time from the command to the board's end of it, with the package's size, the
// peak memory the work took above what the process held before it (the peak is reset first),
// how many steps the progress bar showed, and the longest a pen move waited for the board
// while the work ran.
#include "bench/BoardWindow.h"
#include "board/PageNode.h"
#include "board/PenNode_Image.h"
#include "exchange/IwbTransfer.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

// Kilobytes of the process's status line ("VmRSS", "VmHWM").
double StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

// The peak of the resident memory starts again from what is resident now.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
    double longestMoveMs = 0;
    int progressSteps = 0;

    // The worst of both runs.
    void Take(const Run& run)
    {
        seconds = std::max(seconds, run.seconds);
        peakMb = std::max(peakMb, run.peakMb);
        longestMoveMs = std::max(longestMoveMs, run.longestMoveMs);
        progressSteps = std::max(progressSteps, run.progressSteps);
    }
};

// The transfer the board started, watched to its end while a pen writes on the current page as
// a hand does, a move every 10 ms: strokes of 60 moves, each move and the paint it asks for
// timed from the moment it was due, between them the board's event loop.
Run Watch(MeasuredBoard& board, Clock::time_point started, double residentKb)
{
    constexpr auto kMoveEvery = std::chrono::milliseconds(10);
    Run run;
    std::set<int> percents;
    int move = 0;
    auto due = Clock::now();
    while (board.GetIwbTransfer() && board.GetIwbTransfer()->IsRunning()) {
        percents.insert(int(board.GetIwbTransfer()->GetProgress() * 100.0));
        while (Clock::now() < due)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto t0 = due;
        due += kMoveEvery;
        if (move % 60 == 0)
            board.OnPenDown(200 + move % 600, 300);
        board.OnPenMove(200 + move % 600 + 5 * (move % 60), 300 + int(40 * std::sin(move * 0.2)));
        if (move % 60 == 59)
            board.OnPenUp(200 + move % 600 + 300, 300);
        ++move;
        PaintNow();
        run.longestMoveMs =
            std::max(run.longestMoveMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.peakMb = (StatusKb("VmHWM:") - residentKb) / 1024.0;
    run.progressSteps = int(percents.size());
    board.OnPenUp(0, 0);
    return run;
}

void Report(benchmark::State& state, const Run& worst, double packageMb)
{
    state.counters["seconds"] = worst.seconds;
    state.counters["package_MB"] = packageMb;
    state.counters["peak_MB"] = worst.peakMb;
    state.counters["peak_per_package"] = packageMb > 0 ? worst.peakMb / packageMb : 0;
    state.counters["longest_pen_move_ms"] = worst.longestMoveMs;
    state.counters["progress_steps"] = worst.progressSteps;
}

QString PackagePath()
{
    return JoinPath(GetTempFolder(), QStringLiteral("large-board.iwb"));
}

double PackageMb()
{
    return double(QFileInfo(PackagePath()).size()) / (1024.0 * 1024.0);
}

void BM_IwbExportOfTheLargeBoard(benchmark::State& state)
{
    const auto board = ShownBoard();
    FillLargeDocument(*board);
    board->Redraw();
    PaintNow();
    Run worst;
    for (auto _ : state) {
        QFile::remove(PackagePath());
        ResetPeak();
        const double resident = StatusKb("VmRSS:");
        const auto started = Clock::now();
        if (!board->StartIwbExport(PackagePath())) {
            state.SkipWithError("the export did not start");
            return;
        }
        worst.Take(Watch(*board, started, resident));
    }
    if (board->GetIwbTransfer()->GetLastResult() != IwbResult::kOk)
        state.SkipWithError("the export failed");
    Report(state, worst, PackageMb());
}
BENCHMARK(BM_IwbExportOfTheLargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_IwbImportOfTheLargeBoard(benchmark::State& state)
{
    FreshUser(); // the package is looked for in the fresh user's temporary folder
    if (!QFileInfo::exists(PackagePath())) {
        FileNode source;
        FillLargeDocument(source);
        if (ExportIwb(source, PackagePath()) != IwbResult::kOk) {
            state.SkipWithError("no package to import");
            return;
        }
    }
    Run worst;
    int64_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = ShownBoard();
        PaintNow();
        state.ResumeTiming();
        ResetPeak();
        const double resident = StatusKb("VmRSS:");
        const auto started = Clock::now();
        if (!board->StartIwbImport(PackagePath())) {
            state.SkipWithError("the import did not start");
            return;
        }
        worst.Take(Watch(*board, started, resident));
        state.PauseTiming();
        pictures = 0;
        for (int i = 0; i < board->GetPageCount(); ++i)
            pictures += board->GetPage(i)->GetObjectCount();
        // The start page and the package's: the large document's, with the export's start page
        // when the export ran first.
        const bool whole = board->GetPageCount() > kLargePages;
        board.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the import did not give the pages");
            return;
        }
    }
    Report(state, worst, PackageMb());
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_IwbImportOfTheLargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
