#pragma once
// What the toolbar-window tests share: a board that keeps the commands its floating windows
// post to it, and mouse presses sent straight to a window.

#include "platform/CRect.h"
#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>
#include <vector>

// Stands in for the board: keeps the toolbar commands and keys that reach it.
class FakeBoard : public QWidget {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == WindowMessage::EventType()) {
            const auto* m = static_cast<const WindowMessage*>(e);
            messages.emplace_back(m->message, int(m->wParam));
            return true;
        }
        if (e->type() == QEvent::KeyPress)
            keys.push_back(static_cast<const QKeyEvent*>(e)->key());
        return QWidget::event(e);
    }
    std::vector<int> Commands()
    {
        QCoreApplication::sendPostedEvents();
        std::vector<int> ids;
        for (const auto& [message, id] : messages)
            if (message == WM_TOOLBAR_COMMAND)
                ids.push_back(id);
        return ids;
    }
    std::vector<std::pair<int, int>> messages;
    std::vector<int> keys;
};

inline void Mouse(QWidget& w, QEvent::Type type, QPoint local, QPoint global)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// A press and release at the same client point.
inline void Click(QWidget& w, QPoint p)
{
    const QPoint global = w.pos() + p;
    Mouse(w, QEvent::MouseButtonPress, p, global);
    Mouse(w, QEvent::MouseButtonRelease, p, global);
}

inline QPoint CentreOf(const CRect& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

