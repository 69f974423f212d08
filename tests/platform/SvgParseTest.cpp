/*
 * Runs tables of strings through the colour and point parsers and compares the results. Neither
 * parser reports malformed text: a bad colour still yields a colour value, and a bad point pair is
 * dropped while the pairs around it are kept.
 */
#include "platform/SvgParse.h"

#include <gtest/gtest.h>

TEST(SvgParse, ColorsAreRgbOrArgbHexWithTransparentBlackForAnythingElse)
{
    struct Case { const char* text; QRgb color; };
    // The digit count decides first: six digits get alpha 0xFF, eight carry their alpha in front,
    // and other counts give 0. Blanks around the text and a missing "#" do no harm, but a second
    // "#" does. With a right count, digits that are not hex spoil only their own channel:
    // "#FF00zz" keeps red at 0xFF and reads blue as 0.
    const Case cases[] = {
        {"#FF0000", 0xFFFF0000},
        {"#00ff7f", 0xFF00FF7F},
        {"80FF0000", 0x80FF0000},
        {"#01020304", 0x01020304},
        {" #0000FF ", 0xFF0000FF},
        {"#GG0000", 0xFF000000},
        {"#FF00zz", 0xFFFF0000},
        {"#F00", 0x00000000},
        {"none", 0x00000000},
        {"#", 0x00000000},
        {"", 0x00000000},
        {"##FF0000", 0x00000000},
        {"#FF0000FF00", 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSvgColor(QString::fromLatin1(c.text)), c.color);
    }
}

TEST(SvgParse, PointsArePairsSeparatedByBlanks)
{
    struct Case { const char* what; const char* text; std::vector<QPoint> points; };
    // One bad number drops its whole pair: 1000001,2 goes, while -1000000,1000000 lies on the
    // limit and stays. Fractions are cut toward zero, so 7.9,-8.2 becomes (7, -8), and letters
    // straight after a number are ignored, as in 1,2junk.
    const Case cases[] = {
        {"trailing blank", "10,20 30,40 ", {{10, 20}, {30, 40}}},
        {"last pair without a blank", "10,20 30,40", {{10, 20}, {30, 40}}},
        {"runs of blanks, tabs and line breaks", "  10,20 \t\n 30,40   ", {{10, 20}, {30, 40}}},
        {"signs and fractions", "-5,+6 7.9,-8.2", {{-5, 6}, {7, -8}}},
        {"no comma", "10;20 30,40", {{30, 40}}},
        {"trailing garbage", "10,20 garbage , 5, ,6 7,x 1,2junk", {{10, 20}, {1, 2}}},
        {"number beyond the limit", "1,1 1000001,2 3,-99999999999999 -1000000,1000000", {{1, 1}, {-1000000, 1000000}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QPoint> points;
        ParseSvgPoints(QString::fromLatin1(c.text), points);
        EXPECT_EQ(points, c.points);
    }
    std::vector<QPoint> points{{1, 1}};
    ParseSvgPoints(QStringLiteral("2,2"), points);
    EXPECT_EQ(points, (std::vector<QPoint>{{1, 1}, {2, 2}})) << "points are appended";
}
