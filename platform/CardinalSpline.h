#pragma once
// Cardinal splines through a row of points, as Bezier pieces of a QPainterPath: the curve
// passes through every point, and the tension (0 straight lines, 0.5 a soft curve) scales
// how far each piece bows along the direction from the point before to the point after.

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <span>

// Appends the spline as a new subpath (a moveTo to the first point, then one cubic per
// segment). Fewer than two points append nothing.
void AddCardinalSpline(QPainterPath& path, std::span<const QPointF> points, double tension);
QPainterPath CardinalSplinePath(std::span<const QPointF> points, double tension);

// The same curve as straight pieces that stay within a quarter of a pixel of it, appended to
// out (the first point included). For drawing code that rasterises polylines itself.
void FlattenCardinalSpline(std::span<const QPointF> points, double tension, QPolygonF& out);
