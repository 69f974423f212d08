/*
 * Computes distances, angles, line fits, crossings, areas and circle boxes from points, keeping no
 * state between calls. The larger functions are built from the smaller: a circle's box comes from
 * crossing two bisector lines and measuring a radius from that crossing, and a stroke's
 * self-crossing from testing its segments in pairs. Functions that can fail return false and hand
 * their result back by reference, so callers must test the answer before using it. Many steps
 * narrow coordinates to float first, which decides when two values count as equal.
 */
#include "board/Geometry.h"

#include "platform/Utilities.h"

#include <algorithm>
#include <cmath>

namespace {

// A finite slope keeps the intercept and later crossings computable. A vertical through (5, 0)
// becomes y = 10000x - 50000, which drifts one pixel sideways over 10000 pixels of height.
constexpr double kVerticalSlope = 10000.0;
constexpr double kFanVerticalSlope = 1000.0;
// The angle functions' value of pi: kept so stored angles and recognised shapes do not shift.
constexpr double kAnglePi = 3.1415925;

// The bounds may come in either order and both belong to the range, so the flat box of a level or
// upright segment can still hold a point.
bool Within(float v, float a, float b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

bool InBox(float x, float y, QPointF a, QPointF b)
{
    return Within(x, float(a.x()), float(b.x())) && Within(y, float(a.y()), float(b.y()));
}

// Crossing of y = k1·x + b1 and y = k2·x + b2; false when parallel or not finite.
bool CrossLines(double k1, double b1, double k2, double b2, double& x, double& y)
{
    // Equal slopes would divide by zero; two identical lines are refused here as well.
    if (k1 == k2)
        return false;
    x = (b2 - b1) / (k1 - k2);
    y = b1 + k1 * x;
    return std::isfinite(x) && std::isfinite(y);
}

bool Collinear(QPointF p0, QPointF p1, QPointF p2)
{
    const QPointF a = p1 - p0, b = p2 - p0;
    // The cross product is compared with exactly zero, so nearly collinear points pass as a
    // triangle. Coincident points also give zero.
    return a.x() * b.y() - a.y() * b.x() == 0.0;
}

} // namespace

float GetPointDistance(int x1, int y1, int x2, int y2)
{
    // Widened to double before subtracting, so int coordinates far apart cannot overflow.
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return float(std::sqrt(dx * dx + dy * dy));
}

float GetCPointDistance(QPoint a, QPoint b)
{
    return GetPointDistance(a.x(), a.y(), b.x(), b.y());
}

float GetPointFDistance(QPointF a, QPointF b)
{
    const float dx = float(b.x()) - float(a.x());
    const float dy = float(b.y()) - float(a.y());
    return std::sqrt(dx * dx + dy * dy);
}

int MinInt(int a, int b) { return a < b ? a : b; }
int MaxInt(int a, int b) { return a > b ? a : b; }
// In the float and double versions a NaN on either side makes the comparison false, so b is
// returned.
float MinFloat(float a, float b) { return a < b ? a : b; }
float MaxFloat(float a, float b) { return a > b ? a : b; }
double MinDouble(double a, double b) { return a < b ? a : b; }
double MaxDouble(double a, double b) { return a > b ? a : b; }

void SortAscending(std::span<int> values)
{
    std::sort(values.begin(), values.end());
}

uint32_t ParseHexNumber(const QString& text)
{
    uint32_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        uint32_t digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return 0;
        // "1F" gives 1 * 16 + 15 = 31. Beyond eight digits the unsigned value wraps, keeping only
        // the last eight.
        value = value * 16 + digit;
    }
    return value;
}

float GetSlope(QPointF p, QPointF q)
{
    // Points whose x values become equal as floats count as vertical.
    const float dx = float(p.x()) - float(q.x());
    if (dx == 0.0f)
        return float(kVerticalSlope);
    return (float(p.y()) - float(q.y())) / dx;
}

double SignedDistanceToLine(QPointF point, double k, double b)
{
    // For the line y = 0 (k = 0, b = 0) the point (0, -5) gives +5.
    return (k * point.x() - point.y() + b) / std::sqrt(k * k + 1.0);
}

double DistanceToLine(QPointF point, double k, double b)
{
    return std::fabs(SignedDistanceToLine(point, k, b));
}

void PerpendicularBisector(float x1, float y1, float x2, float y2, double& slope, double& intercept)
{
    // A vertical chord gets slope 10000, so its bisector has slope -0.0001, nearly level; a level
    // chord gets a bisector of slope 10000. For (0,0) and (4,4) the chord's slope is 1, the
    // bisector's -1 and the intercept 4.
    const double chord = x1 == x2 ? kVerticalSlope : (double(y2) - y1) / (double(x2) - x1);
    slope = chord == 0.0 ? kVerticalSlope : -1.0 / chord;
    const double midX = (double(x1) + x2) / 2.0;
    const double midY = (double(y1) + y2) / 2.0;
    intercept = midY - slope * midX;
}

