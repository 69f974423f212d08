#include "board/ShapeRecognition.h"

#include "platform/Utilities.h"
#include "tests/board/StrokeFixtures.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr double kPi = kStrokePi;

void ExpectNear(const std::vector<QPointF>& got, const std::vector<QPointF>& want, double tolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x(), want[i].x(), tolerance) << "point " << i;
        EXPECT_NEAR(got[i].y(), want[i].y(), tolerance) << "point " << i;
    }
}

} // namespace

TEST(ShapeRecognition, FixtureStrokesBecomeTheirShapes)
{
    // The fixtures must fit the screen the tests run on: a fitted line's ends must lie on it.
    ASSERT_GE(GetScreenWidth(), 520);
    ASSERT_GE(GetScreenHeight(), 440);

    struct Case { const char* what; std::vector<QPointF> stroke; int32_t kind; std::vector<QPointF> points; double tolerance; };
    const Case cases[] = {
        {"a square: its two opposite corners", Polyline({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}),
         kShapeRectangle, {{100, 100}, {300, 300}}, 0.01},
        {"a triangle: the longest side, then the far corner",
         Polyline({{100, 400}, {500, 400}, {250, 200}, {100, 400}}), kShapeTriangle, {{100, 400}, {500, 400}, {250, 200}}, 0.01},
        {"a circle: its bounding square", Round({300, 300}, 120, 120, 0.05), kShapeCircle, {{180, 180}, {420, 420}}, 2.5},
        {"an ellipse: its bounding box", Round({300, 300}, 200, 100), kShapeEllipse, {{100, 200}, {500, 400}}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(IsClosedStroke(c.stroke));
        int32_t kind = -1;
        std::vector<QPointF> points;
        ASSERT_TRUE(RecognizeShape(c.stroke, kind, points));
        EXPECT_EQ(kind, c.kind);
        ExpectNear(points, c.points, c.tolerance);
    }
}

TEST(ShapeRecognition, AnOpenStrokeBecomesALineOrAPolyline)
{
    // A wobbly line: the projections of its first and last point onto the fitted line.
    const std::vector<QPointF> wobbly = WobblyLine();
    int32_t kind = -1;
    std::vector<QPointF> points;
    ASSERT_TRUE(RecognizeShape(wobbly, kind, points));
    EXPECT_EQ(kind, kShapeLine);
    ExpectNear(points, {{100, 97}, {400, 247}}, 2.0);

    // A zig-zag strays too far from any line: a polyline from its first to its last point.
    const std::vector<QPointF> zigzag = Polyline({{100, 100}, {150, 200}, {200, 100}, {250, 200}, {300, 100}});
    ASSERT_FALSE(IsClosedStroke(zigzag));
    ASSERT_TRUE(RecognizeShape(zigzag, kind, points));
    EXPECT_EQ(kind, kShapePolyline);
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points.front(), zigzag.front());
    EXPECT_EQ(points.back(), zigzag.back());
}

TEST(ShapeRecognition, AStrokeThatGoesNowhereIsNotRecognised)
{
    // A pen held still: the smoothing stores its point, the same point 1 px lower, then the
    // point again and again. It has no length and encloses nothing.
    std::vector<QPointF> still(40, QPointF(300, 300));
    still[1] = QPointF(300, 301);
    ASSERT_TRUE(IsClosedStroke(still));
    std::vector<QPointF> vertices;
    EXPECT_EQ(ClassifyClosedStroke(still, vertices), kClosedNone);
    // every point the same: no area at all to compare the shapes with
    EXPECT_EQ(ClassifyClosedStroke(std::vector<QPointF>(40, QPointF(300, 300)), vertices), kClosedNone);
    EXPECT_TRUE(vertices.empty());
    int32_t kind = kShapeNone;
    std::vector<QPointF> points;
    EXPECT_FALSE(RecognizeShape(still, kind, points));
    EXPECT_EQ(kind, kShapeNone);

    // Out and straight back along one line, too short to count as closed: a fitted line
    // whose ends fall together is no line; what is left is its polyline.
    const std::vector<QPointF> outAndBack = Polyline({{100, 100}, {200, 100}, {100, 100}}, 20);
    ASSERT_FALSE(IsClosedStroke(outAndBack));
    ASSERT_TRUE(RecognizeShape(outAndBack, kind, points));
    EXPECT_EQ(kind, kShapePolyline);

    EXPECT_FALSE(RecognizeShape(std::vector<QPointF>{{5, 5}}, kind, points));
}

