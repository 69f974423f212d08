#pragma once
// Path helpers and the program's special folders. Stored names may come from Windows
// ("C:\Users\a\b.png") or from this system ("/home/a/b.png"); both separators count.

#include <QString>

// a + "/" + b, without doubling a separator that a already ends with.
QString JoinPath(const QString& folder, const QString& name);

// stem, or stem-2, stem-3 ...: the first that no file in folder is named after, bare or with
// an extension or a "_" part added ("stem.pdf", "stem_0.png"). Files named for the time of
// day then never replace one made earlier in the same second.
QString UnusedFileStem(const QString& folder, const QString& stem);

// The last component of a stored name, split at both "/" and "\".
QString StripToFileName(const QString& storedName);

// A name that is safe to create inside a folder: the last component of the stored name;
// empty when that is empty, "." or "..". Callers treat empty as "nothing to write".
QString BareFileName(const QString& storedName);

// The folder that holds UI/, ResLib/ and the language files: the folder of the executable,
// or VANTORA_PROGRAM_DIR from the environment (tests point it at the build's copy).
QString GetProgramFolder();
QString GetProgramPath();

// The user's documents folder, no trailing separator; created when missing.
QString GetMyDocumentsFolder();

// A private temporary folder of this user (mode 0700), with a trailing "/": the one
// ChoosePrivateTempFolder picks inside the system temp folder, the runtime folder and the
// cache folder of the user.
QString GetTempFolder();
// "<systemTemp>/vantora-<uid>" when it is this user's own folder (made when missing);
// when another user holds that name, "<runtimeFolder>/vantora", else
// "<cacheFolder>/vantora-temp", each only when it is this user's own. Empty when none is.
QString ChoosePrivateTempFolder(const QString& systemTemp, const QString& runtimeFolder, const QString& cacheFolder);

// This user's own 0700 folder for the board's sockets: "<runtime folder>/vantora" when the
// runtime folder is there and that folder is ours, else the private temporary folder. Empty
// when neither is.
QString GetPrivateRuntimeFolder();

// Tests point the folders elsewhere; an empty text restores the default.
void SetProgramFolderForTests(const QString& folder);
void SetTempFolderForTests(const QString& folder);
