/*
 * Checks the drawing helpers by their visible or measurable result: points sent through
 * transforms, pixels painted into small images, text sizes and encoded bytes. The expected values
 * are worked out by hand or taken from a reference made in the same test. Tests that paint do so
 * in an inner block, so the painter has finished before pixels are read. The picture tests share a
 * four-colour image, and the gradient tests share a black-to-white square; the painted gradient is
 * compared with the function that gives the colour at a single point.
 */
#include "platform/Gfx.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The order of operations decides the result, so the points are chosen to come out differently if
// an operation were put in front instead of behind.
TEST(Gfx, AppendedOperationsActAfterTheExistingOnes)
{
    QTransform appended;
    appended.rotate(90);
    AppendTranslate(appended, 10, 0);
    EXPECT_EQ(appended.map(QPointF(1, 0)), QPointF(10, 1)); // rotated first, then moved

    // The same two calls in Qt's order: (1, 0) is moved to (11, 0) and then turned to (0, 11).
    QTransform qtOrder; // Qt's own translate puts the move first
    qtOrder.rotate(90);
    qtOrder.translate(10, 0);
    EXPECT_EQ(qtOrder.map(QPointF(1, 0)), QPointF(0, 11));

    QTransform m;
    AppendTranslate(m, 5, 0);
    AppendScale(m, 2, 3);
    // Moved first, then scaled: (1 + 5) * 2 = 12 and 1 * 3 = 3. Scaling first would give x = 7.
    EXPECT_EQ(m.map(QPointF(1, 1)), QPointF(12, 3));

    QTransform r;
    AppendRotateAt(r, 90, QPointF(10, 10));
    // The point lies 10 to the right of the pivot. A quarter turn puts it 10 below, as y grows
    // downwards.
    const QPointF turned = r.map(QPointF(20, 10));
    EXPECT_NEAR(turned.x(), 10, 1e-9);
    EXPECT_NEAR(turned.y(), 20, 1e-9); // clockwise on screen

    QTransform s = QTransform::fromTranslate(0, 5);
    AppendScaleAt(s, 2, 2, QPointF(10, 10));
    // The earlier move brings (15, 5) to (15, 10). That is 5 to the right of the fixed point,
    // which doubles to 10 and gives (20, 10).
    EXPECT_EQ(s.map(QPointF(15, 5)), QPointF(20, 10));

    QTransform a = QTransform::fromScale(2, 2);
    AppendMultiply(a, QTransform::fromTranslate(1, 0));
    // Scaled to (2, 2) first, then moved by an unscaled 1.
    EXPECT_EQ(a.map(QPointF(1, 1)), QPointF(3, 2));
}

// Patterns scale with the pen: a dash is 3 widths and a dot or gap 1 width, so at width 2 they
// take 6 and 2 pixels. Dash-dot therefore repeats after 6 + 2 + 2 + 2 = 12 pixels, and its sample
// ends inside the second dash.
TEST(Gfx, DashPatternsAreCountedInPenWidths)
{
    struct Case { DashStyle style; const char* onOff; };
    // One character per pixel along a line of width 2: '#' ink, '.' gap.
    const Case cases[] = {
        {DashStyleSolid, "################"},
        {DashStyleDash, "######..######.."},
        {DashStyleDot, "##..##..##..##.."},
        {DashStyleDashDot, "######..##..####"},
        {DashStyleDashDotDot, "######..##..##..######.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        QImage image(40, 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter g(&image);
            g.setPen(MakePen(0xFF000000, 2, c.style));
            // Starts at x = 0, so that character x of the sample stands for pixel x. The stroke
            // covers y from 4 to 6, which includes the whole of row 5, the row read below.
            g.drawLine(QPointF(0, 5), QPointF(40, 5));
        }
        QString seen;
        for (int x = 0; x < int(strlen(c.onOff)); ++x)
            seen += qGray(image.pixel(x, 5)) < 128 ? u'#' : u'.';
        EXPECT_EQ(seen, QString::fromLatin1(c.onOff));
    }
}

