/*
 * Writes files under temporary names and renames them over their targets, so that a target holds
 * either its old bytes or all of the new ones. WriteFileAtomically does this for one file;
 * StagedFiles first writes several with Add, then Commit renames them in order and Discard removes
 * what is left.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // Unbuffered: a write that stops short (a full disk) must fail here. Buffered, the short
    // write would only happen when commit flushes, which does not notice it, and the cut
    // file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!bytes.isEmpty() && file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void RemoveStaleTemporaryFiles(const QString& path)
{
    const QFileInfo target(path);
    // The folder filter takes any six characters after the dot; this narrows them to letters and
    // digits, so "a.txt.Ab12Cd" matches and "a.txt.ab-1_2" does not. The escape keeps dots in the
    // name literal.
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target.fileName())));
    const QFileInfoList found = QDir(target.absolutePath()).entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : found) {
        if (!f.isSymLink() && f.ownerId() == ::getuid() && temporary.match(f.fileName()).hasMatch())
            QFile::remove(f.absoluteFilePath());
    }
}

StagedFiles::~StagedFiles()
{
    Discard();
}

bool StagedFiles::Add(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    // Otherwise the file would vanish at the end of Add, before Commit can rename it.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return false;
    // Flushing brings out a full disk here, while the target is still untouched.
    const bool whole = (bytes.isEmpty() || temporary.write(bytes) == bytes.size()) && temporary.flush();
    temporary.close();
    if (!whole || temporary.error() != QFileDevice::NoError) {
        QFile::remove(temporary.fileName());
        return false;
    }
    staged << temporary.fileName();
    targets << path;
    return true;
}

bool StagedFiles::Commit()
{
    bool all = true;
    for (qsizetype i = 0; i < staged.size() && all; ++i) {
        all = std::rename(QFile::encodeName(staged[i]).constData(), QFile::encodeName(targets[i]).constData()) == 0;
        if (all) {
            placed << targets[i];
            // An empty name tells Discard that this file is in place.
            staged[i].clear();
        }
    }
    Discard();
    return all;
}

void StagedFiles::Discard()
{
    for (const QString& name : staged)
        if (!name.isEmpty())
            QFile::remove(name);
    staged.clear();
    targets.clear();
}