TEST(ShapeRecognition, ClosedMeansEndingNearTheStartOrCrossing)
{
    // A "C" whose ends are 20 px apart: closed when long, open when short and not crossing.
    const auto c = [](int n) {
        std::vector<QPointF> out;
        for (int i = 0; i < n; ++i) {
            const double a = 0.1 + (2 * kPi - 0.2) * i / (n - 1);
            out.emplace_back(300 + 100 * std::cos(a), 300 + 100 * std::sin(a));
        }
        return out;
    };
    EXPECT_TRUE(IsClosedStroke(c(40)));
    EXPECT_FALSE(IsClosedStroke(c(30)));
    EXPECT_TRUE(IsClosedStroke(Polyline({{100, 100}, {200, 200}, {200, 100}, {100, 200}}, 30))); // crossed
}

TEST(ShapeRecognition, AClosedStrokeLikeNoShapeBecomesAnOpenPolyline)
{
    // A thin five-pointed star: its area is far from that of every shape.
    std::vector<QPointF> corners;
    for (int i = 0; i <= 10; ++i) {
        const double a = (-85 + 36.0 * i) * kPi / 180, r = i % 2 ? 40 : 150;
        corners.emplace_back(300 + r * std::cos(a), 300 + r * std::sin(a));
    }
    std::vector<QPointF> star;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (int k = 0; k < 8; ++k)
            star.push_back(corners[i] + (corners[i + 1] - corners[i]) * (k / 8.0));
    star.push_back(corners.back());
    ASSERT_TRUE(IsClosedStroke(star));
    std::vector<QPointF> vertices;
    EXPECT_EQ(ClassifyClosedStroke(star, vertices), kClosedNone);
    int32_t kind = -1;
    std::vector<QPointF> points;
    ASSERT_TRUE(RecognizeShape(star, kind, points));
    EXPECT_EQ(kind, kShapePolyline);
}

TEST(ShapeRecognition, AnEllipseThatARectangleFitsAlmostAsWellIsARectangle)
{
    // Rounded boxes |x/200|^p + |y/120|^p = 1: the ellipse fits both best, but the rectangle
    // on the diameter comes within 0.04 of it only for the squarer one.
    const auto box = [](double p) {
        std::vector<QPointF> out;
        for (int i = 0; i <= 72; ++i) {
            const double t = 2 * kPi * i / 72, c = std::cos(t), s = std::sin(t);
            out.emplace_back(300 + 200 * std::copysign(std::pow(std::abs(c), 2 / p), c),
                             300 + 120 * std::copysign(std::pow(std::abs(s), 2 / p), s));
        }
        return out;
    };
    std::vector<QPointF> vertices;
    EXPECT_EQ(ClassifyClosedStroke(box(6), vertices), kClosedEllipse);
    ExpectNear(vertices, {{100, 180}, {500, 420}}, 0.01);
    EXPECT_EQ(ClassifyClosedStroke(box(7), vertices), kClosedRectangle);
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_GT(vertices[0].x(), 100); // the diameter's box, inside the bounding box
    EXPECT_GT(vertices[0].y(), 180);
    EXPECT_NEAR(vertices[0].x() + vertices[1].x(), 600, 0.01);
}

TEST(ShapeRecognition, SimplifyingKeepsTheCorners)
{
    std::vector<QPointF> vertices;
    EXPECT_FALSE(SimplifyPolyline(std::vector<QPointF>{{0, 0}, {10, 0}, {20, 0}}, vertices));
    const std::vector<QPointF> l = Polyline({{100, 100}, {300, 100}, {300, 300}});
    ASSERT_TRUE(SimplifyPolyline(l, vertices));
    // the first point past the corner that strays from the chord becomes a vertex
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0], QPointF(100, 100));
    EXPECT_NEAR(vertices[1].x(), 300, 0.01);
    EXPECT_GT(vertices[1].y(), 100);
    EXPECT_LT(vertices[1].y(), 160);
    EXPECT_EQ(vertices[2], QPointF(300, 300));
}
