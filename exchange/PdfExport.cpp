/*
 * Draws each exported page as text, rule and picture through a painter on a PDF writer on a
 * temporary file. Begin opens these three from the file upwards, Write needs the painter active,
 * and End closes them from the painter down before it commits or cancels the file. Positions are
 * kept in PDF coordinates, with y growing upwards, and turned over just before drawing.
 */
#include "exchange/PdfExport.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace {

constexpr double kWidthLimitedCentreY = 490;
constexpr double kHeightLimitedBottom = 60;
constexpr double kHeightLimitedCentreX = 297.5;
constexpr int kPointsPerInch = 72;

// A point of the page (from its bottom left) as the painter reaches it (from its top left).
QPointF Painted(double x, double y)
{
    // The footer's y of 787 becomes 842 - 787 = 55 from the top.
    return {x, kPdfPageHeight - y};
}

} // namespace

QString PdfPath(const QString& chosenPath)
{
    return chosenPath.endsWith(QLatin1String("pdf")) ? chosenPath : chosenPath + QStringLiteral(".pdf");
}

QRectF PdfPictureBox(int w, int h)
{
    const float rw = float(w) / float(kPdfBoxWidth);
    const float rh = float(h) / float(kPdfBoxHeight);
    // The larger ratio limits. A 1030 x 740 picture has rw 2 and rh 1, so it becomes 515 x 370
    // with y = 490 - 740 / 4 = 305.
    if (rh < rw) {
        const double height = h / rw;
        const double y = rw > 1 ? kWidthLimitedCentreY - h / (2 * rw) : kWidthLimitedCentreY - h / 2.0;
        return {kPdfBoxLeft, y, w / rw, height};
    }
    // Height-limited, and a picture of the box's own shape (the two rules give it one scale).
    const double width = w / rh;
    const double x = rh > 1 ? kHeightLimitedCentreX - w / (2 * rh) : kHeightLimitedCentreX - std::floor(w / 2.0);
    return {x, kHeightLimitedBottom, width, h / rh};
}

QString PdfFooterText(int page, int count)
{
    return QStringLiteral("Page:%1 / %2").arg(page).arg(count);
}

PdfPagesWriter::PdfPagesWriter(const QString& chosenPath) : path(PdfPath(chosenPath)) {}

PdfPagesWriter::~PdfPagesWriter()
{
    // The painter must finish before its writer goes, and the writer before the file it writes to.
    // After End the file is null and nothing is cancelled.
    painter.reset();
    pdf.reset();
    if (file)
        file->cancelWriting();
}

bool PdfPagesWriter::Begin(int count)
{
    file = std::make_unique<QSaveFile>(path);
    // After a failure here or below, End or the destructor cancels the file.
    if (!file->open(QIODevice::WriteOnly))
        return false;
    pdf = std::make_unique<QPdfWriter>(file.get());
    pdf->setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    pdf->setResolution(kPointsPerInch); // the painter's unit is the point
    pdf->setPageLayout(QPageLayout(QPageSize(QSizeF(kPdfPageWidth, kPdfPageHeight), QPageSize::Point),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf->setCreator(QStringLiteral("Vantora"));
    painter = std::make_unique<QPainter>();
    return painter->begin(pdf.get());
}

bool PdfPagesWriter::Write(const ExportedPage& page)
{
    if (!painter || !painter->isActive())
        return false;
    if (page.index > 0 && !pdf->newPage())
        return false;
    QPainter& g = *painter;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kPdfFooterSize);
    g.setFont(font);
    // A line of one point with square ends, as a PDF strokes by default.
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    g.setPen(pen);
    g.drawText(Painted(kPdfFooterX, kPdfFooterY), PdfFooterText(page.index + 1, page.count));
    g.drawLine(Painted(kPdfRuleLeft, kPdfRuleY), Painted(kPdfRuleRight, kPdfRuleY));
    const QRectF box = PdfPictureBox(page.picture.width(), page.picture.height());
    // The rectangle starts at the picture's upper edge: y 305 plus height 370 is 675, painted at
    // 842 - 675 = 167.
    g.drawImage(QRectF(Painted(box.x(), box.y() + box.height()), box.size()), page.picture);
    return true;
}

bool PdfPagesWriter::End(bool complete)
{
    // Ending the painter writes the rest of the PDF, so it comes before the file's error check and
    // commit.
    const bool ended = painter && painter->end();
    painter.reset();
    pdf.reset();
    if (!file)
        return false;
    if (!complete || !ended || file->error() != QFileDevice::NoError) {
        file->cancelWriting();
        file.reset();
        return false;
    }
    const bool committed = file->commit();
    file.reset();
    return complete && committed;
}
