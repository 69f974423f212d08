#include "board/FillToolHandler.h"

#include "board/SelectionEditor.h"
#include "board/TypeTable.h"

const FillToolHandler kFillToolHandler;

void FillToolHandler::Release(ToolContext& c, QPoint p) const
{
    c.board.FillRegion(p.x(), p.y(), c.board.GetPenColor() & 0xFFFFFFu);
    // The picture comes in as an insert would, with the select tool: the next fill follows.
    c.board.SetTool(kToolFill);
    c.selection.DeselectAll();
    c.board.Redraw();
}
