#include "board/PenNode_Object.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Solid(QRgb colour, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool Inked(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}

} // namespace

TEST(PenNode_Object, StampsThePictureOnceEveryDiagonalAtMostFiftyPixelsLarge)
{
    PenNode_Object stamp;
    EXPECT_EQ(stamp.GetType(), 4);
    EXPECT_EQ(stamp.GetWidth(), 1.0f);
    // 80 x 60 is drawn 50 x 50, so one stamp every int(sqrt(50² + 50²)) = 70 px
    stamp.SetProperty(kPropertyStampImage, {Solid(0xFF00A000, 80, 60)});
    ASSERT_TRUE(stamp.GetImage());
    for (int i = 0; i <= 30; ++i)
        stamp.PenNode::AddPoint(float(100 + 10 * i), 200.0f, uint8_t(i != 21), 0);

    QImage page(500, 400, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter g(&page);
    stamp.Draw(g);
    g.end();
    // stamps centred on x = 100, 170, 240, (310 hidden), 380
    for (int x : {100, 170, 240, 380}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Inked(page, x, 200));
        EXPECT_TRUE(Inked(page, x - 24, 200 - 24));
        EXPECT_FALSE(Inked(page, x, 200 - 27));
    }
    EXPECT_FALSE(Inked(page, 135, 200)); // between two stamps
    EXPECT_FALSE(Inked(page, 310, 200)); // the hidden point keeps its place but draws nothing

    // the increment rectangle grows by half a stamp on every side: margin 1 * 5 + 10, then 25
    EXPECT_EQ(stamp.BoundsFromIndex(), CRect(100 - 15 - 25, 200 - 15 - 25, 400 + 15 + 25, 200 + 15 + 25));
}

TEST(PenNode_Object, WithoutAPictureNothingIsDrawn)
{
    PenNode_Object stamp;
    stamp.SetState(kStateSelected);
    stamp.PenNode::AddPoint(100.0f, 100.0f, 1, 0);
    stamp.PenNode::AddPoint(200.0f, 100.0f, 1, 0);
    stamp.RecalcBounds();
    EXPECT_EQ(stamp.BoundsFromIndex(), CRect(85, 85, 215, 115));
    QImage page(300, 200, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter g(&page);
    stamp.DrawOnDevice(g); // not even the selection frame
    g.end();
    EXPECT_EQ(page, [] { QImage e(300, 200, QImage::Format_ARGB32_Premultiplied); e.fill(Qt::transparent); return e; }());
    const std::unique_ptr<QImage> piece = stamp.DrawIncrement();
    ASSERT_TRUE(piece);
    EXPECT_FALSE(Inked(*piece, piece->width() / 2, piece->height() / 2));

    // an alpha change goes to the picture
    stamp.SetImage(Solid(0xFF00A000, 10, 10));
    stamp.SetAlpha(0x40);
    EXPECT_EQ(qAlpha(stamp.GetImage()->pixel(5, 5)), 0x40);
    EXPECT_EQ(stamp.GetColor() >> 24, 0xFFu);
}
