#pragma once
// The board's content handed to Office documents: every page as a Word document or a
// presentation (export all), and the current page's strokes as the stroke data file
// ("worddate.txt" in the temporary folder) that a document's own macros read, with the
// save-notes command's two exports built on it.

#include "exchange/PageExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

class FileNode;
class PageNode;

// The stroke data file's path.
QString StrokeDataFilePath();
// The page's stroke records: for each stroke (freehand, brush, highlighter, writing brush,
// texture) not hidden until its entrance animation, in z-order, its red, green, blue, whole
// width, alpha, first point less one, every point, then -1. Every value is followed by one
// blank; numbers as a stream writes a float (six significant digits).
QByteArray StrokeDataText(const PageNode& page);
// The text written as the data file, created or truncated; false when it cannot be written.
bool WriteStrokeDataFile(const QByteArray& text);
// The page count for a Word document built from page pictures: the count and one blank.
QByteArray PageCountText(int pages);

// The current page's strokes written into the Word document (Excel workbook) being edited:
// the data file, then the document's macro. False when no such document can be reached.
bool ExportStrokesToWord(FileNode& board);
bool ExportStrokesToExcel(FileNode& board);

// Export all as a Word document ("doc", "docx") or a presentation ("ppt", "pptx"): the pages
// written as pictures into a folder of the export's own ("Expword_<n>.png" for Word, "<n>.jpg"
// for a presentation, n from 0), then built into the document by LibreOffice, one page or
// slide a picture, and put under the chosen name, extension and all, once it is whole.
class OfficePagesWriter : public IPageWriter {
public:
    OfficePagesWriter(const QString& path, const QString& type);
    bool Begin(int count) override;
    bool Write(const ExportedPage& page) override;
    bool End(bool complete) override;
    void Cancel() override { cancelled = true; }

    // How long LibreOffice may take to build the document.
    int timeoutMs = 300000;

private:
    QString path;
    bool word = true;
    bool legacy = false; // "doc" or "ppt"
    std::unique_ptr<QTemporaryDir> folder;
    QStringList pictures;
    std::atomic<bool> cancelled{false};
};
