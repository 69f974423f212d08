#pragma once
// Messages between the board and its floating windows, under the numbers of the board's window
// protocol, carried as queued events: a posted message is handled after the poster returns, so
// nothing the poster still uses can be torn down by its handling.

#include <QEvent>
#include <cstdint>

class QObject;

constexpr int WM_USER = 0x0400;
constexpr int WM_TRAY_NOTIFY = WM_USER + 1003;      // 2027
constexpr int WM_SHORTCUT_COMMAND = WM_USER + 1010; // 2034
constexpr int WM_TOOLBAR_COMMAND = WM_USER + 2000;  // 3024, wParam the button id

class WindowMessage : public QEvent {
public:
    WindowMessage(int message, intptr_t wParam, intptr_t lParam);
    static QEvent::Type EventType();

    const int message;
    const intptr_t wParam;
    const intptr_t lParam;
};

// Queues the message for target; nothing for a null target.
void PostWindowMessage(QObject* target, int message, intptr_t wParam, intptr_t lParam);
