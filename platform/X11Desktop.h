#pragma once
// What the board asks of the X display beyond Qt's own view: the mouse buttons while clicks
// go to other programs, whether a compositor shows per-pixel alpha, a round trip that makes
// hidden windows really gone, and a click handed on to the window below the board. Without
// an X display every answer says "unknown".

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <optional>

// The buttons held down anywhere on the desktop; none when they cannot be read.
std::optional<Qt::MouseButtons> GlobalMouseButtons();

// Whether a compositing manager runs on the screen (windows can be see-through).
bool HasCompositor();

// Sends what is queued to the display and waits until it has been handled.
void SyncWithDisplay();

// Whether the pointer is over the top-level window that holds `window` (its window manager's
// frame included); unknown without a display.
std::optional<bool> PointerIsOver(unsigned long window);

// Clicks the left button once more where the pointer is, for whatever window lies under it
// now: a click on a board that has just become click-through reaches the program below.
// False where the display cannot replay input.
bool ReplayLeftClick();

// The board's connection to the X display (an xcb_connection_t); null without one.
void* DisplayConnection();

// A top-level window of any program whose title is exactly `title` (searched among the
// window manager's client list, else the root window's children and theirs); 0 when none or
// without a display.
unsigned long FindTopLevelWindow(const QString& title);

// Keeps that window above the others without moving or sizing it, and asks the window
// manager to activate it (raised directly where none runs).
void BringWindowToFront(unsigned long window);
