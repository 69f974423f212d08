/*
 * Chooses the cursor for a tool and loads the picture of a cursor. BoardCursorFor takes the id
 * from the tool's table row, and looks at the handle hit only when that row says kCursorByHit;
 * LoadBoardCursor turns an id into a Qt cursor.
 */
#include "app/BoardCursors.h"

#include "board/HitCodes.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QCursor>
#include <QPixmap>

int32_t BoardCursorFor(int32_t tool, bool penTool, bool pointerDown, int32_t pressHit, int32_t hoverHit)
{
    const TypeRow* row = FindTypeRow(tool);
    if (!row)
        return penTool ? kCursorPen : kCursorDefault;
    if (row->cursor != kCursorByHit)
        return row->cursor;
    // The press hit keeps the cursor steady while a drag carries the pointer off its handle.
    switch (pointerDown ? pressHit : hoverHit) {
    case kHitRotate: return kCursorRotate;
    case kHitInside: return kCursorMove;
    case kHitMenu: case kHitLink: case kHitOtherHandle: return kCursorHandle;
    case kHitScale: return kCursorScale;
    default: return kCursorDefault;
    }
}

QCursor LoadBoardCursor(int32_t id)
{
    const BoardCursorImage* image = FindBoardCursor(id);
    if (!image)
        return QCursor(Qt::ArrowCursor);
    const QPixmap picture = QPixmap::fromImage(
        LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Cursor/") + QString::fromLatin1(image->file))));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, image->hotX, image->hotY);
}
