#include "board/PenNode_Writingbrush.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(PenNode_Writingbrush, TheLineThinsWhenTheHandHurriesAndSpreadsWhenItSlows)
{
    PenNode_Writingbrush brush;
    EXPECT_EQ(brush.GetType(), 5);
    EXPECT_EQ(brush.GetWidth(), 5.0f);
    // width 5: from 5 to 2 * 5 + 2 = 12; each piece drawn as it comes
    struct Step { float x; float width; };
    const Step steps[] = {
        {100, 0},   // one point: nothing drawn yet
        {110, 12},  // the first piece starts broad, whatever its length
        {120, 11},  // 10 px: fast, thinner
        {130, 10},
        {131, 11},  // 1 px: slow, the ink spreads
        {134, 11},  // between 2 and 4 px: unchanged
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        brush.PenNode::AddPoint(s.x, 100.0f, 1, 0);
        const std::unique_ptr<QImage> piece = brush.DrawIncrement();
        if (s.width == 0) {
            EXPECT_FALSE(piece);
            continue;
        }
        ASSERT_TRUE(piece);
        EXPECT_EQ(PenNode_Writingbrush::GetRunningWidth(), s.width);
    }

    // A width of 1 is made 2 the first time the brush is drawn.
    PenNode_Writingbrush thin;
    thin.SetWidth(1);
    thin.SetColor(0xFF000000);
    for (int i = 0; i < 8; ++i)
        thin.PenNode::AddPoint(float(20 + 20 * i), 50.0f, 1, uint32_t(i * 16));
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    thin.Draw(g);
    g.end();
    EXPECT_EQ(thin.GetWidth(), 2.0f);
    EXPECT_LT(qGray(image.pixel(90, 50)), 128);

    thin.SetProperty(kPropertyDashStyle, {int32_t(2)});
    EXPECT_EQ(thin.GetDashStyle(), 1);
}
