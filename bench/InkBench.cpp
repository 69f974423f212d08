// One pointer move of a freehand stroke on a full board: the point is smoothed and stored,
// the newest piece is rendered and laid into the 1920 x 1080 back buffer. The page's other
// strokes must not matter: the move never touches them.
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "board/PenNode_Curve.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kBoardWidth = 1920;
constexpr int kBoardHeight = 1080;
// A long stroke, then the pen lifts and a new one starts.
constexpr int kPointsPerStroke = 400;

// Where the hand is at move i of a stroke: a wavy line, about 6 px per move (closer points are
// thinned out before they reach the stroke).
QPointF HandAt(int stroke, int i)
{
    const double x = 100 + 6.0 * (i % 280);
    const double y = 120 + 37 * (stroke % 25) + 30 * std::sin(i * 0.15) + 3 * (i / 280);
    return QPointF(x, y);
}

std::unique_ptr<PenNode_Curve> NewStroke(int type)
{
    std::unique_ptr<PenNode> made = CreatePenNode(type);
    std::unique_ptr<PenNode_Curve> stroke(dynamic_cast<PenNode_Curve*>(made.release()));
    stroke->SetColor(0xFF1040A0);
    stroke->SetWidth(4);
    if (type == kTypeTexture)
        stroke->SetProperty(kPropertyTextureImage, {QImage(16, 16, QImage::Format_ARGB32)});
    return stroke;
}

// A board page already holding `count` strokes, drawn into its back buffer.
struct Board {
    QImage backBuffer{kBoardWidth, kBoardHeight, QImage::Format_ARGB32_Premultiplied};
    std::vector<std::unique_ptr<PenNode>> page;

    explicit Board(int count)
    {
        backBuffer.fill(Qt::white);
        QPainter g(&backBuffer);
        for (int s = 0; s < count; ++s) {
            std::unique_ptr<PenNode_Curve> stroke = NewStroke(kTypeCurve);
            for (int i = 0; i < 40; ++i) {
                const QPointF p = HandAt(s, i + 7 * s);
                stroke->AddPoint(float(p.x()), float(p.y()), 1, uint32_t(i * 16));
            }
            stroke->Draw(g);
            page.push_back(std::move(stroke));
        }
    }
};

// The figure `percent` of the way up the sorted figures; 0 for none.
double Percentile(const std::vector<double>& sorted, size_t percent)
{
    return sorted.empty() ? 0 : sorted[sorted.size() * percent / 100];
}

void BM_PointerMove(benchmark::State& state)
{
    const int type = int(state.range(0));
    Board board(int(state.range(1)));
    std::unique_ptr<PenNode_Curve> stroke = NewStroke(type);
    int strokeNumber = 0, i = 0;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        if (i == kPointsPerStroke) { // pen up: the stroke joins the page, a new one begins
            board.page.push_back(std::move(stroke));
            stroke = NewStroke(type);
            ++strokeNumber;
            i = 0;
        }
        const QPointF p = HandAt(strokeNumber, i);
        const auto start = std::chrono::steady_clock::now();

        stroke->AddPoint(float(p.x()), float(p.y()), 1, uint32_t(i * 16));
        const CRect r = stroke->BoundsFromIndex();
        if (const std::unique_ptr<QImage> piece = stroke->DrawIncrement()) {
            QPainter g(&board.backBuffer);
            g.setRenderHint(QPainter::Antialiasing, true);
            g.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), *piece);
        }

        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    std::sort(micros.begin(), micros.end());
    state.counters["move_median_us"] = Percentile(micros, 50);
    state.counters["move_p99_us"] = Percentile(micros, 99);
}

// Pen, brush, highlighter, writing brush, texture, smart pen; an empty page, 1,000 and 5,000 strokes.
BENCHMARK(BM_PointerMove)
    ->ArgNames({"type", "strokes"})
    ->ArgsProduct({{kTypeCurve, kTypeBrush, kTypeHighlighter, kTypeWritingBrush, kTypeTexture, kTypeSmartPen}, {0, 1000, 5000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

} // namespace
