// The selection on a crowded page, in a real board window on the offscreen platform (its
// backing store stands in for the screen), at 1920 x 1080:
// - a drag of a thousand selected strokes on a page of ten thousand: each pointer move until
//   the window has painted its pixels;
// - a rubber band over the whole page: the release until the window has painted the page
//   with its selection.
#include "bench/BoardWindow.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPageStrokes = 10000;
constexpr int kSelectedEvery = 10; // a thousand of them

// The board window shown with a white page of short pen strokes of 12 points each, every
// tenth selected when `selected`, and the select tool.
std::unique_ptr<MeasuredBoard> BoardWithStrokes(bool selected)
{
    auto board = ShownBoard();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(40, 1880), y(40, 1040), step(-6, 6);
    for (int s = 0; s < kPageStrokes; ++s) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float px = x(random), py = y(random);
        for (int i = 0; i < 12; ++i) {
            stroke->PenNode::AddPoint(px, py, uint8_t(1), uint32_t(i * 16)); // as stored: no smoothing again
            px += step(random) + 2;
            py += step(random);
        }
        if (selected && s % kSelectedEvery == 0)
            stroke->SetState(kStateSelected);
        board->AddObject(std::move(stroke), 0);
    }
    board->SetTool(kToolSelect);
    board->Redraw();
    PaintNow();
    return board;
}

// A point inside a selected stroke, off every handle (a press on a handle would rotate or
// scale the selection instead of moving it); false when there is none.
bool PressPointInside(PageNode& page, QPoint& found)
{
    for (const PenNode* object : page.GetObjects()) {
        const QPoint centre = object->GetTransformedBounds().center();
        if (object->GetState() == kStateSelected && page.HitTestHandles(centre.x(), centre.y(), 0) == kHitInside) {
            found = centre;
            return true;
        }
    }
    return false;
}

void Report(benchmark::State& state, std::vector<double>& millis)
{
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["p99_ms"] = millis.empty() ? 0.0 : millis[millis.size() * 99 / 100];
    state.SetItemsProcessed(state.iterations());
}

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The board left idle as a person leaves it while looking where to press: its events and
// timers run.
void IdleFor(int ms)
{
    const auto t0 = std::chrono::steady_clock::now();
    while (Since(t0) < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_DragOfAThousandSelectedStrokesOnTenThousand(benchmark::State& state)
{
    ScopedFakeTick tick(1000);
    const auto board = BoardWithStrokes(true);
    QPoint p;
    if (!PressPointInside(*board->GetCurrentPage(), p)) {
        state.SkipWithError("no point inside a selected stroke");
        return;
    }
    const QPoint before = board->GetCurrentPage()->GetObject(0)->GetTransformedBounds().topLeft(); // selected
    // A moment passes between the selection shown and the press on it.
    IdleFor(300);
    board->OnPenDown(p.x(), p.y());
    // The drag's first step starts from the page without the selection: timed on its own.
    p += QPoint(3, 0);
    const auto first0 = std::chrono::steady_clock::now();
    board->OnPenMove(p.x(), p.y());
    PaintNow();
    state.counters["first_step_ms"] = Since(first0);
    if (board->GetCurrentPage()->GetObject(0)->GetTransformedBounds().topLeft() != before + QPoint(3, 0)) {
        state.SkipWithError("the press did not take the selection");
        return;
    }

    std::vector<double> millis;
    int move = 0;
    const int paintsBefore = board->paints;
    for (auto _ : state) {
        // To and fro, so the selection stays on the page.
        p += QPoint((move / 50) % 2 ? -3 : 3, 1 - ((move + 1) % 3));
        ++move;
        const auto t0 = std::chrono::steady_clock::now();
        board->OnPenMove(p.x(), p.y());
        PaintNow();
        millis.push_back(Since(t0));
    }
    state.counters["paints_per_move"] = double(board->paints - paintsBefore) / std::max(1, move);
    board->OnPenUp(p.x(), p.y());
    PaintNow();
    Report(state, millis);
}
BENCHMARK(BM_DragOfAThousandSelectedStrokesOnTenThousand)->Unit(benchmark::kMillisecond);

void BM_RubberBandOverTheWholePage(benchmark::State& state)
{
    const auto board = BoardWithStrokes(false);
    std::vector<double> millis;
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Nothing selected, kept for undo as the release of the click that dropped the
        // selection keeps it.
        board->DeselectAll();
        board->SaveUndo();
        board->Redraw();
        board->OnPenDown(0, 0);
        board->OnPenMove(kWidth - 1, kHeight - 1);
        PaintNow();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        board->OnPenUp(kWidth - 1, kHeight - 1);
        PaintNow();
        millis.push_back(Since(t0));
        selected = board->CountSelected();
    }
    state.counters["selected"] = selected;
    Report(state, millis);
}
BENCHMARK(BM_RubberBandOverTheWholePage)->Unit(benchmark::kMillisecond);

} // namespace
