#include "app/CVantoraApp.h"

#include "app/AutoSaver.h"
#include "app/CVantoraDlg.h"
#include "app/SettingData.h"
#include "platform/AtomicFile.h"
#include "platform/CommandLine.h"
#include "platform/FileAssociation.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "ui/LanguageText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The executable's folder without asking Qt, which needs its application object for that.
QString ProgramFolderBeforeStart()
{
    const QByteArray env = qgetenv("VANTORA_PROGRAM_DIR");
    if (!env.isEmpty())
        return QFile::decodeName(env);
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    return QFileInfo(QFile::decodeName(QByteArray(path, int(n)))).absolutePath();
}

} // namespace

CVantoraApp::CVantoraApp() = default;
CVantoraApp::~CVantoraApp() = default;

void CVantoraApp::PrepareEnvironment()
{
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        return;
    const QString folder = ProgramFolderBeforeStart();
    if (!folder.isEmpty())
        qputenv("FONTCONFIG_FILE", QFile::encodeName(JoinPath(folder, QStringLiteral("fonts/fonts.conf"))));
}

bool CVantoraApp::PrepareProcess()
{
    // Every queued pointer move is a stroke point: none may be merged away.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    // The board alone ends the program: closing a question box before the board shows must not.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false);
    instance = std::make_unique<SingleInstance>(QString::fromLatin1(kInstanceLockName));
    if (!instance->TryAcquire())
        return false; // another board runs: end silently
    // Creates "<Documents>/Plumix/", where the settings live too.
    SetLanguageSettingsPath(UserLanguageSettingsPath());
    // This is the only board now: what writes of an earlier one that was killed left is stale.
    for (const QString& written : {UserLanguageSettingsPath(), GetSettingsPath(), GetAutoSavePath(), FindAutoSaveFile()})
        if (!written.isEmpty())
            RemoveStaleTemporaryFiles(written);
    LoadLanguage();
    // Sockets, OLE and control containment need no start here: those steps always succeed.
    RegisterFileAssociation(QStringLiteral(".tavdoc"), GetProgramPath(), QStringLiteral("Vantor Files"),
                            JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Vantora.png")),
                            QStringLiteral("Vantor Files"));
    return true;
}

bool CVantoraApp::InitInstance(const QStringList& arguments)
{
    if (!PrepareProcess())
        return false;
    CVantoraDlg board(BoardCommandLine(arguments));
    board.DoModal();
    return false;
}

int CVantoraApp::ExitInstance()
{
    instance.reset();
    return 0;
}
