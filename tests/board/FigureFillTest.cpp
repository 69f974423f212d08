/*
 * Checks a fill made of a colour and an optional picture: how an alpha change reaches both, how
 * setting one affects the other, and how the pair is painted, copied and stored. Tile supplies
 * small pictures of a single colour, so a pixel read anywhere in one stands for the whole. Results
 * are read back through the getters, from a painted canvas or from a DataStream.
 */
#include "board/FigureFill.h"
#include "board/DataStream.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

QImage Tile(QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(FigureFill, AlphaReachesOnlyFillsThatExist)
{
    struct Case { uint32_t colour; int alpha; uint32_t after; };
    // The alpha replaces the top byte: 128 gives 0x80, 0 is raised to 1, and 0x1FF is cut to 0xFF.
    const Case cases[] = {
        {0x00112233, 128, 0x00112233}, // no fill stays no fill
        {0xFF112233, 128, 0x80112233},
        {0xFF112233, 0, 0x01112233},   // faded out, still there to hit
        {0x40112233, 0x1FF, 0xFF112233}, // the low byte counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        FigureFill fill;
        fill.SetColor(c.colour);
        fill.SetAlpha(c.alpha);
        EXPECT_EQ(fill.GetColor(), c.after);
    }
    FigureFill pictured;
    pictured.SetImage(Tile(0xFF00FF00));
    pictured.SetAlpha(0);
    EXPECT_EQ(qAlpha(pictured.GetImage()->pixel(1, 1)), 1);
    // The colour was never set, so the alpha given to the picture must not bring one into being.
    EXPECT_EQ(pictured.GetColor(), 0x00000000u);
}

TEST(FigureFill, AColourDropsThePictureAndAPictureKeepsTheColour)
{
    FigureFill fill;
    fill.SetColor(0xFF0000FF);
    fill.SetImage(Tile(0xFFFF0000));
    EXPECT_EQ(fill.GetColor(), 0xFF0000FFu);
    ASSERT_TRUE(fill.GetImage());
    fill.SetImage(QImage()); // nothing to take
    EXPECT_TRUE(fill.GetImage());

    // The picture is painted over the colour: a half-transparent picture shows both.
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    FigureFill both;
    both.SetColor(0xFF0000FF);
    both.SetImage(Tile(0x80FF0000));
    {
        QPainter g(&canvas);
        QPainterPath square;
        square.addRect(0, 0, 10, 10);
        both.Paint(g, square);
    }
    // Red at alpha 0x80 over opaque blue comes to about 128 in both channels; 100 leaves room for
    // rounding.
    const QRgb mixed = canvas.pixel(5, 5);
    EXPECT_GT(qRed(mixed), 100);
    EXPECT_GT(qBlue(mixed), 100);
    EXPECT_EQ(canvas.pixel(15, 15), 0xFFFFFFFFu);

    const FigureFill copy(both);
    both.SetColor(0xFF00FF00);
    EXPECT_FALSE(both.GetImage());
    ASSERT_TRUE(copy.GetImage()); // a copy owns its own picture
    EXPECT_EQ(copy.GetColor(), 0xFF0000FFu);
}

TEST(FigureFill, StoredAsColourThenOptionalPicture)
{
    FigureFill fill;
    fill.SetColor(0x80112233);
    DataStream s;
    fill.Write(s);
    // The colour goes out as A R G B, and the closing 00 says that no picture follows.
    EXPECT_EQ(s.ToByteArray(), HexBytes("80 11 22 33 00"));

    fill.SetImage(Tile(0xFF00FF00));
    DataStream withPicture;
    fill.Write(withPicture);
    withPicture.Rewind();
    FigureFill back;
    back.Read(withPicture);
    EXPECT_FALSE(withPicture.Failed());
    EXPECT_EQ(back.GetColor(), 0x80112233u);
    ASSERT_TRUE(back.GetImage());
    EXPECT_EQ(back.GetImage()->pixel(2, 2), 0xFF00FF00u);
}
