/*
 * Draws into small images in memory and reads single pixels, shares of a colour or path elements
 * back. Each painter lives in an inner block, because painting must have ended before the image is
 * examined. Skins and fills are compared by exact colour; text, whose shape depends on the
 * installed font, is checked only by where its ink lies. The dashed-line tests at the end need no
 * image and work on the path alone.
 */
#include "platform/SkinDraw.h"

#include "tests/TestSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <climits>
#include <gtest/gtest.h>

namespace {

// A 30 x 30 skin: 10 px corners, edges and centre, each a colour of its own.
constexpr QRgb kTL = 0xFFFF0000, kT = 0xFF00FFFF, kTR = 0xFF00FF00;
constexpr QRgb kL = 0xFF808080, kC = 0xFFFFFFFF, kR = 0xFFFF8000;
constexpr QRgb kBL = 0xFF0000FF, kB = 0xFFFF00FF, kBR = 0xFFFFFF00;

// Integer division picks the cell: pixels 0 to 9 give 0, 10 to 19 give 1 and 20 to 29 give 2.
QImage TestSkin()
{
    QImage skin(30, 30, QImage::Format_ARGB32);
    const QRgb cells[3][3] = {{kTL, kT, kTR}, {kL, kC, kR}, {kBL, kB, kBR}};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            skin.setPixel(x, y, cells[y / 10][x / 10]);
    return skin;
}

// A new QImage holds undefined pixels, so it is cleared first. A pixel still 0 afterwards was not
// drawn on.
QImage Canvas(int w = 120, int h = 80)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

struct PixelCase { const char* what; int x, y; QRgb colour; };

void ExpectPixels(const QImage& image, std::initializer_list<PixelCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

} // namespace

TEST(SkinDraw, NineSliceKeepsCornersAndStretchesEdges)
{
    QImage image = Canvas();
    {
        QPainter g(&image);
        // Destination 100 x 60 at (5, 5): right column from x 95, bottom row from y 55.
        DrawNineSlice(g, TestSkin(), CRect(5, 5, 105, 65), 10, 10, 90, 50);
    }
    // The right and bottom of the rectangle are exclusive: x 104 and y 64 are the last pixels
    // drawn, and 105 and 65 stay clear.
    ExpectPixels(image, {
        {"top-left corner, first pixel", 5, 5, kTL},
        {"top-left corner, last pixel", 14, 14, kTL},
        {"top edge starts after the corner", 15, 5, kT},
        {"top edge, stretched", 60, 10, kT},
        {"top edge ends before the corner", 94, 14, kT},
        {"top-right corner", 95, 5, kTR},
        {"top-right corner, last pixel", 104, 14, kTR},
        {"left edge", 5, 15, kL},
        {"left edge, low", 14, 54, kL},
        {"centre", 60, 35, kC},
        {"right edge", 104, 35, kR},
        {"bottom-left corner", 5, 55, kBL},
        {"bottom edge", 60, 64, kB},
        {"bottom-right corner, last pixel", 104, 64, kBR},
        {"outside left-top", 4, 4, 0u},
        {"outside right", 105, 35, 0u},
        {"outside below", 60, 65, 0u},
    });
}

TEST(SkinDraw, NineSliceStripWithOnlySideColumns)
{
    // R = L and B = H: the image's left 10 columns and its right W - 10 columns, full height.
    QImage image = Canvas();
    {
        QPainter g(&image);
        // The 30 rows of the skin are stretched to 60, so each colour covers 20 rows: y 1 is the
        // top cell, 30 the middle and 58 the bottom. Across, nothing is scaled: x 12 shows the
        // skin's column 12, in the centre cell, and x 28 its right cell.
        DrawNineSlice(g, TestSkin(), CRect(0, 0, 30, 60), 10, 0, 10, 60);
    }
    ExpectPixels(image, {
        {"left column top", 2, 1, kTL},
        {"left column middle", 2, 30, kL},
        {"left column bottom", 2, 58, kBL},
        {"right part from the image's right 20 columns", 12, 30, kC},
        {"right part right edge", 28, 30, kR},
        {"nothing below", 2, 60, 0u},
    });
}

TEST(SkinDraw, ImageFitKeepsTheAspectRatioAndCentres)
{
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(0xFF0000FF);
    QImage image = Canvas(120, 120);
    {
        QPainter g(&image);
        // The width sets the scale, 100 / 200, and the spare height of 50 is split evenly, so the
        // picture covers rows 35 to 84.
        DrawImageFit(g, picture, CRect(10, 10, 110, 110)); // 100 x 50, moved down by 25
        // Drawn over the whole canvas after the real picture, so any mark it made would show in
        // the checks below.
        DrawImageFit(g, QImage(), CRect(0, 0, 120, 120)); // nothing for a null picture
    }
    ExpectPixels(image, {
        {"above the picture", 60, 34, 0u},
        {"first row", 60, 35, 0xFF0000FF},
        {"last row", 60, 84, 0xFF0000FF},
        {"below", 60, 85, 0u},
        {"left edge", 10, 60, 0xFF0000FF},
        {"right of it", 110, 60, 0u},
    });
}

TEST(SkinDraw, TextIsCentredVerticallyAndByTheFlag)
{
    QImage image = Canvas(200, 100);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        // The last argument centres the text across when true and starts it at the left edge when
        // false; down the rectangle both are centred.
        DrawTextInRectAtSize(g, 0xFF000000, QStringLiteral("Hello"), 12, CRect(0, 0, 200, 40), true);
        DrawTextInRectAtSize(g, 0xFF000000, QStringLiteral("Hello"), 12, CRect(0, 50, 200, 90), false);
    }
    // Finds the first and last column with a dark pixel between two rows. Without ink, first is
    // the image width and last is -1, which the ASSERT_GE below catches before the middle is
    // worked out.
    const auto inkColumns = [&image](int top, int bottom, int& first, int& last) {
        first = image.width();
        last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
    };
    int first, last;
    inkColumns(0, 40, first, last);
    ASSERT_GE(last, 0);
    EXPECT_NEAR((first + last) / 2.0, 100, 4);
    inkColumns(50, 90, first, last);
    EXPECT_LT(first, 4);
    // Ink stays inside the band of the text, near the middle of each rectangle.
    EXPECT_EQ(ColorShare(image, QRect(0, 0, 200, 8), 0xFF000000, 60), 0.0);
    EXPECT_GT(ColorShare(image, QRect(0, 12, 200, 16), 0xFF000000, 60), 0.0);
    EXPECT_EQ(ColorShare(image, QRect(0, 33, 200, 7), 0xFF000000, 60), 0.0);
}

