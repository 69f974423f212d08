/*
 * Each handler overrides one pointer event and forwards its coordinates to the board's host; the
 * base class ignores the other events.
 */
#include "board/TextToolHandler.h"

#include "board/IBoardHost.h"

const TextToolHandler kTextToolHandler;
const ReadAloudToolHandler kReadAloudToolHandler;

void TextToolHandler::Press(ToolContext& c, QPoint p) const
{
    c.board.Host().StartTextInput(p.x(), p.y());
}

void ReadAloudToolHandler::Release(ToolContext& c, QPoint p) const
{
    c.board.Host().SpeakTextAt(p.x(), p.y());
}
