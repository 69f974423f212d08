/*
 * Draws a chemistry figure with an optional liquid level and lets the user reshape it by its
 * handles. The bounds, the kind and the level point decide the outline, which is built in the
 * figure's own coordinates and mapped through its matrix for drawing. SetKind, SetRect, DragHandle
 * and Load finish with KeepKindRules, which fits the bounds to the kind and then holds the level
 * inside them. Drawing has an effect on later input: it sets the flag without which the level has
 * neither liquid nor handle.
 */
#include "subjects/PenNode_ChemicalFigure.h"

#include "board/FigureFill.h"
#include "board/Geometry.h"
#include "board/TypeTable.h"
#include "subjects/ChemicalDrawings.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// The drawing keeps this far inside the bounds.
constexpr int kInset = 5;
// Edge drags keep the figure wider and higher than this; a new figure is at least this big.
constexpr int kSmallestSide = 70;
// The level keeps this far from the top and the bottom of the bounds.
constexpr int kLevelMargin = 10;
constexpr int kHandleSize = 20;
constexpr QRgb kLiquid = qRgba(0, 200, 150, 80);

// Sums are made in 64 bits and come back through here, so INT32_MAX + 5 becomes INT32_MAX instead
// of wrapping to a negative coordinate.
int Held(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

PenNode_ChemicalFigure::PenNode_ChemicalFigure()
{
    type = kTypeChemicalFigure;
    kind = 0;
    width = 1.0f;
}

// Written out because an atomic member cannot be copied by default. A new field must be added to
// this list by hand, or clones lose it.
PenNode_ChemicalFigure::PenNode_ChemicalFigure(const PenNode_ChemicalFigure& other)
    : PenNode_FixFigure(other), liquid(other.liquid), liquidFlag(other.liquidFlag), squareWidth(other.squareWidth),
      levelShown(other.levelShown.load(std::memory_order_relaxed))
{
}

PenNode_ChemicalFigure::~PenNode_ChemicalFigure() = default;

std::unique_ptr<PenNode> PenNode_ChemicalFigure::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_ChemicalFigure(*this));
}

// squareWidth and levelShown are left out: figures that differ just in these compare equal.
bool PenNode_ChemicalFigure::IsEqual(const PenNode& other) const
{
    const auto* figure = dynamic_cast<const PenNode_ChemicalFigure*>(&other);
    return figure && PenNode::IsEqual(other) && kind == figure->kind && bounds == figure->bounds
        && liquid == figure->liquid && liquidFlag == figure->liquidFlag;
}

// ---- the kind's rules ----

void PenNode_ChemicalFigure::SetBounds(int64_t x, int64_t y, int64_t w, int64_t h)
{
    // Held so that the far edge stays a number a rectangle can hold.
    const int left = Held(x), top = Held(y);
    // With left at INT32_MAX - 100, a width of 300 is cut to 100.
    bounds = QRect(left, top, Held(std::min<int64_t>(w, int64_t(INT32_MAX) - left)),
                   Held(std::min<int64_t>(h, int64_t(INT32_MAX) - top)));
}

// The order matters: the proportions settle the rectangle first, and the level is then held
// against that result, not against the old bounds.
void PenNode_ChemicalFigure::KeepKindRules()
{
    if (LevelOfChemicalKind(kind) == ChemicalLevel::None)
        liquidFlag = 0;
    // The drawing's rectangle: bounds at x 20 with width 100 give 25 to 115, and the SetBounds
    // call below adds the inset back.
    ChemicalRect r{int64_t(bounds.x()) + kInset, int64_t(bounds.y()) + kInset,
                   int64_t(bounds.x()) + bounds.width() - kInset, int64_t(bounds.y()) + bounds.height() - kInset};
    if (r.W() <= 0 || r.H() <= 0)
        return; // no room to draw in, nothing to keep
    KeepChemicalProportions(kind, r, squareWidth);
    SetBounds(r.L - kInset, r.T - kInset, r.W() + 2 * kInset, r.H() + 2 * kInset);
    liquid = HoldChemicalLevel(kind, r, liquid);
}

// An unknown kind is ignored before the figure is marked changed. Setting the present kind again
// keeps squareWidth, but still applies the rules.
void PenNode_ChemicalFigure::SetKind(int value)
{
    if (!IsChemicalKind(value))
        return;
    MarkChanged();
    if (value != kind)
        squareWidth.reset();
    kind = value;
    KeepKindRules();
}

