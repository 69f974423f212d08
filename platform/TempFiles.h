#pragma once
// The "TempFiles" folder of the user's temporary folder, where the sound player, the media
// player and the document viewer play and show copies, so the files that pages link to are
// never held open or changed. Files of one name share one copy: the later copy replaces it.

#include <QString>

// Where the copy of path goes: the folder and the text after the path's last separator.
QString TempFilesCopyPath(const QString& path);
// Copies path over its older copy (written beside it and renamed into place) and gives the
// copy's path. A copy that cannot be made leaves the original to be used: its path is given.
// A path that is its own copy is left as it is.
QString CopyIntoTempFiles(const QString& path);
