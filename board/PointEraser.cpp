#include "board/PointEraser.h"

#include "board/FileNode.h"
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

namespace {

// Grid cells of this many pixels: a 30 px square meets at most four.
constexpr int kCell = 64;
// An object over more cells than this (a picture across the page) is near everything.
constexpr int64_t kMostCells = 256;
// The cursor's picture is redrawn this far around the square.
constexpr int kCursorMargin = 70;

int64_t CellKey(int cx, int cy)
{
    return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy));
}

int CellOf(int v)
{
    return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell);
}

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

void DrawEraserSquare(FileNode& board, const CRect& square, uint32_t color)
{
    const QRect r = square.ToQRect();
    board.DrawOverBoard(r.adjusted(-kCursorMargin, -kCursorMargin, kCursorMargin, kCursorMargin), [&](QPainter& g) {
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

void PointEraser::BuildGrid(PageNode& page)
{
    grid.clear();
    wide.clear();
    const PenNodeList& objects = page.GetObjects();
    reachMost = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const QRect b = objects[i]->GetTransformedBounds();
        const int x0 = CellOf(b.x()), x1 = CellOf(b.x() + b.width());
        const int y0 = CellOf(b.y()), y1 = CellOf(b.y() + b.height());
        // How far past its bounds the object is drawn.
        const int64_t reach = std::max(0, PageNode::DrawnReach(*objects[i]));
        if ((int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kMostCells || reach > kCell * 4) {
            wide.push_back(i);
            continue;
        }
        reachMost = std::max(reachMost, int(reach));
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx)
                grid[CellKey(cx, cy)].push_back(i);
    }
    gridPage = &page;
    gridCount = objects.size();
}

std::vector<int> PointEraser::Nearby(PageNode& page, const CRect& area, bool drawn)
{
    if (gridPage != &page || gridCount != page.GetObjectCount())
        BuildGrid(page);
    const int64_t grow = drawn ? reachMost : 0;
    const auto cell = [](int64_t v) { return CellOf(int(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30))); };
    const int x0 = cell(area.left - grow), x1 = cell(area.right + grow);
    const int y0 = cell(area.top - grow), y1 = cell(area.bottom + grow);
    // Marked, then read out in order: each object once, in page order.
    found.assign((size_t(gridCount) + 63) / 64, 0);
    const auto mark = [&](const std::vector<int>& indices) {
        for (const int i : indices)
            found[size_t(i) >> 6] |= uint64_t(1) << (i & 63);
    };
    mark(wide);
    if ((int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > int64_t(grid.size())) {
        // An area over more cells than the grid holds: every cell's objects.
        for (const auto& [key, cell] : grid)
            mark(cell);
    } else {
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                const auto it = grid.find(CellKey(cx, cy));
                if (it != grid.end())
                    mark(it->second);
            }
        }
    }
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
    for (const int i : Nearby(*page, rect, false)) {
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
    // Only the pixels around the hidden points change: the board draws that much again,
    // with the objects the grid finds there.
    if (changed && owner) {
        const std::vector<int> nearby = Nearby(*page, CRect::FromQRect(touched), true);
        owner->RedrawArea(touched, edits, &nearby, before);
    }
    return changed;
}

void PointEraser::DrawCursor(FileNode& board) const
{
    DrawEraserSquare(board, rect, color);
}

// ---- the tool ----

const PointEraserToolHandler kPointEraserToolHandler;

void PointEraserToolHandler::Press(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.board.GetPointEraser();
    eraser.Reset(); // the page may have changed since the last drag
    eraser.CenterOn(p.x(), p.y());
    eraser.DrawCursor(c.board);
}

void PointEraserToolHandler::Move(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.board.GetPointEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Erase(c.board.GetCurrentPage()))
        c.board.SetModified();
    eraser.DrawCursor(c.board);
}

void PointEraserToolHandler::Release(ToolContext& c, QPoint p) const
{
    PointEraser& eraser = c.board.GetPointEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Erase(c.board.GetCurrentPage()))
        c.board.SetModified();
    eraser.Reset();
    c.board.Redraw();
}
