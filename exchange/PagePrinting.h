#pragma once
// Board pages on paper: each page's picture on a sheet of its own, as large as the sheet's
// printable area takes it with its proportions kept, centred along the other side. The device
// is a printer or a PDF writer; the pages printed at once are one job, so that a print to a
// file holds every page.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <functional>

class PageNode;
class QPagedPaintDevice;

// Where a picture of that size goes in a printable area of that size (in the area's units):
// as wide as the area when the picture is the flatter of the two, centred from top to bottom;
// else as high as the area, centred from side to side.
QRectF PlaceOnSheet(QSizeF picture, QSizeF area);

// The pictures 0 .. count - 1 on the device, one sheet each in that order; each is asked for
// when its sheet comes, so that only one is held at a time. False when the device cannot be
// painted on (a file that cannot be written, a printer that refuses the job) or a sheet cannot
// be added.
bool PrintPictures(QPagedPaintDevice& device, int count, const std::function<QImage(int)>& picture);

// The page as it is printed: drawn at screen size.
QImage PrintedPagePicture(PageNode& page);
