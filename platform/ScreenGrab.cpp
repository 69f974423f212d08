#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage GrabScreenArea(int left, int top, int width, int height)
{
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                   : nullptr;
    if (!screen || width <= 0 || height <= 0)
        return {};
    const QPixmap grab = screen->grabWindow(0, left, top, width, height);
    if (grab.isNull())
        return {};
    return grab.toImage().convertToFormat(QImage::Format_ARGB32);
}
