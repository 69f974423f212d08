/*
 * Decides which clean shape a stroke stands for, working only on its points and keeping no state
 * between calls. RecognizeShape drives the rest: it drops strokes that did not move, then sends
 * closed ones to the area comparison and open ones to the line fit. A stroke that fails its own
 * test falls through to the polyline simplification, so a closed scribble can still come out as an
 * open polyline.
 */
#include "board/ShapeRecognition.h"

#include "board/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShapePi = 3.1415926;
// A stroke that stays within this box did not move: the smallest real shape is far larger.
constexpr double kHeldStillExtent = 2.0;
// Vertical chords in the polyline simplification.
constexpr double kChordVerticalSlope = 1000.0;

// Needs at least one point, since the extents start from points[0]; RecognizeShape checks the
// count first.
bool HeldStill(std::span<const QPointF> points)
{
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return maxX - minX < kHeldStillExtent && maxY - minY < kHeldStillExtent;
}

} // namespace

bool IsClosedStroke(std::span<const QPointF> points)
{
    const size_t n = points.size();
    // More than 30 points also keeps the first five and the last four apart, so neighbouring
    // points of a short stroke cannot pass for a closure.
    if (n > 30) {
        for (size_t i = 0; i < 5; ++i) {
            for (size_t j = n - 4; j < n; ++j) {
                if (GetPointFDistance(points[i], points[j]) <= 25.0f)
                    return true;
            }
        }
    }
    QPointF crossing;
    return FindSelfIntersection(points, crossing);
}

bool SimplifyPolyline(std::span<const QPointF> points, std::vector<QPointF>& vertices)
{
    const size_t n = points.size();
    if (n < 4)
        return false;
    // Cleared only after the count check, so a false return leaves the caller's list as it was.
    vertices.clear();
    vertices.push_back(points[0]);
    size_t anchor = 0;
    for (size_t s = 2; s < n; ++s) {
        const QPointF& a = points[anchor];
        const QPointF& end = points[s];
        // A vertical chord has no finite slope; the steep constant avoids a division by zero.
        const double k = end.x() == a.x() ? kChordVerticalSlope : (end.y() - a.y()) / (end.x() - a.x());
        const double b = a.y() - k * a.x();
        for (size_t i = anchor + 1; i < s; ++i) {
            if (DistanceToLine(points[i], k, b) > 20.0) {
                // The chord's end becomes the vertex and the next anchor, not the point that
                // strayed. Later chords start here, so earlier points are not measured again.
                anchor = s;
                vertices.push_back(points[s]);
                break;
            }
        }
    }
    vertices.push_back(points[n - 1]);
    return true;
}

ClosedShape ClassifyClosedStroke(std::span<const QPointF> points, std::vector<QPointF>& vertices)
{
    vertices.clear();
    const size_t n = points.size();
    if (n < 2)
        return kClosedNone;

    // the diameter: the two points farthest apart, the first pair keeping a tie
    size_t ia = 0, ib = 1;
    // Below zero so that the first pair is taken even when its points coincide.
    float d = -1;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const float dij = GetPointFDistance(points[i], points[j]);
            if (dij > d) {
                d = dij;
                ia = i;
                ib = j;
            }
        }
    }
    const QPointF A = points[ia], B = points[ib];

    QPointF c(0, 0);
    for (const QPointF& p : points)
        c += p;
    c /= double(n);

    // the points farthest to either side of the chord
    const double slope = GetSlope(A, B);
    const double intercept = A.y() - A.x() * slope;
    // Both extremes start at 0, the chord itself: if no point lies on one side, that side keeps
    // height 0 and cannot win unless both are 0.
    double largest = 0, smallest = 0;
    QPointF C = points[0], D = points[0];
    for (const QPointF& p : points) {
        const double s = SignedDistanceToLine(p, slope, intercept);
        if (s > largest) {
            largest = s;
            C = p;
        }
        if (s < smallest) {
            smallest = s;
            D = p;
        }
    }
    const double h = std::max(std::abs(largest), std::abs(smallest));

    const double F = FanArea(points, c);
    // Nothing enclosed (a pen held still, a stroke back and forth along one line): every
    // ratio below would divide by zero.
    if (!(F > 0))
        return kClosedNone;

    double maxX = 0, maxY = 0, minX = points[0].x(), minY = points[0].y(), r = 0;
    for (const QPointF& p : points) {
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        r += GetPointFDistance(c, p);
    }
    r /= double(n);

    // Each error is the candidate's area over the stroke's area, minus 1. The triangle has the
    // diameter as base and h as height: d 100 and h 100 give 5000, so a stroke area of 6000 gives
    // about 0.17, within the limit, and 6500 gives about 0.23, beyond it.
    const double eT = std::abs(d * h * 0.5 / F - 1);
    const double eR = std::abs(std::abs((A.x() - B.x()) * (A.y() - B.y())) / F - 1);
    const double eC = std::abs(kShapePi * r * r / F - 1);
    const double eE = std::abs((maxX - minX) * kShapePi * (maxY - minY) * 0.25 / F - 1);
    const double m = std::min(std::min(std::min(eT, eR), eC), eE);
    if (m > 0.2)
        return kClosedNone;

    const auto abRectangle = [&] {
        vertices = {QPointF(std::min(A.x(), B.x()), std::min(A.y(), B.y())),
                    QPointF(std::max(A.x(), B.x()), std::max(A.y(), B.y()))};
        return kClosedRectangle;
    };
    // Exact comparison works because m is a copy of one of the four errors. The order of the tests
    // settles ties: triangle, then rectangle, then circle.
    if (eT == m) {
        vertices = {A, B, std::abs(largest) == h ? C : D};
        return kClosedTriangle;
    }
    if (eR == m)
        return abRectangle();
    if (eC == m) {
        vertices = {QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r)};
        return kClosedCircle;
    }
    // An ellipse that a rectangle fits almost as well was meant as a rectangle.
    if (eR - eE < 0.04)
        return abRectangle();
    // Reached only when the ellipse fits best and the rectangle's error is at least 0.04 larger:
    // errors of 0.05 and 0.10 stay an ellipse, 0.05 and 0.08 became a rectangle above.
    vertices = {QPointF(minX, minY), QPointF(maxX, maxY)};
    return kClosedEllipse;
}

bool RecognizeShape(std::span<const QPointF> points, int32_t& shapeKind, std::vector<QPointF>& shapePoints)
{
    // Emptied even when the result is false, so points must not view this same vector.
    shapePoints.clear();
    if (points.size() < 2 || HeldStill(points))
        return false;
    if (IsClosedStroke(points)) {
        // Indexed by ClosedShape, so the order must follow that enum. The numbers differ from
        // ShapeKind: a closed circle is 3 there but 4 here, because 3 is the polygon.
        static constexpr int32_t kKindOf[] = {kShapeNone, kShapeTriangle, kShapeRectangle, kShapeCircle, kShapeEllipse};
        const ClosedShape closed = ClassifyClosedStroke(points, shapePoints);
        if (closed != kClosedNone) {
            shapeKind = kKindOf[closed];
            return true;
        }
    } else {
        QPointF first, last;
        // ends that fall together make no line (a short stroke out and back)
        if (FitLine(points, first, last) && first != last) {
            shapeKind = kShapeLine;
            shapePoints = {first, last};
            return true;
        }
    }
    if (!SimplifyPolyline(points, shapePoints))
        return false;
    shapeKind = kShapePolyline;
    return true;
}
