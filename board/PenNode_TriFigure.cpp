/*
 * Builds a closed polygon from a rectangle and a kind, then draws, labels and edits it by its
 * vertices. MakePolygon turns the rectangle into points through SetPoints, and both the rectangle
 * property and the SVG import end there, so the kind must be set before it runs. The points are
 * stored untransformed: drawing and labels apply the matrix on the way out, while vertex drags
 * change the stored points and then refresh the bounds. The triangle circles are drawn only for
 * the two triangle kinds and depend on the flags.
 */
#include "board/PenNode_TriFigure.h"

#include "board/Geometry.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Tick.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sides are labelled in quarters of their length in pixels.
constexpr float kSideLabelScale = 4.0f;

bool IsTriangleKind(int32_t kind)
{
    return kind == kTriIsosceles || kind == kTriRight;
}

} // namespace

PenNode_TriFigure::PenNode_TriFigure() : PenNode_FilledFigure(kTypeTriFigure, kTriRectangle) {}

PenNode_TriFigure::PenNode_TriFigure(const PenNode_TriFigure& other) = default;

PenNode_TriFigure::~PenNode_TriFigure() = default;

std::unique_ptr<PenNode> PenNode_TriFigure::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it from here.
    return std::unique_ptr<PenNode>(new PenNode_TriFigure(*this));
}

// ---- vertices ----

void PenNode_TriFigure::SetPoints(std::span<const QPointF> vertices)
{
    ClearPoints();
    // Read once before the loop so that every vertex carries the same tick.
    const uint32_t now = GetTickCount();
    for (const QPointF& v : vertices)
        AddPoint(float(v.x()), float(v.y()), 1, now);
}

void PenNode_TriFigure::MakePolygon(int l, int t, int r, int b)
{
    const int w = r - l, h = b - t;
    bounds = QRect(l, t, w, h);
    std::vector<QPointF> v;
    const auto add = [&v](double x, double y) { v.emplace_back(x, y); };
    switch (kind) {
    case kTriIsosceles: add((l + r) / 2, t); add(r, b); add(l, b); break;
    case kTriRight: add(l, t); add(r, b); add(l, b); break;
    case kTriRectangle: add(l, t); add(r, t); add(r, b); add(l, b); break;
    case kTriStar:
    case kTriPentagon:
    case kTriHexagon: {
        // On a circle in the square over the rectangle's top-left corner; angles grow
        // clockwise on screen, so vertex 0 of the star and the pentagon is at the top.
        const int s = std::max(w, h);
        // A drag of 100 by 60 from (0, 0) gives s = 100: bounds of 110 by 110, centre (50, 50) and
        // radius 50, so the figure can reach below the dragged rectangle.
        bounds = QRect(l, t, s + 10, s + 10);
        const int radius = s / 2;
        const int cx = l + s / 2, cy = t + s / 2;
        const int count = kind == kTriHexagon ? 6 : 5;
        std::vector<QPointF> ring;
        for (int k = 0; k < count; ++k) {
            // The hexagon starts at angle 0, so its vertex 0 is the rightmost point, at (cx +
            // radius, cy).
            const double a = kind == kTriHexagon ? k * 1.0473333333333332 : k * 1.2568 - 1.571;
            double x = cx + std::cos(a) * radius, y = cy + std::sin(a) * radius;
            if (kind == kTriStar) {
                x = std::trunc(x);
                y = std::trunc(y);
            }
            ring.emplace_back(x, y);
        }
        if (kind == kTriStar) {
            // Every second point of the ring: the outline crosses itself into a pentagram.
            for (int k : {3, 0, 2, 4, 1})
                v.push_back(ring[k]);
        } else {
            v = ring;
        }
        break;
    }
    case kTriRhombus: add(l + w / 2, t); add(r, t + h / 2); add(l + w / 2, b); add(l, t + h / 2); break;
    // For a rectangle from (0, 0) to (100, 40) the shaft runs between y = 10 and y = 30 up to x =
    // 75, and the head spans the full height with its tip at (100, 20).
    case kTriArrow:
        add(l, t + h / 4); add(r - w / 4, t + h / 4); add(r - w / 4, t); add(r, t + h / 2);
        add(r - w / 4, b); add(r - w / 4, b - h / 4); add(l, b - h / 4);
        break;
    case kTriDoubleArrow:
        add(l, t + h / 2); add(l + w / 4, t); add(l + w / 4, t + h / 4); add(r - w / 4, t + h / 4);
        add(r - w / 4, t); add(r, t + h / 2); add(r - w / 4, b); add(r - w / 4, b - h / 4);
        add(l + w / 4, b - h / 4); add(l + w / 4, b);
        break;
    case kTriParallelogram: add(l + w / 3, t); add(r, t); add(r - w / 3, b); add(l, b); break;
    default:
        // The bounds have already been replaced here; only the points stay as they were.
        return;
    }
    SetPoints(v);
}

// The bounds are left stale, so a caller has to run RecalcBounds afterwards, as DragHandle does.
void PenNode_TriFigure::MoveVertex(int index, float dx, float dy)
{
    if (index < 0 || index >= int(points.size()))
        return;
    points[index].x += dx;
    points[index].y += dy;
}

CRect PenNode_TriFigure::GetVertexHandleRect(int index, int size) const
{
    return PointHandleRect(*this, index, size);
}

bool PenNode_TriFigure::IsFlatTriangle() const
{
    if (!IsTriangleKind(kind) || points.size() < 3)
        return false;
    QRectF unused;
    // The circle itself is not wanted: failing to find one is the test for three points on a line.
    return !CircumcircleRect(points[0].ToPointF(), points[1].ToPointF(), points[2].ToPointF(), unused);
}

