/*
 * Paints exported pages through one QPainter that stays open on the device from Begin to End, so
 * Write works only between the two.
 */
#include "exchange/PagePrinting.h"

#include <QPagedPaintDevice>

QRectF PlaceOnSheet(QSizeF picture, QSizeF area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const double across = area.width() / picture.width();
    const double down = area.height() / picture.height();
    // For a 400 x 200 picture in a 1000 x 1000 area, across is 2.5 and down is 5: the smaller
    // limits, giving 1000 x 500 at y 250.
    if (down > across) {
        const double height = picture.height() * across;
        return QRectF(0, (area.height() - height) / 2, area.width(), height);
    }
    const double width = picture.width() * down;
    return QRectF((area.width() - width) / 2, 0, width, area.height());
}

SheetWriter::SheetWriter(QPagedPaintDevice& device, std::function<void()> abandon)
    : device(device), abandon(std::move(abandon))
{
}

bool SheetWriter::Begin(int count)
{
    if (count <= 0 || !painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

bool SheetWriter::Write(const ExportedPage& page)
{
    // Begin already stands on the first sheet, so only later pages ask for a new one.
    if (!painter.isActive() || (page.index > 0 && !device.newPage()))
        return false;
    // The painter's origin is the printable area's corner; the device's size is that area's.
    painter.drawImage(PlaceOnSheet(page.picture.size(), QSizeF(device.width(), device.height())), page.picture);
    return true;
}

bool SheetWriter::End(bool complete)
{
    // Has to come before painter.end(), which would finish the job.
    if (!complete && abandon)
        abandon();
    const bool ended = painter.isActive() && painter.end();
    return complete && ended;
}
