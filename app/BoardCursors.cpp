#include "app/BoardCursors.h"

#include "board/FileNode.h"
#include "board/PenNode.h"
#include "platform/Paths.h"

#include <QCursor>
#include <QPixmap>

int32_t BoardCursorFor(int32_t tool, bool penTool, bool pointerDown, int32_t pressHit, int32_t hoverHit)
{
    constexpr int32_t kToolFill = 26;
    switch (tool) {
    case kToolSelect:
        switch (pointerDown ? pressHit : hoverHit) {
        case 1: return kCursorRotate;
        case 2: return kCursorMove;
        case 3: case 5: case 6: return kCursorHandle;
        case 4: return kCursorScale;
        default: return kCursorDefault;
        }
    case kToolLassoEraser: case kToolPointEraser: case kToolCoverEraser: return kCursorEraser;
    case kToolPan: return kCursorPan;
    case kToolFill: return kCursorFill;
    default: return penTool ? kCursorPen : kCursorDefault;
    }
}

QCursor LoadBoardCursor(int32_t id)
{
    const BoardCursorImage* image = FindBoardCursor(id);
    if (!image)
        return QCursor(Qt::ArrowCursor);
    const QPixmap picture(JoinPath(GetProgramFolder(), QStringLiteral("UI/Cursor/") + QString::fromLatin1(image->file)));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, image->hotX, image->hotY);
}
