// The selection on a crowded page: a drag of a thousand selected strokes on a page of ten
// thousand (each pointer move until its pixels are in the window's picture), and a rubber
// band over the whole page (the release until the selected page is presented).
#include "board/FileNode.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kPageStrokes = 10000;
constexpr int kSelectedEvery = 10; // a thousand of them

class BenchBoard : public FileNode {
public:
    BenchBoard() { Init(&window, this, this); }
    FakeBoardWindow window;
    ToolInput input{*this};
};

// A white page of short pen strokes of 12 points each, every tenth selected, and the select
// tool; returns a point inside a selected stroke, off its handles.
QPoint FillPage(BenchBoard& board)
{
    board.NewPage(0xFFFFFFFF);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(40, 1880), y(40, 1040), step(-6, 6);
    for (int s = 0; s < kPageStrokes; ++s) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float px = x(random), py = y(random);
        for (int i = 0; i < 12; ++i) {
            stroke->AddPoint(px, py, uint8_t(1), uint32_t(i * 16));
            px += step(random) + 2;
            py += step(random);
        }
        if (s % kSelectedEvery == 0)
            stroke->SetState(kStateSelected);
        board.AddObject(std::move(stroke), 0);
    }
    board.SetTool(kToolSelect);
    board.Redraw();
    // A press inside a selected stroke drags the selection (a press on a handle would
    // rotate or scale it instead).
    PageNode& page = *board.GetCurrentPage();
    for (const PenNode* object : page.GetObjects()) {
        const QPoint centre = object->GetTransformedBounds().center();
        if (object->GetState() == kStateSelected && page.HitTestHandles(centre.x(), centre.y(), 0) == kHitInside)
            return centre;
    }
    return {};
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

void BM_DragOfAThousandSelectedStrokesOnTenThousand(benchmark::State& state)
{
    ScopedFakeTick tick(1000);
    BenchBoard board;
    QPoint p = FillPage(board);
    board.input.Press(p);
    // The drag's first step draws the page without the selection once.
    p += QPoint(3, 0);
    board.input.Move(p);

    std::vector<double> millis;
    int move = 0;
    for (auto _ : state) {
        // To and fro, so the selection stays on the page.
        p += QPoint((move / 50) % 2 ? -3 : 3, 1 - ((move + 1) % 3));
        ++move;
        const auto t0 = std::chrono::steady_clock::now();
        board.input.Move(p);
        millis.push_back(Since(t0));
    }
    board.input.Release(p);
    Report(state, millis);
}
BENCHMARK(BM_DragOfAThousandSelectedStrokesOnTenThousand)->Unit(benchmark::kMillisecond);

void BM_RubberBandOverTheWholePage(benchmark::State& state)
{
    BenchBoard board;
    FillPage(board);
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        board.DeselectAll();
        board.input.Press(QPoint(0, 0));
        board.input.Move(QPoint(1919, 1079));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        board.input.Release(QPoint(1919, 1079));
        millis.push_back(Since(t0));
        benchmark::DoNotOptimize(board.CountSelected());
    }
    Report(state, millis);
}
BENCHMARK(BM_RubberBandOverTheWholePage)->Unit(benchmark::kMillisecond);

} // namespace