// The left top corner stays put when the rectangle is too small or reversed: left 50 and right 20
// give a width of 70, from 50 to 120.
void PenNode_ChemicalFigure::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    const int64_t w = std::max<int64_t>(int64_t(right) - left, kSmallestSide);
    const int64_t h = std::max<int64_t>(int64_t(bottom) - top, kSmallestSide);
    SetBounds(left, top, w, h);
    liquid = QPoint(Held(int64_t(bounds.x()) + bounds.width() / 2), Held(int64_t(bounds.y()) + bounds.height() / 2));
    // A rectangle dragged out is a new figure: a square kind takes its side from the height.
    squareWidth.reset();
    KeepKindRules();
}

// ---- outline and liquid ----

void PenNode_ChemicalFigure::BuildPath(QPainterPath& path) const
{
    // Whatever the caller's path held is dropped, so bounds of 10 pixels or less either way leave
    // it empty, which Draw takes as nothing to draw.
    path = QPainterPath();
    path.setFillRule(Qt::OddEvenFill);
    const ChemicalRect r{int64_t(bounds.x()) + kInset, int64_t(bounds.y()) + kInset,
                         int64_t(bounds.x()) + bounds.width() - kInset, int64_t(bounds.y()) + bounds.height() - kInset};
    if (r.W() <= 0 || r.H() <= 0)
        return;
    AddChemicalOutline(kind, r, liquid, path);
}

// False until Draw has run once with a level, so a freshly loaded figure offers no level handle
// before it is drawn.
bool PenNode_ChemicalFigure::ShowsLevel() const
{
    return liquidFlag != 0 && LevelOfChemicalKind(kind) != ChemicalLevel::None
        && levelShown.load(std::memory_order_relaxed);
}

QPoint PenNode_ChemicalFigure::LevelOnScreen() const
{
    return HeldOnBoard(matrix->map(QPointF(liquid)));
}

