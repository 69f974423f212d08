#include "platform/IwbFolders.h"

#include "platform/Paths.h"

#include <QDir>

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
