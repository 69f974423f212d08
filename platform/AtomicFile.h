#pragma once
// Every file the program writes is written whole to a temporary file beside it and renamed
// over the old one, so a crash, a full disk or a failed write never leaves a cut file.

#include <QByteArray>
#include <QString>
#include <QStringList>

// False, with any old file untouched, when anything fails. The folder must exist.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A write that was killed leaves its temporary file ("<name>.XXXXXX") beside the file. At
// start, before anything writes, those of this user beside path are removed.
void RemoveStaleTemporaryFiles(const QString& path);

// Files written under temporary names beside their own ("<name>.XXXXXX") and put in place
// together by Commit, so that the files of one export appear whole or not at all and a failed
// one replaces nothing. What is not committed is removed.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // bytes, whole, for path; false when they could not be written (nothing then staged).
    bool Add(const QString& path, const QByteArray& bytes);
    // Each renamed over its name in the order added, an older file replaced in one step; false
    // at the first that could not be, the rest removed.
    bool Commit();
    void Discard();
    // The files put in place.
    const QStringList& Placed() const { return placed; }

private:
    QStringList staged;
    QStringList targets;
    QStringList placed;
};
