// The point eraser dragged across a page of strokes: what one pointer move costs the eraser
// (finding the strokes under its square and hiding their points there), and the whole pointer
// move in a real board window up to the pixels it presents.
#include "app/CVantoraDlg.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PointEraser.h"
#include "board/TypeTable.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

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

// The first move of a drag after a stroke was written on the page of strokes: the grid is
// brought up to date for the new stroke.
void BM_PointEraserFirstMoveAfterAStroke(benchmark::State& state)
{
    PageNode page;
    AddStrokes(page, int(state.range(0)), QRectF(100, 100, kWidth - 200, kHeight - 200), 7);
    PointEraser eraser;
    eraser.CenterOn(kWidth / 2, kHeight / 2);
    eraser.Erase(&page);
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        AddStrokes(page, 1, QRectF(100, 100, kWidth - 200, kHeight - 200), ++seed);
        state.ResumeTiming();
        eraser.CenterOn(100 + int(seed * 37 % (kWidth - 200)), kHeight / 2);
        benchmark::DoNotOptimize(eraser.Erase(&page));
    }
}
BENCHMARK(BM_PointEraserFirstMoveAfterAStroke)->Arg(10000)->Unit(benchmark::kMillisecond);

// The board window at 1920 x 1080 with the strokes `fill` adds, the 40 px point eraser dragged
// across it along the lines `lineOf(drag)` gives: each move is timed from the pointer to the
// painted window, the first move of each drag apart.
void DragInBoardWindow(benchmark::State& state, const std::function<void(PageNode&)>& fill,
                       const std::function<int(int)>& lineOf)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    CVantoraDlg board;
    board.OnInitDialog();
    board.setGeometry(0, 0, kWidth, kHeight);
    board.show();
    fill(*board.GetCurrentPage());
    board.Redraw();
    QCoreApplication::processEvents();
    board.OnToolbarCommand(73);

    std::vector<double> micros, firstMicros;
    micros.reserve(1 << 16);
    int x = 0, y = 0, moves = 0;
    const auto paint = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    for (auto _ : state) {
        // A new drag every 200 moves, 8 px apart across the page.
        if (moves % 200 == 0) {
            x = 60;
            y = lineOf(moves / 200);
            board.OnPenDown(x, y);
            paint();
        }
        x += 8;
        const auto t0 = std::chrono::steady_clock::now();
        board.OnPenMove(x, y);
        paint();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (moves % 200 == 0)
            firstMicros.push_back(us);
        else if (micros.size() < micros.capacity())
            micros.push_back(us);
        if (++moves % 200 == 0) {
            board.OnPenUp(x, y);
            paint();
        }
    }
    std::sort(micros.begin(), micros.end());
    std::sort(firstMicros.begin(), firstMicros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["first_move_us"] = firstMicros.empty() ? 0.0 : firstMicros[firstMicros.size() / 2];
    state.SetItemsProcessed(state.iterations());
}

// `strokes` strokes all over the page; each drag takes a new line, so every move finds points
// still to hide.
void BM_PointEraserMoveToPresentedPixels(benchmark::State& state)
{
    DragInBoardWindow(
        state, [&](PageNode& page) { AddStrokes(page, int(state.range(0)), QRectF(100, 100, kWidth - 200, kHeight - 200), 7); },
        [](int drag) { return 160 + (drag * 48) % (kHeight - 320); });
}
BENCHMARK(BM_PointEraserMoveToPresentedPixels)->ArgName("strokes")->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 strokes along the eraser's way and `far` strokes in the lower third, which it never
// reaches: the time of a move up to the painted window must not grow with them.
void BM_PointEraserMoveToPresentedPixelsWithFarStrokes(benchmark::State& state)
{
    DragInBoardWindow(
        state,
        [&](PageNode& page) {
            AddStrokes(page, 1000, QRectF(100, 150, kWidth - 200, 200), 3);
            AddStrokes(page, int(state.range(0)), QRectF(100, 2 * kHeight / 3 + 100, kWidth - 200, kHeight / 3 - 300), 9);
        },
        [](int drag) { return 170 + (drag * 40) % 200; });
}
// Five drags, each along a line of its own through the near strokes.
BENCHMARK(BM_PointEraserMoveToPresentedPixelsWithFarStrokes)
    ->ArgName("far")
    ->Arg(0)
    ->Arg(10000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
