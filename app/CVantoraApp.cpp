#include "app/CVantoraApp.h"

#include "app/AutoSaver.h"
#include "app/CVantoraDlg.h"
#include "app/SettingData.h"
#include "platform/AtomicFile.h"
#include "platform/CommandLine.h"
#include "platform/FileAssociation.h"
#include "platform/Paths.h"
#include "platform/ScreenImageStock.h"
#include "platform/SingleInstance.h"
#include "platform/Utilities.h"
#include "ui/LanguageText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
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

const char kNoDisplay[] = "vantora: the board needs a graphical session (X11 or Wayland) to show itself.\n"
                         "Start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to a running display.\n";

// The message handler before RequireGraphicalSession, and whether the display is still being
// reached (until the application object is made and PrepareProcess runs).
QtMessageHandler& PreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

bool& ReachingDisplay()
{
    static bool reaching = false;
    return reaching;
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

void CVantoraApp::RequireGraphicalSession()
{
    // A platform chosen by name (offscreen, vnc, ...) needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(kNoDisplay, stderr);
        std::exit(EXIT_FAILURE);
    }
    // A display that is named but cannot be reached fails inside the application object.
    ReachingDisplay() = true;
    PreviousHandler() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg && ReachingDisplay()) {
            std::fputs(kNoDisplay, stderr);
            std::_Exit(EXIT_FAILURE);
        }
        if (PreviousHandler())
            PreviousHandler()(type, context, text);
    });
}

bool CVantoraApp::LoadQtTranslations(int languageId)
{
    if (qtTexts) {
        QCoreApplication::removeTranslator(qtTexts.get());
        qtTexts.reset();
    }
    if (languageId != 2052)
        return false;
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(texts.get());
    qtTexts = std::move(texts);
    return true;
}

bool CVantoraApp::PrepareProcess()
{
    if (ReachingDisplay()) {
        ReachingDisplay() = false;
        qInstallMessageHandler(PreviousHandler());
    }
    // Every queued pointer move is a stroke point: none may be merged away.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    // The board alone ends the program: closing a question box before the board shows must not.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false);
    instance = std::make_unique<SingleInstance>(QString::fromLatin1(kInstanceLockName));
    if (!instance->TryAcquire())
        return false; // another board runs: end silently
    // Made on helper threads while the board is built, instead of while its first paint waits:
    // the window's, the board's and the page's pictures, and the list of the system's fonts.
    PrepareScreenImages(QSize(GetScreenWidth(), GetScreenHeight()), QImage::Format_ARGB32_Premultiplied, 3);
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    // Creates "<Documents>/Plumix/", where the settings live too.
    SetLanguageSettingsPath(UserLanguageSettingsPath());
    // This is the only board now: what writes of an earlier one that was killed left is stale.
    for (const QString& written : {UserLanguageSettingsPath(), GetSettingsPath(), GetAutoSavePath(), FindAutoSaveFile()})
        if (!written.isEmpty())
            RemoveStaleTemporaryFiles(written);
    LoadQtTranslations(LoadLanguage());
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
    board.SetLanguageChangedHandler([this](int languageId) { LoadQtTranslations(languageId); });
    board.DoModal();
    return false;
}

int CVantoraApp::ExitInstance()
{
    LoadQtTranslations(0);
    instance.reset();
    return 0;
}
