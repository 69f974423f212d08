#include "platform/Utilities.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QSize PrimaryScreenSize()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

} // namespace

int GetScreenWidth()
{
    return PrimaryScreenSize().width();
}

int GetScreenHeight()
{
    return PrimaryScreenSize().height();
}
