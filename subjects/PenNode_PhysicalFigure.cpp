/*
 * Keeps a figure's bounds and first point within its kind's rules and draws the outline from them.
 * Setters, drags of its own handles and loading write raw values first and then pass through
 * HoldToKind, which may change both the rectangle and the point. BuildPath relies on that: it
 * gives the same inset rectangle and point to AddPhysicalOutline without correcting them.
 * HandleRect places the handles for drawing and for hit testing alike, and DragHandle acts on the
 * code held in mode. The second point is stored and dragged, but no rule or outline reads it.
 */
#include "subjects/PenNode_PhysicalFigure.h"

#include "board/Geometry.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "subjects/PhysicalDrawings.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kInset = 5;
// No side of the figure comes down to this: smaller, a scale has no room.
constexpr int kSmallestSide = 70;
constexpr int kHandleSide = 20;
// Points this close to the edges of the bounds stay where they were.
constexpr int kPointMargin = 5;

// Edges are added up in 64 bits, so x + width cannot overflow an int; every result comes back to
// int through here.
int Held(int64_t v)
{
    return int(HeldOnBoard(double(v)));
}

// Works from x + width, not QRect::right(), which is one less: bounds from 0, 100 wide, give 5 to
// 95. BoundsOf must undo this exactly, or each HoldToKind would make the figure drift.
PhysicalRect WorkingRect(const QRect& bounds)
{
    const int64_t x = bounds.x(), y = bounds.y();
    return {x + kInset, y + kInset, x + bounds.width() - kInset, y + bounds.height() - kInset};
}

QRect BoundsOf(const PhysicalRect& r)
{
    return QRect(Held(r.L - kInset), Held(r.T - kInset), Held(r.W() + 2 * kInset), Held(r.H() + 2 * kInset));
}

bool Absent(QPoint p)
{
    return p.x() == 0 && p.y() == 0;
}

} // namespace

PenNode_PhysicalFigure::PenNode_PhysicalFigure()
{
    type = kTypePhysicalFigure;
    kind = kRheostat;
    width = 1.0f;
}

PenNode_PhysicalFigure::PenNode_PhysicalFigure(const PenNode_PhysicalFigure& other) = default;

PenNode_PhysicalFigure::~PenNode_PhysicalFigure() = default;

std::unique_ptr<PenNode> PenNode_PhysicalFigure::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<PenNode>(new PenNode_PhysicalFigure(*this));
}

bool PenNode_PhysicalFigure::IsEqual(const PenNode& other) const
{
    const auto* figure = dynamic_cast<const PenNode_PhysicalFigure*>(&other);
    // Calls PenNode's comparison directly, so the kind, points and fill are compared here; a new
    // stored field has to be added to this list.
    return figure && PenNode::IsEqual(other) && kind == figure->kind && bounds == figure->bounds
        && first == figure->first && second == figure->second && GetFillColor() == figure->GetFillColor();
}

// ---- the kind's rules ----

void PenNode_PhysicalFigure::HoldToKind()
{
    PhysicalRect r = WorkingRect(bounds);
    int64_t x = first.x(), y = first.y();
    // May widen or heighten r as well as move the point. A micrometer in bounds 100 x 100 has r 90
    // x 90, needs a width of 90 + 10, and ends with bounds 110 wide.
    HoldPhysicalFigure(kind, r, x, y);
    first = QPoint(Held(x), Held(y));
    bounds = BoundsOf(r);
}

void PenNode_PhysicalFigure::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    const int64_t w = std::max<int64_t>(int64_t(right) - left, kSmallestSide);
    const int64_t h = std::max<int64_t>(int64_t(bottom) - top, kSmallestSide);
    bounds = QRect(left, top, Held(w), Held(h));
    const int64_t X = bounds.x(), Y = bounds.y(), W = bounds.width(), H = bounds.height();
    const int64_t right64 = X + W, bottom64 = Y + H;
    // Where the kind's moving part starts in a new rectangle.
    switch (kind) {
    case kRheostat: first = QPoint(Held((X + right64) / 2), Held(Y + H / 3)); break;
    case kMicrometer: first = QPoint(Held(X + H / 3), Held((Y + bottom64) / 2)); break;
    case kVernierCaliper: first = QPoint(Held(X + W / 4), Held(Y + H / 12)); break;
    // Only a starting place, which HoldToKind corrects. In bounds (0, 0, 100, 100) the pointer
    // starts at y 25; the slot allows no less than 94, so it goes there and the bounds become 325
    // high.
    case kSpringBalance: first = QPoint(Held(X + W / 2), Held(Y + H / 4)); break;
    default: break;
    }
    HoldToKind();
}

void PenNode_PhysicalFigure::SetKind(int value)
{
    MarkChanged();
    PenNode_FixFigure::SetKind(value);
    // Unlike SetRect, keeps the first point where it was, except as far as the new kind's rules
    // move it.
    HoldToKind();
}

void PenNode_PhysicalFigure::SetPoints(QPoint firstPoint, QPoint secondPoint)
{
    MarkChanged();
    first = firstPoint;
    second = secondPoint;
    HoldToKind();
}

void PenNode_PhysicalFigure::ClampPoints()
{
    const int64_t X = bounds.x(), Y = bounds.y(), right = X + bounds.width(), bottom = Y + bounds.height();
    for (QPoint* p : {&first, &second}) {
        // An absent point must stay at (0, 0): moved to the middle it would become present and
        // gain a handle.
        if (Absent(*p))
            continue;
        if (p->x() > right || p->x() < X)
            p->setX(Held((X + right) / 2));
        if (p->y() > bottom || p->y() < Y)
            p->setY(Held((Y + bottom) / 2));
    }
}

