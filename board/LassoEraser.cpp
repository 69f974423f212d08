/*
 * Gathers the pointer's points into a loop and, on release, deletes the unlocked, visible objects
 * of the current page that it catches. Press starts the loop afresh, Move extends and paints it,
 * and Release adds the last point, erases, marks the board modified only when something was
 * deleted, then clears and redraws. The handler is const and keeps nothing: the points live
 * between calls in the LassoEraser that the tools hand out.
 */
#include "board/LassoEraser.h"

#include "board/BoardRenderer.h"
#include "board/ToolState.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "platform/Gfx.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace {
constexpr int kRecentPoints = 4;
// More than half the lasso's pen width of 7, so the line's edge stays inside the box.
constexpr int kRecentMargin = 5;
} // namespace

int LassoEraser::EraseObjects(PageNode* page) const
{
    if (!page || points.empty())
        return 0;
    QPolygonF loop;
    for (const QPoint& p : points)
        loop << QPointF(p);
    int deleted = 0;
    // Backwards, because a removal shifts only later objects, which are already done: deleting 3
    // of 0 to 4 moves 4 to 3, and 2 comes next.
    for (int i = page->GetObjectCount(); i-- > 0;) {
        const PenNode& object = *page->GetObject(i);
        if (object.GetState() == kStateHidden || object.GetLocked())
            continue;
        QPolygonF corners;
        for (int k = 0; k < 4; ++k)
            corners << object.GetTransformedBoundsPoint(k);
        const bool enclosed = std::all_of(corners.begin(), corners.end(),
                                          [&](const QPointF& c) { return loop.containsPoint(c, Qt::OddEvenFill); });
        // A small loop inside a large object encloses no corner, so the recorded points are tested
        // against the object's quadrilateral; the lines between points are not.
        const bool crossed = enclosed || std::any_of(points.begin(), points.end(), [&](const QPoint& p) {
                                 return corners.containsPoint(QPointF(p), Qt::OddEvenFill);
                             });
        if (crossed) {
            page->RemoveObject(i);
            ++deleted;
        }
    }
    return deleted;
}

QRect LassoEraser::GetRecentBounds() const
{
    if (points.empty())
        return {};
    // With 10 points first is 6; comparing before subtracting keeps the unsigned size from
    // wrapping.
    const size_t first = points.size() > size_t(kRecentPoints) ? points.size() - kRecentPoints : 0;
    int l = points[first].x(), r = l, t = points[first].y(), b = t;
    for (size_t i = first; i < points.size(); ++i) {
        l = std::min(l, points[i].x());
        r = std::max(r, points[i].x());
        t = std::min(t, points[i].y());
        b = std::max(b, points[i].y());
    }
    return QRect(l - kRecentMargin, t - kRecentMargin, r - l + 2 * kRecentMargin, b - t + 2 * kRecentMargin);
}

void LassoEraser::DrawCursor(BoardRenderer& overlay) const
{
    if (points.empty())
        return;
    overlay.DrawOverBoard(GetRecentBounds(), [&](QPainter& g) {
        QPen pen = MakePen(color, penWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(pen);
        g.drawPolyline(points.data(), int(points.size()));
    });
}

// ---- the tool ----

const LassoEraserToolHandler kLassoEraserToolHandler;

void LassoEraserToolHandler::Press(ToolContext& c, QPoint p) const
{
    LassoEraser& lasso = c.tools.GetLassoEraser();
    lasso.Clear();
    lasso.AddPoint(p.x(), p.y());
}

void LassoEraserToolHandler::Move(ToolContext& c, QPoint p) const
{
    LassoEraser& lasso = c.tools.GetLassoEraser();
    lasso.AddPoint(p.x(), p.y());
    lasso.DrawCursor(c.renderer);
}

void LassoEraserToolHandler::Release(ToolContext& c, QPoint p) const
{
    LassoEraser& lasso = c.tools.GetLassoEraser();
    lasso.AddPoint(p.x(), p.y());
    if (lasso.EraseObjects(c.board.GetCurrentPage()) > 0)
        c.board.SetModified();
    lasso.Clear();
    c.board.Redraw();
}

void LassoEraserToolHandler::Cancel(ToolContext& c) const
{
    c.tools.GetLassoEraser().Clear();
    c.board.Redraw();
}
