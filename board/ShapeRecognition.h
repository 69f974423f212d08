#pragma once
// Turning a finished smart-pen stroke into a clean shape: a closed stroke is compared by area
// with a triangle, a rectangle, a circle and an ellipse; an open stroke is fitted with a
// straight line; a stroke that is neither becomes a simplified polyline, and a stroke that
// matches nothing stays as drawn.

#include <QPointF>
#include <cstdint>
#include <span>
#include <vector>

// shapeKind of a smart-pen stroke: what its points mean and how it is drawn.
enum ShapeKind : int32_t {
    kShapeNone = 0,      // not recognised: the drawn points, an open polyline
    kShapeTriangle = 1,  // three vertices
    kShapeRectangle = 2, // top-left and bottom-right corner
    kShapePolygon = 3,   // vertices of a closed polygon (drawn, never recognised)
    kShapeCircle = 4,    // corners of the bounding square
    kShapeEllipse = 5,   // corners of the bounding rectangle
    kShapeLine = 6,      // the two ends
    kShapePolyline = 7,  // simplified vertices, open
};

// What ClassifyClosedStroke finds.
enum ClosedShape : uint8_t {
    kClosedNone = 0,
    kClosedTriangle = 1,
    kClosedRectangle = 2,
    kClosedCircle = 3,
    kClosedEllipse = 4,
};

// A long stroke is closed when it ends within 25 px of where it began; a short one only
// when it crosses itself.
bool IsClosedStroke(std::span<const QPointF> points);
// The stroke's corners: a point becomes a vertex where the stroke strays more than 20 px from
// the chord out of the last vertex. False for fewer than four points.
bool SimplifyPolyline(std::span<const QPointF> points, std::vector<QPointF>& vertices);
// The shape whose area comes within 20% of the stroke's own, with its defining points.
// A stroke that encloses no area is no shape.
ClosedShape ClassifyClosedStroke(std::span<const QPointF> points, std::vector<QPointF>& vertices);

// The whole decision for one stroke: true with the new shapeKind and points, or false when
// the stroke matches nothing and keeps its points. A pen held still (no length) or a line
// whose two ends fall together is not recognised.
bool RecognizeShape(std::span<const QPointF> points, int32_t& shapeKind, std::vector<QPointF>& shapePoints);
