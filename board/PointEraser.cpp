#include "board/PointEraser.h"

#include "board/FileNode.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Combination.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"

#include <QPainter>
#include <algorithm>

namespace {

// Grid cells of this many pixels: a 30 px square meets at most four.
constexpr int kCell = 64;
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

bool PointEraser::HidesPointsOf(const PenNode& object) const
{
    const PenNode_Combination* group = AsGroup(object);
    if ((!Erasable(object) && !group) || !RectsOverlap(CRect::FromQRect(object.GetTransformedBounds()), rect))
        return false;
    if (group)
        return std::any_of(group->GetChildren().begin(), group->GetChildren().end(),
                           [this](const auto& child) { return Erasable(*child) && HidesPointsOf(*child); });
    const QTransform& m = object.GetMatrix();
    for (const PointNode& point : object.GetPoints()) {
        const QPointF p = m.map(point.ToPointF());
        if (point.visible && rect.PtInRect(int(p.x()), int(p.y())))
            return true;
    }
    return false;
}

void PointEraser::EraseInObject(PenNode& object, bool& changed) const
{
    if (!Erasable(object) || !RectsOverlap(CRect::FromQRect(object.GetTransformedBounds()), rect))
        return;
    const QTransform& m = object.GetMatrix();
    const std::vector<PointNode>& points = object.GetPoints();
    for (int i = 0; i < int(points.size()); ++i) {
        const QPointF p = m.map(points[size_t(i)].ToPointF());
        if (points[size_t(i)].visible && rect.PtInRect(int(p.x()), int(p.y()))) {
            object.SetPointVisible(i, 0);
            changed = true;
        }
    }
}

void PointEraser::BuildGrid(PageNode& page)
{
    grid.clear();
    const PenNodeList& objects = page.GetObjects();
    for (int i = 0; i < objects.size(); ++i) {
        if (!Erasable(*objects[i]) && !AsGroup(*objects[i]))
            continue;
        const QRect b = objects[i]->GetTransformedBounds();
        const int x0 = CellOf(b.x()), x1 = CellOf(b.x() + b.width());
        const int y0 = CellOf(b.y()), y1 = CellOf(b.y() + b.height());
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx)
                grid[CellKey(cx, cy)].push_back(i);
    }
    gridPage = &page;
    gridCount = objects.size();
}

std::vector<int> PointEraser::Candidates(PageNode& page)
{
    if (gridPage != &page || gridCount != page.GetObjectCount())
        BuildGrid(page);
    std::vector<int> found;
    for (int cy = CellOf(rect.top); cy <= CellOf(rect.bottom); ++cy) {
        for (int cx = CellOf(rect.left); cx <= CellOf(rect.right); ++cx) {
            const auto it = grid.find(CellKey(cx, cy));
            if (it != grid.end())
                found.insert(found.end(), it->second.begin(), it->second.end());
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool PointEraser::Erase(PageNode* page)
{
    if (!page)
        return false;
    bool changed = false;
    for (const int i : Candidates(*page)) {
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
                    EraseInObject(*group->EditChild(k), changed);
        } else {
            EraseInObject(*edited, changed);
        }
    }
    if (changed && owner)
        owner->Redraw();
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
