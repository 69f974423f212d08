#pragma once
// Every file the program writes is written whole to a temporary file beside it and renamed
// over the old one, so a crash, a full disk or a failed write never leaves a cut file.

#include <QByteArray>
#include <QString>

// False, with any old file untouched, when anything fails. The folder must exist.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A write that was killed leaves its temporary file ("<name>.XXXXXX") beside the file. At
// start, before anything writes, those of this user beside path are removed.
void RemoveStaleTemporaryFiles(const QString& path);
