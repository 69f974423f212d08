#include "board/PointEraser.h"

#include "board/BoardRenderer.h"
#include "board/ToolState.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Curve.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/LineCaps.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

namespace {

// Grid cells of this many pixels: a 30 px square meets at most four.
constexpr int kCell = 64;
// An object over more cells than this (a picture across the page) is near everything.
constexpr int64_t kMostCells = 256;
// The cursor's picture is redrawn this far around the square.
constexpr int kCursorMargin = 70;

// The freehand family without the smart pen, the laser and later kinds.
bool Erasable(const PenNode& object)
{
    return object.GetType() >= kTypePolyline && object.GetType() <= kTypeTexture;
}

// A group is searched member by member (its members carry their own placement).
const PenNode_Combination* AsGroup(const PenNode& object)
{
    return object.GetType() == kTypeCombination ? dynamic_cast<const PenNode_Combination*>(&object) : nullptr;
}

// An opaque pen stroke without dashes or arrow heads: a hidden point changes its look only
// near the point (its curve runs through the neighbours on either side). Dashes, heads, and
// the other kinds lay themselves out along the whole stroke.
bool ChangesNearItsPoints(const PenNode& object)
{
    if (object.GetType() != kTypeCurve || qAlpha(object.GetColor()) != 255)
        return false;
    const auto* curve = dynamic_cast<const PenNode_Curve*>(&object);
    if (!curve || curve->GetArrowStyle() != 0)
        return false;
    QPen pen;
    ApplyDashStyle(pen, curve->GetDashStyle());
    return pen.style() == Qt::SolidLine;
}

// How many neighbours on either side of a point the curve of its run passes through.
constexpr int kCurveReach = 3;
// Around every drawn pixel: anti-aliasing and rounding.
constexpr int kDrawnMargin = 4;

// The board pixels that hiding point i of the object may change.
QRect TouchedByHiding(const PenNode& object, const std::vector<QPointF>& placed, int i)
{
    const int width = int(std::ceil(std::min(object.GetWidth(), 1.0e6f)));
    if (!ChangesNearItsPoints(object)) {
        const int reach = width + kDrawnMargin;
        return object.GetTransformedBounds().adjusted(-reach, -reach, reach, reach);
    }
    const int first = std::max(0, i - kCurveReach), last = std::min(int(placed.size()) - 1, i + kCurveReach);
    double left = placed[size_t(i)].x(), right = left, top = placed[size_t(i)].y(), bottom = top, longest = 0;
    for (int k = first; k <= last; ++k) {
        const QPointF& p = placed[size_t(k)];
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        if (k > first)
            longest = std::max(longest, std::hypot(p.x() - placed[size_t(k - 1)].x(), p.y() - placed[size_t(k - 1)].y()));
    }
    // A curve piece strays from its points by less than the longest step between them.
    const double reach = longest + width / 2.0 + kDrawnMargin;
    const auto edge = [](double v) { return int(std::clamp(v, -1.0e9, 1.0e9)); };
    return QRect(QPoint(edge(std::floor(left - reach)), edge(std::floor(top - reach))),
                 QPoint(edge(std::ceil(right + reach)), edge(std::ceil(bottom + reach))));
}

} // namespace

bool RectsOverlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void PointEraser::SetSize(int side)
{
    rect.right = rect.left + side;
    rect.bottom = rect.top + side;
}

CRect CentreSquare(const CRect& square, int x, int y)
{
    const int half = square.Width() / 2;
    return CRect(x - half, y - half, x + half, y + half);
}

void DrawEraserSquare(BoardRenderer& overlay, const CRect& square, uint32_t color)
{
    const QRect r = square.ToQRect();
    overlay.DrawOverBoard(r.adjusted(-kCursorMargin, -kCursorMargin, kCursorMargin, kCursorMargin), [&](QPainter& g) {
        g.setPen(MakePen(color, 2.0));
        g.setBrush(Qt::NoBrush);
        g.drawRect(r);
    });
}

void PointEraser::CenterOn(int x, int y)
{
    rect = CentreSquare(rect, x, y);
}

