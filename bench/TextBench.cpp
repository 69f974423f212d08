// Text on the board:
// - a key typed into an open text box of 2,000 characters, to the pixels the board window
//   painted (1920 x 1080, offscreen platform), in wall time;
// - one handwritten character read by each installed recogniser, as the board asks once the
//   pause after the last stroke has passed.
#include "app/CVantoraDlg.h"
#include "board/TypeTable.h"
#include "exchange/CHWRecognizer.h"
#include "platform/Paths.h"
#include "ui/CVirEdit.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void PaintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BM_KeyIntoTextBoxToPresentedPixels(benchmark::State& state)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    SetInkEnginesForTests(nullptr);
    CVantoraDlg board;
    board.OnInitDialog();
    board.setGeometry(0, 0, kWidth, kHeight);
    board.show();
    board.SetTool(kTypeText);
    board.OnPenDown(100, 100);
    board.OnPenUp(100, 100);
    CVirEdit* box = board.GetTextBox();
    // 2,000 characters in 25 lines of 80, the caret in the middle of the middle line.
    QString text;
    for (int line = 0; line < 25; ++line) {
        text += QString(79, QChar(u'a' + line % 26));
        text += line < 24 ? QStringLiteral("\n") : QStringLiteral("x");
    }
    box->SetText(text);
    for (int i = 0; i < 12 * 80 + 40; ++i)
        box->OnKeyDown(CVirEdit::kKeyLeft);
    PaintNow();
    std::vector<double> micros;
    bool typed = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // A letter, then Backspace: the text stays 2,000 characters long.
        box->OnChar(typed ? CVirEdit::kCharBackspace : U'k');
        PaintNow();
        const auto t1 = std::chrono::steady_clock::now();
        typed = !typed;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["characters"] = double(box->GetText().size());
}
BENCHMARK(BM_KeyIntoTextBoxToPresentedPixels)->Unit(benchmark::kMicrosecond);

// The cross of 十 in a 100 px box, written as a pen does.
std::vector<InkStroke> Cross()
{
    std::vector<InkStroke> ink(2);
    for (int i = 0; i <= 20; ++i) {
        ink[0].points.emplace_back(300 + 5 * i, 245);
        ink[1].points.emplace_back(350, 200 + 5 * i);
    }
    ink[0].startTick = 1000, ink[0].endTick = 1200;
    ink[1].startTick = 1500, ink[1].endTick = 1700;
    return ink;
}

void BM_RecogniseOneCharacter(benchmark::State& state)
{
    const InkEngineList& engines = InstalledInkEngines();
    if (size_t(state.range(0)) >= engines.size()) {
        state.SkipWithError("recogniser not installed");
        return;
    }
    InkEngine& engine = *engines[size_t(state.range(0))];
    state.SetLabel(engine.Name().toStdString());
    const std::vector<InkStroke> ink = Cross();
    engine.Recognize(ink, 1); // the model loads on the first reading
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Recognize(ink, 1));
}
BENCHMARK(BM_RecogniseOneCharacter)->ArgName("recogniser")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
