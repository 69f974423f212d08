// A function plot of 2,000 samples (a plot 6,000 px wide, shown at 0.3 so it fits the
// 1920 x 1080 board):
// - a redraw of the plot into the board's back buffer: built afresh from its settings, the
//   function evaluated at every sample, and stroked;
// - a drag of its right edge's handle in a real board window on the offscreen platform: each
//   pointer move until the window has painted its pixels, to hold against the freehand tools'
//   pointer moves (bench/InkBench.cpp).
#include "bench/BoardWindow.h"
#include "board/PageNode.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "subjects/FigureEdges.h"
#include "subjects/PenNode_MathsCurve.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kShown = 0.3;

// Plot width 6,000 px: a sample every 3 px is 2,000 samples.
std::unique_ptr<PenNode_MathsCurve> LargePlot(const QString& function)
{
    auto plot = std::make_unique<PenNode_MathsCurve>();
    plot->SetColor(0xFF1040A0);
    plot->SetRect(0, 0, 6060, 3000);
    plot->SetSettings({function, 0, 720, 90, 0, -2, 2, 1, 0});
    QTransform m;
    AppendScale(m, kShown, kShown);
    AppendTranslate(m, 20, 40);
    plot->SetMatrix(m);
    return plot;
}

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Report(benchmark::State& state, std::vector<double>& millis)
{
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["p99_ms"] = millis.empty() ? 0.0 : millis[millis.size() * 99 / 100];
    state.SetItemsProcessed(state.iterations());
}

const char* const kFunctions[] = {"sin[X]", "X*X/300000-sin[X]*cos[X/2]/2", "tan[X]"};

void BM_FunctionPlotRedraw(benchmark::State& state)
{
    const auto plot = LargePlot(QString::fromLatin1(kFunctions[state.range(0)]));
    PenNode_MathsCurve::Drawing drawing;
    plot->BuildDrawing(drawing);
    state.counters["samples"] = drawing.curve.elementCount();
    QImage backBuffer(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    backBuffer.fill(Qt::white);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QPainter g(&backBuffer);
        plot->DrawOnDevice(g);
        g.end();
        millis.push_back(Since(t0));
    }
    Report(state, millis);
}
BENCHMARK(BM_FunctionPlotRedraw)->ArgName("function")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FunctionPlotEdgeDrag(benchmark::State& state)
{
    const auto board = ShownBoard();
    auto plot = LargePlot(QStringLiteral("sin[X]"));
    plot->SetState(kStateSelected);
    const CRect handle = EdgeHandleRect(*plot, kHandleRightEdge);
    board->AddObject(std::move(plot), 0);
    board->SetTool(kToolSelect);
    board->Redraw();
    PaintNow();
    QPoint p((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    board->OnPenDown(p.x(), p.y());
    const PageNode& page = *board->GetCurrentPage();
    const int before = page.GetObject(0)->GetBounds().width();
    board->OnPenMove(p.x() - 3, p.y());
    const bool taken = page.GetObject(0)->GetBounds().width() == before - 3;
    board->OnPenMove(p.x(), p.y());
    PaintNow();
    if (!taken) {
        state.SkipWithError("the press did not take the edge");
        return;
    }
    std::vector<double> millis;
    int move = 0;
    for (auto _ : state) {
        // To and fro by 3 px, so the plot keeps its size.
        p += QPoint((move / 50) % 2 ? -3 : 3, 0);
        ++move;
        const auto t0 = std::chrono::steady_clock::now();
        board->OnPenMove(p.x(), p.y());
        PaintNow();
        millis.push_back(Since(t0));
    }
    board->OnPenUp(p.x(), p.y());
    PaintNow();
    Report(state, millis);
}
BENCHMARK(BM_FunctionPlotEdgeDrag)->Unit(benchmark::kMillisecond);

} // namespace
