#pragma once
// Pixel work on pictures: the fill tool's flood fill, copies of a drawn surface and of the
// screen, and saving a picture as PNG. A null QImage stands for "no picture".

#include "platform/CRect.h"

#include <QImage>
#include <QString>
#include <cstdint>

class IBoardWindow;

// The area (0, 0, width, height) of a drawn surface as a new ARGB32 picture; what lies
// beyond the surface stays transparent.
QImage CaptureDCToBitmap(const QImage& surface, int width, int height);

// The screen area between two corners given in any order; null where no screen can be
// grabbed (the offscreen platform, no display). Hide the program's own windows first.
QImage CaptureScreenRect(int x1, int y1, int x2, int y2);
// A copy of what the board window shows now, at its client size; null without a picture.
QImage CaptureWindowBitmap(IBoardWindow& window);

// Fills the 4-connected area of the colour at (x, y) of the surface with fillColour
// (R + G·256 + B·65536) and returns it as a picture cropped to the painted area: opaque
// fill colour where painted, transparent elsewhere. The area is the part of the surface of
// rect's width and height (rect's position is not used); rect then receives the painted
// bounds with right and bottom the last painted column and row, so the picture is
// (right - left + 1) x (bottom - top + 1). Null, with rect unchanged, when the point already
// has the fill colour or lies outside the area.
QImage FloodFillToBitmap(const QImage& surface, int x, int y, uint32_t fillColour, CRect& rect);

// Creates the folders of the path and writes the picture as PNG; false on failure.
bool SaveImageAsPng(const QImage& image, const QString& path);
