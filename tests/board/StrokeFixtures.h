#pragma once
// Hand-like strokes for the smart-pen tests: straight runs between corners and round loops.

#include <QPointF>
#include <cmath>
#include <initializer_list>
#include <vector>

constexpr double kStrokePi = 3.14159265358979;

// A stroke along the corners, one point every `step` px.
inline std::vector<QPointF> Polyline(std::initializer_list<QPointF> corners, double step = 10)
{
    std::vector<QPointF> out;
    const std::vector<QPointF> c(corners);
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const QPointF d = c[i + 1] - c[i];
        const int n = std::max(1, int(std::hypot(d.x(), d.y()) / step));
        for (int k = 0; k < n; ++k)
            out.push_back(c[i] + d * (double(k) / n));
    }
    out.push_back(c.back());
    return out;
}

// A closed round stroke: radii rx, ry around the centre, the radius rippling by `ripple`
// four times a turn as a hand's does. The last point repeats the first, so the centroid
// lies a little off the centre.
inline std::vector<QPointF> Round(QPointF centre, double rx, double ry, double ripple = 0, int n = 72)
{
    std::vector<QPointF> out;
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * kStrokePi * i / n;
        const double k = 1 + ripple * std::cos(4 * a);
        out.emplace_back(centre.x() + rx * k * std::cos(a), centre.y() + ry * k * std::sin(a));
    }
    return out;
}

// A line from (100, 100) to (400, 250), wobbling 3 px to either side.
inline std::vector<QPointF> WobblyLine()
{
    std::vector<QPointF> out;
    for (int i = 0; i <= 40; ++i)
        out.emplace_back(100 + 7.5 * i, 100 + 3.75 * i + (i % 2 ? 3 : -3));
    return out;
}
