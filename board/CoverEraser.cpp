/*
 * Moves a square with the pointer and erases the covers beneath it. The tool handler holds no
 * state: the square lives in the tool state, and each event centres it before scratching or
 * drawing, because both use its last position.
 */
#include "board/CoverEraser.h"

#include "board/BoardRenderer.h"
#include "board/ToolState.h"
#include "board/PageNode.h"
#include "board/PenNode_Cover.h"
#include "board/PointEraser.h"
#include "board/TypeTable.h"

void CoverEraser::CenterOn(int x, int y)
{
    rect = CentreSquare(rect, x, y);
}

bool CoverEraser::Scratch(PageNode* page) const
{
    bool touched = false;
    if (!page)
        return touched;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const PenNode* object = page->GetObject(i);
        if (object->GetType() != kTypeCover || object->GetState() == kStateHidden || object->GetLocked())
            continue;
        // The bounds after the transform are compared, so a turned cover can count as touched when
        // the square only meets a corner of its bounding box.
        if (!RectsOverlap(CRect::FromQRect(object->GetTransformedBounds()), rect))
            continue;
        if (auto* cover = dynamic_cast<PenNode_Cover*>(page->EditObject(i))) {
            cover->EraseRect(rect.left, rect.top, rect.right, rect.bottom);
            touched = true;
        }
    }
    return touched;
}

void CoverEraser::DrawCursor(BoardRenderer& overlay) const
{
    DrawEraserSquare(overlay, rect, color);
}

// ---- the tool ----

const CoverEraserToolHandler kCoverEraserToolHandler;

void CoverEraserToolHandler::Press(ToolContext& c, QPoint p) const
{
    // Pressing only shows the square; a click without movement scratches on release.
    c.tools.GetCoverEraser().CenterOn(p.x(), p.y());
    c.tools.GetCoverEraser().DrawCursor(c.renderer);
}

void CoverEraserToolHandler::Move(ToolContext& c, QPoint p) const
{
    CoverEraser& eraser = c.tools.GetCoverEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Scratch(c.board.GetCurrentPage()))
        c.board.SetModified();
    eraser.DrawCursor(c.renderer);
}

void CoverEraserToolHandler::Release(ToolContext& c, QPoint p) const
{
    CoverEraser& eraser = c.tools.GetCoverEraser();
    eraser.CenterOn(p.x(), p.y());
    if (eraser.Scratch(c.board.GetCurrentPage()))
        c.board.SetModified();
    // No cursor is drawn after this, so the square is gone from the fresh picture.
    c.board.Redraw();
}
