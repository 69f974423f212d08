#pragma once
// The board as a PDF file: one A4 portrait page (595 x 842 points) a board page, the page's
// picture fitted into a fixed box, a black rule near the top and "Page:k / n" above it at the
// right. Written through a temporary file that replaces the chosen name only when whole.

#include "exchange/PageExport.h"

#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

// PDF geometry, in points from the page's bottom left.
inline constexpr double kPdfPageWidth = 595, kPdfPageHeight = 842;
inline constexpr double kPdfBoxLeft = 40, kPdfBoxWidth = 515, kPdfBoxHeight = 740;
inline constexpr double kPdfFooterX = 510, kPdfFooterY = 787, kPdfFooterSize = 10;
inline constexpr double kPdfRuleLeft = 40, kPdfRuleRight = 555, kPdfRuleY = 782;

// The chosen path with ".pdf" added unless it ends in "pdf".
QString PdfPath(const QString& chosenPath);
// Where a picture of w x h pixels lies on the page, in points from the bottom left (x and y
// its lower-left corner): fitted to the box's width or height, whichever limits it, centred
// about y 490 (width-limited) or x 297.5 (height-limited).
QRectF PdfPictureBox(int w, int h);
// "Page:k / n" of the page numbered k from 1.
QString PdfFooterText(int page, int count);

class PdfPagesWriter : public IPageWriter {
public:
    explicit PdfPagesWriter(const QString& chosenPath);
    ~PdfPagesWriter() override;

    bool Begin(int count) override;
    bool Write(const ExportedPage& page) override;
    bool End(bool complete) override;
    QString Path() const { return path; }

private:
    QString path;
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> painter;
};
