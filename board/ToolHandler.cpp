/*
 * Routes pointer events to the handler of the current tool. Each event looks the tool's row up
 * afresh and passes a context that refers to the shared pointer state, so what one event stores
 * there the next can read. A release or cancel while the pointer is up is ignored.
 */
#include "board/ToolHandler.h"

#include "board/FileNode.h"
#include "board/IBoardHost.h"
#include "board/PenNode.h"
#include "board/SelectionEditor.h"
#include "board/TypeTable.h"

namespace {

// Tools without work of their own yet (and numbers outside the table) do nothing.
const ToolHandler kNoToolWork;
// Stands in when the tool has no row, because a context needs a row to refer to.
constexpr TypeRow kNoRow{};

} // namespace

ToolInput::ToolInput(FileNode& board) : parts(board.GetToolParts()) {}

const ToolHandler& ToolInput::Handler() const
{
    const TypeRow* row = FindTypeRow(parts.board.GetTool());
    return row && row->handler ? *row->handler : kNoToolWork;
}

ToolContext ToolInput::Context()
{
    const TypeRow* row = FindTypeRow(parts.board.GetTool());
    return ToolContext{parts.board, parts.renderer, parts.selection, parts.tools, pointer, row ? *row : kNoRow};
}

void ToolInput::PointerDown(QPoint p)
{
    pointer.down = true;
    pointer.press = pointer.last = p;
}

void ToolInput::Press(QPoint p)
{
    PointerDown(p);
    // Another tool drops the selection; its frames go at once, not at the next full redraw.
    if (parts.board.GetTool() != kToolSelect && parts.selection.DeselectAll())
        parts.board.Redraw();
    ToolContext c = Context();
    Handler().Press(c, p);
}

void ToolInput::Move(QPoint p)
{
    ToolContext c = Context();
    if (!pointer.down) {
        Handler().Hover(c, p);
        return;
    }
    Handler().Move(c, p);
    // Set after the handler ran, so that it can measure the step: last (10,10) and p (14,13) give
    // a shift of (4,3).
    pointer.last = p;
}

void ToolInput::Release(QPoint p)
{
    if (!pointer.down)
        return;
    pointer.down = false;
    ToolContext c = Context();
    Handler().Release(c, p);
    // Saved after the handler, so the snapshot can hold what the release changed.
    parts.board.SaveUndo();
    pointer.pressHit = 0;
    parts.board.Host().RefreshCursor();
}

bool ToolInput::DoubleClick(QPoint p)
{
    ToolContext c = Context();
    return Handler().DoubleClick(c, p);
}

void ToolInput::Cancel()
{
    if (!pointer.down)
        return;
    pointer.down = false;
    ToolContext c = Context();
    Handler().Cancel(c);
    // Cleared only now, so the handler could still read it; unlike Release, no undo snapshot is
    // saved.
    pointer.pressHit = 0;
    parts.board.Host().RefreshCursor();
}