// The outline must already be mapped by the matrix, as the level is here; the cut is then
// horizontal on screen even when the figure is turned.
void PenNode_ChemicalFigure::DrawLiquid(QPainter& g, const QPainterPath& outline) const
{
    if (!ShowsLevel() || LevelOfChemicalKind(kind) == ChemicalLevel::Marker)
        return;
    // Everything of the outline from a pixel below the level down, whatever the figure's turn.
    const QRectF box = outline.boundingRect();
    const double surface = LevelOnScreen().y() + 1;
    if (surface >= box.bottom())
        return;
    g.save();
    // Unsmoothed: a figure drawn twice cancels without a seam along its edges.
    g.setRenderHint(QPainter::Antialiasing, false);
    // A clip the caller has set is narrowed, not replaced, so the liquid stays inside the area
    // being painted.
    g.setClipRect(QRectF(box.left(), surface, box.width(), box.bottom() - surface),
                  g.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    g.fillPath(outline, QColor::fromRgba(kLiquid));
    g.restore();
}

void PenNode_ChemicalFigure::Draw(QPainter& g) const
{
    QPainterPath outline;
    BuildPath(outline);
    if (outline.isEmpty())
        return;
    if (!matrix->isIdentity())
        outline = matrix->map(outline);
    outline.setFillRule(Qt::OddEvenFill);
    // Must come before DrawLiquid, which asks ShowsLevel; set later, the first drawing would lack
    // its liquid.
    if (liquidFlag != 0 && LevelOfChemicalKind(kind) != ChemicalLevel::None)
        levelShown.store(true, std::memory_order_relaxed);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.strokePath(outline, FigureOutlinePen(color, width));
    DrawLiquid(g, outline);
}

void PenNode_ChemicalFigure::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    Draw(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

// ---- handles ----

CRect PenNode_ChemicalFigure::GetHandleRect(int code, int size) const
{
    // The corners run round from the left top: 0-1 is the top edge, 1-2 the right, 2-3 the bottom
    // and 0-3 the left. Being transformed, they carry the handles along with a turned figure.
    QPoint corner[4];
    for (int i = 0; i < 4; ++i)
        corner[i] = HeldOnBoard(GetTransformedBoundsPoint(i));
    const auto middle = [](QPoint a, QPoint b) {
        return QPoint(int((int64_t(a.x()) + b.x()) / 2), int((int64_t(a.y()) + b.y()) / 2));
    };
    QPoint centre;
    switch (code) {
    case kHandleLeftEdge: centre = middle(corner[0], corner[3]); break;
    case kHandleTopEdge: centre = middle(corner[0], corner[1]); break;
    case kHandleRightEdge: centre = middle(corner[1], corner[2]); break;
    case kHandleBottomEdge: centre = middle(corner[2], corner[3]); break;
    case kHandleLiquidLevel:
        if (!ShowsLevel())
            return CRect();
        centre = LevelOnScreen();
        break;
    default: return CRect();
    }
    // For size 20 the top handle reaches 5 above its centre and 15 below; the others reach 10 each
    // way.
    const int half = size / 2;
    // The top handle hangs below the edge, clear of the rotate handle's line.
    if (code == kHandleTopEdge)
        return CRect(centre.x() - half, centre.y() - size / 4, centre.x() + half, centre.y() + 3 * size / 4);
    return CRect(centre.x() - half, centre.y() - half, centre.x() + half, centre.y() + half);
}

void PenNode_ChemicalFigure::DrawSelection(QPainter& dc) const
{
    PenNode::DrawSelection(dc);
    if (locked)
        return;
    dc.setRenderHint(QPainter::Antialiasing, true);
    for (int code = kHandleLeftEdge; code <= kHandleBottomEdge; ++code)
        DrawHandleCircle(dc, GetHandleRect(code, kHandleSize));
    if (ShowsLevel())
        DrawHandleCircle(dc, GetHandleRect(kHandleLiquidLevel, kHandleSize));
}

// Where handles overlap, the lowest code wins, so an edge is caught before the level.
int PenNode_ChemicalFigure::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // A locked figure shows none of its own handles, and none of them moves it.
    if (!locked)
        for (int code = kHandleLeftEdge; code <= kHandleLiquidLevel; ++code)
            if (GetHandleRect(code, kHandleSize).PtInRect(x, y))
                return code;
    return PenNode_FixFigure::HitTest(x, y);
}

// Works on copies and writes them back at the end, so a refused drag returns with the figure
// untouched and not marked changed.
void PenNode_ChemicalFigure::DragHandle(int x0, int y0, int x1, int y1)
{
    if (mode < kHandleLeftEdge || mode > kHandleLiquidLevel || locked) {
        PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
        return;
    }
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    int64_t x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    const int64_t right = x + w, bottom = y + h;
    int64_t lx = liquid.x(), ly = liquid.y();
    switch (mode) {
    case kHandleLeftEdge:
        // With x 100 and width 200, a dx of 129 leaves width 71 and passes; 130 would leave 70 and
        // is refused.
        if (x + dx >= right - kSmallestSide)
            return;
        x += dx;
        w -= dx;
        lx = (x + right) / 2;
        break;
    case kHandleTopEdge:
        if (y + dy >= bottom - kSmallestSide)
            return;
        y += dy;
        h -= dy;
        // The level keeps its height until the edge passes it, then jumps to the middle of the new
        // bounds.
        if (y > ly)
            ly = (y + bottom) / 2;
        break;
    case kHandleRightEdge:
        if (w + dx <= kSmallestSide)
            return;
        w += dx;
        lx = (x + x + w) / 2;
        break;
    case kHandleBottomEdge:
        if (h + dy <= kSmallestSide)
            return;
        h += dy;
        if (y + h < ly)
            ly = (y + y + h) / 2;
        break;
    default: // the level; the stand's marker slides along the base instead
        if (LevelOfChemicalKind(kind) == ChemicalLevel::Marker) {
            // With x 100 and width 180 the marker may stand from 123 to 259, as 180 / 8 is 22 and
            // 180 / 9 is 20.
            if (!(x + w / 8 < lx + dx && lx + dx < right - w / 9))
                return;
            lx += dx;
        } else {
            if (!(y + kLevelMargin < ly + dy && ly + dy < bottom - kLevelMargin))
                return;
            ly += dy;
        }
        break;
    }
    MarkChanged();
    SetBounds(x, y, w, h);
    liquid = QPoint(Held(lx), Held(ly));
    KeepKindRules();
}

// ---- record ----

void PenNode_ChemicalFigure::Save(DataStream& s) const
{
    // Load reads in this same order: the base record, the level point, then the flag.
    PenNode_FixFigure::Save(s);
    s.WritePoint(liquid).WriteInt(liquidFlag);
}

bool PenNode_ChemicalFigure::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    s.ReadPoint(liquid).ReadInt(liquidFlag);
    // A kind no drawing has is a damaged record: kept, it would be saved again as one.
    if (!IsChemicalKind(kind))
        s.SetFailed();
    if (s.Failed())
        return false;
    // Neither this nor levelShown is in the record; a width left from the object's earlier state
    // must be gone before KeepKindRules uses it.
    squareWidth.reset();
    levelShown.store(false, std::memory_order_relaxed);
    KeepKindRules();
    return true;
}
