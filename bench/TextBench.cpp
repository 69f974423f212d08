// Text on the board:
// - a key typed into an open text box of 2,000 characters, from the key event to the pixels
//   the board window painted (1920 x 1080, offscreen platform), in wall time;
// - one handwritten character read by each installed recogniser, as the board asks once the
//   pause after the last stroke has passed;
// - the same character written on the board with the real clock and event loop: from the end
//   of the pause after the last pen-up to the reading painted in the text box.
#include "app/CVantoraDlg.h"
#include "app/SettingData.h"
#include "board/TypeTable.h"
#include "exchange/CHWRecognizer.h"
#include "platform/Paths.h"
#include "ui/CVirEdit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void PaintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A board of the screen's size, shown, its settings and files in a folder of its own, the
// text tool chosen and the text box opened at (100, 100).
std::unique_ptr<CVantoraDlg> BoardWithTextBox(const SettingData& settings)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    SetInkEnginesForTests(nullptr);
    settings.Save(GetSettingsPath());
    auto board = std::make_unique<CVantoraDlg>();
    board->OnInitDialog();
    board->setGeometry(0, 0, kWidth, kHeight);
    board->show();
    board->SetTool(kTypeText);
    board->OnPenDown(100, 100);
    board->OnPenUp(100, 100);
    return board;
}

void BM_KeyIntoTextBoxToPresentedPixels(benchmark::State& state)
{
    SettingData settings;
    settings.autoSaveTime = 0;
    const std::unique_ptr<CVantoraDlg> board = BoardWithTextBox(settings);
    CVirEdit* box = board->GetTextBox();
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
    // A letter, then Backspace, as the window system hands them to the board: the text stays
    // 2,000 characters long.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    QCoreApplication::sendEvent(board.get(), &letter);
    const bool grew = box->GetText().size() == text.size() + 1;
    QCoreApplication::sendEvent(board.get(), &backspace);
    if (!grew || box->GetText() != text) {
        state.SkipWithError("the keys did not reach the text box");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QCoreApplication::sendEvent(board.get(), typed ? &backspace : &letter);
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

// Milliseconds from the end of the pause (RecTime after the last pen-up) until the ink was read
// and the board painted again, the board's own timer deciding when to read.
void BM_HandwrittenCharacterAfterThePause(benchmark::State& state)
{
    const InkEngineList& engines = InstalledInkEngines();
    if (size_t(state.range(0)) >= engines.size()) {
        state.SkipWithError("recogniser not installed");
        return;
    }
    SettingData settings;
    settings.autoSaveTime = 0;
    settings.recTime = 300; // a short pause keeps the run short; the latency is after it
    settings.recLanguage = engines[size_t(state.range(0))]->Name();
    const std::unique_ptr<CVantoraDlg> owned = BoardWithTextBox(settings);
    CVantoraDlg& board = *owned;
    CVirEdit* box = board.GetTextBox();
    const CHWRecognizer* recognizer = board.GetRecognizer();
    if (!recognizer) {
        state.SkipWithError("handwriting did not start");
        return;
    }
    state.SetLabel(recognizer->CurrentRecognizerName().toStdString());
    const std::vector<InkStroke> cross = Cross();
    engines[size_t(state.range(0))]->Recognize(cross, 1); // the model loads on the first reading
    PaintNow();
    std::vector<double> millis;
    for (auto _ : state) {
        box->SetText(QString());
        PaintNow();
        QElapsedTimer penUp;
        for (const InkStroke& stroke : cross) {
            const QPoint first = stroke.points.front().toPoint();
            board.OnPenDown(first.x(), first.y());
            for (const QPointF& p : stroke.points) {
                board.OnPenMove(p.toPoint().x(), p.toPoint().y());
                QThread::msleep(2);
            }
            const QPoint last = stroke.points.back().toPoint();
            board.OnPenUp(last.x(), last.y());
            penUp.start();
            QThread::msleep(100);
        }
        while (!recognizer->GetInk().empty() && penUp.elapsed() < settings.recTime + 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        PaintNow();
        const double late = double(penUp.nsecsElapsed()) / 1.0e6 - settings.recTime;
        state.SetIterationTime(std::max(0.0, late) / 1000.0);
        millis.push_back(late);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["max_ms"] = millis.empty() ? 0.0 : millis.back();
    state.counters["read"] = double(box->GetText().size());
}
BENCHMARK(BM_HandwrittenCharacterAfterThePause)
    ->ArgName("recogniser")->Arg(0)->Arg(1)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace
