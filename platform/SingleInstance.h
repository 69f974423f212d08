#pragma once
// Only one board runs per user: a lock file in the user's runtime folder. A lock left by a
// killed process is stale and is taken over at once.

#include <QString>
#include <memory>

class QLockFile;

class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    // True when this process now holds the lock; false when another live process does.
    bool TryAcquire();
    QString LockPath() const { return path; }

private:
    QString path;
    std::unique_ptr<QLockFile> lock;
};
