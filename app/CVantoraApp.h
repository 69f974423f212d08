#pragma once
// The program object: prepares the process (single instance, settings folder, language,
// file type), then runs the board until it ends. The program always ends after InitInstance.

#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;
class SingleInstance;

// The name of the lock that lets only one board run per user.
constexpr const char* kInstanceLockName = "_OVT_SOFT_20070603_";

class CVantoraApp {
public:
    CVantoraApp();
    ~CVantoraApp();

    // Before the application object exists: points fontconfig at the program's own font
    // aliases unless the environment already chose a configuration.
    static void PrepareEnvironment();
    // Before the application object exists: without a graphical session the drawing library
    // would abort with a message about reinstalling. Says plainly what is needed and ends
    // the process with a failure code when there is none (or the display cannot be reached).
    static void RequireGraphicalSession();

    // The drawing library's own texts (file dialog, standard buttons) in the language of the
    // language file: "zh_CN" for 2052; English, its own language, for every other id.
    bool LoadQtTranslations(int languageId);

    // The start-up sequence and the board's whole run (arguments without the program name).
    // Always false: the program ends afterwards.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // The start-up steps before the board; false when another board already runs.
    bool PrepareProcess();

private:
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<QTranslator> qtTexts;
};
