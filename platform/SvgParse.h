#pragma once
// Attribute texts of imported SVG elements: colours ("stroke", "fill") and point lists.

#include <QPoint>
#include <QRgb>
#include <QString>
#include <vector>

// "#RRGGBB" (opaque) or "#AARRGGBB" as ARGB; the "#" may be missing and surrounding blanks
// are ignored. Any other length ("#F00", "none", "") gives transparent black 0x00000000;
// a component whose two characters are not both hexadecimal digits is 0.
QRgb ParseSvgColor(const QString& text);

// Appends the points of a "points" text, pairs "x,y" separated by blanks, in order. Each
// number is a decimal integer (a fraction is cut off: "10.7" is 10). A pair without a
// comma, or whose x or y starts with no digit, is skipped, as is a pair with a coordinate
// beyond kMaxSvgCoordinate: such values are damage, not drawing.
void ParseSvgPoints(const QString& text, std::vector<QPoint>& points);

constexpr int kMaxSvgCoordinate = 1000000;
