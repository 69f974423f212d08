#include "platform/CardinalSpline.h"

#include <algorithm>
#include <cmath>

namespace {

// A quarter of a pixel off the true curve is below what anti-aliasing shows.
constexpr double kDrawFlatness = 0.25;

// Calls piece(p0, c1, c2, p3) for every segment's cubic. The tangent at a point follows its
// two neighbours; the ends use themselves as the missing neighbour, so the curve leaves the
// first point towards the second.
template <typename Piece>
void ForEachCubic(std::span<const QPointF> points, double tension, Piece piece)
{
    const size_t n = points.size();
    const double k = tension / 3.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF& before = points[i == 0 ? 0 : i - 1];
        const QPointF& from = points[i];
        const QPointF& to = points[i + 1];
        const QPointF& after = points[i + 2 < n ? i + 2 : n - 1];
        piece(from, from + k * (to - before), to - k * (after - from), to);
    }
}

} // namespace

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
    ForEachCubic(points, tension, [&](QPointF, QPointF c1, QPointF c2, QPointF p3) { path.cubicTo(c1, c2, p3); });
}

QPainterPath CardinalSplinePath(std::span<const QPointF> points, double tension)
{
    QPainterPath path;
    AddCardinalSpline(path, points, tension);
    return path;
}

void FlattenCardinalSpline(std::span<const QPointF> points, double tension, QPolygonF& out)
{
    const size_t n = points.size();
    if (n == 0)
        return;
    out.push_back(points[0]);
    if (n == 1)
        return;
    if (n == 2 || tension == 0.0) {
        for (size_t i = 1; i < n; ++i)
            out.push_back(points[i]);
        return;
    }
    out.reserve(out.size() + qsizetype(n) * 3);
    ForEachCubic(points, tension, [&](QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
        // Wang's bound: this many pieces keep every piece within the flatness of the curve.
        // Squares suffice (hypot is slow); a bend too large for them takes the most pieces.
        const QPointF d1 = p0 - 2 * c1 + c2, d2 = c1 - 2 * c2 + p3;
        const double bend2 = std::max(d1.x() * d1.x() + d1.y() * d1.y(), d2.x() * d2.x() + d2.y() * d2.y());
        const double wanted = std::ceil(std::sqrt(0.75 * std::sqrt(bend2) / kDrawFlatness));
        const int pieces = wanted >= 1.0 && wanted <= 64.0 ? int(wanted) : (wanted < 1.0 ? 1 : 64);
        // The segment's points written in place: appended one by one, the list's checks on
        // each cost as much as working the point out.
        const qsizetype at = out.size();
        out.resize(at + pieces);
        QPointF* written = out.data() + at;
        for (int j = 1; j < pieces; ++j) {
            const double t = double(j) / pieces, u = 1 - t;
            *written++ = u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
        }
        *written = p3;
    });
}