TEST(Gfx, ArcsGrowClockwiseOnScreen)
{
    // From 0 degrees (right of the centre) a quarter turn of +90 ends below the centre, as
    // the stored angles count; -90 ends above it.
    const QRectF square(0, 0, 200, 200);
    struct Case { double start, sweep; QPointF first, last; };
    const Case cases[] = {
        {0, 90, {200, 100}, {100, 200}},
        {0, -90, {200, 100}, {100, 0}},
        {270, 180, {100, 0}, {100, 200}}, // through the right side
    };
    for (const Case& c : cases) {
        // Start and sweep folded into one number for the failure message: 270 and 180 show as
        // 270180.
        SCOPED_TRACE(c.start * 1000 + c.sweep);
        QPainterPath path;
        AddArcClockwise(path, square, c.start, c.sweep);
        // In an empty path the arc must begin with its own starting point as element 0, not with a
        // line from the origin.
        const QPainterPath::Element first = path.elementAt(0), last = path.elementAt(path.elementCount() - 1);
        EXPECT_NEAR(first.x, c.first.x(), 1e-6);
        EXPECT_NEAR(first.y, c.first.y(), 1e-6);
        EXPECT_NEAR(last.x, c.last.x(), 1e-6);
        EXPECT_NEAR(last.y, c.last.y(), 1e-6);
        // The end points alone would also fit a half circle through the left side. Only an arc
        // through the right one reaches x = 200.
        if (c.start == 270) {
            EXPECT_GT(path.boundingRect().right(), 199);
        }
    }
    // A path that holds something is joined to the arc by a line.
    QPainterPath sector;
    sector.moveTo(100, 100);
    AddArcClockwise(sector, square, 0, 90);
    // Element 0 is the sector's own start in the centre, so the joining line is element 1 and ends
    // where the arc begins.
    EXPECT_EQ(sector.elementAt(1).type, QPainterPath::LineToElement);
    EXPECT_EQ(QPointF(sector.elementAt(1).x, sector.elementAt(1).y), QPointF(200, 100));
}

TEST(Gfx, BackwardDiagonalHatchRisesToTheRightOverWhatWasThere)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        g.fillRect(image.rect(), BackwardDiagonalHatch(0xFF0000FF));
    }
    // Every line runs from lower left to upper right: along one, x + y stays the same.
    int lines = 0;
    // Looks at one period of row 16. From a pixel of the line the inner loop climbs 7 steps, which
    // stays inside the image: at most x = 14 and at least y = 9.
    for (int x = 0; x < 8; ++x) {
        if (image.pixel(x, 16) != 0xFF0000FFu)
            continue;
        ++lines;
        for (int d = 1; d < 8; ++d)
            EXPECT_EQ(image.pixel(x + d, 16 - d), 0xFF0000FFu) << x << " " << d;
    }
    EXPECT_EQ(lines, 1) << "one line every 8 px along a row";
    // Compared with pure white, so a blurred line edge or a painted background would show here.
    int white = 0;
    for (int x = 0; x < 8; ++x)
        white += image.pixel(x, 16) == 0xFFFFFFFFu;
    EXPECT_EQ(white, 7) << "between the lines the white stays";
}

