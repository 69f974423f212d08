/*
 * Checks pixel access to a QImage through BitmapEx: coordinates outside are pulled to the nearest
 * edge, and writes reach the image in its own format. Changes are looked at after the accessor has
 * been destroyed or unlocked.
 */
#include "board/BitmapEx.h"

#include <gtest/gtest.h>

TEST(BitmapEx, AccessIsClampedToTheNearestEdgePixel)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(0xFF000000);
    image.setPixel(0, 3, qRgb(1, 2, 3));
    {
        BitmapEx pixels(image);
        // Read colours have red in the lowest byte and no alpha, unlike the ARGB order of QImage.
        EXPECT_EQ(pixels.GetPixel(-5, 3), 1u + 2u * 256u + 3u * 65536u);
        EXPECT_EQ(pixels.GetPixel(0, 3), pixels.GetPixel(-5, 3));
        // SetPixel takes ARGB and keeps the alpha of 0x80; (12, 12) lands on (9, 9).
        pixels.SetPixel(12, 12, 0x80102030);
        pixels.SetPixelRgb(-1, -1, 0x00030201); // B=3, G=2, R=1
        pixels.SetPixel(5, 100, 0xFF00FF00);
    }
    EXPECT_EQ(image.pixel(9, 9), 0x80102030u);
    EXPECT_EQ(image.pixel(0, 0), 0xFF010203u); // always opaque
    EXPECT_EQ(image.pixel(5, 9), 0xFF00FF00u);
}

TEST(BitmapEx, OtherFormatsAreWrittenBackInTheirOwnFormat)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    BitmapEx pixels(image);
    EXPECT_EQ(pixels.GetPixel(1, 1), 0xFFFFFFu);
    pixels.SetPixelRgb(1, 1, 0x0000FF); // red
    QImage* back = pixels.Unlock();
    EXPECT_EQ(back, &image);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF0000u);
    // The pixel is red, which would read as 0xFF; 0 shows that access has ended.
    EXPECT_EQ(pixels.GetPixel(1, 1), 0u); // no access after Unlock

    QImage empty;
    // An image without pixels has no edge to clamp to: reads give 0 and writes do nothing.
    BitmapEx none(empty);
    EXPECT_EQ(none.GetPixel(0, 0), 0u);
    none.SetPixel(0, 0, 0xFFFFFFFF);
}
