/*
 * Checks the board's plane geometry: slopes, distances, angles, segment crossings, rectangles,
 * circles and line fitting. Coordinates are screen coordinates with y growing downwards, so
 * "above" means a smaller y and angles grow clockwise. Vertical lines are expected as the finite
 * slope 10000, which is why values derived from them are compared with a tolerance. Larger case
 * tables name each row, and the loops put that name into the trace so a failure shows which row
 * broke.
 */
#include "board/Geometry.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

TEST(Geometry, SlopesOfVerticalChordsAreLargeAndFinite)
{
    // Equal x gives 10000 instead of a division by zero, and two identical points count as
    // vertical too.
    EXPECT_FLOAT_EQ(GetSlope({3, 1}, {3, 9}), 10000.0f);
    EXPECT_FLOAT_EQ(GetSlope({3, 3}, {3, 3}), 10000.0f);
    EXPECT_FLOAT_EQ(GetSlope({0, 0}, {2, 4}), 2.0f);

    double k, b;
    // The results describe y = k*x + b through the chord's midpoint: here (5, 5), so b = 5 - 10000
    // * 5 = -49995.
    PerpendicularBisector(0, 5, 10, 5, k, b); // horizontal chord: the bisector is vertical
    EXPECT_DOUBLE_EQ(k, 10000.0);
    EXPECT_DOUBLE_EQ(b, 5.0 - 10000.0 * 5.0);
    // Midpoint (4, 5) with k = -1/10000 gives b = 5.0004, so k is not exactly zero.
    PerpendicularBisector(4, 0, 4, 10, k, b); // vertical chord: nearly horizontal bisector
    EXPECT_DOUBLE_EQ(k, -0.0001);
    EXPECT_DOUBLE_EQ(b, 5.0 + 0.0001 * 4.0);
    PerpendicularBisector(2, 2, 2, 2, k, b); // one point: still finite
    EXPECT_TRUE(std::isfinite(k) && std::isfinite(b));
}

TEST(Geometry, DistanceToLineIsSignedByTheSideOnScreen)
{
    // For y = k*x + b the signed value is (k*x + b - y) / sqrt(k*k + 1), positive for a point
    // above the line; (0, 0) against y = x + 2 gives 2 / sqrt(2).
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({0, 0}, 0, 5), 5.0); // above y = 5
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({0, 9}, 0, 5), -4.0);
    EXPECT_DOUBLE_EQ(DistanceToLine({0, 9}, 0, 5), 4.0);
    EXPECT_NEAR(DistanceToLine({0, 0}, 1, 2), std::sqrt(2.0), 1e-12);
}

struct AngleCase { const char* what; QPointF from, to; float degrees; };
const AngleCase kAngleCases[] = {
    {"right", {5, 5}, {9, 5}, 0},
    {"straight below", {5, 5}, {5, 9}, 90},
    {"left", {5, 5}, {1, 5}, 180},
    {"straight above", {5, 5}, {5, 1}, 270},
    {"down-right", {0, 0}, {3, 3}, 45},
    {"up-right", {0, 0}, {3, -3}, 315},
    {"same point", {5, 5}, {5, 5}, 0},
};

TEST(Geometry, AnglesRunClockwiseOnScreenFromZeroTo360)
{
    for (const auto& c : kAngleCases) {
        SCOPED_TRACE(c.what);
        // The comparison does not wrap, so 359.999 for "right" would fail although it is nearly
        // the same direction. The table holds whole coordinates, so toPoint() rounds nothing away.
        EXPECT_NEAR(GetAngleF(c.from, c.to), c.degrees, 1e-3);
        EXPECT_NEAR(GetAngle(c.from.toPoint(), c.to.toPoint()), c.degrees, 1e-3);
    }
}

