// The point eraser dragged across a page of strokes: what one pointer move costs the eraser
// (finding the strokes under its square and hiding their points there). The board's redraw
// after a change is measured by the page benchmarks.
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PointEraser.h"
#include "board/TypeTable.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// `count` pen strokes of 100 points 5 px apart, wandering from random starts inside `area`.
void AddStrokes(PageNode& page, int count, QRectF area, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> start(0.0f, 1.0f), turn(-0.35f, 0.35f);
    for (int i = 0; i < count; ++i) {
        auto stroke = CreatePenNode(kTypeCurve);
        float x = float(area.x() + start(random) * area.width()), y = float(area.y() + start(random) * area.height());
        float heading = start(random) * 6.283f;
        for (int p = 0; p < 100; ++p) {
            heading += turn(random);
            x += 5.0f * std::cos(heading);
            y += 5.0f * std::sin(heading);
            stroke->PenNode::AddPoint(x, y, 1, uint32_t(p));
        }
        stroke->RecalcBounds();
        page.AddObject(std::move(stroke));
    }
}

// Moves along a line across the page, 8 px apart, back and forth.
void DragAcross(benchmark::State& state, PageNode& page, int y)
{
    PointEraser eraser;
    eraser.CenterOn(0, y);
    eraser.Erase(&page); // the press's first move puts the page in the grid
    int x = 0, step = 8;
    for (auto _ : state) {
        x += step;
        if (x <= 0 || x >= kWidth)
            step = -step;
        eraser.CenterOn(x, y);
        benchmark::DoNotOptimize(eraser.Erase(&page));
    }
    state.SetItemsProcessed(state.iterations());
}

// Strokes all over the page.
void BM_PointEraserMove(benchmark::State& state)
{
    PageNode page;
    AddStrokes(page, int(state.range(0)), QRectF(100, 100, kWidth - 200, kHeight - 200), 7);
    DragAcross(state, page, kHeight / 2);
}
BENCHMARK(BM_PointEraserMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 200 strokes along the eraser's way and `range` strokes in the lower third, which it never
// reaches: the time of a move must not grow with them.
void BM_PointEraserMoveWithFarStrokes(benchmark::State& state)
{
    PageNode page;
    AddStrokes(page, 200, QRectF(100, 150, kWidth - 200, 100), 3);
    AddStrokes(page, int(state.range(0)), QRectF(100, 2 * kHeight / 3 + 100, kWidth - 200, kHeight / 3 - 300), 9);
    DragAcross(state, page, 200);
}
BENCHMARK(BM_PointEraserMoveWithFarStrokes)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The first move of a drag, which puts the page's strokes in the grid.
void BM_PointEraserFirstMove(benchmark::State& state)
{
    PageNode page;
    AddStrokes(page, int(state.range(0)), QRectF(100, 100, kWidth - 200, kHeight - 200), 7);
    PointEraser eraser;
    for (auto _ : state) {
        eraser.Reset();
        eraser.CenterOn(kWidth / 2, kHeight / 2);
        benchmark::DoNotOptimize(eraser.Erase(&page));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointEraserFirstMove)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
