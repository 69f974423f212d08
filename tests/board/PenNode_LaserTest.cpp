/*
 * Checks that RandomizeColor gives the stroke a new ARGB colour on each call, that Draw paints
 * with that colour and its alpha, and that the colour depends on nothing but the rand() sequence.
 */
#include "board/PenNode_Laser.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cstdlib>

TEST(PenNode_Laser, TakesANewColourOnEveryFlash)
{
    PenNode_Laser laser;
    EXPECT_EQ(laser.GetType(), 31);
    laser.SetWidth(8);
    // The points run from x = 20 to 180, so the pixel read at (100, 50) is the point of i = 5, on
    // the centre line.
    for (int i = 0; i <= 10; ++i)
        laser.PenNode::AddPoint(float(20 + 16 * i), 50.0f, 1, 0);

    std::srand(7);
    uint32_t before = laser.GetColor();
    QRgb shownBefore = 0;
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        laser.RandomizeColor();
        const uint32_t c = laser.GetColor();
        EXPECT_NE(c, before);
        for (int shift : {24, 16, 8, 0})
            EXPECT_LE((c >> shift) & 0xFF, 254u);
        // drawn on black, the line shows the new colour at its own strength
        QImage image(220, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter g(&image);
        laser.Draw(g);
        g.end();
        const QRgb shown = image.pixel(100, 50);
        const int a = int(c >> 24);
        // Over opaque black a channel keeps channel * alpha / 255: red 200 at alpha 127 shows as
        // 99. The margin of 3 covers rounding.
        EXPECT_NEAR(qRed(shown), int((c >> 16) & 0xFF) * a / 255, 3);
        EXPECT_NEAR(qGreen(shown), int((c >> 8) & 0xFF) * a / 255, 3);
        EXPECT_NEAR(qBlue(shown), int(c & 0xFF) * a / 255, 3);
        EXPECT_NE(shown, shownBefore);
        before = c;
        shownBefore = shown;
    }
    // the same stream of draws gives the same colours, alpha drawn first
    std::srand(7);
    const uint32_t a = uint32_t(std::rand() % 255), r = uint32_t(std::rand() % 255);
    const uint32_t gr = uint32_t(std::rand() % 255), b = uint32_t(std::rand() % 255);
    std::srand(7);
    laser.RandomizeColor();
    EXPECT_EQ(laser.GetColor(), (a << 24) | (r << 16) | (gr << 8) | b);
}
