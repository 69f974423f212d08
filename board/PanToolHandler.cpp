/*
 * Decides at the press whether a drag pans the page or goes to the select tool. Press records the
 * choice in the shared pointer state; Move and Release then pan the current page and redraw the
 * board.
 */
#include "board/PanToolHandler.h"

#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/TypeTable.h"

const PanToolHandler kPanToolHandler;

void PanToolHandler::Press(ToolContext& c, QPoint p) const
{
    PageNode* page = c.board.GetCurrentPage();
    if (!page || !page->SelectAt(p.x(), p.y())) {
        c.pointer.temporarySelect = false; // the drag pans
        return;
    }
    c.pointer.pressHit = page->HitTestHandles(p.x(), p.y(), 0);
    c.board.SetTool(kToolSelect);
    c.pointer.temporarySelect = true;
    if (c.pointer.pressHit == kHitInside)
        page->HitTestHandles(p.x(), p.y(), 1);
}

void PanToolHandler::Move(ToolContext& c, QPoint p) const
{
    // Pans by the step from the pointer's last point to p; that last point is read here, not
    // advanced.
    if (PageNode* page = c.board.GetCurrentPage())
        page->Pan(c.pointer.last.x(), c.pointer.last.y(), p.x(), p.y());
    c.board.Redraw();
}

void PanToolHandler::Release(ToolContext& c, QPoint p) const
{
    // The last move's step, once more from the last point.
    Move(c, p);
}
