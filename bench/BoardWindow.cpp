#include "bench/BoardWindow.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

void FreshUser()
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    SetTempFolderForTests(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
}

void PaintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<MeasuredBoard> ShownBoard()
{
    FreshUser();
    auto board = std::make_unique<MeasuredBoard>();
    board->OnInitDialog();
    board->setGeometry(0, 0, 1920, 1080);
    board->show();
    return board;
}