TEST(SkinDraw, TextTallerThanTheRectStartsTwoPixelsBelowItsTop)
{
    QImage image = Canvas(200, 100);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        // The rectangle is only 10 high, so centring text of size 40 would start it above row 20.
        // It must start at row 22 instead and may run out below.
        DrawTextInRectAtSize(g, 0xFF000000, QStringLiteral("Hg"), 40, CRect(0, 20, 200, 30), false);
    }
    EXPECT_EQ(ColorShare(image, QRect(0, 0, 200, 22), 0xFF000000, 60), 0.0);
    EXPECT_GT(ColorShare(image, QRect(0, 22, 200, 60), 0xFF000000, 60), 0.0);
}

TEST(SkinDraw, TextPathIsCentredInTheRect)
{
    QPainterPath path;
    AddTextToPathInRect(path, QStringLiteral("Hello"), 20, CRect(0, 0, 200, 60), true);
    ASSERT_FALSE(path.isEmpty());
    const QRectF box = path.boundingRect();
    // The box encloses the glyph outlines, not the advance widths, hence the tolerance about the
    // middle.
    EXPECT_NEAR(box.center().x(), 100, 3);
    EXPECT_GT(box.top(), 2);
    EXPECT_LT(box.bottom(), 60);
    EXPECT_LT(box.height(), 20); // em size 20 in path units: capitals are smaller
}

