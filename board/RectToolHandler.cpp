/*
 * Carries one drag through the shared creating object: steps span its rectangle from the stored
 * press point, then Release adds it or Cancel discards it.
 */
#include "board/RectToolHandler.h"

#include "board/ToolState.h"
#include "board/PenNode.h"
#include "board/TypeTable.h"

const RectToolHandler kRectToolHandler;

void RectToolHandler::Press(ToolContext& c, QPoint p) const
{
    if (c.row.create)
        c.board.CreateKindObject(c.row.number);
}

void RectToolHandler::Move(ToolContext& c, QPoint p) const
{
    // Corners go in unsorted: dragging from (50, 50) to (20, 30) passes the larger x first.
    c.tools.SetCreatingRect(c.pointer.press.x(), c.pointer.press.y(), p.x(), p.y());
    c.board.DrawCreating();
}

void RectToolHandler::Release(ToolContext& c, QPoint p) const
{
    // A cover's picture is built by the cover itself once it is placed.
    c.tools.SetCreatingRect(c.pointer.press.x(), c.pointer.press.y(), p.x(), p.y());
    // Null when the press had no creator to run and nothing was made beforehand.
    if (PenNode* object = c.tools.creating.get())
        object->SetState(kStateSelected);
    c.board.AddCreating(1);
    c.board.Redraw();
    c.board.SetTool(kToolSelect);
}

void RectToolHandler::Cancel(ToolContext& c) const
{
    c.tools.DiscardCreating();
    c.board.Redraw();
}
