#pragma once
// What selected lines and figures draw over themselves besides the frame: round handles on
// their ends, vertices or arc ends, and small blue measurement labels (lengths, angles).

#include "platform/CRect.h"

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QString>

class PenNode;
class QPainter;

// Where the common frame and handles of one selected object go (PenNode::GetSelectionMarks):
// worked out once per redraw, then drawn by every band of the picture that they reach.
struct SelectionMarkSet {
    QPolygonF frame;                    // the four corners, clockwise from the top-left
    int frameTop = 0, frameBottom = 0;  // the rows of its highest and lowest corner
    CRect menu, rotate, scale, link;    // handle squares
    QPoint topMiddle, rotateCentre;     // the line up to the rotate handle
    bool locked = false;                // only the frame and the menu handle
    bool linkIcon = false;              // the link handle shows the link icon
    int top = 0, bottom = 0;            // the rows all the marks may touch, both included
};

// Line ends and polygon vertices (hit as kHandlePointBase + their index): their handles are this many pixels across.
constexpr int kPointHandleSize = 16;

// A square of `size` centred on p, as the handles use: half = size / 2 in whole pixels.
CRect HandleSquare(QPoint p, int size);
// The square around point i of the object after its matrix (truncated); empty for an index
// outside the points.
CRect PointHandleRect(const PenNode& object, int index, int size);
// One 16-px handle circle on every point.
void DrawPointHandles(QPainter& dc, const PenNode& object);
// 100 + the first point whose 16-px handle holds (x, y); 0 when none does.
int HitPointHandle(const PenNode& object, int x, int y);

// The side from point i to the next one, the last joined back to the first: its length and
// its midpoint. False (0 and (0, 0)) without points or for an index outside them.
bool SideOf(const QPolygonF& points, int index, float& length, QPointF& midpoint);

// A measurement in "Arial" 10 pt, opaque blue, with its top-left corner at `topLeft`.
void DrawMeasureLabel(QPainter& dc, const QString& text, QPointF topLeft);
