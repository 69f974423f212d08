// Start-up as a teacher waits for it: a fresh board process, from its launch to its first
// painted board, for a fresh user: on an empty white page, and opening the large document of
// the benchmarks (100 pages, 2,000,000 points) given on the command line, where the time to
// the first page's strokes on the screen and the time until the whole document is read are
// both reported. The program is asked to say when it has painted and when the document is
// whole, and to end then (VANTORA_EXIT_AFTER_FIRST_PAINT); its ending is not timed. Under an
// X server (DISPLAY set, for example from xvfb-run) the board runs on it; otherwise on the
// offscreen platform.
#include "bench/BoardWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kPatienceMs = 20000;

QProcessEnvironment FreshUserEnvironment(const QTemporaryDir& home)
{
    QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("VANTORA_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const bool onX = !qEnvironmentVariableIsEmpty("DISPLAY");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), onX ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    return env;
}

// Seconds from the start until each of the marks was printed (a mark is a line of the
// program's output); empty when the program did not print them all.
std::vector<double> RunUntilMarks(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                                  const std::vector<QByteArray>& marks)
{
    QProcess board;
    board.setProcessEnvironment(env);
    board.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    board.start(program, arguments);
    std::vector<double> seen(marks.size(), -1.0);
    QByteArray output;
    size_t found = 0;
    while (found < marks.size() && board.waitForReadyRead(kPatienceMs)) {
        output += board.readAll();
        for (size_t i = 0; i < marks.size(); ++i)
            if (seen[i] < 0 && output.contains(marks[i])) {
                seen[i] = double(clock.nsecsElapsed()) * 1e-9;
                ++found;
            }
    }
    if (!board.waitForFinished(kPatienceMs))
        board.kill();
    return found == marks.size() ? seen : std::vector<double>();
}

QString BoardProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantora"));
}

void BM_FreshProcessToFirstPaintedBoard(benchmark::State& state)
{
    const QString program = BoardProgram();
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("the board program is not built next to the benchmarks");
        for (auto _ : state) {
        }
        return;
    }
    QTemporaryDir home;
    const QProcessEnvironment env = FreshUserEnvironment(home);
    for (auto _ : state) {
        const std::vector<double> at = RunUntilMarks(program, {}, env, {"first paint"});
        if (at.empty()) {
            state.SkipWithError("the board did not report its first paint");
            break;
        }
        state.SetIterationTime(at[0]);
    }
    state.SetLabel(env.value(QStringLiteral("QT_QPA_PLATFORM")) == u"xcb" ? "X server" : "offscreen");
}

void BM_FreshProcessOpensLargeDocument(benchmark::State& state)
{
    const QString program = BoardProgram();
    QTemporaryDir home;
    const QString document = home.filePath(QStringLiteral("large.tavdoc"));
    if (!QFileInfo(program).isExecutable() || !WriteLargeDocument(document)) {
        state.SkipWithError("no board program next to the benchmarks, or the document could not be written");
        for (auto _ : state) {
        }
        return;
    }
    const QProcessEnvironment env = FreshUserEnvironment(home);
    double firstPage = 0.0, whole = 0.0;
    for (auto _ : state) {
        const std::vector<double> at = RunUntilMarks(program, {document}, env, {"first paint", "document read"});
        if (at.empty()) {
            state.SkipWithError("the board did not report its first paint and the whole document");
            break;
        }
        firstPage += at[0];
        whole += at[1];
        state.SetIterationTime(at[0]);
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["first_page_ms"] = firstPage * 1e3 / n;
    state.counters["whole_document_ms"] = whole * 1e3 / n;
    state.SetLabel(env.value(QStringLiteral("QT_QPA_PLATFORM")) == u"xcb" ? "X server" : "offscreen");
}

} // namespace

BENCHMARK(BM_FreshProcessToFirstPaintedBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FreshProcessOpensLargeDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