TEST(Geometry, TurnAcrossThePositiveXAxisIsSmallAndSigned)
{
    // Each ray lies atan(1/10) = 5.7106 degrees off the axis, at about 354.29 and 5.71. Their
    // plain difference is -348.58, so the turn has to be wrapped to +11.42; clockwise is positive.
    const QPointF v(0, 0), above(10, -1), below(10, 1);
    EXPECT_NEAR(GetAngleBetweenF(above, v, below), 2 * 5.7106, 1e-2);
    EXPECT_NEAR(GetAngleBetweenF(below, v, above), -2 * 5.7106, 1e-2);
    EXPECT_NEAR(GetAngleBetween({0, 10}, {0, 0}, {-10, 0}), 90, 1e-3); // below to left
    EXPECT_NEAR(GetAngleBetween({-10, 0}, {0, 0}, {0, 10}), -90, 1e-3);
}

struct SegmentCase { const char* what; QPointF p1, p2, p3, p4; bool crosses; QPointF at; };
// Parallel and collinear pairs report no crossing even where they overlap, since there is no
// single point to return. A zero-length segment still counts when it lies on a segment of real
// length, but not against another zero-length one.
const SegmentCase kSegmentCases[] = {
    {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
    {"first vertical", {5, 0}, {5, 10}, {0, 2}, {10, 4}, true, {5, 3}},
    {"second vertical", {0, 2}, {10, 4}, {5, 0}, {5, 10}, true, {5, 3}},
    {"touching at an end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, true, {10, 0}},
    {"parallel", {0, 0}, {10, 10}, {0, 1}, {10, 11}, false, {}},
    {"collinear overlapping", {0, 0}, {10, 10}, {5, 5}, {15, 15}, false, {}},
    {"both vertical", {5, 0}, {5, 10}, {5, 5}, {5, 20}, false, {}},
    {"crossing only when extended", {0, 0}, {4, 4}, {0, 10}, {4, 6}, false, {}},
    {"zero-length on the other", {5, 5}, {5, 5}, {0, 0}, {10, 10}, true, {5, 5}},
    {"zero-length beside the other", {5, 6}, {5, 6}, {0, 0}, {10, 10}, false, {}},
    {"both zero-length", {5, 5}, {5, 5}, {5, 5}, {5, 5}, false, {}},
};

TEST(Geometry, IntersectSegmentsFindsOnlyCrossingsOfTheClosedSegments)
{
    for (const auto& c : kSegmentCases) {
        SCOPED_TRACE(c.what);
        // Starts away from every expected crossing, so a true result that leaves the point
        // unwritten fails.
        QPointF at(-1, -1);
        ASSERT_EQ(IntersectSegments(c.p1, c.p2, c.p3, c.p4, at), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(at.x(), c.at.x(), 1e-4);
            EXPECT_NEAR(at.y(), c.at.y(), 1e-4);
        }
    }
}

TEST(Geometry, SelfIntersectionNeedsTwoNonAdjacentSegments)
{
    QPointF at;
    // Three points cannot give two segments without a common end. In the eight, the first and
    // third segments cross at (5, 5); neighbours in the zigzag merely share their ends.
    const std::vector<QPointF> triangle{{0, 0}, {10, 0}, {5, 8}};
    const std::vector<QPointF> eight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const std::vector<QPointF> zigzag{{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}};
    const std::vector<QPointF> line{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_FALSE(FindSelfIntersection(triangle, at));
    EXPECT_FALSE(FindSelfIntersection(std::vector<QPointF>{{0, 0}, {1, 1}}, at));
    EXPECT_FALSE(FindSelfIntersection(zigzag, at));
    EXPECT_FALSE(FindSelfIntersection(line, at));
    ASSERT_TRUE(FindSelfIntersection(eight, at));
    EXPECT_NEAR(at.x(), 5, 1e-4);
    EXPECT_NEAR(at.y(), 5, 1e-4);
}

TEST(Geometry, SmallHelpers)
{
    std::vector<int> values{30, 10, 20};
    SortAscending(values);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
    std::vector<int> none;
    SortAscending(none);
    EXPECT_TRUE(none.empty());

    EXPECT_EQ(ParseHexNumber("ff"), 255u);
    EXPECT_EQ(ParseHexNumber("FF00"), 0xFF00u);
    EXPECT_EQ(ParseHexNumber("80ff0000"), 0x80FF0000u);
    EXPECT_EQ(ParseHexNumber(""), 0u);
    // One bad character, even a trailing space, makes the whole result 0 rather than the valid
    // prefix, so 0 alone does not tell bad text from a real zero.
    EXPECT_EQ(ParseHexNumber("fg"), 0u);
    EXPECT_EQ(ParseHexNumber("12 "), 0u);

    EXPECT_FLOAT_EQ(GetPointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(GetCPointDistance({1, 1}, {4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(GetPointFDistance({0.5, 0}, {3.5, 4}), 5.0f);
    EXPECT_EQ(MinInt(3, -2), -2);
    EXPECT_EQ(MaxInt(3, -2), 3);
    EXPECT_EQ(MinFloat(1.5f, 2.5f), 1.5f);
    EXPECT_EQ(MaxDouble(1.5, 2.5), 2.5);
}

struct ApartCase { const char* what; CRect a, b; bool apart; };
// Apart means that neither rectangle has a corner inside the other, so the cross counts as apart
// although its bars overlap. Left and top edges are inside, right and bottom outside: with the
// shared edge, a's corner (50, 0) lies in b, which makes the pair not apart.
const ApartCase kApartCases[] = {
    {"a cross", {0, 40, 100, 60}, {40, 0, 60, 100}, true},
    {"nested", {0, 0, 100, 100}, {20, 20, 30, 30}, false},
    {"nested the other way", {20, 20, 30, 30}, {0, 0, 100, 100}, false},
    {"overlapping corner", {0, 0, 50, 50}, {40, 40, 90, 90}, false},
    {"sharing an edge: the left edge is inside", {0, 0, 50, 50}, {50, 0, 90, 50}, false},
    {"on the bottom edge of a, narrower: bottom is outside", {0, 0, 50, 50}, {10, 50, 40, 90}, true},
    {"far apart", {0, 0, 10, 10}, {20, 20, 30, 30}, true},
};

TEST(Geometry, RectsApartUnlessACornerIsInside)
{
    for (const auto& c : kApartCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RectsApart(c.a, c.b), c.apart);
    }
}

TEST(Geometry, FanAreaSumsTrianglesAroundTheCentre)
{
    // The first point is repeated to close the outline; four triangles of 25 make 100.
    const std::vector<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_NEAR(FanArea(square, {5, 5}), 100.0, 1e-3);
    // Zero-length rays must give exactly 0; a NaN would fail the comparison.
    const std::vector<QPointF> atCentre{{5, 5}, {5, 5}, {5, 5}};
    EXPECT_EQ(FanArea(atCentre, {5, 5}), 0.0);
    EXPECT_EQ(FanArea(std::vector<QPointF>{{1, 1}}, {5, 5}), 0.0);
    // A ray straight up from the centre uses the finite vertical slope.
    const double up = FanArea(std::vector<QPointF>{{5, 0}, {10, 5}}, {5, 5});
    // The triangle has legs of 5, hence 12.5.
    EXPECT_NEAR(up, 12.5, 0.05);
}

TEST(Geometry, CircumAndIncircleOfATriangle)
{
    QRectF r;
    ASSERT_TRUE(CircumcircleRect({0, 0}, {10, 0}, {0, 10}, r));
    EXPECT_NEAR(r.center().x(), 5, 0.01);
    EXPECT_NEAR(r.center().y(), 5, 0.01);
    // The right angle makes the hypotenuse, sqrt(200), the diameter.
    EXPECT_NEAR(r.width(), 2 * std::sqrt(50.0), 0.02);
    EXPECT_DOUBLE_EQ(r.width(), r.height());

    // Inradius = (10 + 10 - hypotenuse) / 2, about 2.93; with both legs on the axes the centre is
    // (inR, inR).
    const double inR = (20 - std::sqrt(200.0)) / 2; // right triangle with legs 10
    ASSERT_TRUE(IncircleRect({0, 0}, {10, 0}, {0, 10}, r));
    EXPECT_NEAR(r.center().x(), inR, 0.01);
    EXPECT_NEAR(r.center().y(), inR, 0.01);
    EXPECT_NEAR(r.width(), 2 * inR, 0.02);

    // One leg vertical, at the vertex of the second bisector: still the true incircle.
    ASSERT_TRUE(IncircleRect({10, 10}, {0, 0}, {0, 10}, r));
    // The right angle is now at (0, 10), so the centre lies inR to the right of it and inR above.
    EXPECT_NEAR(r.center().x(), inR, 0.01);
    EXPECT_NEAR(r.center().y(), 10 - inR, 0.01);
    EXPECT_NEAR(r.width(), 2 * inR, 0.02);
}

TEST(Geometry, CollinearPointsHaveNoCircleAndNoNaN)
{
    const QPointF cases[][3] = {
        {{0, 0}, {5, 5}, {10, 10}},
        {{0, 0}, {5, 0}, {10, 0}},
        {{3, 0}, {3, 5}, {3, 10}},
        {{4, 4}, {4, 4}, {4, 4}},
    };
    for (const auto& c : cases) {
        // Filled with a real rectangle before both calls, so isNull() proves that a failure clears
        // the output.
        QRectF r(1, 2, 3, 4);
        EXPECT_FALSE(CircumcircleRect(c[0], c[1], c[2], r));
        EXPECT_TRUE(r.isNull());
        r = QRectF(1, 2, 3, 4);
        EXPECT_FALSE(IncircleRect(c[0], c[1], c[2], r));
        EXPECT_TRUE(r.isNull());
    }
}

TEST(Geometry, FitLineAlongHorizontalAndVerticalStrokes)
{
    QPointF first, last;
    const std::vector<QPointF> flat{{100, 200}, {150, 203}, {200, 198}, {250, 201}, {300, 200}};
    ASSERT_TRUE(FitLine(flat, first, last));
    EXPECT_NEAR(first.x(), 100, 1);
    EXPECT_NEAR(first.y(), 200, 2);
    EXPECT_NEAR(last.x(), 300, 1);
    EXPECT_NEAR(last.y(), 200, 2);

    // All x are equal, so a fit of y against x alone would divide by zero.
    const std::vector<QPointF> vertical{{100, 100}, {100, 200}, {100, 300}, {100, 400}, {100, 500}};
    ASSERT_TRUE(FitLine(vertical, first, last));
    EXPECT_NEAR(first.x(), 100, 1);
    EXPECT_NEAR(first.y(), 100, 1);
    EXPECT_NEAR(last.x(), 100, 1);
    EXPECT_NEAR(last.y(), 500, 1);

    // The middle point is 60 px off the others, against at most 3 px in the accepted stroke.
    const std::vector<QPointF> bent{{100, 200}, {150, 200}, {200, 260}, {250, 200}, {300, 200}};
    EXPECT_FALSE(FitLine(bent, first, last));
    EXPECT_FALSE(FitLine(std::vector<QPointF>{{100, 100}}, first, last));
    // Exactly straight, yet refused: straightness alone is not enough for a fit.
    const std::vector<QPointF> offLeft{{-50, 100}, {0, 100}, {50, 100}};
    EXPECT_FALSE(FitLine(offLeft, first, last));
}

TEST(Geometry, RectangleConversions)
{
    // CRect holds right and bottom edges, QRect width and height: 40 - 10 = 30. Going back must
    // add the width, because QRect::right() is one less than x + width.
    EXPECT_EQ(ToGdiplusRect(CRect(10, 20, 40, 70)), QRect(10, 20, 30, 50));
    EXPECT_EQ(ToCRect(QRect(10, 20, 30, 50)), CRect(10, 20, 40, 70));
    EXPECT_TRUE(CRect(0, 0, 10, 10).PtInRect(0, 0));
    EXPECT_FALSE(CRect(0, 0, 10, 10).PtInRect(10, 5));
}
