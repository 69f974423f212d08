/*
 * Copies a file into a shared temporary folder so that viewers can work on the copy, and gives
 * back the original path when the copy cannot be made.
 */
#include "platform/TempFiles.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QFileInfo>

QString TempFilesCopyPath(const QString& path)
{
    return JoinPath(JoinPath(GetTempFolder(), QStringLiteral("TempFiles")), StripToFileName(path));
}

QString CopyIntoTempFiles(const QString& path)
{
    const QString copy = TempFilesCopyPath(path);
    const QFileInfo source(path);
    if (!source.isFile() || StripToFileName(path).isEmpty())
        return path;
    // A link to the copy itself must not lose the file to its own copying.
    if (source.canonicalFilePath() == QFileInfo(copy).canonicalFilePath())
        return copy;
    CreateFolderPath(GetFolderFromPath(copy));
    const QString part = copy + QStringLiteral(".part");
    // QFile::copy and QFile::rename refuse an existing target, so a leftover part file, and later
    // the older copy, are removed first.
    QFile::remove(part);
    if (!QFile::copy(path, part)) {
        QFile::remove(part);
        return path;
    }
    QFile::remove(copy);
    if (!QFile::rename(part, copy)) {
        QFile::remove(part);
        return path;
    }
    return copy;
}
