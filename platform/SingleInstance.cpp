/*
 * Holds a named lock file in the user's runtime folder, or in the temporary folder when there is
 * none, until the object is destroyed.
 */
#include "platform/SingleInstance.h"

#include "platform/Paths.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = GetTempFolder();
    QDir().mkpath(folder);
    path = JoinPath(folder, name + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryAcquire()
{
    // Replacing the lock object while it is held would release the lock.
    if (lock && lock->isLocked())
        return true;
    lock = std::make_unique<QLockFile>(path);
    // A lock whose process is gone counts as stale however young it is.
    lock->setStaleLockTime(0);
    return lock->tryLock(0);
}
