#pragma once
// The working folders of IWB packages, inside this user's private temporary folder: a
// package is unpacked into the import folder and assembled in the export folder.

#include <QString>

// "<temporary folder>/121", created when missing; no trailing separator. Empty when the
// folder cannot be made, so callers write nothing rather than into the current folder.
QString IwbImportFolder();
// "<temporary folder>/212", the same way.
QString IwbExportFolder();
