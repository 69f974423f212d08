/*
 * Builds the outline afresh from the bounds, the origin and the unit point: BuildPath picks a
 * builder by kind, and Draw strokes the path it gets. SetRect centres the two points for a kind
 * with axes, while DragHandle moves an edge or one point and then restores the rule that ties the
 * unit point to the x axis. Load keeps the points as stored, so the tick builders and the handles
 * go through GetDrawnUnitPoint, which corrects them without changing the object. Positions are
 * worked out in 64 bits and narrowed when they are stored.
 */
#include "subjects/PenNode_MathsFigure.h"

#include "board/Geometry.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "subjects/FigureEdges.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// The outline keeps this far inside the bounds.
constexpr int kInset = 5;
// Both the length back along the axis and the distance to the side, so the strokes of an arrowhead
// stand at 45 degrees to an upright or level axis.
constexpr int kArrow = 8;
constexpr int kTick = 8;
constexpr float kLabelSize = 11.0f;
// A figure far wider than any board (a damaged document) gets no more ticks than this on
// each side of the origin.
constexpr int kMostTicks = 1000;

// The bounds less the inset, in 64 bits so that sums of coordinates cannot overflow.
struct Inner {
    // InnerOf fills these by position, so their order matters.
    int64_t left, top, right, bottom;
};

// Adds the width to x instead of using QRect::right(), which is one pixel less. Bounds at x 100
// with width 200 give left 105 and right 295.
Inner InnerOf(const QRect& b)
{
    const int64_t x = b.x(), y = b.y();
    return {x + kInset, y + kInset, x + b.width() - kInset, y + b.height() - kInset};
}

// Ticks at from + step, from + 2 step, ... while inside(position); each drawn by tick.
template <class Inside, class Tick>
void AddTicks(int64_t from, int64_t step, Inside inside, Tick tick)
{
    // The first tick lies one step away, so the origin itself gets none; a negative step walks
    // left or up. From 200 by 40 with a limit of 295, the ticks are 240 and 280, and 320 ends the
    // loop.
    int64_t p = from + step;
    for (int n = 0; n < kMostTicks && inside(p); ++n, p += step)
        tick(p);
}

// The division truncates towards zero, so the middle of -3 and 0 is -1.
int64_t Middle(int64_t a, int64_t b)
{
    return (a + b) / 2;
}

} // namespace

// Both points start at (0, 0), which the rest of the class treats as not set.
PenNode_MathsFigure::PenNode_MathsFigure()
{
    type = kTypeMathsFigure;
    kind = kMathsAxes;
    width = 1.0f;
}

PenNode_MathsFigure::PenNode_MathsFigure(const PenNode_MathsFigure& other) = default;

PenNode_MathsFigure::~PenNode_MathsFigure() = default;

std::unique_ptr<PenNode> PenNode_MathsFigure::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_MathsFigure(*this));
}

// Compares the stored unit points, not the drawn ones. Two figures with unit points 5 and 10 right
// of the same origin look alike, both drawn at 20, and still count as different.
bool PenNode_MathsFigure::IsEqual(const PenNode& other) const
{
    const auto* figure = dynamic_cast<const PenNode_MathsFigure*>(&other);
    return figure && figure->kind == kind && figure->bounds == bounds && figure->origin == origin
        && figure->unitPoint == unitPoint && PenNode::IsEqual(other);
}

// ---- the origin and the unit point ----

QPoint PenNode_MathsFigure::GetDrawnUnitPoint() const
{
    if (!HasAxes())
        return unitPoint;
    // With the origin at (100, 50), a unit point stored at (105, 80) is drawn at (120, 50). The
    // sum is made in 64 bits because an origin near the largest int would overflow.
    const int64_t nearest = int64_t(origin.x()) + kSmallestUnit;
    return QPoint(int(std::clamp<int64_t>(std::max<int64_t>(unitPoint.x(), nearest), INT32_MIN, INT32_MAX)), origin.y());
}

// Has to follow any change of the origin, which could otherwise leave the unit point off the axis
// or too close.
void PenNode_MathsFigure::SettleUnitPoint()
{
    unitPoint = GetDrawnUnitPoint();
}