bool PenNode_TriFigure::GetVertexLabels(int index, float& angle, QPointF& anglePosition, float& sideLength,
                                        QPointF& sideMidpoint) const
{
    angle = 0;
    anglePosition = QPointF(0, 0);
    const QPolygonF v = TransformedPoints();
    if (!SideOf(v, index, sideLength, sideMidpoint))
        return false;
    const int n = int(v.size());
    // Adding n before the modulo keeps the index from going negative: vertex 0 of a triangle has
    // vertex 2 before it.
    const QPointF previous = v[(index + n - 1) % n], here = v[index], next = v[(index + 1) % n];
    anglePosition = here;
    // Without two sides of some length meeting here there is no angle to measure.
    if (IsFlatTriangle() || GetPointFDistance(previous, here) == 0.0f || GetPointFDistance(here, next) == 0.0f)
        return false;
    angle = std::fabs(GetAngleBetweenF(previous, here, next));
    // Folds a reflex reading back, so 270 is reported as 90.
    if (angle > 180.0f)
        angle = 360.0f - angle;
    return true;
}

// ---- drawing ----

void PenNode_TriFigure::Draw(QPainter& g) const
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(TransformedPoints());
    path.closeSubpath();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.strokePath(path, FigureOutlinePen(color, width));
    // Painted after the outline, so the fill lands on top of the half of the stroke that lies
    // inside the path.
    fill.Paint(g, path);
    if (!IsTriangleKind(kind) || points.size() < 3 || !(flags & (kFlagIncircle | kFlagCircumcircle)))
        return;
    // Circles are worked out from the stored points and mapped afterwards, so they follow the
    // matrix with the triangle: an uneven scale turns them into ellipses that still touch its
    // sides or corners.
    const QPointF p0 = points[0].ToPointF(), p1 = points[1].ToPointF(), p2 = points[2].ToPointF();
    QPen dashed = FigureOutlinePen(color, width);
    SetPenDashStyle(dashed, DashStyleDash);
    const auto circle = [&](bool (*around)(QPointF, QPointF, QPointF, QRectF&)) {
        QRectF box;
        if (!around(p0, p1, p2, box)) // a flat triangle has no such circle
            return;
        QPainterPath ring;
        ring.addEllipse(box);
        g.strokePath(matrix->map(ring), dashed);
    };
    if (flags & kFlagIncircle)
        circle(&IncircleRect);
    if (flags & kFlagCircumcircle)
        circle(&CircumcircleRect);
}

void PenNode_TriFigure::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden || points.size() < 2)
        return;
    Draw(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

void PenNode_TriFigure::DrawSelection(QPainter& dc) const
{
    DrawPointHandles(dc, *this);
    PenNode::DrawSelection(dc);
    DrawVertexLabels(dc);
}

void PenNode_TriFigure::DrawVertexLabels(QPainter& dc) const
{
    for (int i = 0; i < int(points.size()); ++i) {
        float angle = 0, side = 0;
        QPointF at, middle;
        if (GetVertexLabels(i, angle, at, side, middle))
            DrawMeasureLabel(dc, FormatIntQ(int(angle)), at);
        // Written even when the angle was refused, since a side can be measured without one. A
        // side of 200 pixels reads 50; fractions are cut off.
        DrawMeasureLabel(dc, FormatIntQ(int(HeldOnBoard(side / kSideLabelScale))), middle);
    }
}

// ---- bounds and handles ----

void PenNode_TriFigure::RecalcBounds()
{
    // The base computes the box first, because the margin is added to its result; without points
    // that result stands unwidened.
    PenNode::RecalcBounds();
    if (!points.empty())
        bounds.adjust(-5, -5, 5, 5);
}

int PenNode_TriFigure::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // Zero means no vertex handle was hit, and only then is the base asked.
    if (const int vertex = HitPointHandle(*this, x, y))
        return vertex;
    return PenNode::HitTest(x, y);
}

void PenNode_TriFigure::DragHandle(int x0, int y0, int x1, int y1)
{
    MarkChanged();
    // Modes below the point base belong to the base class; from there up, the difference is the
    // vertex index, so mode 102 drags vertex 2.
    if (mode < kHandlePointBase) {
        PenNode::DragHandle(x0, y0, x1, y1);
        return;
    }
    MoveVertex(mode - kHandlePointBase, float(x1 - x0), float(y1 - y0));
    RecalcBounds();
}

// ---- record and properties ----

void PenNode_TriFigure::ImportSvgElement(CXmlNodeWrapper& element)
{
    // Defaults come before the loop so that the element's own paint attributes can override them.
    SetColor(0x00000000);
    fill.SetColor(0xFFFFFFFF);
    kind = kTriRectangle;
    // A missing position or size attribute keeps the value from the current bounds.
    int32_t x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    for (int i = 0; i < element.NumAttributes(); ++i) {
        const QString name = element.GetAttribName(i);
        const QString value = element.GetAttribValue(i);
        if (ReadSvgPaint(name, value, color, width, fill))
            continue;
        if (name == QLatin1String("x"))
            x = SvgCoordinate(value);
        else if (name == QLatin1String("y"))
            y = SvgCoordinate(value);
        else if (name == QLatin1String("width"))
            w = SvgCoordinate(value);
        else if (name == QLatin1String("height"))
            h = SvgCoordinate(value);
    }
    // Built after all attributes are read, so their order does not matter: x = 10 with width = 50
    // gives a right edge of 60.
    MakePolygon(x, y, x + w, y + h);
}
