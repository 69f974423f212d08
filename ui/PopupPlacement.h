#pragma once
// Where a popup opens for the button that asked for it: hanging centred under the anchor
// point (the middle of the button's bottom edge), pushed sideways to stay on the screen, and
// above the anchor when it would run off the bottom.

#include <QPoint>
#include <QRect>
#include <QSize>

// Opened above, a popup keeps this far from the anchor (clear of the button it hangs from).
inline constexpr int kPopupFlipGap = 20;

// The top-left corner for a popup of `size`; `screen` is the screen's rectangle.
QPoint PlacePopup(QPoint anchor, QSize size, const QRect& screen, int flipGap = kPopupFlipGap);
// The rectangle of the screen that shows the point (the primary screen's when none does).
QRect ScreenRectAt(QPoint point);