void AngleBisectorLine(QPointF p0, QPointF v, QPointF p2, double& slope, double& intercept)
{
    // The mean of the two angles may point away from the corner, but that is the same line. Rays
    // at 10 and 350 degrees average to 180, whose tangent is 0, just as for 0 degrees.
    const double a1 = GetAngleF(v, p0);
    const double a2 = GetAngleF(v, p2);
    const double m = (a1 + (a2 - a1) / 2.0) * kAnglePi / 180.0;
    // The bisector's own direction, also when the first ray is vertical: that ray says
    // nothing about the bisector's slope.
    slope = std::tan(m);
    intercept = v.y() - slope * v.x();
}

bool FitLine(std::span<const QPointF> points, QPointF& first, QPointF& last)
{
    const size_t n = points.size();
    if (n <= 1)
        return false;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const QPointF& p : points) {
        sx += p.x();
        sy += p.y();
        sxx += p.x() * p.x();
        sxy += p.x() * p.y();
    }
    const double mx = sx / n, my = sy / n, mxx = sxx / n, mxy = sxy / n;
    // This is minus the variance of x, hence zero when all points share one x.
    const double den = mx * mx - mxx;
    const double k = den == 0.0 ? kVerticalSlope : (mx * my - mxy) / den;
    const double b = my - mx * k;
    for (const QPointF& p : points) {
        if (DistanceToLine(p, k, b) > 20.0)
            return false;
    }
    // y follows the exact foot of the perpendicular: taken from the truncated x, a steep
    // line would put its ends thousands of pixels away.
    const auto project = [k, b](QPointF p) {
        const double x = (p.x() + p.y() * k - k * b) / (k * k + 1.0);
        return QPointF(float(std::trunc(x)), float(std::trunc(x * k + b)));
    };
    // Both ends are written before the screen test below, so they may hold values even when the
    // result is false.
    first = project(points.front());
    last = project(points.back());
    const double w = GetScreenWidth(), h = GetScreenHeight();
    for (const QPointF& e : {first, last}) {
        if (e.x() < 0 || e.x() > w || e.y() < 0 || e.y() > h)
            return false;
    }
    return true;
}

float GetAngleF(QPointF from, QPointF to)
{
    const double dy = float(to.y()) - float(from.y());
    const double dx = float(to.x()) - float(from.x());
    // atan2 answers from -180 to 180, and negative angles are moved up by a full turn: straight up
    // on screen is -90, stored as 270. Coincident points give 0.
    double a = std::atan2(dy, dx) * 180.0 / kAnglePi;
    if (dy < 0)
        a += 360.0;
    return float(a);
}

float GetAngle(QPoint from, QPoint to)
{
    return GetAngleF(QPointF(from), QPointF(to));
}

float GetAngleBetweenF(QPointF p0, QPointF v, QPointF p2)
{
    float turn = GetAngleF(v, p2) - GetAngleF(v, p0);
    const double dy0 = p0.y() - v.y(), dy2 = p2.y() - v.y();
    const double dx0 = p0.x() - v.x(), dx2 = p2.x() - v.x();
    // Angles jump between 360 and 0 only on the positive x axis. From 350 to 10 degrees the plain
    // difference is -340; adding 360 gives the real turn of 20. With a ray pointing left or
    // straight up or down, the difference stays as it is.
    if (dx0 > 0 && dx2 > 0) {
        if (dy0 < 0 && dy2 >= 0)
            turn += 360.0f;
        else if (dy0 >= 0 && dy2 < 0)
            turn -= 360.0f;
    }
    return turn;
}

float GetAngleBetween(QPoint p0, QPoint v, QPoint p2)
{
    return GetAngleBetweenF(QPointF(p0), QPointF(v), QPointF(p2));
}

bool IntersectSegments(QPointF p1, QPointF p2, QPointF p3, QPointF p4, QPointF& crossing)
{
    const float x1 = float(p1.x()), y1 = float(p1.y()), x3 = float(p3.x()), y3 = float(p3.y());
    const float dx1 = float(p2.x()) - x1, dy1 = float(p2.y()) - y1;
    const float dx2 = float(p4.x()) - x3, dy2 = float(p4.y()) - y3;
    const auto inBoth = [&](float x, float y) { return InBox(x, y, p1, p2) && InBox(x, y, p3, p4); };
    const auto inFirstX = [&](float x) { return Within(x, x1, float(p2.x())); };
    float x, y;
    if (dx1 != 0 && dx2 != 0) {
        // Parallel segments report no crossing, even where they overlap; so do two vertical ones
        // in the last branch.
        if (dy2 / dx2 == dy1 / dx1)
            return false;
        const float den = dy1 * dx2 - dx1 * dy2;
        if (den == 0)
            return false;
        // Both line equations solved for x without dividing by either dx. For (0,0)-(4,4) and
        // (0,4)-(4,0), den is 32 and x is 64 / 32 = 2, so y is 2.
        x = (dx2 * (dx1 * (y3 - y1)) + x1 * (dy1 * dx2) - x3 * (dx1 * dy2)) / den;
        y = y1 + dy1 * (x - x1) / dx1;
        if (!inFirstX(x) || !inBoth(x, y))
            return false;
    } else if (dx1 == 0 && dx2 != 0) {
        // A vertical segment has no slope, so its x is put into the other segment's equation.
        x = x1;
        y = y3 + dy2 * (x1 - x3) / dx2;
        if (!inBoth(x, y))
            return false;
    } else if (dx1 != 0 && dx2 == 0) {
        x = x3;
        y = y1 + dy1 * (x3 - x1) / dx1;
        if (!inFirstX(x) || !inBoth(x, y))
            return false;
    } else {
        return false;
    }
    crossing = QPointF(x, y);
    return true;
}

