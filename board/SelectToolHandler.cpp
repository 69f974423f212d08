#include "board/SelectToolHandler.h"

#include "board/BoardRenderer.h"
#include "board/IBoardHost.h"
#include "board/SelectionEditor.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "platform/CRect.h"

#include <algorithm>

const SelectToolHandler kSelectToolHandler;

void SelectToolHandler::Press(ToolContext& c, QPoint p) const
{
    PageNode* page = c.board.GetCurrentPage();
    if (!page || !page->HasSelection())
        return;
    c.pointer.pressHit = page->HitTestHandles(p.x(), p.y(), 1);
    if (c.pointer.pressHit != 0) {
        c.board.Host().RefreshCursor();
        // A selection taken by its inside may go to the dustbin.
        if (c.pointer.pressHit == kHitInside)
            c.board.Host().ShowDustbin(1);
    } else {
        page->DeselectAll();
        c.board.Redraw();
    }
}

void SelectToolHandler::Move(ToolContext& c, QPoint p) const
{
    PageNode* page = c.board.GetCurrentPage();
    if (!page)
        return;
    if (!page->HasSelection()) {
        c.renderer.DrawRubberBand(c.pointer.press.x(), c.pointer.press.y(), p.x(), p.y());
        return;
    }
    if (c.board.IsGameRunning()) {
        // A game's steps draw the board from the page picture, the selection in it: a drag
        // meanwhile (the paddle's) has that picture drawn again where the object changed.
        const PenNodeList& objects = page->GetObjects();
        int dragged = -1;
        for (int i = objects.size() - 1; i >= 0 && dragged < 0; --i)
            if (objects[i]->GetState() == kStateSelected && objects[i]->GetMode() > 0)
                dragged = i;
        const uint64_t editsSince = objects.Stamp();
        QRect area = dragged >= 0 ? PageNode::DrawnArea(*objects[dragged]) : QRect();
        page->DragHandle(c.pointer.last.x(), c.pointer.last.y(), p.x(), p.y());
        if (dragged < 0) {
            c.board.Redraw();
            return;
        }
        area |= PageNode::DrawnArea(*page->GetObject(dragged));
        c.renderer.RedrawArea(area, {dragged}, nullptr, editsSince);
        return;
    }
    // The drag's first step: the page is drawn without the selection once, and each step
    // then draws only the moving objects over it (a move of all of them shifts their
    // picture).
    if (c.pointer.last == c.pointer.press) {
        if (c.pointer.pressHit == kHitInside)
            c.renderer.PrepareSelectionMove();
        else
            c.renderer.RenderPage();
    }
    page->DragHandle(c.pointer.last.x(), c.pointer.last.y(), p.x(), p.y());
    c.renderer.DrawSelectionOverlay();
}

void SelectToolHandler::Hover(ToolContext& c, QPoint p) const
{
    PageNode* page = c.board.GetCurrentPage();
    if (!page)
        return;
    const int32_t hit = page->HitTestHandles(p.x(), p.y(), 0);
    if (hit != c.pointer.hoverHit) {
        c.pointer.hoverHit = hit;
        c.board.Host().RefreshCursor();
    }
}

void SelectToolHandler::Release(ToolContext& c, QPoint p) const
{
    if (PageNode* page = c.board.GetCurrentPage()) {
        if (!page->HasSelection()) {
            const QPoint& from = c.pointer.press;
            c.selection.SelectAt(CRect(std::min(from.x(), p.x()), std::min(from.y(), p.y()), std::max(from.x(), p.x()),
                                   std::max(from.y(), p.y())));
        } else if (c.board.Host().DropOnDustbin(p.x(), p.y()) || c.board.Host().DropOnResourcePanel(p.x(), p.y())) {
            // Gone to the dustbin, or back in place with a copy in the library.
        } else if (c.pointer.pressHit == kHitInside && c.selection.SelectionHasCloneFlag()) {
            c.selection.DropClones();
        }
        if ((page = c.board.GetCurrentPage()))
            page->ClearOperationModes();
    }
    c.board.Host().ShowDustbin(0);
    c.board.Redraw();
    c.selection.ResetDragOffset();
}

void SelectToolHandler::Cancel(ToolContext& c) const
{
    c.selection.RevertMove();
    if (PageNode* page = c.board.GetCurrentPage())
        page->ClearOperationModes();
    c.board.Redraw();
}
