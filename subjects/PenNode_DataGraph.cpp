/*
 * Paints a chart from its data in two stages: LayoutChart works out the plot, labels, bars or
 * slices from the data and the bounds, and the helpers then paint from that layout. Draw makes the
 * layout afresh on each call, so there is no cached geometry to refresh when the data or the
 * bounds change. The helpers paint in the object's own coordinates; the matrix is put on the
 * painter once, in Draw. The data is owned and cloned, and a null pointer is a normal state that
 * comparison, drawing and the record each allow for.
 */
#include "subjects/PenNode_DataGraph.h"

#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/SkinDraw.h"
#include "subjects/ChartLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBarEdge = 0xFF1E1E1E;      // bars, pie slices and the pie's circle
constexpr QRgb kWallEdge = 0xFFBEC8B9;     // the 3-D wall away from its light
constexpr QRgb kGrid3D = 0x64BEC8B9;
constexpr QRgb kFloor = 0xC8C8D2C3;
constexpr QRgb kFloorSide = 0xFFC8D2C3;    // also the wall's right edge
constexpr QRgb kFloorFront = 0xFFBED2B4;
constexpr int kGridAlpha = 100;            // the 2-D grid: the chart's colour, faint
constexpr int kFrontAlpha = 100;           // a 3-D bar's front face is lit to this
constexpr int kFloorDepth = 12;            // the 3-D floor reaches this far forward and left
constexpr int kFloorEdge = 8;              // the height of the floor's front edge

// Replaces the alpha byte and keeps the rest: 0xFF1E1E1E with alpha 100 becomes 0x641E1E1E. The
// alpha must lie in 0 to 255, since higher bits are lost in the shift.
QRgb WithAlpha(QRgb colour, int alpha)
{
    return (QRgb(alpha) << 24) | (colour & 0x00FFFFFF);
}

// Leaves the painter without a pen and with this colour as its brush, so whoever strokes an
// outline next has to set a pen first.
void FillPolygon(QPainter& g, std::initializer_list<QPointF> points, QRgb colour)
{
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(colour));
    g.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

QPolygonF Quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF(QList<QPointF>{a, b, c, d});
}

void DrawLabel(QPainter& g, QRgb ink, const ChartLabel& label)
{
    DrawTextInRectAtSize(g, ink, label.text, label.size, label.box, true);
}

void DrawLine(QPainter& g, QRgb colour, const QLineF& line)
{
    g.setPen(MakePen(colour, 1.0));
    g.drawLine(line);
}

// The wall behind the bars, lit from the bottom left, and the floor they stand on.
void Draw3DBackground(QPainter& g, const QRect& plot)
{
    // The far edges are x + width and y + height because QRect::right() and bottom() give one
    // pixel less.
    const int xl = plot.x(), yt = plot.y(), xr = xl + plot.width(), yb = yt + plot.height();
    const int w = plot.width(), h = plot.height();
    FillPathGradient(g, {Quad(QPointF(xl, yt), QPointF(xr, yt), QPointF(xr, yb), QPointF(xl, yb)), QPointF(xl, yb + h / 2),
                         kWhite, kWallEdge, QPointF(0.99, 0.1)});
    FillPolygon(g, {QPointF(xr - 1, yt - 1), QPointF(xr + 3, yt + 4), QPointF(xr + 3, yb), QPointF(xr - 1, yb)}, kFloorSide);
    // With the plot's bottom at 300, the floor's surface comes forward to 312 and its front edge
    // reaches down to 320.
    const int d = kFloorDepth, front = yb + d + kFloorEdge;
    FillPolygon(g, {QPointF(xl, yb), QPointF(xr, yb), QPointF(xr - d, yb + d), QPointF(xl - d, yb + d)}, kFloor);
    FillPathGradient(g, {Quad(QPointF(xl - d, yb + d), QPointF(xl - d, front), QPointF(xr - d, front), QPointF(xr - d, yb + d)),
                         QPointF(xl + w / 2 - d, yb + 10), kWhite, kFloorFront, QPointF(1.0, 0.01)});
    // The floor's right side joins the back corner to the front one: 8 px high at both ends, but
    // 12 px lower and further left at the front.
    FillPolygon(g, {QPointF(xr, yb), QPointF(xr - d, yb + d), QPointF(xr - d, front), QPointF(xr, yb + kFloorEdge)}, kFloorSide);
}

