#pragma once
// Handing files and addresses to the desktop, and starting programs: always an argument
// list, never a command line a shell would read, so no name can change what is run.

#include <QString>
#include <QStringList>
#include <functional>

// The desktop's opener (xdg-open) for a file path or a web or mail address, as one argument.
// Refused (false) for what would run rather than show: a program, a script or a desktop
// entry, and addresses of schemes other than http, https, ftp, mailto and file. False as well
// when the opener cannot be started; when it starts but ends reporting a failure (no program
// for the file, a file it cannot show), `failed` runs later on the interface thread.
bool OpenWithDesktop(const QString& pathOrAddress, std::function<void()> failed = {});
// Whether opening the file would run it: an executable or script by its first bytes, or a
// desktop entry by its name.
bool IsRunnableFile(const QString& path);

// Starts the program with its arguments, detached; false when it cannot be started.
bool StartProgram(const QString& program, const QStringList& arguments);
// The same, and `failed` runs on the interface thread once the program ends with an exit code
// other than 0 or by a signal. The program outlives the board.
bool StartWatchedProgram(const QString& program, const QStringList& arguments, std::function<void()> failed);
// The same, `failed` told the exit code (128 + the signal's number for a program ended by a
// signal).
bool StartWatchedProgramWithCode(const QString& program, const QStringList& arguments, std::function<void(int)> failed);

// A new message of the desktop's mail program (xdg-email) with the file attached, for the
// user to address and send. False when the mailer cannot be started; when it ends reporting
// a failure (3: no mail program), `failed` is told its exit code on the interface thread.
bool SendFileByMail(const QString& path, std::function<void(int)> failed);

// Tests see what would be opened or started instead of the desktop doing it; an empty
// function restores the real desktop. The function's result is the call's.
void SetDesktopLauncherForTests(std::function<bool(const QString& program, const QStringList& arguments)> launcher);
