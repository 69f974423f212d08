#pragma once
// What the board asks of the X display beyond Qt's own view: the mouse buttons while clicks
// go to other programs, whether a compositor shows per-pixel alpha, a round trip that makes
// hidden windows really gone, and a click handed on to the window below the board. Without
// an X display every answer says "unknown".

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
