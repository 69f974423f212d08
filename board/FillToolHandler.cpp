#include "board/FillToolHandler.h"

#include "board/BitmapHelpers.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"

#include <QPainter>

const FillToolHandler kFillToolHandler;

void FillToolHandler::Release(ToolContext& c, QPoint p) const
{
    c.board.FillRegion(p.x(), p.y(), c.board.GetPenColor() & 0xFFFFFFu);
    // The picture comes in as an insert would, with the select tool: the next fill follows.
    c.board.SetTool(kToolFill);
    c.board.DeselectAll();
    c.board.Redraw();
}

void FileNode::FillRegion(int32_t x, int32_t y, uint32_t rgb)
{
    if (!currentPage)
        return;
    const QSize size = BoardSize();
    if (size.isEmpty())
        return;
    // The objects over grey: the page's own background never bounds the fill.
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&surface);
        currentPage->DrawObjectsOnGrey(g);
    }
    CRect filled(0, 0, size.width(), size.height()); // the area the fill may spread over
    // The pixel helpers take the colour with red in the low byte.
    const uint32_t colorRef = (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
    const QImage fill = FloodFillToBitmap(surface, x, y, colorRef, filled);
    if (fill.isNull())
        return;
    InsertImage(fill, CRect(filled.left, filled.top, filled.left + filled.Width() + 1, filled.top + filled.Height() + 1));
}
