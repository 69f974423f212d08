#pragma once
// A fast anti-aliased rasteriser for solid polylines, the bulk of every board redraw: the
// painter's general path stroker costs about 1.5 µs per segment, too slow to redraw a page
// of handwriting at frame rate. With flat ends (a plain pen) each piece of the line is a
// rectangle anti-aliased over one pixel at its edges; the pieces reach half the width past
// the inner points, so turns get mitred corners (cut off at sharp turns). With round ends
// (a rounded pen) each piece is a capsule, so ends and joins are round. Overlapping pieces
// cover a pixel once, so a translucent line is even.
//
// It draws only where the result is plain: a painter on a 32-bit QImage, a transform that
// at most translates, no clipping, source-over composition and full opacity. Otherwise it
// draws nothing and returns false, and the caller draws with the painter.

#include <QPolygonF>
#include <cstdint>

class QPainter;

enum class StrokeEnds { Flat, Round };

// Whether the painter is plain as above, so that its picture's rows may be written directly.
bool PaintsPlainImage(QPainter& g);

// points are in the painter's coordinates; width in pixels (at least 1 here). Curves are
// drawn by passing their flattened points.
bool DrawPolylineFast(QPainter& g, const QPolygonF& points, float width, uint32_t argb,
                      StrokeEnds ends = StrokeEnds::Flat);