void PenNode_MathsFigure::KeepPointsInside()
{
    const int64_t x = bounds.x(), y = bounds.y(), right = x + bounds.width(), bottom = y + bounds.height();
    for (QPoint* p : {&origin, &unitPoint}) {
        // Skipping (0, 0) keeps the unset points of a wave where they are while its edges are
        // dragged.
        if (p->isNull())
            continue;
        // The two coordinates are checked apart: in bounds of 200 by 100 at (0, 0), an origin at
        // (500, 50) goes to (100, 50) and keeps its height.
        if (p->x() < x || p->x() > right)
            p->setX(int(Middle(x, right)));
        if (p->y() < y || p->y() > bottom)
            p->setY(int(Middle(y, bottom)));
    }
    // Comes last because it depends on where the origin ended up.
    if (HasAxes())
        SettleUnitPoint();
}

void PenNode_MathsFigure::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    PenNode::SetRect(left, top, right, bottom);
    // The bounds must have their final size before the points are placed in them.
    KeepSmallestSize(bounds);
    // The kind must be set before this call, since the points are placed just for a kind that has
    // axes now. Bounds of 200 by 100 at (0, 0) give the origin (100, 50) and the unit point (140,
    // 50).
    if (HasAxes()) {
        const int64_t x = bounds.x(), y = bounds.y();
        origin = QPoint(int(Middle(x, x + bounds.width())), int(Middle(y, y + bounds.height())));
        unitPoint = QPoint(int(std::min<int64_t>(int64_t(origin.x()) + kFirstUnit, INT32_MAX)), origin.y());
    }
}

// ---- outline ----

void PenNode_MathsFigure::BuildPath(QPainterPath& path) const
{
    // Clearing first means a reused path holds just this outline, and an unknown kind leaves it
    // empty.
    path = QPainterPath();
    switch (kind) {
    case kMathsAxes: BuildAxes(path); break;
    case kMathsAxes3D: BuildAxes3D(path); break;
    case kMathsWaveUp: BuildWave(path, true); break;
    case kMathsWaveDown: BuildWave(path, false); break;
    default: break;
    }
}

void PenNode_MathsFigure::BuildAxes(QPainterPath& path) const
{
    const Inner r = InnerOf(bounds);
    const int64_t ox = origin.x(), oy = origin.y();
    // Measured to the drawn point, so that the first tick to the right stands at the unit handle.
    // An origin at 100 and a unit point at 140 give ticks 40 apart on both axes.
    const int64_t s = std::abs(int64_t(GetDrawnUnitPoint().x()) - ox);

    AddPiece(path, r.left, oy, r.right, oy);
    AddPiece(path, r.right - kArrow, oy - kArrow, r.right, oy);
    AddPiece(path, r.right - kArrow, oy + kArrow, r.right, oy);
    AddPiece(path, ox, r.top, ox, r.bottom);
    AddPiece(path, ox - kArrow, r.top + kArrow, ox, r.top);
    AddPiece(path, ox + kArrow, r.top + kArrow, ox, r.top);

    AddLabel(path, QStringLiteral("0"), kLabelSize, ox, oy, ox + 20, oy + 20);
    AddLabel(path, QStringLiteral("x"), kLabelSize, r.right - 30, oy - 20, r.right - 10, oy);
    AddLabel(path, QStringLiteral("y"), kLabelSize, ox - 20, r.top + 5, ox, r.top + 15);

    // Ticks stand clear of the axis by 2 px, below the x axis and to the right of the y axis.
    const auto xTick = [&](int64_t x) { AddPiece(path, x, oy + 2, x, oy + 2 + kTick); };
    const auto yTick = [&](int64_t y) { AddPiece(path, ox + 2, y, ox + 2 + kTick, y); };
    AddTicks(ox, s, [&](int64_t x) { return x < r.right; }, xTick);
    AddTicks(ox, -s, [&](int64_t x) { return x > r.left; }, xTick);
    AddTicks(oy, s, [&](int64_t y) { return y < r.bottom; }, yTick);
    // Stops 10 px short of the top, because the arrowhead takes up the first 8.
    AddTicks(oy, -s, [&](int64_t y) { return y > r.top + 10; }, yTick);
}