// Outlined, and shaded from its colour at the top to white at the base line.
void Draw2DBar(QPainter& g, const ChartBar& bar)
{
    const QRectF r(bar.rect.left, bar.rect.top, bar.rect.Width(), bar.rect.Height());
    g.setPen(MakePen(kBarEdge, 1.0));
    g.setBrush(Qt::NoBrush);
    // The outline goes first and the shading second, so the shading covers whatever part of the
    // line falls inside the rectangle.
    g.drawRect(r);
    QLinearGradient shade(QPointF(r.left() + bar.rect.Width() / 2, r.top()), QPointF(r.left() + bar.rect.Width() / 2, r.bottom()));
    shade.setColorAt(0.0, QColor::fromRgba(bar.color));
    shade.setColorAt(1.0, QColor::fromRgba(kWhite));
    g.fillRect(r, shade);
}

// A block a sixth of its width deep: its front face lit from the top right, its top face
// towards white at the back, its right side in the full colour.
void Draw3DBar(QPainter& g, const ChartBar& bar)
{
    const double l = bar.rect.left, t = bar.rect.top, rr = bar.rect.right, b = bar.rect.bottom;
    // The depth sets every offset of the block: a bar 60 px wide has d = 10, so its front face is
    // moved down by 10, and its top and right faces recede 10 px up and to the right. The caller
    // leaves out empty rectangles, so the width is not zero here.
    const float d = float(bar.rect.Width()) / 6.0f;
    const QRgb c = bar.color;
    // 6 * d is the bar's width again, which puts the light at the front face's top right corner.
    FillPathGradient(g, {Quad(QPointF(l, t + d), QPointF(rr, t + d), QPointF(rr, b + d), QPointF(l, b + d)),
                         QPointF(l + 6 * d, t + d), WithAlpha(c, kFrontAlpha), c, QPointF(1.0, 0.1)});
    // The fractions make the shading run exactly from the top face's front left corner to its back
    // right one. For a width of 156, d is 26 and the line goes from (l + 85, t + 43) to (l + 97, t
    // - 17); the perpendiculars at its ends pass through (l, t + 26) and (l + 182, t), which are
    // those corners. Changing the depth rule means deriving these numbers again.
    QLinearGradient shade(QPointF(l + 85 * d / 26, t + 43 * d / 26), QPointF(rr - 59 * d / 26, t - 17 * d / 26));
    shade.setColorAt(0.0, QColor::fromRgba(c));
    shade.setColorAt(1.0, QColor::fromRgba(kWhite));
    g.setPen(Qt::NoPen);
    g.setBrush(shade);
    g.drawPolygon(Quad(QPointF(l, t + d), QPointF(l + d, t), QPointF(rr + d, t), QPointF(rr, t + d)));
    FillPolygon(g, {QPointF(rr, t + d), QPointF(rr + d, t), QPointF(rr + d, b), QPointF(rr, b + d)}, WithAlpha(c, 255));
}

// Paints from back to front: background or frame, grid, then bars, so that bars cover the grid
// lines. The layout must hold a grid position for each scale label, and a caption and a value
// label for each bar, as they are read by the same index.
void DrawHistogram(QPainter& g, const ChartLayout& layout, QRgb ink)
{
    DrawLabel(g, ink, layout.title);
    const QRect& plot = layout.plot;
    // The title is already drawn by now, so a plot squeezed to nothing still shows it.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const bool solid = layout.kind == ChartData::kHistogram3D;
    if (solid) {
        Draw3DBackground(g, plot);
    } else {
        g.setPen(MakePen(ink, 1.0));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(plot.x(), plot.y(), plot.width(), plot.height()));
    }
    const QRgb grid = solid ? kGrid3D : WithAlpha(ink, kGridAlpha);
    for (size_t i = 0; i < layout.scale.size(); ++i) {
        DrawLabel(g, ink, layout.scale[i]);
        DrawLine(g, grid, QLineF(plot.x(), layout.gridY[i], plot.x() + plot.width(), layout.gridY[i]));
    }
    for (size_t i = 0; i < layout.bars.size(); ++i) {
        // A bar with an empty rectangle is skipped, but its caption and value label are still
        // drawn.
        if (!layout.bars[i].rect.IsRectEmpty())
            solid ? Draw3DBar(g, layout.bars[i]) : Draw2DBar(g, layout.bars[i]);
        DrawLabel(g, ink, layout.captions[i]);
        DrawLabel(g, ink, layout.values[i]);
    }
}