namespace {

// Maps the points by the matrix, a stroke's points at a time: most strokes are only moved,
// or not even that.
class PointPlacer {
public:
    explicit PointPlacer(const QTransform& m) : m(m), type(m.type()) {}
    QPointF operator()(const PointNode& point) const
    {
        if (type == QTransform::TxNone)
            return point.ToPointF();
        if (type == QTransform::TxTranslate)
            return point.ToPointF() + QPointF(m.dx(), m.dy());
        return m.map(point.ToPointF());
    }

private:
    const QTransform& m;
    const QTransform::TransformationType type;
};

} // namespace

bool PointEraser::HidesPointsOf(const PenNode& object) const
{
    const PenNode_Combination* group = AsGroup(object);
    if ((!Erasable(object) && !group) || !RectsOverlap(CRect::FromQRect(object.GetTransformedBounds()), rect))
        return false;
    if (group)
        return std::any_of(group->GetChildren().begin(), group->GetChildren().end(),
                           [this](const auto& child) { return Erasable(*child) && HidesPointsOf(*child); });
    const PointPlacer place(object.GetMatrix());
    for (const PointNode& point : object.GetPoints()) {
        if (!point.visible)
            continue;
        const QPointF p = place(point);
        if (rect.PtInRect(int(p.x()), int(p.y())))
            return true;
    }
    return false;
}

void PointEraser::EraseInObject(PenNode& object, bool& changed, QRect* touched) const
{
    if (!Erasable(object) || !RectsOverlap(CRect::FromQRect(object.GetTransformedBounds()), rect))
        return;
    const PointPlacer place(object.GetMatrix());
    const std::vector<PointNode>& points = object.GetPoints();
    std::vector<QPointF> placed;
    placed.reserve(points.size());
    for (const PointNode& point : points)
        placed.push_back(place(point));
    for (int i = 0; i < int(points.size()); ++i) {
        const QPointF p = placed[size_t(i)];
        if (points[size_t(i)].visible && rect.PtInRect(int(p.x()), int(p.y()))) {
            object.SetPointVisible(i, 0);
            changed = true;
            if (touched)
                *touched |= TouchedByHiding(object, placed, i);
        }
    }
}

namespace {

// The grid spans these cells each way; whatever lies beyond is kept in the edge cells, and
// areas beyond are looked up there.
constexpr int kFirstCell = -4096 / kCell, kLastCell = 16384 / kCell;
constexpr int kGridSide = kLastCell - kFirstCell + 1;
// A stroke's points are taken this many at a time: the ink of their spline pieces lies
// within their box grown by how far the pieces bow out.
constexpr size_t kChunk = 12;
// A plain pen stroke over more cells than this is near everything too.
constexpr size_t kMostInkCells = 2048;

int GridCell(double v)
{
    if (!(v >= double(kFirstCell) * kCell))
        return 0; // NaN too
    return int(std::min(std::floor(v / kCell), double(kLastCell))) - kFirstCell;
}

// The pen's own strokes without heads: their ink follows their points, so that they go in
// the cells along their way rather than in every cell of their box.
bool InkFollowsPoints(const PenNode& object)
{
    const auto* curve = typeid(object) == typeid(PenNode_Curve) ? static_cast<const PenNode_Curve*>(&object) : nullptr;
    return curve && curve->GetArrowStyle() == 0;
}

// Calls cells(x0, y0, x1, y1) (grid cells, inclusive) for boxes that together hold every
// pixel the object may draw.
template <class Cells>
void ForEachInkBox(const PenNode& object, Cells cells)
{
    const auto box = [&](double left, double top, double right, double bottom) {
        cells(GridCell(left), GridCell(top), GridCell(right), GridCell(bottom));
    };
    if (!InkFollowsPoints(object)) {
        const QRect r = PageNode::DrawnArea(object);
        box(r.left(), r.top(), double(r.left()) + r.width(), double(r.top()) + r.height());
        return;
    }
    // A spline piece from one point to the next stays within a third of the step from the
    // point before to the point after (twice the longest step) of its two points; the pen
    // reaches half its width past that, its anti-aliasing a pixel or two more.
    const double reach = std::min(double(object.GetWidth()), 1.0e6) / 2.0 + kDrawnMargin;
    const PointPlacer place(object.GetMatrix());
    const std::vector<PointNode>& points = object.GetPoints();
    const size_t n = points.size();
    if (n == 0)
        return;
    if (n == 1) {
        const QPointF p = place(points[0]);
        box(p.x() - reach, p.y() - reach, p.x() + reach, p.y() + reach);
        return;
    }
    // The pieces from point `from` on, with the points before and after that their bows
    // follow. Most strokes are only moved: their steps are those of their own points.
    const QTransform& m = object.GetMatrix();
    const bool moved = m.type() <= QTransform::TxTranslate;
    for (size_t from = 0; from + 1 < n; from += kChunk) {
        const size_t first = from == 0 ? 0 : from - 1, last = std::min(n - 1, from + kChunk + 1);
        double left = 0, right = 0, top = 0, bottom = 0, longest = 0;
        if (moved) {
            float l = points[first].x, r = l, t = points[first].y, b = t, step = 0;
            for (size_t k = first + 1; k <= last; ++k) {
                const float x = points[k].x, y = points[k].y;
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
                step = std::max(step, std::max(std::abs(x - points[k - 1].x), std::abs(y - points[k - 1].y)));
            }
            left = double(l) + m.dx();
            right = double(r) + m.dx();
            top = double(t) + m.dy();
            bottom = double(b) + m.dy();
            longest = step;
        } else {
            QPointF previous = place(points[first]);
            left = right = previous.x();
            top = bottom = previous.y();
            for (size_t k = first + 1; k <= last; ++k) {
                const QPointF p = place(points[k]);
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
                longest = std::max({longest, std::abs(p.x() - previous.x()), std::abs(p.y() - previous.y())});
                previous = p;
            }
        }
        // A float step rounds by far less than this pixel.
        const double grow = longest * 2.0 / 3.0 + reach + 1.0;
        box(left - grow, top - grow, right + grow, bottom + grow);
    }
}

} // namespace

