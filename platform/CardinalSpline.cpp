#include "platform/CardinalSpline.h"

void AddCardinalSpline(QPainterPath& path, std::span<const QPointF> points, double tension)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    path.moveTo(points[0]);
    if (n == 2 || tension == 0.0) {
        for (size_t i = 1; i < n; ++i)
            path.lineTo(points[i]);
        return;
    }
    // The tangent at a point follows its two neighbours; the ends use themselves as the
    // missing neighbour, so the curve leaves the first point towards the second.
    const double k = tension / 3.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF& before = points[i == 0 ? 0 : i - 1];
        const QPointF& from = points[i];
        const QPointF& to = points[i + 1];
        const QPointF& after = points[i + 2 < n ? i + 2 : n - 1];
        path.cubicTo(from + k * (to - before), to - k * (after - from), to);
    }
}

QPainterPath CardinalSplinePath(std::span<const QPointF> points, double tension)
{
    QPainterPath path;
    AddCardinalSpline(path, points, tension);
    return path;
}
