#pragma once
// The board as a web page: an index page showing every page as a linked picture, each page a
// JPEG file beside it named after the index page ("lesson.htm": "lesson-00.jpg",
// "lesson-01.jpg" ...). The pictures and the index are written under temporary names and put
// in place together once the last page is written.

#include "exchange/PageExport.h"
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>

// The chosen path with ".htm" added unless it ends in "htm".
QString HtmlIndexPath(const QString& chosenPath);
// The picture of the page numbered index (from 0) of the index page at indexPath: beside it,
// the index page's name less its extension, "-", the number in at least two digits, ".jpg".
QString HtmlPicturePath(const QString& indexPath, int index);
// The index page's text for count pages, linking each picture by the name it is written under.
QByteArray HtmlIndexText(const QString& indexPath, int count);

class HtmlPagesWriter : public IPageWriter {
public:
    explicit HtmlPagesWriter(const QString& chosenPath);

    bool Begin(int count) override;
    bool Write(const ExportedPage& page) override;
    bool End(bool complete) override;
    QString IndexPath() const { return indexPath; }

private:
    QString indexPath;
    int count = 0;
    StagedFiles files;
};
