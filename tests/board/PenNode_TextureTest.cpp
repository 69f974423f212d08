/*
 * Draws a textured line on white and reads single pixels to see that the picture repeats along it
 * and that nothing appears before a picture is set. It then checks that pen properties and alpha
 * reach the same object.
 */
#include "board/PenNode_Texture.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(PenNode_Texture, FillsTheLineWithItsTiledPicture)
{
    PenNode_Texture texture;
    EXPECT_EQ(texture.GetType(), 6);
    EXPECT_EQ(texture.GetWidth(), 5.0f);
    // Thirteen points, 20 px apart, run from x = 40 to x = 280.
    for (int i = 0; i <= 12; ++i)
        texture.PenNode::AddPoint(float(40 + 20 * i), 100.0f, 1, 0);

    const auto draw = [&] {
        QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        texture.Draw(g);
        return image;
    };
    // no picture: nothing
    EXPECT_EQ(qGray(draw().pixel(160, 100)), 255);

    // a blue and green striped picture: both colours appear along the line
    QImage stripes(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.setPixel(x, y, x < 4 ? 0xFF0000FF : 0xFF00C000);
    texture.SetProperty(kPropertyTextureImage, {stripes});
    const QImage image = draw();
    int blue = 0, green = 0;
    // The scan stays 20 px inside both ends. Stripes 4 px wide at their own size give about 100 of
    // the 200 pixels to each colour; 40 leaves room for blended edges.
    for (int x = 60; x < 260; ++x) {
        const QRgb p = image.pixel(x, 100);
        blue += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
        green += qGreen(p) > 150 && qRed(p) < 60 && qBlue(p) < 60;
    }
    EXPECT_GT(blue, 40);
    EXPECT_GT(green, 40);

    // it takes the pen's properties as well as its picture
    texture.SetProperty(kPropertyDashStyle, {int32_t(4)});
    texture.SetProperty(kPropertyArrowStyle, {int32_t(6)});
    EXPECT_EQ(texture.GetDashStyle(), 4);
    EXPECT_EQ(texture.GetArrowStyle(), 6);
    texture.SetAlpha(0x30);
    // The stripes were opaque, so 0x30 here shows that the alpha reaches the picture's own pixels.
    EXPECT_EQ(qAlpha(texture.GetImage()->pixel(1, 1)), 0x30);
}