void DrawPie(QPainter& g, const ChartLayout& layout, QRgb ink)
{
    DrawLabel(g, ink, layout.title);
    const QRect& area = layout.plot;
    if (area.width() <= 0 || area.height() <= 0)
        return;
    g.setPen(MakePen(ink, 1.0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(area.x(), area.y(), area.width(), area.height()));
    // The circle is stroked inside this loop, so a pie without slices shows just its title and
    // frame.
    for (size_t i = 0; i < layout.slices.size(); ++i) {
        const ChartSlice& slice = layout.slices[i];
        g.setPen(MakePen(kBarEdge, 1.0));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(layout.circle);
        // A slice with no sweep gets no wedge, yet keeps its leader lines and label.
        if (slice.sweep > 0.0f) {
            QPainterPath path;
            // Starting from the centre and closing the path gives a wedge; the arc alone would
            // close along its chord.
            path.moveTo(layout.circle.center());
            AddArcClockwise(path, layout.circle, slice.start, slice.sweep);
            path.closeSubpath();
            g.drawPath(path);
            g.fillPath(path, QColor::fromRgba(slice.color));
        }
        // Leaders are stored in pairs: slice 3 uses entries 6 and 7.
        DrawLine(g, ink, layout.leaders[2 * i]);
        DrawLine(g, ink, layout.leaders[2 * i + 1]);
        DrawLabel(g, ink, layout.sliceLabels[i]);
    }
}

} // namespace

PenNode_DataGraph::PenNode_DataGraph()
{
    type = kTypeDataGraph;
}

PenNode_DataGraph::PenNode_DataGraph(const PenNode_DataGraph& other)
    : PenNode(other), IChartObject(), data(other.data ? other.data->Clone() : nullptr)
{
}

PenNode_DataGraph::~PenNode_DataGraph() = default;

std::unique_ptr<PenNode> PenNode_DataGraph::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_DataGraph(*this));
}

bool PenNode_DataGraph::IsEqual(const PenNode& other) const
{
    const auto* chart = dynamic_cast<const PenNode_DataGraph*>(&other);
    // The two negations turn the pointers into flags that differ when exactly one chart has data.
    // Past this test, data here means data on both sides, which the dereference below relies on.
    if (!chart || !data != !chart->data)
        return false;
    if (data && !data->IsEqual(*chart->data))
        return false;
    return PenNode::IsEqual(other);
}

void PenNode_DataGraph::SetChartData(const ChartData& chartData)
{
    // The clone is complete before the old data is released, so the chart's own data may be passed
    // in.
    data = chartData.Clone();
    MarkChanged();
}

void PenNode_DataGraph::Draw(QPainter& g) const
{
    if (!data)
        return;
    const ChartLayout layout = LayoutChart(*data, bounds);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    // The true multiplies the matrix onto the painter's present transform instead of replacing it,
    // so a view's zoom or offset stays in force.
    g.setWorldTransform(*matrix, true);
    switch (layout.kind) {
    case ChartData::kHistogram2D:
    case ChartData::kHistogram3D: DrawHistogram(g, layout, color); break;
    case ChartData::kPieChart: DrawPie(g, layout, color); break;
    default: break;
    }
    g.restore();
}

void PenNode_DataGraph::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden || !data)
        return;
    // The selection is painted first and the chart then goes over it.
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_DataGraph::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteInt(data ? 1 : 0);
    if (data)
        data->Save(s);
}

bool PenNode_DataGraph::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    int32_t hasData = 0;
    s.ReadInt(hasData);
    // Tested before the flag is looked at, so that a record cut short is a failure and not a chart
    // without data.
    if (s.Failed())
        return false;
    // Any flag other than 1 counts as no data, and the load still succeeds.
    if (hasData != 1) {
        data.reset();
        return true;
    }
    data = std::make_unique<ChartData>();
    return data->Load(s);
}
