#pragma once
// The program object: prepares the process (single instance, settings folder, language,
// file type), then runs the board until it ends. The program always ends after InitInstance.

#include <QString>
#include <QStringList>
#include <memory>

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

    // The start-up sequence and the board's whole run (arguments without the program name).
    // Always false: the program ends afterwards.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // The start-up steps before the board; false when another board already runs.
    bool PrepareProcess();

private:
    std::unique_ptr<SingleInstance> instance;
};
