/*
 * Strokes drawn into an image are measured by counting dark pixels in a straight scan across them.
 * The property setter is then checked by reading back the dash style and the bounds.
 */
#include "board/PenNode_Brush.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(PenNode_Brush, ItsNibIsFiveTimesTallerThanWide)
{
    // A horizontal stroke is five widths thick, a vertical one one width.
    PenNode_Brush across, down;
    for (PenNode_Brush* b : {&across, &down})
        b->SetColor(0xFF000000);
    for (int i = 0; i <= 10; ++i) {
        // The qualified call bypasses overrides of AddPoint, so the points are stored exactly as
        // given and both strokes stay straight.
        across.PenNode::AddPoint(float(50 + 20 * i), 60.0f, 1, 0);
        down.PenNode::AddPoint(350.0f, float(50 + 20 * i), 1, 0);
    }
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    across.Draw(g);
    down.Draw(g);
    g.end();
    const auto thickness = [&](int x, int y, bool vertical) {
        int n = 0;
        for (int k = -20; k <= 20; ++k)
            n += qGray(vertical ? image.pixel(x, y + k) : image.pixel(x + k, y)) < 128;
        return n;
    };
    EXPECT_NEAR(thickness(150, 60, true), 10, 1);
    EXPECT_NEAR(thickness(350, 150, false), 2, 1);

    // the brush takes no property, not even the rectangle
    PenNode_Brush b;
    b.SetProperty(kPropertyDashStyle, {int32_t(3)});
    b.SetProperty(kPropertyRect, {CRect(0, 0, 10, 10)});
    // Still the starting style, where 3 would mean the property had been taken.
    EXPECT_EQ(b.GetDashStyle(), 1);
    EXPECT_EQ(b.GetBounds(), QRect());
}