TEST(Gfx, PointFontsAreSizedAtNinetySixDpi)
{
    // A point is 1/72 inch: 12 * 96 / 72 = 16.
    EXPECT_DOUBLE_EQ(PixelsForPoints(12), 16.0);
    const QFont font = PointFont(QStringLiteral("Arial"), 12, FontStyleBold | FontStyleItalic);
    EXPECT_EQ(FontStyleBitsOf(font), FontStyleBold | FontStyleItalic);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.0);

    QImage at96(10, 10, QImage::Format_ARGB32);
    // Qt keeps the resolution in dots per metre: 3780 * 0.0254 is about 96 dpi, and 7559 * 0.0254
    // below about 192.
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    QImage at192 = at96;
    at192.setDotsPerMeterX(7559);
    at192.setDotsPerMeterY(7559);
    const double height96 = QFontMetricsF(font, &at96).height();
    // The adjusted font must keep its height in pixels although the device has twice the
    // resolution.
    EXPECT_NEAR(QFontMetricsF(FontForDevice(font, &at192), &at192).height(), height96, 0.5);
    // About double is expected; 1.8 leaves room for the rounding of font metrics.
    EXPECT_GT(QFontMetricsF(font, &at192).height(), height96 * 1.8); // what it would be otherwise
    // Measuring needs no device, and has to agree with the 96 dpi image.
    EXPECT_NEAR(MeasureText(font, QStringLiteral("Hg")).height(), height96, 0.01);
}

TEST(Gfx, MeasureTextCountsATrailingBlankAndWraps)
{
    const QFont font = PointFont(QStringLiteral("Arial"), 12);
    const QSizeF plain = MeasureText(font, QStringLiteral("ab"));
    const QSizeF blank = MeasureText(font, QStringLiteral("ab "));
    EXPECT_GT(blank.width(), plain.width());
    // The blank takes as much room as an underscore in its place, and the height does not change.
    EXPECT_EQ(blank, MeasureText(font, QStringLiteral("ab_")));
    // Empty text has no height either, not that of an empty line.
    EXPECT_EQ(MeasureText(font, QString()), QSizeF(0, 0));

    const QString words = QStringLiteral("one two three four five six");
    const QSizeF line = MeasureText(font, words);
    // The box limits the width to 60 but is lower than a single line of this 16 pixel font, so a
    // result cut to the box would fail the height check below.
    const QSizeF wrapped = MeasureText(font, words, QRectF(0, 0, 60, 10));
    EXPECT_LE(wrapped.width(), 60);
    EXPECT_GT(wrapped.height(), 2.5 * line.height()); // the height of the box does not cut it
    // A line break in the text starts a new line without any box. The tolerance allows for the
    // spacing between lines.
    EXPECT_NEAR(MeasureText(font, QStringLiteral("a\nb")).height(), 2 * plain.height(), 0.2 * plain.height());
}

namespace {

// Four flat blocks of 4 x 3 pixels: red and green above, blue and white below. The index is the
// column block plus twice the row block, so (7, 5) gives 1 + 2 * 1 = 3, white.
QImage FourColours()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 4) + 2 * (y / 3)]);
    return image;
}

} // namespace

