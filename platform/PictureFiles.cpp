#include "platform/PictureFiles.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

enum class Metafile { None, Emf, Wmf };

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
        reader.setDecideFormatFromContent(true);
        const QSize size = reader.size();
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
    const QString converter = FindMetafileConverter();
    if (converter.isEmpty()) {
        result.problem = PictureProblem::NoConverter;
        return result;
    }
    result.problem = PictureProblem::ConversionFailed;
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("metafile-XXXXXX")));
    if (!work.isValid())
        return result;
    // The converter sees only names of our own making: a file name that starts like an
    // option, or holds spaces and quotes, never reaches its command line.
    const QString input = JoinPath(work.path(), kind == Metafile::Emf ? QStringLiteral("picture.emf") : QStringLiteral("picture.wmf"));
    const QString output = JoinPath(work.path(), QStringLiteral("out"));
    // A profile of its own, so a LibreOffice the teacher has open is neither joined nor changed.
    const QString profile = JoinPath(work.path(), QStringLiteral("profile"));
    if (!QFile::copy(Local(path), input) || !QDir().mkpath(output) || !QDir().mkpath(profile))
        return result;

    QProcess process;
    process.setProgram(converter);
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--nolockcheck"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--convert-to"), QStringLiteral("png"), QStringLiteral("--outdir"), output, input});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(conversionMs))
        return result;
    if (!process.waitForFinished(conversionMs)) {
        process.kill();
        process.waitForFinished(2000);
        return result;
    }
    const QString png = JoinPath(output, QStringLiteral("picture.png"));
    if (process.exitStatus() != QProcess::NormalExit || !QFile::exists(png))
        return result;
    result = DecodeWithinBudget(png);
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
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

LoadedPicture LoadPictureFile(const QString& path, int conversionMs)
{
    if (path.isEmpty())
        return {QImage(), PictureProblem::NotAPicture};
    const Metafile kind = MetafileKind(path);
    if (kind != Metafile::None)
        return ConvertMetafile(path, kind, conversionMs);
    return DecodeWithinBudget(path);
}
