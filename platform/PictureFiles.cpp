/*
 * Loads a picture file into an image, or says why it could not. The first bytes decide the path: a
 * metafile is converted to PNG by LibreOffice in a temporary folder, and that PNG then goes
 * through the same pixel limit and decoding as an ordinary picture.
 */
#include "platform/PictureFiles.h"

#include "platform/OfficeRunner.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

enum class Metafile { None, Emf, Wmf };

// Stored names may use Windows separators, which are turned into "/" before a file is opened.
QString Local(const QString& path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

Metafile MetafileKind(const QString& path)
{
    QFile file(Local(path));
    if (!file.open(QIODevice::ReadOnly))
        return Metafile::None;
    // 44 bytes reach just past the four-byte signature at offset 40. A shorter file can still
    // match one of the WMF patterns.
    const QByteArray head = file.read(44);
    // EMF: a header record (type 1) whose signature " EMF" sits at offset 40.
    if (head.size() >= 44 && head.startsWith(QByteArray("\x01\x00\x00\x00", 4)) && head.mid(40, 4) == " EMF")
        return Metafile::Emf;
    // WMF: the placeable key, or a plain header (type 1 memory / 2 disk, 9 words long).
    if (head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)) || head.startsWith(QByteArray("\x01\x00\x09\x00", 4))
        || head.startsWith(QByteArray("\x02\x00\x09\x00", 4)))
        return Metafile::Wmf;
    return Metafile::None;
}

LoadedPicture DecodeWithinBudget(const QString& path)
{
    LoadedPicture result;
    {
        // The size its header claims, before anything is decoded.
        QImageReader reader(Local(path));
        // The header is read by content, so a wrong extension does not hide the size.
        reader.setDecideFormatFromContent(true);
        const QSize size = reader.size();
        // Widened before multiplying: 50000 by 50000 is 2.5 billion, more than an int holds.
        // Exactly 64 million, as 8000 by 8000, still passes. A size the reader cannot tell is left
        // to the checks below.
        if (size.isValid() && qint64(size.width()) * qint64(size.height()) > kMaxPicturePixels) {
            result.problem = PictureProblem::TooLarge;
            return result;
        }
    }
    if (!IsImageFile(path)) {
        result.problem = PictureProblem::NotAPicture;
        return result;
    }
    result.image = LoadImageFromFile(path);
    if (result.image.isNull())
        result.problem = PictureProblem::NotAPicture;
    return result;
}

LoadedPicture ConvertMetafile(const QString& path, Metafile kind, int conversionMs)
{
    LoadedPicture result;
    if (FindOffice().isEmpty()) {
        result.problem = PictureProblem::NoConverter;
        return result;
    }
    // Set ahead, so that each early return below reports a failed conversion.
    result.problem = PictureProblem::ConversionFailed;
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("metafile-XXXXXX")));
    if (!work.isValid())
        return result;
    // Named by its kind, which LibreOffice reads it by, whatever the file's own name says.
    const QString input = JoinPath(work.path(), kind == Metafile::Emf ? QStringLiteral("picture.emf") : QStringLiteral("picture.wmf"));
    const QString png = JoinPath(work.path(), QStringLiteral("picture.png"));
    if (!QFile::copy(Local(path), input) ||
        RunOfficeConversion(input, QStringLiteral("png"), png, conversionMs) != OfficeRun::kOk)
        return result;
    result = DecodeWithinBudget(png);
    // The unreadable file here is the converter's PNG, not the user's picture, so it counts as a
    // failed conversion. TooLarge is passed on as it is.
    if (result.problem == PictureProblem::NotAPicture)
        result.problem = PictureProblem::ConversionFailed;
    return result;
}

} // namespace

bool IsMetafile(const QString& path)
{
    return MetafileKind(path) != Metafile::None;
}

QString FindMetafileConverter()
{
    return FindOffice();
}

LoadedPicture LoadPictureFile(const QString& path, int conversionMs)
{
    if (path.isEmpty())
        return {QImage(), PictureProblem::NotAPicture};
    // The kind comes from the content, so a metafile with another extension is converted too.
    const Metafile kind = MetafileKind(path);
    if (kind != Metafile::None)
        return ConvertMetafile(path, kind, conversionMs);
    return DecodeWithinBudget(path);
}
