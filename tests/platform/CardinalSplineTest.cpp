#include "platform/CardinalSpline.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

TEST(CardinalSpline, PassesThroughEveryPointAndBowsWithTension)
{
    const std::vector<QPointF> corner{{0, 0}, {100, 0}, {100, 100}};
    for (double tension : {0.0, 0.5, 0.6}) {
        SCOPED_TRACE(tension);
        const QPainterPath path = CardinalSplinePath(corner, tension);
        // the path ends of every piece are the points themselves
        EXPECT_EQ(path.elementAt(0), corner[0]);
        EXPECT_EQ(path.currentPosition(), corner[2]);
        const QRectF box = path.boundingRect();
        if (tension == 0) {
            EXPECT_EQ(box, QRectF(0, 0, 100, 100));
        } else {
            // the curve swings out past the corner, further with more tension
            EXPECT_LT(box.top(), -1);
            EXPECT_GT(box.right(), 101);
        }
    }
    EXPECT_GT(CardinalSplinePath(corner, 0.6).boundingRect().right(), CardinalSplinePath(corner, 0.5).boundingRect().right());

    // points in a row stay a straight line; one point makes nothing
    const std::vector<QPointF> row{{0, 10}, {30, 10}, {50, 10}, {90, 10}};
    EXPECT_EQ(CardinalSplinePath(row, 0.5).boundingRect(), QRectF(0, 10, 90, 0));
    EXPECT_TRUE(CardinalSplinePath(std::vector<QPointF>{{5, 5}}, 0.5).isEmpty());
}

TEST(CardinalSpline, FlattenedCurveStaysOnTheCurve)
{
    const std::vector<QPointF> pts = {{10, 10}, {40, 80}, {90, 20}, {140, 90}, {150, 30}, {152, 31}};
    QPolygonF flat;
    FlattenCardinalSpline(pts, 0.6, flat);
    const QPolygonF curve = CardinalSplinePath(pts, 0.6).toSubpathPolygons().front();
    ASSERT_GE(flat.size(), qsizetype(pts.size()));
    EXPECT_EQ(flat.front(), pts.front());
    EXPECT_EQ(flat.back(), pts.back());
    const auto distanceToCurve = [&](QPointF p) {
        double best = 1e9;
        for (qsizetype i = 1; i < curve.size(); ++i) {
            const QPointF a = curve[i - 1], d = curve[i] - a;
            const double len2 = QPointF::dotProduct(d, d);
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
            const QPointF e = a + t * d - p;
            best = std::min(best, std::hypot(e.x(), e.y()));
        }
        return best;
    };
    for (const QPointF& p : flat)
        EXPECT_LT(distanceToCurve(p), 0.3);
    // every given point is passed through
    for (const QPointF& p : pts)
        EXPECT_TRUE(flat.contains(p));
    QPolygonF straight;
    FlattenCardinalSpline(pts, 0.0, straight);
    EXPECT_EQ(straight, QPolygonF(QList<QPointF>(pts.begin(), pts.end())));
}
