#include "board/PenNode_FixFigure.h"

#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Gfx.h"
#include "platform/SkinDraw.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// The outline keeps this far inside the bounds, so a thick pen stays within them.
constexpr int kInset = 5;
// A figure narrower or lower than this has no room for an outline.
constexpr int kSmallestSide = 10;
constexpr int kRoundCornerPercent = 30;
// Dash periods in pen widths: hidden cube edges, far halves of ellipses.
constexpr float kCubeDashWidths = 6.0f;
constexpr float kEllipseDashWidths = 4.0f;

// Whole pixels, at least one, so that a hair-thin pen still moves the dash loops on.
int DashStep(float penWidth, float widths)
{
    const float step = penWidth * widths;
    return std::isfinite(step) && step >= 1.0f ? int(std::min(step, 1.0e6f)) : 1;
}

void AddSegment(QPainterPath& path, QPointF a, QPointF b)
{
    path.moveTo(a);
    path.lineTo(b);
    path.closeSubpath();
}

void AddClosed(QPainterPath& path, std::initializer_list<QPointF> corners)
{
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
}

} // namespace

PenNode_FixFigure::PenNode_FixFigure() : PenNode_FilledFigure(kTypeFixFigure, kFixEllipse) {}

PenNode_FixFigure::PenNode_FixFigure(const PenNode_FixFigure& other) = default;

PenNode_FixFigure::~PenNode_FixFigure() = default;

std::unique_ptr<PenNode> PenNode_FixFigure::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_FixFigure(*this));
}

// ---- outline ----

void PenNode_FixFigure::AddHalfDashedEllipse(QPainterPath& path, float x, float y, float w, float h, int step)
{
    step = std::max(step, 1);
    const double a = w / 2.0, b = h / 2.0;
    const double cx = x + a, cy = y + b;
    if (!(a > 0))
        return;
    // A figure far wider than any board (a damaged document) would otherwise get a billion
    // dash pieces; up to that width the dashes keep the step the pen gives.
    constexpr double kMostDashes = 4096;
    if (2 * a / step > kMostDashes)
        step = int(std::min(std::ceil(2 * a / kMostDashes), 1e9));
    // Rounding leaves tiny negatives under the root at the ends of the axis.
    const auto height = [a, b](double u) { return std::sqrt(std::max(0.0, b * b - u * u * b * b / (a * a))); };
    const int halfStep = step / 2;
    for (double u = -a; u < a; u += step) {
        const double v = std::min(u + halfStep, a);
        AddSegment(path, QPointF(cx + u, cy - height(u)), QPointF(cx + v, cy - height(v)));
    }
    const double third = step / 3.0;
    for (double u = -a; u < a; u += third) {
        const double v = std::min(u + third, a);
        AddSegment(path, QPointF(cx + u, cy + height(u)), QPointF(cx + v, cy + height(v)));
    }
}

void PenNode_FixFigure::BuildPath(QPainterPath& path) const
{
    path = QPainterPath();
    if (bounds.width() < kSmallestSide || bounds.height() < kSmallestSide)
        return;
    const int x = bounds.x(), y = bounds.y();
    const int L = x + kInset, T = y + kInset;
    const int R = x + bounds.width() - kInset, B = y + bounds.height() - kInset;
    const int w = R - L, h = B - T;
    switch (kind) {
    case kFixEllipse:
        path.addEllipse(QRectF(L, T, w, h));
        break;
    case kFixCircle: {
        // The circle grows from the top-left corner of the dragged rectangle.
        const int s = std::max(w, h);
        path.addEllipse(QRectF(L, T, s, s));
        break;
    }
    case kFixRoundRect:
        DrawRoundRect(L, T, R, B, kRoundCornerPercent, path);
        break;
    case kFixCube: {
        const int q = w / 4, p = h / 4;
        const int period = DashStep(width, kCubeDashWidths);
        DrawDashedLine(path, L + q, T, L + q, B - p, period);
        DrawDashedLine(path, L + q, B - p, R, B - p, period);
        DrawDashedLine(path, L + q, B - p, L, B, period);
        AddClosed(path, {QPointF(L + q, T), QPointF(R, T), QPointF(R - q, T + p), QPointF(L, T + p)});
        AddClosed(path, {QPointF(L, T + p), QPointF(R - q, T + p), QPointF(R - q, B), QPointF(L, B)});
        AddClosed(path, {QPointF(R - q, T + p), QPointF(R, T), QPointF(R, B - p), QPointF(R - q, B)});
        break;
    }
    case kFixCone: {
        AddHalfDashedEllipse(path, L, B - h / 4, w, h / 4, DashStep(width, kEllipseDashWidths));
        const QPointF apex(L + w / 2, T);
        path.moveTo(apex);
        path.lineTo(L, B - h / 8);
        path.moveTo(apex);
        path.lineTo(R, B - h / 8);
        break;
    }
    case kFixCylinder:
        path.addEllipse(QRectF(L, T, w, h / 4));
        AddHalfDashedEllipse(path, L, B - h / 4, w, h / 4, DashStep(width, kEllipseDashWidths));
        // Each side its own figure: joined, the two would draw a diagonal across the body.
        path.moveTo(L, T + h / 8);
        path.lineTo(L, B - h / 8);
        path.moveTo(R, T + h / 8);
        path.lineTo(R, B - h / 8);
        break;
    default:
        break;
    }
}

// ---- drawing ----

QPainterPath PenNode_FixFigure::StrokeOutline(QPainter& g) const
{
    QPainterPath path;
    BuildPath(path);
    if (path.isEmpty())
        return path;
    if (!matrix->isIdentity())
        path = matrix->map(path);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.strokePath(path, FigureOutlinePen(color, width));
    return path;
}

void PenNode_FixFigure::DrawFigure(QPainter& g) const
{
    const QPainterPath path = StrokeOutline(g);
    if (!path.isEmpty())
        fill.Paint(g, path);
}

void PenNode_FixFigure::Draw(QPainter& g) const
{
    DrawFigure(g);
}

void PenNode_FixFigure::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    DrawFigure(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

void PenNode_FixFigure::RecalcBounds() {}

void PenNode_FixFigure::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    PenNode::SetRect(left, top, right, bottom);
    if (kind == kFixCircle)
        SquareBounds(bounds);
}

void SquareBounds(QRect& bounds)
{
    if (bounds.width() < kSmallestSide || bounds.height() < kSmallestSide)
        return;
    const int side = std::max(bounds.width(), bounds.height());
    bounds.setSize(QSize(side, side));
}

// ---- record and properties ----

void PenNode_FixFigure::ImportSvgElement(CXmlNodeWrapper& element)
{
    SetColor(0x00000000);
    fill.SetColor(0xFFFFFFFF);
    kind = kFixEllipse;
    int32_t cx = 0, cy = 0, rx = 0, ry = 0;
    for (int i = 0; i < element.NumAttributes(); ++i) {
        const QString name = element.GetAttribName(i);
        const QString value = element.GetAttribValue(i);
        if (ReadSvgPaint(name, value, color, width, fill))
            continue;
        if (name == QLatin1String("cx"))
            cx = SvgCoordinate(value);
        else if (name == QLatin1String("cy"))
            cy = SvgCoordinate(value);
        else if (name == QLatin1String("rx"))
            rx = SvgCoordinate(value);
        else if (name == QLatin1String("ry"))
            ry = SvgCoordinate(value);
    }
    bounds = QRect(cx - rx, cy - ry, 2 * rx, 2 * ry);
}
