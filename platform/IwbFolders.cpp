/*
 * Makes two fixed working folders under the temporary folder on request, and resolves references
 * to files already unpacked in a folder.
 */
#include "platform/IwbFolders.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WorkFolder(const QString& name)
{
    const QString temp = GetTempFolder();
    if (temp.isEmpty())
        return {};
    const QString folder = JoinPath(temp, name);
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace

QString IwbImportFolder()
{
    return WorkFolder(QStringLiteral("121"));
}

QString IwbExportFolder()
{
    return WorkFolder(QStringLiteral("212"));
}

QString IwbImportedFile(const QString& folder, const QString& reference)
{
    if (folder.isEmpty() || reference.isEmpty())
        return {};
    QString relative = reference;
    relative.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(relative) || relative.contains(u':'))
        return {};
    // canonicalFilePath resolves links and "..", and is empty for a path that does not exist, so
    // the file must be unpacked first.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(JoinPath(folder, relative)).canonicalFilePath();
    // The slash stops root "/t/121" from matching "/t/1210/a.png".
    if (root.isEmpty() || target.isEmpty() || !target.startsWith(root + u'/'))
        return {};
    return target;
}
