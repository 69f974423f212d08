#include "platform/WindowMessage.h"

#include <QCoreApplication>

WindowMessage::WindowMessage(int message, intptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam)
{
}

QEvent::Type WindowMessage::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostWindowMessage(QObject* target, int message, intptr_t wParam, intptr_t lParam)
{
    if (target)
        QCoreApplication::postEvent(target, new WindowMessage(message, wParam, lParam));
}
