/*
 * Places, draws and turns an arc, a sector or a two-rayed angle. Locate turns the bounds and the
 * two stored angles into a square, its centre and two points on the circle; BuildPath draws from
 * these in untransformed coordinates, while GetEnds carries them through the matrix to whole
 * pixels. Handle drawing, hit testing and dragging all start from GetEnds, so they agree on where
 * the ends are. The angles are kept unfolded, and GetSweep brings their difference into range when
 * it is needed.
 */
#include "board/PenNode_ArcAndAngle.h"

#include "board/Geometry.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kInset = 5;
// Twice kInset: at 10 pixels the inset leaves a square of side 0, and anything smaller would make
// it negative.
constexpr int kSmallestSide = 10;
constexpr int kAngleHandleSize = 20;
constexpr int kMarkSize = 50;
constexpr uint32_t kMarkRed = 0xFFFF0000;
// Degrees to radians in single precision, as the points on the circle are placed.
constexpr float kRadiansPerDegree = 0.01745328f;

bool DrawnKind(int32_t kind)
{
    return kind == kArc || kind == kSector || kind == kAngle;
}

// The result points into arg or, for an integer, at store, so both must outlive its use. Null
// means the argument is neither number type.
const float* FloatArg(const PropertyArg& arg, float& store)
{
    if (const float* f = std::get_if<float>(&arg))
        return f;
    if (const int32_t* i = std::get_if<int32_t>(&arg)) {
        store = float(*i);
        return &store;
    }
    return nullptr;
}

} // namespace

PenNode_ArcAndAngle::PenNode_ArcAndAngle()
{
    type = kTypeArcAndAngle;
    kind = kArc;
}

PenNode_ArcAndAngle::PenNode_ArcAndAngle(const PenNode_ArcAndAngle& other)
    : PenNode_FixFigure(other), startAngle(other.startAngle), endAngle(other.endAngle)
{
}

PenNode_ArcAndAngle::~PenNode_ArcAndAngle() = default;

std::unique_ptr<PenNode> PenNode_ArcAndAngle::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<PenNode>(new PenNode_ArcAndAngle(*this));
}

// ---- angles ----

void PenNode_ArcAndAngle::SetAngles(float start, float end)
{
    MarkChanged();
    // One bad value rejects both, so the pair never ends up half replaced.
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    startAngle = start;
    endAngle = end;
}

void PenNode_ArcAndAngle::NormalizeAngle(float& angle)
{
    // Whole turns come off at once, so even a huge angle takes one step.
    if (angle > 360.0f) {
        angle = std::fmod(angle, 360.0f);
        // 750 becomes 30, but 720 leaves a remainder of 0 and is set to 360, so a full circle does
        // not collapse into an empty sweep.
        if (angle == 0.0f)
            angle = 360.0f;
    } else if (angle < -360.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle == 0.0f)
            angle = -360.0f;
    }
}

float PenNode_ArcAndAngle::GetSweep() const
{
    // The sign survives: 30 to 120 gives 90, while 350 to 20 gives -330, the long way round
    // counter-clockwise, not 30.
    float sweep = endAngle - startAngle;
    NormalizeAngle(sweep);
    return sweep;
}

// ---- outline ----

void PenNode_ArcAndAngle::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    PenNode_FixFigure::SetRect(left, top, right, bottom);
    if (DrawnKind(kind))
        SquareBounds(bounds);
}

