#pragma once
// The board's cursors: one PNG per cursor id under UI/Cursor/ in the program folder, with its
// hot spot. The pictures are drawn at build time from this table, so a picture and its hot
// spot cannot drift apart.

#include "board/TypeTable.h"

#include <cstdint>

class QCursor;

struct BoardCursorImage {
    int32_t id;
    const char* file; // under UI/Cursor/
    int hotX;
    int hotY;
};

constexpr int kBoardCursorSize = 32;

constexpr BoardCursorImage kBoardCursors[] = {
    {kCursorPen, "Pen.png", 2, 29},
    {kCursorMove, "Move.png", 16, 16},
    {kCursorRotate, "Rotate.png", 16, 16},
    {kCursorScale, "Scale.png", 16, 16},
    {kCursorEraser, "Eraser.png", 16, 16},
    {kCursorHandle, "Handle.png", 11, 2},
    {kCursorFill, "Fill.png", 4, 27},
    {kCursorPan, "Pan.png", 16, 16},
};

constexpr const BoardCursorImage* FindBoardCursor(int32_t id)
{
    for (const BoardCursorImage& c : kBoardCursors)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The cursor of a tool's row: the select tool shows the handle under the press while the
// pointer is down and the handle under the pointer otherwise (the hit kinds of the page's
// handle test). A tool the table does not know shows the pen over a freehand board.
int32_t BoardCursorFor(int32_t tool, bool penTool, bool pointerDown, int32_t pressHit, int32_t hoverHit);

// The cursor of an id from its PNG in the program folder; the system arrow for
// kCursorDefault and for a picture that is missing.
QCursor LoadBoardCursor(int32_t id);
