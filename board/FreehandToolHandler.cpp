/*
 * Turns one pointer stroke into a page object, steered by the tool's row: whether it creates, how
 * points are fed and how the release draws. Press starts the object, Move extends it, and Release
 * or Cancel ends it. A row without a creator neither starts nor finishes an object, yet its moves
 * still feed one.
 */
#include "board/FreehandToolHandler.h"

#include "board/ToolState.h"
#include "board/PenNode.h"
#include "board/TypeTable.h"

#include <QPointF>

const FreehandToolHandler kFreehandToolHandler;

namespace {

void FeedPoint(ToolContext& c, QPoint p)
{
    if (c.row.feed == PointFeed::Filtered)
        c.board.FilterPoint(c.tools.creating.get(), QPointF(p), 0);
    else
        c.tools.AddCreatingPoint(p.x(), p.y());
}

} // namespace

void FreehandToolHandler::Press(ToolContext& c, QPoint p) const
{
    // A tool without a creator of its own (the plain polyline) only feeds an object that is
    // already being created.
    if (!c.row.create)
        return;
    c.board.CreateKindObject(c.row.number);
    c.tools.AddCreatingPoint(p.x(), p.y());
}

void FreehandToolHandler::Move(ToolContext& c, QPoint p) const
{
    FeedPoint(c, p);
    c.board.DrawCreating();
}

void FreehandToolHandler::Release(ToolContext& c, QPoint p) const
{
    if (!c.row.create)
        return;
    FeedPoint(c, p);
    const bool whole = c.row.releaseDraw == ReleaseDraw::Whole ||
                       (c.row.releaseDraw == ReleaseDraw::WholeWhenStyled && c.board.IsStrokeStyled());
    // Redraw needs the object on the page already, whereas DrawCreating works on the object still
    // being created, hence the opposite orders.
    if (whole) {
        c.board.AddCreating(1);
        c.board.Redraw();
    } else {
        c.board.DrawCreating();
        c.board.AddCreating(1);
    }
}

bool FreehandToolHandler::DoubleClick(ToolContext& c, QPoint p) const
{
    return c.row.penTool;
}

void FreehandToolHandler::Cancel(ToolContext& c) const
{
    c.tools.DiscardCreating();
    c.board.Redraw();
}
