// From constructing the board to its first painted picture on an empty start page: the part
// of start-up that is the board's own (the process and application object come before it).
#include "app/CVantoraDlg.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class MeasuredBoard : public CVantoraDlg {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        CVantoraDlg::paintEvent(e);
        painted = true;
    }
};

void BM_StartToFirstPaintedBoard(benchmark::State& state)
{
    // A fresh user: no settings (a white start page), no auto-save file to ask about.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    for (auto _ : state) {
        MeasuredBoard board;
        board.OnInitDialog();
        board.showFullScreen();
        while (!board.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        board.hide();
        board.ExitBoard();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_StartToFirstPaintedBoard)->Unit(benchmark::kMillisecond);