// ---- outline and drawing ----

void PenNode_PhysicalFigure::BuildPath(QPainterPath& path) const
{
    path = QPainterPath();
    // Below 10 px the insets would cross and the working rectangle would have a negative side; the
    // path stays empty.
    if (bounds.width() < 2 * kInset || bounds.height() < 2 * kInset)
        return;
    AddPhysicalOutline(kind, WorkingRect(bounds), first, path);
}

void PenNode_PhysicalFigure::Draw(QPainter& g) const
{
    const QPainterPath path = StrokeOutline(g);
    if (!path.isEmpty() && IsHatchedPhysicalKind(kind))
        g.fillPath(path, BackwardDiagonalHatch(color));
}

void PenNode_PhysicalFigure::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    // The frame and handles go down first, so the figure's own lines lie over them.
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_PhysicalFigure::DrawSelection(QPainter& dc) const
{
    PenNode::DrawSelection(dc);
    if (locked)
        return;
    dc.setRenderHint(QPainter::Antialiasing, true);
    for (int code = kHandleLeftEdge; code <= kHandleSecondPoint; ++code)
        if (const CRect r = HandleRect(code, kHandleSide); !r.IsRectEmpty())
            DrawHandleCircle(dc, r);
}

// ---- handles ----

CRect PenNode_PhysicalFigure::HandleRect(int code, int size) const
{
    // Averages two corners after the matrix, so the handle stays on the middle of its edge when
    // the figure is turned.
    const auto middle = [this](int a, int b) {
        return HeldOnBoard((GetTransformedBoundsPoint(a) + GetTransformedBoundsPoint(b)) / 2);
    };
    const auto on = [&](QPoint p) { return Absent(p) ? CRect() : HandleSquare(HeldOnBoard(matrix->map(QPointF(p))), size); };
    switch (code) {
    case kHandleLeftEdge: return HandleSquare(middle(0, 3), size);
    case kHandleTopEdge: {
        // Hung below the edge, clear of the line up to the rotate handle.
        const QPoint m = middle(0, 1);
        return CRect(m.x() - size / 2, m.y() - size / 4, m.x() + size / 2, m.y() + 3 * size / 4);
    }
    case kHandleRightEdge: return HandleSquare(middle(1, 2), size);
    case kHandleBottomEdge: return HandleSquare(middle(3, 2), size);
    case kHandleFirstPoint: return on(first);
    case kHandleSecondPoint: return on(second);
    default: return CRect();
    }
}

int PenNode_PhysicalFigure::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // The first match wins, so where squares overlap an edge is taken before a point. The size is
    // the one DrawSelection uses, so the area hit is the one seen.
    for (int code = kHandleLeftEdge; code <= kHandleSecondPoint; ++code)
        if (HandleRect(code, kHandleSide).PtInRect(x, y))
            return code;
    return PenNode_FixFigure::HitTest(x, y);
}

void PenNode_PhysicalFigure::DragHandle(int x0, int y0, int x1, int y1)
{
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const int64_t X = bounds.x(), Y = bounds.y(), W = bounds.width(), H = bounds.height();
    const int64_t right = X + W, bottom = Y + H;
    // A move that would bring a side to 70 px or less is refused, not cut short.
    const auto resize = [&](int64_t newX, int64_t newY, int64_t newW, int64_t newH) {
        bounds = QRect(Held(newX), Held(newY), Held(newW), Held(newH));
        ClampPoints();
    };
    const auto movePoint = [&](QPoint& p) {
        const int64_t x = p.x() + dx, y = p.y() + dy;
        // Each axis is tested alone, so a drag beyond one side still moves the point along the
        // other.
        if (X + kPointMargin < x && x < right - kPointMargin)
            p.setX(Held(x));
        if (Y + kPointMargin < y && y < bottom - kPointMargin)
            p.setY(Held(y));
    };
    bool own = true;
    switch (mode) {
    case kHandleLeftEdge:
        // Strict, so 70 px itself is refused: with a width of 100, dx = 29 leaves 71 and passes,
        // dx = 30 does not.
        if (X + dx < right - kSmallestSide)
            resize(X + dx, Y, W - dx, H);
        break;
    case kHandleTopEdge:
        if (Y + dy < bottom - kSmallestSide)
            resize(X, Y + dy, W, H - dy);
        break;
    case kHandleRightEdge:
        if (W + dx > kSmallestSide)
            resize(X, Y, W + dx, H);
        break;
    case kHandleBottomEdge:
        if (H + dy > kSmallestSide)
            resize(X, Y, W, H + dy);
        break;
    case kHandleFirstPoint: movePoint(first); break;
    case kHandleSecondPoint: movePoint(second); break;
    default: own = false; break;
    }
    if (own) {
        MarkChanged();
        // The rules can override the drag: a light ray's height returns to 80 px (70 and two
        // insets) whichever edge was pulled, and a spring balance grows by as much as its pointer
        // went down.
        HoldToKind();
    }
    PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
}

// ---- record ----

void PenNode_PhysicalFigure::Save(DataStream& s) const
{
    PenNode_FixFigure::Save(s);
    s.WritePoint(first).WritePoint(second);
}

bool PenNode_PhysicalFigure::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    // Same order as Save. SetRect would not do for restoring the figure, as it replaces the stored
    // first point with a fresh one.
    s.ReadPoint(first).ReadPoint(second);
    if (s.Failed())
        return false;
    // A figure stored otherwise (an older drawing, another program) is shown by its kind's rules.
    HoldToKind();
    return true;
}