void PenNode_MathsFigure::BuildAxes3D(QPainterPath& path) const
{
    const Inner r = InnerOf(bounds);
    const int64_t ox = origin.x(), oy = origin.y();
    const int64_t s = std::abs(int64_t(GetDrawnUnitPoint().x()) - ox);

    // Unlike the flat axes, x and y start at the origin and have no negative half.
    AddPiece(path, ox, oy, r.right, oy);
    AddPiece(path, r.right - kArrow, oy - kArrow, r.right, oy);
    AddPiece(path, r.right - kArrow, oy + kArrow, r.right, oy);
    AddPiece(path, ox, r.top, ox, oy);
    AddPiece(path, ox - kArrow, r.top + kArrow, ox, r.top);
    AddPiece(path, ox + kArrow, r.top + kArrow, ox, r.top);

    AddLabel(path, QStringLiteral("0"), kLabelSize, ox, oy, ox + 20, oy + 20);
    AddLabel(path, QStringLiteral("x"), kLabelSize, r.right - 30, oy - 20, r.right - 10, oy);
    AddLabel(path, QStringLiteral("y"), kLabelSize, ox - 20, r.top + 10, ox, r.top + 30);

    AddTicks(ox, s, [&](int64_t x) { return x < r.right; },
             [&](int64_t x) { AddPiece(path, x, oy + 2, x, oy + 2 + kTick); });
    AddTicks(oy, -s, [&](int64_t y) { return y > r.top; },
             [&](int64_t y) { AddPiece(path, ox + 2, y, ox + 2 + kTick, y); });

    // The z axis at 45 degrees down to the left, as long as the room on the shorter side.
    const int64_t length = std::min(ox - r.left, r.bottom - oy);
    // Equal steps left and down keep the line at 45 degrees. With the origin at (100, 50), left 5
    // and bottom 95, the room is 95 and 45, so the axis ends at (55, 95).
    const int64_t zx = ox - length, zy = oy + length;
    AddPiece(path, ox, oy, zx, zy);
    // The axis itself is diagonal, so the strokes of its arrowhead run straight up and straight
    // right.
    AddPiece(path, zx, zy, zx, zy - kArrow);
    AddPiece(path, zx, zy, zx + kArrow, zy);
    AddLabel(path, QStringLiteral("z"), kLabelSize, zx, zy - 30, zx + 20, zy - 10);
    // A unit along it is as long as one on the x axis, drawn in the oblique view.
    const int64_t d = int64_t(double(s) / std::sqrt(2.0));
    // A spacing of 40 gives d = 28, since 40 / 1.414 is 28.28 and the fraction is dropped.
    int64_t x = ox, y = oy;
    // A d of 0 would never leave the origin, so it draws no ticks.
    for (int n = 0; n < kMostTicks && d > 0; ++n) {
        x -= d;
        y += d;
        if (x < r.left || y > r.bottom)
            break;
        // Down to the right, at a right angle to the axis.
        AddPiece(path, x, y, x + kTick, y + kTick);
    }
}

void PenNode_MathsFigure::BuildWave(QPainterPath& path, bool upFirst) const
{
    const Inner r = InnerOf(bounds);
    const int64_t w = r.right - r.left;
    const int64_t cx = Middle(r.left, r.right), cy = Middle(r.top, r.bottom);
    // y grows downwards, so a wave that rises first heads for the top edge.
    const double first = double(upFirst ? r.top : r.bottom), second = double(upFirst ? r.bottom : r.top);
    path.moveTo(double(r.left), double(cy));
    // The control points lie on the edge, but the curve covers three quarters of the way there:
    // with the middle at 50 and the top at 5, the crest is at 16.25. The control points on either
    // side of the centre mirror each other through it, so the halves join without a corner.
    path.cubicTo(double(r.left + w / 8), first, double(cx - w / 8), first, double(cx), double(cy));
    path.cubicTo(double(cx + w / 8), second, double(r.right - w / 8), second, double(r.right), double(cy));
}

