#pragma once
// The resource library's folders. The library ships in "<program folder>/ResLib"; what the
// teacher adds or changes there (saved objects, custom folders, a collection that grew) is
// written to "ResLib" in the user's data folder, as the user profiles are, and read from there
// first: an installed program's folder cannot be written, and the teacher's copy of a file
// stands in front of the shipped one. A folder of the library lists the files of both.
//
// Library paths are relative to ResLib and use "/" ("VirtualClassRes/Chemical.dat").

#include <QString>
#include <QStringList>

QString ShippedLibraryFolder();
QString UserLibraryFolder();

// The file of a library path as it is read: the user's copy when there is one, else the
// shipped one (which may not exist either).
QString FindLibraryFile(const QString& relative);
// Where a library path is written: in the user's folder.
QString WritableLibraryFile(const QString& relative);

// The names of the files (or subfolders) of a library folder, from both folders, each once,
// in name order.
QStringList ListLibraryFiles(const QString& relativeFolder);
QStringList ListLibrarySubfolders(const QString& relativeFolder);
// The files of a library folder whose extension is exactly `extension` (no dot).
QStringList ListLibraryFilesByExtension(const QString& relativeFolder, const QString& extension);

// Whether the path names a file that lies in a folder of the library: a relative name, or
// one with a ".." part, is refused, and so is a file or link that leads out of both folders.
bool IsInsideLibrary(const QString& path);
// That one file deleted when it lies inside the library; false when it does not or when it
// cannot be deleted.
bool DeleteLibraryFile(const QString& path);

// Tests point both folders elsewhere; empty texts restore the defaults.
void SetLibraryFoldersForTests(const QString& shipped, const QString& user);
