#include "exchange/PagePrinting.h"

#include "board/PageNode.h"
#include "platform/Utilities.h"

#include <QPagedPaintDevice>
#include <QPainter>

QRectF PlaceOnSheet(QSizeF picture, QSizeF area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const double across = area.width() / picture.width();
    const double down = area.height() / picture.height();
    if (down > across) {
        const double height = picture.height() * across;
        return QRectF(0, (area.height() - height) / 2, area.width(), height);
    }
    const double width = picture.width() * down;
    return QRectF((area.width() - width) / 2, 0, width, area.height());
}

bool PrintPictures(QPagedPaintDevice& device, int count, const std::function<QImage(int)>& picture)
{
    QPainter g;
    if (count <= 0 || !g.begin(&device))
        return false;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter's origin is the printable area's corner; the device's size is that area's.
    const QSizeF area(device.width(), device.height());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !device.newPage()) {
            g.end();
            return false;
        }
        const QImage image = picture(i);
        if (!image.isNull())
            g.drawImage(PlaceOnSheet(image.size(), area), image);
    }
    return g.end();
}

QImage PrintedPagePicture(PageNode& page)
{
    // As the page is saved as a picture: a surface of the screen's size starts black, as a
    // screen does, and the page's background covers it.
    QImage image(GetScreenWidth(), GetScreenHeight(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter dc(&image);
    page.Draw(dc);
    return image;
}
