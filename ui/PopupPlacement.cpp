/*
 * Chooses a popup's top-left corner from its anchor point and finds the rectangle of the screen it
 * has to stay on.
 */
#include "ui/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QPoint PlacePopup(QPoint anchor, QSize size, const QRect& screen, int flipGap)
{
    const int w = size.width(), h = size.height();
    int left = anchor.x() - w / 2;
    int top = anchor.y();
    // On a screen 1080 high from y 0, anchor y 1070, height 180 and gap 20 reach 1250, so top
    // becomes 870.
    if (top + h > screen.y() + screen.height())
        top = anchor.y() - (h + flipGap);
    // Wider or taller than the screen: the top-left corner stays in sight.
    left = std::max(std::min(left, screen.x() + screen.width() - w), screen.x());
    top = std::max(std::min(top, screen.y() + screen.height() - h), screen.y());
    return QPoint(left, top);
}

QRect ScreenRectAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}
