// Start-up as a teacher waits for it: a fresh board process, from its launch to its first
// painted board (an empty white page), for a fresh user. The program is asked to say when it
// has painted and to end then (VANTORA_EXIT_AFTER_FIRST_PAINT); its ending is not timed.
// Under an X server (DISPLAY set, for example from xvfb-run) the board runs on it; otherwise
// on the offscreen platform.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPatienceMs = 20000;

void BM_FreshProcessToFirstPaintedBoard(benchmark::State& state)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantora"));
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("the board program is not built next to the benchmarks");
        for (auto _ : state) {
        }
        return;
    }
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("VANTORA_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const bool onX = !qEnvironmentVariableIsEmpty("DISPLAY");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), onX ? QStringLiteral("xcb") : QStringLiteral("offscreen"));

    for (auto _ : state) {
        QProcess board;
        board.setProcessEnvironment(env);
        board.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        board.start(program, {});
        bool painted = false;
        while (!painted && board.waitForReadyRead(kPatienceMs))
            painted = board.readAll().contains("first paint");
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        if (!board.waitForFinished(kPatienceMs))
            board.kill();
        if (!painted) {
            state.SkipWithError("the board did not report its first paint");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(onX ? "X server" : "offscreen");
}

} // namespace

BENCHMARK(BM_FreshProcessToFirstPaintedBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
