// The road of one stroke on a full board: a pointer move becomes a filtered, smoothed point,
// its newest piece is drawn into the back buffer and only that rectangle is presented. And
// the full redraw of a page that holds many strokes, for comparison.
#include "board/FileNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kStrokes = 1000;

class BenchBoard : public FileNode {
public:
    BenchBoard() { Init(&window, this, this); }
    void DrawWindowOverlays(QPainter&) override { ++fullRedraws; }
    using FileNode::creating;
    FakeBoardWindow window;
    int fullRedraws = 0;
};

// A white page with kStrokes pen strokes of 30 points wandering over the screen.
void FillPage(BenchBoard& board)
{
    board.NewPage(0xFFFFFFFF);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(20, 1900), y(20, 1060), step(-12, 12);
    for (int s = 0; s < kStrokes; ++s) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float px = x(random), py = y(random);
        for (int i = 0; i < 30; ++i) {
            stroke->AddPoint(px, py, uint8_t(1), uint32_t(i * 16));
            px = std::clamp(px + step(random), 0.0f, 1919.0f);
            py = std::clamp(py + step(random), 0.0f, 1079.0f);
        }
        board.AddObject(std::move(stroke), 0);
    }
    board.Redraw();
}

void BM_PointerMoveToPresentedPixels(benchmark::State& state)
{
    ScopedFakeTick tick(1000);
    BenchBoard board;
    FillPage(board);
    board.fullRedraws = 0;

    std::vector<double> micros;
    micros.reserve(1 << 16);
    int move = 0;
    QPointF p;
    for (auto _ : state) {
        // A new stroke every 150 moves, each a slanted wave over the board.
        if (move % 150 == 0) {
            p = QPointF(100 + (move / 150 % 10) * 150, 100);
            board.CreateToolObject(board.creating);
            board.AddCreatingPoint(int(p.x()), int(p.y()));
        }
        const double phase = (move % 150) * 0.15;
        p = QPointF(p.x() + 6, 100 + (move % 150) * 6 + 40 * std::sin(phase));
        ++move;
        tick.Advance(16);
        const auto t0 = std::chrono::steady_clock::now();
        board.FilterPoint(board.GetCreating(), p, 0);
        board.DrawCreating();
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["full_redraws"] = board.fullRedraws;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerMoveToPresentedPixels)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawOfAFullPage(benchmark::State& state)
{
    BenchBoard board;
    FillPage(board);
    for (auto _ : state)
        board.Redraw();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRedrawOfAFullPage)->Unit(benchmark::kMillisecond);

} // namespace
