/*
 * Copies an area of the primary screen into an ARGB32 image, or asks a function set by tests for
 * it instead.
 */
#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

std::function<QImage(const QRect&)>& TestGrab()
{
    static std::function<QImage(const QRect&)> grab;
    return grab;
}

} // namespace

QImage GrabScreenArea(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Comes before the search for a screen, so tests need no display.
    if (TestGrab())
        return TestGrab()(QRect(left, top, width, height)).convertToFormat(QImage::Format_ARGB32);
    // The cast gives null when there is no application object or only a QCoreApplication, for
    // which primaryScreen must not be asked.
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                   : nullptr;
    if (!screen)
        return {};
    // Window 0 stands for the whole screen, with the area counted from its top left corner.
    const QPixmap grab = screen->grabWindow(0, left, top, width, height);
    if (grab.isNull())
        return {};
    return grab.toImage().convertToFormat(QImage::Format_ARGB32);
}

void SetScreenGrabForTests(std::function<QImage(const QRect&)> grab)
{
    TestGrab() = std::move(grab);
}