// ---- drawing ----

void PenNode_MathsFigure::Draw(QPainter& g) const
{
    QPainterPath path;
    BuildPath(path);
    StrokeFigurePath(g, *this, path, width);
}

void PenNode_MathsFigure::DrawOnDevice(QPainter& dc) const
{
    DrawFigureOnDevice(dc, *this);
}

CRect PenNode_MathsFigure::GetHandleRect(int code) const
{
    if (code == kHandleOrigin || code == kHandleUnitPoint) {
        if (!HasAxes())
            return CRect();
        const QPoint p = code == kHandleOrigin ? origin : GetDrawnUnitPoint();
        // The point is mapped before the square is made, so scaling the figure moves the handle
        // without enlarging it.
        return HandleSquare(HeldOnBoard(matrix->map(QPointF(p))), kFigureHandleSize);
    }
    return EdgeHandleRect(*this, code);
}

void PenNode_MathsFigure::DrawSelection(QPainter& dc) const
{
    PenNode::DrawSelection(dc);
    if (locked)
        return;
    DrawEdgeHandles(dc, *this);
    // HitTest makes the same checks for null points and for locked, so a handle that is not drawn
    // cannot be hit.
    if (!origin.isNull())
        DrawHandleCircle(dc, GetHandleRect(kHandleOrigin));
    if (!unitPoint.isNull())
        DrawHandleCircle(dc, GetHandleRect(kHandleUnitPoint));
}

// ---- handles ----

int PenNode_MathsFigure::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    if (!locked) {
        // Where handles overlap, an edge wins over the origin, and the origin over the unit point.
        if (const int edge = EdgeHandleAt(*this, x, y))
            return edge;
        if (!origin.isNull() && GetHandleRect(kHandleOrigin).PtInRect(x, y))
            return kHandleOrigin;
        if (!unitPoint.isNull() && GetHandleRect(kHandleUnitPoint).PtInRect(x, y))
            return kHandleUnitPoint;
    }
    return PenNode_FixFigure::HitTest(x, y);
}

void PenNode_MathsFigure::DragHandle(int x0, int y0, int x1, int y1)
{
    const int dx = x1 - x0, dy = y1 - y0;
    // A point moves along each axis only while it stays inside the figure's drawing.
    const auto move = [this, dx, dy](QPoint& p) {
        const int64_t x = int64_t(p.x()) + dx, y = int64_t(p.y()) + dy;
        // With bounds from 0 to 200, x may be 6 to 194. As x and y are tested apart, a point held
        // at one side still slides along it.
        if (x > int64_t(bounds.x()) + kInset && x < int64_t(bounds.x()) + bounds.width() - kInset)
            p.setX(int(x));
        if (y > int64_t(bounds.y()) + kInset && y < int64_t(bounds.y()) + bounds.height() - kInset)
            p.setY(int(y));
        // Dragging the origin from 100 to 130 pushes a unit point at 140 on to 150, while a
        // smaller move leaves it there and changes the spacing. Dragging the unit point up or down
        // has no effect, as its y is set back to the origin's.
        SettleUnitPoint();
    };
    if (!locked) {
        if (MoveEdge(bounds, mode, dx, dy)) {
            MarkChanged();
            // The new bounds may have left a point outside.
            KeepPointsInside();
        } else if (HasAxes() && (mode == kHandleOrigin || mode == kHandleUnitPoint)) {
            MarkChanged();
            SettleUnitPoint(); // the drag starts where the point is drawn
            move(mode == kHandleOrigin ? origin : unitPoint);
        }
    }
    PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
}

// ---- record ----

void PenNode_MathsFigure::Save(DataStream& s) const
{
    PenNode_FixFigure::Save(s);
    s.WritePoint(origin).WritePoint(unitPoint);
}

bool PenNode_MathsFigure::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    // Kept as read, without settling, so that saving an unedited figure writes the same points
    // back.
    s.ReadPoint(origin).ReadPoint(unitPoint);
    return !s.Failed();
}