TEST(SkinDraw, RoundRectIsOneClosedFigureWithCutCorners)
{
    QPainterPath path;
    DrawRoundRect(0, 0, 100, 50, 20, path);
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 50));
    // The outline begins where the top edge leaves the rounded corner. With a radius of 20 the
    // point (1, 1) is about 26.9 from the corner's centre at (20, 20), so it falls outside.
    EXPECT_EQ(path.elementAt(0).x, 20);
    EXPECT_EQ(path.elementAt(0).y, 0);
    EXPECT_TRUE(path.contains(QPointF(50, 25)));
    EXPECT_FALSE(path.contains(QPointF(1, 1)));
    EXPECT_FALSE(path.contains(QPointF(99, 49)));
    EXPECT_TRUE(path.contains(QPointF(50, 1)));
}

namespace {

// Takes a move followed directly by a line as one dash and ignores other elements. An empty path
// gives an empty list.
std::vector<QLineF> Dashes(const QPainterPath& path)
{
    std::vector<QLineF> dashes;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        if (path.elementAt(i).isMoveTo() && path.elementAt(i + 1).isLineTo())
            dashes.emplace_back(QPointF(path.elementAt(i)), QPointF(path.elementAt(i + 1)));
    }
    return dashes;
}

} // namespace

TEST(SkinDraw, DashedLinesStartAtTheFirstPointAndIgnoreDirection)
{
    QPainterPath forward, backward;
    // The period runs along the longer axis, half dash and half gap: x 0 to 5, 10 to 15 and 20 to
    // 25. With y rising 10 over 25, x 5 lies at y 2 and x 20 at y 8.
    DrawDashedLine(forward, 0, 0, 25, 10, 10);
    // Given from right to left, the line yields the same dashes in the same order, beginning at
    // its left end.
    DrawDashedLine(backward, 25, 10, 0, 0, 10);
    const auto dashes = Dashes(forward);
    ASSERT_EQ(dashes.size(), 3u);
    EXPECT_EQ(dashes[0], QLineF(0, 0, 5, 2));
    EXPECT_EQ(dashes[2], QLineF(20, 8, 25, 10)); // the last dash ends at the end point
    EXPECT_EQ(Dashes(backward), dashes);

    QPainterPath up;
    DrawDashedLine(up, 5, 30, 5, 0, 10);
    const auto upDashes = Dashes(up);
    ASSERT_EQ(upDashes.size(), 3u);
    // A vertical line keeps the start it was given: 30 to 25, then 20 to 15 and 10 to 5.
    EXPECT_EQ(upDashes[0], QLineF(5, 30, 5, 25));

    QPainterPath none;
    // Neither a line without length nor a period of 0, which could never advance, may add anything
    // to the path.
    DrawDashedLine(none, 5, 5, 5, 5, 10);
    DrawDashedLine(none, 0, 0, 50, 0, 0);
    EXPECT_TRUE(none.isEmpty());

    // A line from one end of the integers to the other (a damaged document's figure) once
    // asked for 400 million dashes and stepped past INT_MAX; a board-long one keeps its period.
    QPainterPath board, across, down;
    DrawDashedLine(board, 0, 0, 4000, 0, 10);
    EXPECT_EQ(Dashes(board).size(), 400u);
    // The span here is 4294967294, more than a 32-bit int can hold, so the difference has to be
    // formed in a wider type.
    DrawDashedLine(across, INT_MIN + 1, 0, INT_MAX, 5, 10);
    DrawDashedLine(down, 0, INT_MAX, 0, INT_MIN, 10);
    for (const QPainterPath* path : {&across, &down}) {
        const auto far = Dashes(*path);
        EXPECT_GT(far.size(), 1000u);
        // With the count held to 4097 the period must grow with the line: spread over this span,
        // each dash and gap take about a million units instead of 10.
        EXPECT_LE(far.size(), 4097u);
    }
}