TEST(Gfx, EncodersByMimeType)
{
    struct Case { const char* mime; int index; const char* magic; bool exact; };
    // The index is the encoder's fixed place in the list, and the magic is how its files begin.
    // JPEG is lossy and gets a tolerance; the others must return the exact colours, GIF too, since
    // four colours fit its palette.
    const Case cases[] = {
        {"image/bmp", 0, "BM", true},
        {"image/jpeg", 1, "\xFF\xD8", false},
        {"image/gif", 2, "GIF8", true},
        {"image/tiff", 3, "II*", true},
        {"image/png", 4, "\x89PNG", true},
    };
    const QImage source = FourColours();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mime);
        ASSERT_EQ(GetEncoderClsid(QString::fromLatin1(c.mime)), c.index);
        QByteArray bytes;
        ASSERT_TRUE(EncodeImage(source, QString::fromLatin1(c.mime), bytes, 100));
        EXPECT_TRUE(bytes.startsWith(c.magic));
        const QImage back = QImage::fromData(bytes);
        ASSERT_EQ(back.size(), source.size());
        // The corners of the image, one in each colour block.
        for (const QPoint p : {QPoint(0, 0), QPoint(7, 0), QPoint(0, 5), QPoint(7, 5)}) {
            const QRgb want = source.pixel(p), got = back.pixel(p);
            const int tolerance = c.exact ? 0 : 12;
            EXPECT_NEAR(qRed(got), qRed(want), tolerance);
            EXPECT_NEAR(qGreen(got), qGreen(want), tolerance);
            EXPECT_NEAR(qBlue(got), qBlue(want), tolerance);
        }
    }
    // Starts with old content, so the last check of this test proves that a failed encoding leaves
    // the array empty.
    QByteArray bytes("old");
    EXPECT_EQ(GetEncoderClsid(QStringLiteral("image/webp")), -1);
    EXPECT_FALSE(EncodeImage(source, QStringLiteral("image/webp"), bytes));
    // The type is known here; it is the null image that makes this one fail.
    EXPECT_FALSE(EncodeImage(QImage(), QStringLiteral("image/png"), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(Gfx, GifOfManyColoursIsDitheredCloseToTheSource)
{
    // 64 x 64 different colours, 4096 in all, far more than the 256 a GIF palette holds.
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    QByteArray bytes;
    ASSERT_TRUE(EncodeImage(gradient, QStringLiteral("image/gif"), bytes));
    const QImage back = QImage::fromData(bytes, "GIF");
    ASSERT_EQ(back.size(), gradient.size());
    // Error diffusion keeps the average of every 8 x 8 block close to the source's.
    for (int by = 0; by < 64; by += 8) {
        for (int bx = 0; bx < 64; bx += 8) {
            // Sums over the 64 pixels of a block. Single pixels may be well off after dithering,
            // so only the averages are compared; in the leftmost blocks red runs from 0 to 28 and
            // averages 14.
            double red = 0, wantRed = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    red += qRed(back.pixel(x, y));
                    wantRed += qRed(gradient.pixel(x, y));
                }
            EXPECT_NEAR(red / 64, wantRed / 64, 12) << bx << "," << by;
        }
    }
}

TEST(Gfx, SaveImageToFileReplacesWholeFilesOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.gif"));
    ASSERT_TRUE(SaveImageToFile(FourColours(), path, QStringLiteral("image/gif")));
    EXPECT_EQ(QImage(path).size(), QSize(8, 6));
    // An ordinary file, made like any other the program writes, not a private 0600 one.
    QFile reference(dir.filePath(QStringLiteral("reference")));
    // Made with a plain open, so it carries the permissions that the process's umask gives a new
    // file.
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.close();
    EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(reference.fileName()).permissions());

    // Both failures aim at the existing file, one with an image that has no pixels and one with a
    // type that has no encoder, so that the size check below can show the old picture surviving.
    EXPECT_FALSE(SaveImageToFile(QImage(), path, QStringLiteral("image/png")));
    EXPECT_FALSE(SaveImageToFile(FourColours(), path, QStringLiteral("image/x-none")));
    EXPECT_EQ(QImage(path).size(), QSize(8, 6)); // the old file is untouched
    EXPECT_FALSE(SaveImageToFile(FourColours(), dir.filePath(QStringLiteral("no/such/a.png")), QStringLiteral("image/png")));
}

namespace {

// Black at the centre and white along the edge, so the grey value is the distance gone from centre
// to edge, times 255. A focus of (0, 0) means no flat area around the centre.
PathGradient SquareGradient(QPointF centre, QPointF focus = QPointF(0, 0))
{
    return {QPolygonF(QRectF(0, 0, 100, 100)), centre, 0xFF000000, 0xFFFFFFFF, focus};
}

} // namespace