uint32_t PointEraser::PlaceCells(const PenNode& object)
{
    if (cellMark.empty() || ++markNumber == 0) {
        cellMark.assign(size_t(kGridSide) * kGridSide, 0);
        markNumber = 1;
    }
    const size_t first = placedCells.size();
    bool tooMany = PageNode::DrawnReach(object) > kCell * 4;
    ForEachInkBox(object, [&](int x0, int y0, int x1, int y1) {
        if (tooMany || (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kMostCells) {
            tooMany = true;
            return;
        }
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                const uint32_t cell = uint32_t(cy * kGridSide + cx);
                if (cellMark[cell] != markNumber) {
                    cellMark[cell] = markNumber;
                    placedCells.push_back(cell);
                }
            }
        tooMany = placedCells.size() - first > kMostInkCells;
    });
    if (tooMany) {
        placedCells.resize(first);
        return kNearEverything;
    }
    return uint32_t(placedCells.size() - first);
}

void PointEraser::BuildGrid(PageNode& page)
{
    const PenNodeList& objects = page.GetObjects();
    // The objects placed for this page before, in page order: those still the same keep
    // their cells (a new stroke on a full page places that stroke alone).
    std::vector<Placed> was;
    std::vector<uint32_t> wasCells;
    if (gridPage == &page) {
        was.swap(placed);
        wasCells.swap(placedCells);
    }
    placed.clear();
    placedCells.clear();
    placed.reserve(size_t(objects.size()));
    placedCells.reserve(wasCells.size());
    wide.clear();
    // Past how many objects taken away since the next one is looked for.
    constexpr size_t kLookAhead = 8;
    size_t next = 0;
    int i = 0;
    for (const PenNode* object : objects) {
        const uint64_t revision = object->GetRevision();
        const Placed* same = nullptr;
        for (size_t k = next; k < was.size() && k < next + kLookAhead && !same; ++k)
            if (was[k].object == object && was[k].revision == revision) {
                same = &was[k];
                next = k + 1;
            }
        Placed entry{object, revision, uint32_t(placedCells.size()), 0};
        if (!same)
            entry.count = PlaceCells(*object);
        else if ((entry.count = same->count) != kNearEverything)
            placedCells.insert(placedCells.end(), wasCells.begin() + same->first,
                               wasCells.begin() + same->first + same->count);
        if (entry.count == kNearEverything)
            wide.push_back(i);
        placed.push_back(entry);
        ++i;
    }
    // Each cell's objects, counted out from the cells of each object.
    cellStarts.assign(size_t(kGridSide) * kGridSide + 1, 0);
    for (const uint32_t cell : placedCells)
        ++cellStarts[cell + 1];
    for (size_t c = 1; c < cellStarts.size(); ++c)
        cellStarts[c] += cellStarts[c - 1];
    cellObjects.resize(placedCells.size());
    std::vector<uint32_t> fill(cellStarts.begin(), cellStarts.end() - 1);
    for (size_t k = 0; k < placed.size(); ++k)
        if (placed[k].count != kNearEverything)
            for (uint32_t c = placed[k].first; c < placed[k].first + placed[k].count; ++c)
                cellObjects[fill[placedCells[c]]++] = int(k);
    gridPage = &page;
    gridStamp = objects.Stamp();
}

