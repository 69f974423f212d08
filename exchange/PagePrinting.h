#pragma once
// Board pages on paper: each page's picture on a sheet of its own, as large as the sheet's
// printable area takes it with its proportions kept, centred along the other side. The device
// is a printer or a PDF writer; the pages printed at once are one job, so that a print to a
// file holds every page. The pages come from the export pipeline (exchange/PageExport.h),
// drawn behind the board.

#include "exchange/PageExport.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPagedPaintDevice;

// Where a picture of that size goes in a printable area of that size (in the area's units):
// as wide as the area when the picture is the flatter of the two, centred from top to bottom;
// else as high as the area, centred from side to side.
QRectF PlaceOnSheet(QSizeF picture, QSizeF area);

// The pages on the device's sheets, one each in the order they are handed over. The device is
// painted on the export's writer thread only, from Begin to End. A print that does not
// complete (a failure, Cancel) calls abandon while the device is still being painted: a
// printer drops its job there, a file is removed.
class SheetWriter : public IPageWriter {
public:
    SheetWriter(QPagedPaintDevice& device, std::function<void()> abandon);
    // False when the device cannot be painted on (a file that cannot be written, a printer
    // that refuses the job).
    bool Begin(int count) override;
    // False when a sheet cannot be added.
    bool Write(const ExportedPage& page) override;
    bool End(bool complete) override;

private:
    QPagedPaintDevice& device;
    std::function<void()> abandon;
    QPainter painter;
};
