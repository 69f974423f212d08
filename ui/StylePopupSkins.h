#pragma once
// The skins of the style popups, painted from the popups' own layout tables. tools/MakeSkins
// writes them into the program folder; a popup whose skin file is missing paints its own
// with the same functions, so it opens at its size with its swatches and presets in place.

#include "ui/StylePopupLayout.h"

#include <QImage>

QImage PaintColorSkin();
// The line-width or transparency popup's skin: slider groove and the six preset cells.
QImage PaintValueSkin(const ValuePopupKind& kind);
QImage PaintSliderThumb();
// page 0: the seven dash styles; page 1: the seven line caps.
QImage PaintLineStyleSkin(int page);
