/*
 * Lists a folder's picture files and draws them as fitted thumbnails, with a drawn landscape
 * standing in while one is being made. DrawItem and PicturesArrived reach the maker through the
 * same private Previews, so they ask for the same box and share its pictures. When a thumbnail
 * arrives, the base class asks for a redraw and DrawItem finds it.
 */
#include "exchange/CImageRes.h"

#include "exchange/ResourcePanelLayout.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

CImageRes::CImageRes()
{
    folder = kDefaultFolder;
}

CImageRes::~CImageRes() = default;

void CImageRes::Reload()
{
    CBaseRes::Reload();
    ListFolder();
    // ListFolder can filter by one extension at most, so it lists everything and the other kinds
    // are taken out here.
    std::erase_if(items, [](const QString& path) { return !IsImageFile(path); });
}

QImage CImageRes::Placeholder(int width, int height)
{
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    QImage cell(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter g(&cell);
    g.setRenderHint(QPainter::Antialiasing, true);
    const CRect area = FitArea(width, height);
    g.fillRect(area.ToQRect(), QColor::fromRgba(kResPlaceholderFill));
    // A small landscape: a sun over two hills.
    const QPointF c(area.left + area.Width() / 2.0, area.top + area.Height() / 2.0);
    // The drawing scales with a quarter of the shorter side: an area of 80 by 60 gives s = 15, so
    // the hills reach 21 pixels to either side of the centre.
    const double s = std::min(area.Width(), area.Height()) / 4.0;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(kResPlaceholderInk));
    g.drawEllipse(QPointF(c.x() + s * 0.6, c.y() - s * 0.5), s * 0.3, s * 0.3);
    QPainterPath hills;
    hills.moveTo(c.x() - s * 1.4, c.y() + s);
    hills.lineTo(c.x() - s * 0.4, c.y() - s * 0.2);
    hills.lineTo(c.x() + s * 0.2, c.y() + s * 0.4);
    hills.lineTo(c.x() + s * 0.7, c.y());
    hills.lineTo(c.x() + s * 1.4, c.y() + s);
    hills.closeSubpath();
    g.drawPath(hills);
    return cell;
}

void CImageRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    const QFileInfo file(items[size_t(index)]);
    const QPixmap preview = Previews().Find(file);
    QImage cell;
    if (!preview.isNull()) {
        cell = QImage(itemWidth, itemHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the margins around the fitted picture are
        // never painted.
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        DrawImageFit(p, preview.toImage(), FitArea(itemWidth, itemHeight));
    } else if (!Previews().Failed(file) && ThumbnailMaker::MayRead(file)) {
        cell = Placeholder(itemWidth, itemHeight);
    }
    // A file that gives no picture any more shows an empty cell.
    DrawCell(g, index, cell);
}

bool CImageRes::PicturesArrived()
{
    ThumbnailMaker& previews = Previews();
    // Stops at the first cell still waiting. Failed and unreadable files are passed over, as
    // waiting for them would keep the answer false for good.
    for (int i = firstVisible; i <= lastVisible && i < GetItemCount(); ++i) {
        const QFileInfo file(items[size_t(i)]);
        if (previews.Find(file).isNull() && !previews.Failed(file) && ThumbnailMaker::MayRead(file))
            return false;
    }
    return true;
}

void CImageRes::BeginDrag()
{
    if (!HasItem(selected) || !sink)
        return;
    const QString& path = items[size_t(selected)];
    // The drag carries the picture loaded from its file, not the thumbnail scaled to the cell.
    sink->StartDrag(kDragPicture, LoadImageFromFile(path), DragValue{path, nullptr});
}
