#pragma once
// Makes the desktop open board documents with this program: a shared-mime-info entry for
// the extension and a .desktop entry in the user's data folder. Files are written only
// when their content would change; nothing here can stop the program from starting.

#include <QString>

struct FileAssociationResult {
    bool ok = false;       // both entries are in place (written now or already current)
    bool changed = false;  // something was written
};

FileAssociationResult RegisterFileAssociation(const QString& extension, const QString& programPath,
                                              const QString& typeName, const QString& icon,
                                              const QString& description);

// The Exec line of a desktop entry for a program path and one file argument.
QString DesktopExecLine(const QString& programPath);