bool PenNode_ArcAndAngle::Locate(Figure& f) const
{
    if (bounds.width() < kSmallestSide || bounds.height() < kSmallestSide || !DrawnKind(kind))
        return false;
    const int x = bounds.x(), y = bounds.y();
    const int L = x + kInset, T = y + kInset;
    const int R = x + bounds.width() - kInset, B = y + bounds.height() - kInset;
    // Always a square, grown from the top-left corner of the dragged rectangle.
    const int s = std::max(R - L, B - T);
    // Bounds of 110 by 60 at (0, 0) give L = T = 5, R = 105, B = 55, so s is 100 and the centre is
    // (55, 55). The longer side wins, and the square may reach below or right of the bounds.
    f.square = QRectF(L, T, s, s);
    // In 64 bits: a square far off the page (a damaged document) would overflow the sum.
    f.centre = QPointF(double((2 * int64_t(L) + s) / 2), double((2 * int64_t(T) + s) / 2));
    // The radius is halved in integers and int() cuts each offset toward zero, so the points can
    // lie slightly inside the true circle. With radius 50, 45 degrees gives 35.36, cut to 35 both
    // ways. Adding the sine to y, which grows downward, makes positive angles run clockwise.
    const int radius = s / 2;
    const auto on = [&](float angle) {
        const float a = angle * kRadiansPerDegree;
        return QPointF(f.centre.x() + int(std::cos(a) * float(radius)), f.centre.y() + int(std::sin(a) * float(radius)));
    };
    f.start = on(startAngle);
    f.end = on(endAngle);
    return true;
}

void PenNode_ArcAndAngle::BuildPath(QPainterPath& path) const
{
    // Cleared before Locate, so a figure that draws nothing leaves the caller an empty path and
    // not its old contents.
    path = QPainterPath();
    Figure f;
    if (!Locate(f))
        return;
    switch (kind) {
    case kArc:
        AddArcClockwise(path, f.square, startAngle, GetSweep());
        break;
    case kSector:
        path.moveTo(f.centre);
        path.lineTo(f.start);
        AddArcClockwise(path, f.square, startAngle, GetSweep());
        // The arc is computed from the square but f.end is cut to whole pixels; this line ends the
        // arc at the point GetEnds reports for the handle.
        path.lineTo(f.end);
        path.lineTo(f.centre);
        path.closeSubpath();
        break;
    default: // angle
        path.moveTo(f.centre);
        path.lineTo(f.start);
        // A second moveTo keeps the rays as separate subpaths that share the vertex, with no line
        // joining their far ends.
        path.moveTo(f.centre);
        path.lineTo(f.end);
        break;
    }
}

bool PenNode_ArcAndAngle::GetEnds(QPoint& centre, QPoint& start, QPoint& end) const
{
    Figure f;
    if (!Locate(f))
        return false;
    centre = HeldOnBoard(matrix->map(f.centre));
    if (kind == kArc) {
        // An arc's ends are where its path begins and ends.
        QPainterPath arc;
        AddArcClockwise(arc, f.square, startAngle, GetSweep());
        // The first element is the arc's opening move and the last is the end point of its final
        // curve segment, so the handles sit on the drawn arc and not on the truncated points from
        // Locate.
        const QPainterPath::Element first = arc.elementAt(0), last = arc.elementAt(arc.elementCount() - 1);
        start = HeldOnBoard(matrix->map(QPointF(first.x, first.y)));
        end = HeldOnBoard(matrix->map(QPointF(last.x, last.y)));
    } else {
        start = HeldOnBoard(matrix->map(f.start));
        end = HeldOnBoard(matrix->map(f.end));
    }
    return true;
}

// ---- handles ----

CRect PenNode_ArcAndAngle::GetStartHandleRect(int size) const
{
    QPoint centre, start, end;
    return GetEnds(centre, start, end) ? HandleSquare(start, size) : CRect();
}

CRect PenNode_ArcAndAngle::GetEndHandleRect(int size) const
{
    QPoint centre, start, end;
    return GetEnds(centre, start, end) ? HandleSquare(end, size) : CRect();
}

void PenNode_ArcAndAngle::DrawAngleHandles(QPainter& dc) const
{
    QPoint centre, start, end;
    if (!GetEnds(centre, start, end))
        return;
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawHandleCircle(dc, HandleSquare(start, kAngleHandleSize));
    DrawHandleCircle(dc, HandleSquare(end, kAngleHandleSize));
}