void PointEraser::Prepare(PageNode& page)
{
    if (gridPage != &page || gridStamp != page.GetObjects().Stamp())
        BuildGrid(page);
}

std::vector<int> PointEraser::Nearby(PageNode& page, const CRect& area)
{
    Prepare(page);
    const int x0 = GridCell(area.left), x1 = GridCell(area.right);
    const int y0 = GridCell(area.top), y1 = GridCell(area.bottom);
    // Marked, then read out in order: each object once, in page order.
    found.assign((placed.size() + 63) / 64, 0);
    const auto mark = [&](int i) { found[size_t(i) >> 6] |= uint64_t(1) << (i & 63); };
    for (const int i : wide)
        mark(i);
    for (int cy = y0; cy <= y1; ++cy)
        for (uint32_t k = cellStarts[size_t(cy) * kGridSide + size_t(x0)]; k < cellStarts[size_t(cy) * kGridSide + size_t(x1) + 1]; ++k)
            mark(cellObjects[k]);
    std::vector<int> indices;
    for (size_t word = 0; word < found.size(); ++word)
        for (uint64_t bits = found[word]; bits != 0; bits &= bits - 1)
            indices.push_back(int(word * 64 + size_t(std::countr_zero(bits))));
    return indices;
}

bool PointEraser::Erase(PageNode* page)
{
    if (!page)
        return false;
    bool changed = false;
    QRect touched;
    std::vector<int> edits;
    const uint64_t before = page->GetObjects().Stamp();
    for (const int i : Nearby(*page, rect)) {
        const PenNode& object = *page->GetObject(i);
        if (object.GetState() == kStateHidden || object.GetLocked() || !HidesPointsOf(object))
            continue;
        // Only a stroke or group that changes becomes the page's own copy (undo snapshots
        // share it), and in a group only the members that change are edited.
        const bool inGroup = AsGroup(object) != nullptr;
        PenNode* edited = page->EditObject(i);
        if (auto* group = inGroup ? static_cast<PenNode_Combination*>(edited) : nullptr) {
            for (int k = 0; k < int(group->GetChildren().size()); ++k)
                if (HidesPointsOf(*group->GetChildren()[size_t(k)]))
                    EraseInObject(*group->EditChild(k), changed, &touched);
        } else {
            EraseInObject(*edited, changed, &touched);
        }
        edits.push_back(i);
    }
    // Hidden points leave every object within its cells: the grid holds for the page as the
    // edits left it, the edited objects (or the page's copies of them) as they are now.
    if (gridPage == page && gridStamp == before) {
        gridStamp = page->GetObjects().Stamp();
        for (const int i : edits)
            placed[size_t(i)] = {page->GetObject(i), page->GetObject(i)->GetRevision(), placed[size_t(i)].first,
                                 placed[size_t(i)].count};
    }
    // Only the pixels around the hidden points change: the board draws that much again,
    // with the objects the grid finds there.
    if (changed && owner) {
        const std::vector<int> nearby = Nearby(*page, CRect::FromQRect(touched));
        owner->RedrawArea(touched, edits, &nearby, before);
    }
    return changed;
}

void PointEraser::DrawCursor(BoardRenderer& overlay) const
{
    DrawEraserSquare(overlay, rect, color);
}

// ---- the tool ----

const PointEraserToolHandler kPointEraserToolHandler;

void PointEraserToolHandler::Press(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.tools.GetPointEraser();
    eraser.CenterOn(p.x(), p.y());
    eraser.DrawCursor(c.renderer);
}

void PointEraserToolHandler::Move(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.tools.GetPointEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Erase(c.board.GetCurrentPage()))
        c.board.SetModified();
    eraser.DrawCursor(c.renderer);
}

void PointEraserToolHandler::Release(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.tools.GetPointEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Erase(c.board.GetCurrentPage()))
        c.board.SetModified();
    c.board.Redraw();
}
