#pragma once
// Office documents made in the tests: flat ODF text, presentations and spreadsheets spelt out
// here, which LibreOffice reads as they are or turns into Word, PowerPoint and Excel files.

#include <QByteArray>
#include <QString>

// A text of that many pages, each holding a heading in large black letters.
QByteArray FlatText(int pages);
// A presentation of that many slides, each with a large black title.
QByteArray FlatPresentation(int slides);
// A spreadsheet of that many sheets, each with a few filled cells (one printed page a sheet).
QByteArray FlatSpreadsheet(int sheets);

// The flat document written beside path and converted by LibreOffice into path's format
// ("docx:MS Word 2007 XML"); false when LibreOffice is missing or fails.
bool MakeOfficeFixture(const QByteArray& flat, const char* flatExtension, const QString& format, const QString& path);

// The page count of the PDF at path; -1 when it cannot be read.
int PdfPageCount(const QString& path);
