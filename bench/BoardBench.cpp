// The board as a teacher meets it, in a real board window on the offscreen platform (its
// backing store stands in for the screen), at 1920 x 1080:
// - a pointer move: the point filter and smoothing, the newest piece of the stroke drawn,
//   the window painting the changed pixels into its backing store;
// - a full redraw after an edit of a crowded page, in wall time and in the CPU time of all
//   threads together (the page is drawn in bands on several threads);
// - a zoom and its redraw, which makes every stroke's outline and coverage again;
// - a pan step and its redraw, which moves every stroke's kept outline and coverage;
// - a redraw after only the selection changed, which reuses the kept page picture.
#include "bench/BoardWindow.h"
#include "bench/FormulaSamples.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "subjects/PenNode_Formula.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace {

// The board window shown at 1920 x 1080 with `strokes` pen strokes of `points` points on its
// page, wandering as handwriting does (points 5 px apart, as the point filter leaves them).
std::unique_ptr<MeasuredBoard> BoardWithStrokes(int strokes, int points)
{
    auto board = ShownBoard();
    AddHandwriting(*board, strokes, points);
    board->Redraw();
    QCoreApplication::processEvents();
    return board;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_PointerMoveToPresentedPixels(benchmark::State& state)
{
    const auto board = BoardWithStrokes(int(state.range(0)), 200);
    board->SetTool(kToolPen);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int move = 0;
    const int paintsBefore = board->paints;
    QPointF p;
    for (auto _ : state) {
        // A new stroke every 150 moves, each a slanted wave over the board.
        if (move % 150 == 0) {
            p = QPointF(100 + (move / 150 % 10) * 150, 100);
            board->OnPenDown(int(p.x()), int(p.y()));
        }
        const double phase = (move % 150) * 0.15;
        p = QPointF(p.x() + 6, 100 + (move % 150) * 6 + 40 * std::sin(phase));
        ++move;
        const auto t0 = std::chrono::steady_clock::now();
        board->OnPenMove(int(p.x()), int(p.y()));
        PaintNow();
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    state.counters["paints_per_move"] = double(board->paints - paintsBefore) / std::max(1, move);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerMoveToPresentedPixels)->ArgName("strokes")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// `change` before each redraw, then `timed` and the redraw, presented and painted: wall time
// per redraw is the benchmark's time; cpu_ms counts the CPU time of every thread of the process.
template <typename Change, typename Timed = void (*)()>
void TimeRedraws(benchmark::State& state, MeasuredBoard& board, Change change, Timed timed = [] {})
{
    double cpu = 0;
    for (auto _ : state) {
        change();
        const double c0 = ProcessCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        timed();
        board.Redraw();
        PaintNow();
        const auto t1 = std::chrono::steady_clock::now();
        cpu += ProcessCpuSeconds() - c0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
}

// One stroke moved by a pixel, then the full redraw that every edit ends with.
void BM_FullRedrawAfterAnEdit(benchmark::State& state)
{
    const auto board = BoardWithStrokes(int(state.range(0)), int(state.range(1)));
    PageNode* page = board->GetCurrentPage();
    float dx = 1.0f;
    TimeRedraws(state, *board, [&] {
        page->EditObject(0)->Translate(dx, 0.0f);
        dx = -dx;
    });
}
BENCHMARK(BM_FullRedrawAfterAnEdit)
    ->ArgNames({"strokes", "points"})
    ->Args({1000, 30})
    ->Args({1000, 200})
    ->Args({10000, 30})
    ->Args({10000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A page of formulas (every fifth shown calculated, with its values and result), one moved by
// a pixel, then the full redraw: set against the strokes' figures above, and against the page
// without objects.
void BM_FullRedrawOfFormulasAfterAnEdit(benchmark::State& state)
{
    const auto board = ShownBoard();
    for (int i = 0; i < int(state.range(0)); ++i) {
        const bool calculated = i % 5 == 4;
        const auto formula = formula_samples::QuadraticFormula(calculated ? u"+" : u"\u00B1");
        std::unique_ptr<PenNode_Formula> object = PlaceFormula(*formula, 0xFFFF0000);
        if (calculated) {
            object->SetVariableValues({"b:5", "a:1", "c:6"});
            object->IsEvaluable();
            object->SetCalculated(true);
        }
        object->Translate(float(20 + (i % 5) * 380 - 400), float(40 + (i / 5) * 100 - 300));
        board->AddObject(std::move(object), 0);
    }
    board->Redraw();
    QCoreApplication::processEvents();
    PageNode* page = board->GetCurrentPage();
    float dx = 1.0f;
    TimeRedraws(state, *board, [&] {
        if (page->GetObjectCount() > 0) // none: the redraw of the page alone
            page->EditObject(0)->Translate(dx, 0.0f);
        dx = -dx;
    });
}
BENCHMARK(BM_FullRedrawOfFormulasAfterAnEdit)->ArgName("formulas")->Arg(0)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A zoom in or out, timed with its redraw: every stroke's outline and coverage are made
// again.
void BM_ZoomAndRedraw(benchmark::State& state)
{
    const auto board = BoardWithStrokes(int(state.range(0)), int(state.range(1)));
    PageNode* page = board->GetCurrentPage();
    bool in = true;
    TimeRedraws(state, *board, [] {}, [&] {
        if (in)
            page->ZoomIn();
        else
            page->ZoomOut();
        in = !in;
    });
}
BENCHMARK(BM_ZoomAndRedraw)
    ->ArgNames({"strokes", "points"})
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A pan step of the pan tool (a pointer move of a few pixels), timed with its redraw: every
// stroke moves by whole pixels and draws its kept outline and coverage there.
void BM_PanAndRedraw(benchmark::State& state)
{
    const auto board = BoardWithStrokes(int(state.range(0)), int(state.range(1)));
    PageNode* page = board->GetCurrentPage();
    int step = 0;
    TimeRedraws(state, *board, [] {}, [&] {
        const int dx = step % 2 ? -7 : 7, dy = step % 4 < 2 ? 3 : -3;
        page->Pan(0, 0, dx, dy);
        ++step;
    });
}
BENCHMARK(BM_PanAndRedraw)
    ->ArgNames({"strokes", "points"})
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The teacher taps a stroke: it becomes selected (or the selection goes), and the board
// redraws. The objects did not change, so the kept page picture is reused.
void BM_RedrawAfterSelectionChange(benchmark::State& state)
{
    const auto board = BoardWithStrokes(int(state.range(0)), 200);
    PageNode* page = board->GetCurrentPage();
    const int tapped = page->GetObjectCount() / 2;
    TimeRedraws(state, *board, [&] {
        if (page->GetObject(tapped)->GetState() == kStateSelected)
            page->DeselectAll();
        else
            page->EditObject(tapped)->SetState(kStateSelected);
    });
}
BENCHMARK(BM_RedrawAfterSelectionChange)->ArgName("strokes")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
