#pragma once
// The board's decisions over what the desktop tells it (platform/X11Desktop.h).

#include "platform/X11Desktop.h"

#include <Qt>
#include <optional>

// Click-through of a transparent-page press ends once neither the left nor the right
// button is down, and at once when the buttons cannot be read: the board must never stay
// out of the user's reach.
bool ClickThroughMayEnd(std::optional<Qt::MouseButtons> buttons);