TEST(Gfx, PathGradientsBlendAlongTheRayFromTheCentreToTheEdge)
{
    // From black at the centre to white at the edge of a 100 px square: grey 128 halfway.
    struct Case { const char* what; PathGradient gradient; QPointF at; int grey; };
    // Each grey is the share of the ray covered. From (20, 50) the far side is 80 away, so 20 of
    // 80 gives 255 / 4, about 64. With a focus of 0.5 the flat part ends at x = 75, and 87.5 lies
    // halfway to 100. From (0, 150) the ray through (50, 50) leaves the square at (75, 0), 1.5
    // times as far, so 255 / 1.5 = 170.
    const Case cases[] = {
        {"at the centre", SquareGradient({50, 50}), {50, 50}, 0},
        {"on the edge", SquareGradient({50, 50}), {100, 50}, 255},
        {"halfway to a side", SquareGradient({50, 50}), {75, 50}, 128},
        {"halfway to a corner", SquareGradient({50, 50}), {75, 75}, 128},
        {"outside", SquareGradient({50, 50}), {150, 50}, 255},
        {"off the middle: a quarter of the way to the far side", SquareGradient({20, 50}), {40, 50}, 64},
        // Halved about the centre, the inner square has the centre colour; the blend runs from
        // its edge to the outer one.
        {"inside the focus", SquareGradient({50, 50}, {0.5, 0.5}), {70, 50}, 0},
        {"halfway from the focus to the edge", SquareGradient({50, 50}, {0.5, 0.5}), {87.5, 50}, 128},
        {"a narrow focus, tall", SquareGradient({50, 50}, {0.2, 0.5}), {50, 70}, 0},
        {"... beside it: a quarter of the way from the focus to the edge", SquareGradient({50, 50}, {0.2, 0.5}), {70, 50}, 64},
        // A centre below the square: the ray is measured to where it leaves the square, here
        // 1.5 times as far as the point.
        {"a centre outside", SquareGradient({0, 150}), {50, 50}, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRgb colour = PathGradientColorAt(c.gradient, c.at);
        EXPECT_EQ(qRed(colour), c.grey);
        EXPECT_EQ(qBlue(colour), c.grey);
        EXPECT_EQ(qAlpha(colour), 255);
    }
    // Both ends have the same red and differ in alpha alone, 0 and 255.
    PathGradient faint = SquareGradient({50, 50});
    faint.centreColor = 0x00FF0000;
    faint.surroundColor = 0xFFFF0000;
    EXPECT_EQ(qAlpha(PathGradientColorAt(faint, {75, 50})), 128) << "alpha blends too";
}

TEST(Gfx, PathGradientFillsEachDevicePixelAsItsMiddleMapsBack)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const PathGradient gradient = SquareGradient({30, 60}, {0.2, 0.4});
    // Unequal scales and a turn, so that a fill which ignored part of the transform would miss the
    // expected colours.
    QTransform m = QTransform::fromScale(1.5, 1.2);
    AppendRotate(m, 10);
    AppendTranslate(m, 40, 10);
    {
        QPainter g(&image);
        g.setTransform(m);
        // Set after the transform, so the clip is in the square's own units and turns along with
        // it.
        g.setClipRect(QRectF(0, 0, 100, 80)); // the square's lower fifth is cut off
        FillPathGradient(g, gradient);
    }
    const QTransform back = m.inverted();
    // The first point lies in the flat part, which reaches from (24, 36) to (44, 76) when the
    // square is shrunk about (30, 60); the other three lie in the blend. All four are above the
    // clip's edge at y = 80.
    for (const QPointF local : {QPointF(30, 40), QPointF(60, 20), QPointF(90, 70), QPointF(10, 75)}) {
        SCOPED_TRACE(local.x() * 1000 + local.y());
        const QPoint p = m.map(local).toPoint();
        // Rounding to a pixel moves the point, so the wanted colour is taken at the middle of that
        // pixel, mapped back, and not at the point itself.
        const QRgb want = PathGradientColorAt(gradient, back.map(QPointF(p) + QPointF(0.5, 0.5)));
        EXPECT_NEAR(qRed(image.pixel(p)), qRed(want), 2);
        EXPECT_NEAR(qGreen(image.pixel(p)), qGreen(want), 2);
    }
    EXPECT_EQ(image.pixel(20, 190), qRgb(255, 255, 255)) << "outside the square";
    // Inside the square, which ends at 100, but below the clip's edge at 80.
    const QPoint cut = m.map(QPointF(50, 95)).toPoint();
    EXPECT_EQ(image.pixel(cut), qRgb(255, 255, 255)) << "outside the clip";
}
