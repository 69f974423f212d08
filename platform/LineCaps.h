#pragma once
// Line ends the painter has no cap style for (arrow heads and anchors), rounded dashes that
// keep the dash positions of the square pattern, and the board's numbered dash and arrow
// styles, which freehand strokes and straight lines share. Head sizes are in pen widths,
// so a head grows with its line.

#include <QPainterPath>
#include <QPen>
#include <QVector>

class QPainter;

enum class LineCap {
    None,
    OpenArrow,     // two strokes from the tip back to the head's corners
    FilledArrow,   // a filled triangle whose tip is the line's end; the line stops inside it
    ArrowAnchor,   // a small filled triangle centred on the end, pointing outwards
    DiamondAnchor, // a small filled square standing on its corner, centred on the end
    RoundAnchor,   // a small filled disc centred on the end
};

struct LineEnds {
    LineCap start = LineCap::None;
    LineCap end = LineCap::None;
    bool operator==(const LineEnds&) const = default;
};

// Arrow heads are 6 pen widths long and 6 wide; anchors 2 pen widths across.
constexpr double kArrowHeadLength = 6.0;
constexpr double kArrowHeadWidth = 6.0;
constexpr double kAnchorSize = 2.0;

// The board's dash styles (line-style popup, freehand strokes, lines).
enum BoardDashStyle {
    kDashInvisible = 0, // drawn in transparent black: the object stays, nothing shows
    kDashSolid = 1,
    kDashDash = 2,
    kDashDot = 3,
    kDashDashDot = 4,
    kDashDashDotAlt = 5, // draws as 4
    kDashDashDotDot = 6,
};

// Dash style first; any number outside 0-6 leaves the pen solid. Call it after the pen's cap
// style is set: with round caps the pattern is shifted so every rounded dash covers the same
// stretch as the square dash it stands for, and the gaps stay open.
void ApplyDashStyle(QPen& pen, int dashStyle);
// Arrow styles 0-6 (0 none; 1 open head at the end, 2 at both ends; 3 filled head at the
// end, 4 at both ends; 5 diamond at the start and arrow anchor at the end; 6 round anchor at
// the start and arrow anchor at the end); any other number leaves the ends unchanged.
void ApplyArrowStyle(LineEnds& ends, int arrowStyle);
void ApplyLineStyle(QPen& pen, LineEnds& ends, int dashStyle, int arrowStyle);

// A dash pattern in pen widths (dash, gap, dash, gap ...) laid out as the square-dash
// pattern would be, whatever the pen's cap style; an empty pattern makes the pen solid.
void SetDashPattern(QPen& pen, const QVector<qreal>& pattern);

// Strokes the path with the pen and puts the caps on its first and last point, heads
// pointing along the path. Heads are always solid, in the pen's brush.
void StrokeWithCaps(QPainter& g, const QPainterPath& path, const QPen& pen, const LineEnds& ends);
