#pragma once
// Drawing helpers every drawn window uses: nine-slice skins, fitted pictures, text centred
// vertically in a rectangle, and rounded rectangles and dashed lines added to paths.
// Rectangles are edge rectangles (platform/CRect.h).

#include "platform/CRect.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class QPainterPath;

// The skin stretched into dest with its borders kept: the left column is `left` wide and the
// top row `top` tall; the right column starts `right` px and the bottom row `bottom` px from
// dest's left and top (a popup with 15 px sides and 40 px caps passes 15, 40, W - 15, H - 40).
void DrawNineSlice(QPainter& g, const QImage& image, const CRect& dest, int left, int top, int right, int bottom);
// Scaled to fit dest with its aspect ratio kept, centred along the axis with room to spare.
void DrawImageFit(QPainter& g, const QImage& image, const CRect& dest);
// Text vertically centred in rect (2 px below the top when it does not fit); centred or
// left-aligned horizontally. Both turn anti-aliasing on.
void DrawTextInRect(QPainter& g, QRgb argb, const QString& text, const QFont& font, const CRect& rect, bool centred);
// True when the font's glyphs, through the painter's transform, would be taller than any
// text anyone reads (or not finite): such text is left undrawn.
bool TextTooLargeToDraw(const QPainter& g, const QFont& font);
// As DrawTextInRect with "Times New Roman" of `size` points, composed source-over.
void DrawTextInRectAtSize(QPainter& g, QRgb argb, const QString& text, float size, const CRect& rect, bool centred);
// The text's outline in "Times New Roman" of em size `size` (path units), vertically centred.
void AddTextToPathInRect(QPainterPath& path, const QString& text, float size, const CRect& rect, bool centred);
// The text's outline in `family` of em size `size`, wrapped at `width` (none when 0), lines
// from topLeft down, each centred in the width or left-aligned.
void AddWrappedTextToPath(QPainterPath& path, const QString& text, const QString& family, float size, QPointF topLeft,
                          int width, bool centred);
// A closed rounded rectangle; the corners take `percent` of the width and height.
void DrawRoundRect(int left, int top, int right, int bottom, int percent, QPainterPath& path);
// Dashes of half the period, each its own closed figure, the first at (x1, y1) (at the left
// end for a slanted line). Nothing for a period <= 0.
void DrawDashedLine(QPainterPath& path, int x1, int y1, int x2, int y2, int period);
