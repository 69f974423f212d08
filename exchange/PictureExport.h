#pragma once
// Board pages written as picture files: every page of an export as its own numbered file, or the
// current page alone (Save Page). The type word chooses the encoder as pages save their pictures
// (board/PageNode.h PagePictureMimeType). Every file is written under a temporary name beside
// its own and all are renamed into place once the last page is written: an export that fails
// or is cancelled leaves no picture behind and replaces none.

#include "exchange/PageExport.h"
#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

// The chosen path with "." and the type added when its file name has no extension of its own
// (a dot in a folder's name does not count).
QString WithPictureExtension(const QString& path, const QString& type);
// The file of the page numbered index (from 0) of an export as pictures to the chosen path:
// the path less a typed "." and type, then "_", the number, "." and the type
// ("lesson.jpg", "lesson" → "lesson_0.jpg").
QString PagePictureFile(const QString& chosenPath, const QString& type, int index);

class PagePicturesWriter : public IPageWriter {
public:
    // numbered: each page into PagePictureFile; otherwise the one page into
    // WithPictureExtension(path).
    PagePicturesWriter(const QString& chosenPath, const QString& type, bool numbered);

    bool Begin(int count) override;
    bool Write(const ExportedPage& page) override;
    bool End(bool complete) override;
    // The files put in place, in page order.
    const QStringList& Written() const { return files.Placed(); }

private:
    QString chosenPath;
    QString type;
    QString mimeType;
    bool numbered;
    StagedFiles files;
};
