#pragma once
// The working folders of IWB packages, inside this user's private temporary folder: a
// package is unpacked into the import folder and assembled in the export folder.

#include <QString>

// "<temporary folder>/121", created when missing; no trailing separator. Empty when the
// folder cannot be made, so callers write nothing rather than into the current folder.
QString IwbImportFolder();
// "<temporary folder>/212", the same way.
QString IwbExportFolder();

// The file that a package's relative reference ("images/1.png") names inside folder, as a
// canonical path; empty when there is none or it would lead anywhere else (an absolute path,
// "..", a link out of the folder).
QString IwbImportedFile(const QString& folder, const QString& reference);
