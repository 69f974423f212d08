#pragma once
// What formulas are laid out and drawn with: five level fonts, "Times New Roman" of s, s/2,
// s/4, s/8 and s/16 points (the board makes them with s = 24 when it starts), one formula
// colour, and the helpers that measure and draw formula text, stretched fences and the
// radical sign. The node kinds' own layout and drawing (CMathNode::Layout and Draw) are in
// FormulaLayout.cpp.
//
// Boxes are CRect edge rectangles in page pixels, every division truncated toward zero. A0,
// the height of "A" in the level-0 font, is the unit of the vertical rules: a row's members
// share its top line, a fraction's bar lies half an A0 below it, scripts and root indices
// take the next smaller font. Formula text is measured with the board's one measure of text
// plus a sixth of the em on each side of the glyphs, the room the formula editor's boxes
// leave; a one-character identifier, number or operator gives some of that room back, so a
// row reads as closely set type.
//
// The fonts are made once, before anything is drawn, and only read afterwards; the colour is
// set by each formula object just before it draws its tree, for the thread that draws it, so
// formulas of several colours may be drawn at once. Until CreateFormulaFonts is called the
// fonts are those of the board's size.

#include "platform/CRect.h"

#include <QFont>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>

class QPainter;

inline constexpr int kFormulaLevels = 5;
inline constexpr float kBoardFormulaFontSize = 24.0f;
// The left part of a box that a radical sign takes.
inline constexpr int kRadicalWidth = 15;

// Makes the five fonts from the level-0 size s; 1 on success, else 0 with no fonts at all.
int CreateFormulaFonts(float s);
// The font of a level 0-4; null for any other level or without fonts.
const QFont* GetFormulaFont(int level);
// The level-0 size in points, truncated (24); 0 without fonts.
int GetFormulaFontSize();
// The height of "A" in the level-0 font.
int GetFormulaA0();
// The calling thread's formula colour.
QRgb GetFormulaColor();
void SetFormulaColor(QRgb argb);

// The room measuring leaves on each side of a text in the font, in pixels.
double FormulaTextMargin(const QFont& font);
// Width (whole pixels, rounded up by one) and height of the text; 1 x 0 without a font.
QSize MeasureFormulaText(const QString& text, const QFont* font);
// The text in its measured height, 2 px below the box's top or centred in a taller box;
// centred across the box or from its left.
void DrawFormulaText(QPainter& g, const QString& text, QRgb argb, const QFont* font, const CRect& box, bool centred);
// The text in the formula colour, stretched to fill the box (a fence as tall as what it
// encloses).
void DrawFormulaTextImage(QPainter& g, const QString& text, const CRect& box, const QFont* font);
// A tick up and down in the left 15 px, a long stroke up to the top, and the bar over the
// rest of the box, in lines of GetFormulaFontSize() / 15 px (at least 1).
void DrawRadicalSign(QPainter& g, int left, int top, int right, int bottom, QRgb argb);
// A line of that width along pixel row y, from column x0 up to column x1.
void DrawFormulaBar(QPainter& g, int x0, int x1, int y, QRgb argb);
// The width of the formula's bars and radicals.
int FormulaLineWidth();

// A box held within the coordinates layout keeps to: a box stored in a document may hold any
// value, and moving or growing it must not overflow.
inline constexpr int64_t kFormulaCoordinateLimit = int64_t(1) << 29;
CRect FormulaBox(int64_t left, int64_t top, int64_t right, int64_t bottom);
