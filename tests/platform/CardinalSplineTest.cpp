#include "platform/CardinalSpline.h"

#include <gtest/gtest.h>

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
