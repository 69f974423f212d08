// A page full of strokes: finding the object under the pen scans the page from the top, and
// every redraw draws every object.
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/FastStroke.h"
#include "board/PenNodeFactory.h"
#include "platform/CardinalSpline.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Strokes of 100 points as handwriting leaves them: the point filter keeps points at least
// 4 px apart and smoothing bends the line gently.
std::unique_ptr<PageNode> PageOfStrokes(int count, int type = 0)
{
    auto page = std::make_unique<PageNode>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> start(0.0f, 1.0f), turn(-0.35f, 0.35f);
    for (int i = 0; i < count; ++i) {
        auto stroke = CreatePenNode(type);
        float x = 200 + start(random) * (kWidth - 400), y = 200 + start(random) * (kHeight - 400);
        float heading = start(random) * 6.283f;
        for (int p = 0; p < 100; ++p) {
            heading += turn(random);
            x += 5.0f * std::cos(heading);
            y += 5.0f * std::sin(heading);
            stroke->PenNode::AddPoint(x, y, 1, uint32_t(p)); // as stored: no smoothing again
        }
        page->AddObject(std::move(stroke));
    }
    return page;
}

void BM_HitTestPage(benchmark::State& state)
{
    const auto page = PageOfStrokes(int(state.range(0)));
    // A point that no object covers: the whole page is scanned.
    for (auto _ : state)
        benchmark::DoNotOptimize(page->SelectAt(5, 5));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestPage)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DrawPage(benchmark::State& state)
{
    const auto page = PageOfStrokes(int(state.range(0)), int(state.range(1)));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter dc(&image);
        page->Draw(dc);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Plain polylines (type 0) and pen strokes (type 1).
BENCHMARK(BM_DrawPage)->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// What a pen stroke costs through the fast rasteriser: its cardinal spline flattened into a
// polyline and drawn with round ends, on one thread.
void BM_DrawFlattenedSplines(benchmark::State& state)
{
    const auto page = PageOfStrokes(int(state.range(0)));
    std::vector<QPolygonF> lines;
    for (const auto& object : page->GetObjects()) {
        std::vector<QPointF> run;
        for (const PointNode& p : object->GetPoints())
            run.push_back(p.ToPointF());
        lines.push_back(CardinalSplinePath(run, 0.6).toSubpathPolygons().value(0));
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter dc(&image);
        for (const QPolygonF& line : lines)
            DrawPolylineFast(dc, line, 2.0f, 0xFFFF0000, StrokeEnds::Round);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["points/stroke"] = double(lines[0].size());
}
BENCHMARK(BM_DrawFlattenedSplines)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
