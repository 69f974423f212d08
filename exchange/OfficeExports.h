#pragma once
// The board's content handed to Office documents: the current page's strokes as the stroke
// data file ("worddate.txt" in the temporary folder) that a document's own macros read, and
// the save-notes command's two exports built on it.

#include <QByteArray>
#include <QString>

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
