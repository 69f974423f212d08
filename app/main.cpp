// The board program: everything lives in the libraries; main only hands over.
#include "app/CVantoraApp.h"
#include "subjects/SubjectKinds.h"

#include <QApplication>

int main(int argc, char** argv)
{
    InstallKinds();
    CVantoraApp::PrepareEnvironment();
    CVantoraApp::RequireGraphicalSession();
    QApplication qt(argc, argv);
    CVantoraApp app;
    app.InitInstance(QCoreApplication::arguments().mid(1));
    return app.ExitInstance();
}