void PenNode_ArcAndAngle::DrawAngleMark(QPainter& dc) const
{
    QPoint vertex, start, end;
    if (kind != kAngle || !GetEnds(vertex, start, end))
        return;
    const float sweep = GetSweep();
    // The stored angles, as they are: the mark does not follow a rotation of the figure.
    QPainterPath mark;
    // A vertex at (100, 80) gives a square from (75, 55) to (125, 105), which keeps the mark's
    // radius at 25 whatever the figure's size.
    const QRectF square(vertex.x() - kMarkSize / 2, vertex.y() - kMarkSize / 2, kMarkSize, kMarkSize);
    AddArcClockwise(mark, square, startAngle, sweep);
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.strokePath(mark, MakePen(kMarkRed, 1.0));
    // The label drops the direction: a sweep of -45 reads 45.0.
    DrawMeasureLabel(dc, QString::number(std::fabs(sweep), 'f', 1), QPointF(vertex));
}

void PenNode_ArcAndAngle::DrawSelection(QPainter& dc) const
{
    DrawAngleHandles(dc);
    PenNode::DrawSelection(dc);
    DrawAngleMark(dc);
}

int PenNode_ArcAndAngle::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    QPoint centre, start, end;
    // The angle handles are tested before the base class, so they win where they overlap the
    // figure or its other handles. They use the size DrawAngleHandles paints; where the two
    // overlap, the start handle wins.
    if (DrawnKind(kind) && GetEnds(centre, start, end)) {
        if (HandleSquare(start, kAngleHandleSize).PtInRect(x, y))
            return kHandleArcStart;
        if (HandleSquare(end, kAngleHandleSize).PtInRect(x, y))
            return kHandleArcEnd;
    }
    return PenNode_FixFigure::HitTest(x, y);
}

void PenNode_ArcAndAngle::DragHandle(int x0, int y0, int x1, int y1)
{
    MarkChanged();
    QPoint centre, start, end;
    // Other modes, and figures with no ends to turn, go to the base drag, which is the only user
    // of x0 and y0.
    if ((mode != kHandleArcStart && mode != kHandleArcEnd) || !GetEnds(centre, start, end)) {
        PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
        return;
    }
    QPoint vertex = centre;
    if (kind == kArc) {
        const QRect r = GetTransformedBounds();
        // An arc turns about the middle of its transformed bounds; the other kinds use the mapped
        // centre. The sum is made in 64 bits because doubling a far-off coordinate could overflow
        // an int.
        vertex = QPoint(int((2 * int64_t(r.x()) + r.width()) / 2), int((2 * int64_t(r.y()) + r.height()) / 2));
    }
    // The ray jumps to the pointer: the turn is taken from the handle, not the last move.
    const QPoint handle = mode == kHandleArcStart ? start : end;
    const float turn = GetAngleBetween(handle, vertex, QPoint(x1, y1));
    if (!std::isfinite(turn))
        return;
    // Only the dragged end moves. A turn of 15 takes an endAngle of 120 to 135; repeated turns may
    // pass 360, which GetSweep folds later.
    if (mode == kHandleArcStart)
        startAngle += turn;
    else
        endAngle += turn;
}

// ---- record and properties ----

void PenNode_ArcAndAngle::Save(DataStream& s) const
{
    PenNode_FixFigure::Save(s);
    // The angles follow the base record, and Load must read them back in the same order.
    s.WriteFloat(startAngle).WriteFloat(endAngle);
}

bool PenNode_ArcAndAngle::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    s.ReadFloat(startAngle).ReadFloat(endAngle);
    // A damaged angle ("nan", "inf") has no arc to draw and no turn to normalise.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
        s.SetFailed();
    return !s.Failed();
}

void PenNode_ArcAndAngle::SetProperty(int id, const PropertyArgs& args)
{
    MarkChanged();
    if (id == kPropertyAngles && args.size() == 2) {
        float a = 0, b = 0;
        const float* start = FloatArg(args[0], a);
        // Each argument needs its own store: with a shared one, two integers would both read as
        // the second.
        const float* end = FloatArg(args[1], b);
        if (start && end)
            SetAngles(*start, *end);
    }
    PenNode_FixFigure::SetProperty(id, args);
}