bool FindSelfIntersection(std::span<const QPointF> points, QPointF& crossing)
{
    const int n = int(points.size());
    if (n <= 2)
        return false;
    for (int i = 0; i < n - 3; ++i) {
        // Stopping at i + 3 skips the neighbouring segment, which shares a point with segment i
        // and would be reported as a crossing. The search runs from the stroke's end, so the
        // latest segment crossing the earliest one wins.
        for (int j = n - 1; j >= i + 3; --j) {
            if (IntersectSegments(points[i], points[i + 1], points[j], points[j - 1], crossing))
                return true;
        }
    }
    return false;
}

bool RectsApart(const CRect& a, const CRect& b)
{
    const auto holdsCorner = [](const CRect& r, const CRect& c) {
        return r.PtInRect(c.left, c.top) || r.PtInRect(c.right, c.top) || r.PtInRect(c.right, c.bottom)
            || r.PtInRect(c.left, c.bottom);
    };
    // Both directions are tested because a rectangle enclosing the other has no corner inside it.
    return !holdsCorner(a, b) && !holdsCorner(b, a);
}

double FanArea(std::span<const QPointF> points, QPointF centre)
{
    double area = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF& a = points[i];
        const QPointF& c = points[i + 1];
        const double d1 = GetPointFDistance(centre, a);
        const double d2 = GetPointFDistance(centre, c);
        // The longer side is the base, so its line is defined unless both points lie on the
        // centre. With centre (0,0), (4,0) and (0,3) give base 4, height 3 and area 6. Areas add
        // up unsigned, and the last point is not joined to the first.
        const QPointF& basePoint = d1 >= d2 ? a : c;
        const QPointF& other = d1 >= d2 ? c : a;
        const double base = std::max(d1, d2);
        const double k = basePoint.x() == centre.x() ? kFanVerticalSlope
                                                     : (basePoint.y() - centre.y()) / (basePoint.x() - centre.x());
        const double height = DistanceToLine(other, k, centre.y() - k * centre.x());
        area += base * height / 2.0;
    }
    return area;
}

bool CircumcircleRect(QPointF p0, QPointF p1, QPointF p2, QRectF& rect)
{
    // Emptied first, so that each failing return leaves an empty rectangle.
    rect = QRectF();
    if (Collinear(p0, p1, p2))
        return false;
    double k1, b1, k2, b2, x, y;
    PerpendicularBisector(float(p0.x()), float(p0.y()), float(p1.x()), float(p1.y()), k1, b1);
    PerpendicularBisector(float(p1.x()), float(p1.y()), float(p2.x()), float(p2.y()), k2, b2);
    if (!CrossLines(k1, b1, k2, b2, x, y))
        return false;
    const double r = GetPointFDistance(QPointF(x, y), p0);
    rect = QRectF(x - r, y - r, 2 * r, 2 * r);
    return true;
}

bool IncircleRect(QPointF p0, QPointF p1, QPointF p2, QRectF& rect)
{
    rect = QRectF();
    if (Collinear(p0, p1, p2))
        return false;
    double k1, b1, k2, b2, x, y;
    AngleBisectorLine(p0, p1, p2, k1, b1);
    AngleBisectorLine(p1, p2, p0, k2, b2);
    if (!CrossLines(k1, b1, k2, b2, x, y))
        return false;
    // The radius is the distance from the bisectors' crossing to the side p1-p2; the inscribed
    // circle touches all three sides, so one is enough.
    const double k = p1.x() == p2.x() ? kVerticalSlope : (p1.y() - p2.y()) / (p1.x() - p2.x());
    const double r = DistanceToLine(QPointF(x, y), k, p2.y() - k * p2.x());
    if (!std::isfinite(r))
        return false;
    rect = QRectF(x - r, y - r, 2 * r, 2 * r);
    return true;
}

QRect ToGdiplusRect(const CRect& r)
{
    return r.ToQRect();
}

CRect ToCRect(const QRect& r)
{
    return CRect::FromQRect(r);
}

double HeldOnBoard(double v)
{
    constexpr double kLimit = 1e9;
    // NaN is handled first because clamp would let it through; infinities end at the limit.
    // Converting to int afterwards is defined, as a billion fits.
    return std::isnan(v) ? 0.0 : std::clamp(v, -kLimit, kLimit);
}

QPoint HeldOnBoard(QPointF p)
{
    return QPoint(int(HeldOnBoard(p.x())), int(HeldOnBoard(p.y())));
}
