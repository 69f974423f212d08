/*
 * Begin checks the settings, Write encodes each page in memory and hands the bytes to files, and
 * End commits or discards the whole set.
 */
#include "exchange/PictureExport.h"

#include "board/PageNode.h"
#include "platform/Gfx.h"

#include <QFileInfo>

namespace {

constexpr int kPictureQuality = 100;

} // namespace

QString WithPictureExtension(const QString& path, const QString& type)
{
    // Any dot in the name counts, so "lesson.v2" gets no extension added.
    return QFileInfo(path).fileName().contains(u'.') ? path : path + u'.' + type;
}

QString PagePictureFile(const QString& chosenPath, const QString& type, int index)
{
    QString stem = chosenPath;
    const QString typed = u'.' + type;
    // Without this, "Lesson.JPG" at index 2 would become "Lesson.JPG_2.jpg" instead of
    // "Lesson_2.jpg".
    if (stem.endsWith(typed, Qt::CaseInsensitive))
        stem.chop(typed.size());
    return QStringLiteral("%1_%2.%3").arg(stem).arg(index).arg(type);
}

PagePicturesWriter::PagePicturesWriter(const QString& chosenPath, const QString& type, bool numbered)
    : chosenPath(chosenPath), type(type), mimeType(PagePictureMimeType(type)), numbered(numbered)
{
}

bool PagePicturesWriter::Begin(int count)
{
    // Unnumbered pages would share one file name, so only a single page is accepted there.
    return !mimeType.isEmpty() && !chosenPath.isEmpty() && (numbered || count == 1);
}

bool PagePicturesWriter::Write(const ExportedPage& page)
{
    const QString file
        = numbered ? PagePictureFile(chosenPath, type, page.index) : WithPictureExtension(chosenPath, type);
    QByteArray bytes;
    return EncodeImage(page.picture, mimeType, bytes, kPictureQuality) && files.Add(file, bytes);
}

bool PagePicturesWriter::End(bool complete)
{
    if (!complete) {
        files.Discard();
        return false;
    }
    return files.Commit();
}
