#include "board/FastStroke.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

QImage White(int w = 200, int h = 120)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage DrawnByPainter(const QPolygonF& line, float width, QRgb colour, StrokeEnds ends = StrokeEnds::Flat)
{
    QImage image = White();
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    const bool round = ends == StrokeEnds::Round;
    g.setPen(QPen(QColor::fromRgba(colour), width, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap,
                  round ? Qt::RoundJoin : Qt::MiterJoin));
    g.drawPolyline(line);
    return image;
}

QImage DrawnFast(const QPolygonF& line, float width, QRgb colour, StrokeEnds ends = StrokeEnds::Flat)
{
    QImage image = White();
    QPainter g(&image);
    EXPECT_TRUE(DrawPolylineFast(g, line, width, colour, ends));
    return image;
}

// A white picture of that size with `draw` drawn on it.
QImage DrawnOnWhite(int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage image = White(w, h);
    QPainter g(&image);
    draw(g);
    return image;
}

// The largest difference of one colour channel between the pictures.
int WorstChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Per-channel difference summed over the picture, in whole-pixel units.
double Difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))) / 765.0;
        }
    return sum;
}

// The rasteriser's coverage worked out the slow, plain way: every pixel centre measured
// against every piece of the line (a capsule with round ends, a rectangle reaching to the
// mitre with flat ends), the largest coverage kept, then blended source-over in floats.
void DrawByReference(QImage& image, const QPolygonF& line, float width, QRgb colour, StrokeEnds ends)
{
    struct Piece { float ax, ay, ux, uy, length, start, end; };
    std::vector<Piece> pieces;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const float dx = float(line[i + 1].x() - line[i].x()), dy = float(line[i + 1].y() - line[i].y());
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0)
            pieces.push_back({float(line[i].x()), float(line[i].y()), dx / length, dy / length, length, 0, length});
    }
    const float half = width / 2, reach = half + 0.5f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (ends == StrokeEnds::Round) {
            pieces[i].start = -half;
            pieces[i].end = pieces[i].length + half;
        } else if (i > 0) {
            const float cosine = std::clamp(pieces[i - 1].ux * pieces[i].ux + pieces[i - 1].uy * pieces[i].uy, -1.0f, 1.0f);
            const float tanHalf = cosine <= 0 ? 1.0f : std::min(1.0f, std::sqrt((1 - cosine) / (1 + cosine)));
            pieces[i - 1].end += half * tanHalf;
            pieces[i].start -= half * tanHalf;
        }
    }
    const auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float alpha = qAlpha(colour) / 255.0f;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            float coverage = 0;
            for (const Piece& p : pieces) {
                const float px = x + 0.5f - p.ax, py = y + 0.5f - p.ay;
                const float along = px * p.ux + py * p.uy, across = py * p.ux - px * p.uy;
                if (ends == StrokeEnds::Round) {
                    const float beyond = along - std::clamp(along, 0.0f, p.length);
                    coverage = std::max(coverage, clamp01(reach - std::hypot(across, beyond)));
                } else {
                    coverage = std::max(coverage, clamp01(reach - std::abs(across)) * clamp01(along - p.start + 0.5f)
                                                      * clamp01(p.end - along + 0.5f));
                }
            }
            if (coverage <= 0)
                continue;
            const QRgb under = image.pixel(x, y);
            const float a = alpha * coverage;
            const auto mix = [&](int source, int dest) { return int(std::lround(source * a + dest * (1 - a))); };
            image.setPixel(x, y, qRgb(mix(qRed(colour), qRed(under)), mix(qGreen(colour), qGreen(under)),
                                      mix(qBlue(colour), qBlue(under))));
        }
    }
}

} // namespace

TEST(FastStroke, MatchesTheReferenceCoverageOnAPageOfMixedStrokes)
{
    // Thin and broad, flat and round, opaque and see-through, smooth and jagged, short
    // pieces of a flattened curve, lines leaving the picture.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(-20.0f, 260.0f), step(-14.0f, 14.0f), unit(0.0f, 1.0f);
    QImage fast = White(240, 180), reference = fast;
    for (int i = 0; i < 60; ++i) {
        QPolygonF line;
        QPointF p(at(random), at(random) * 0.7);
        const int count = 2 + int(unit(random) * 30);
        const float stride = i % 3 == 0 ? 0.4f : 1.0f; // a third are curves flattened finely
        for (int k = 0; k < count; ++k) {
            line << p;
            p += QPointF(step(random) * stride, step(random) * stride);
        }
        const float width = 1.0f + unit(random) * (i % 4 == 0 ? 14.0f : 3.0f);
        const QRgb colour = qRgba(int(unit(random) * 255), int(unit(random) * 255), int(unit(random) * 255),
                                  i % 2 ? 255 : 60 + int(unit(random) * 150));
        const StrokeEnds ends = i % 5 < 3 ? StrokeEnds::Round : StrokeEnds::Flat;
        {
            QPainter g(&fast);
            ASSERT_TRUE(DrawPolylineFast(g, line, width, colour, ends));
        }
        DrawByReference(reference, line, width, colour, ends);
    }
    int close = 0, worst = 0;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x) {
            const QRgb a = fast.pixel(x, y), b = reference.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            close += d <= 4 ? 1 : 0;
            worst = std::max(worst, d);
        }
    EXPECT_GE(close, int(std::ceil(0.995 * fast.width() * fast.height())));
    EXPECT_LE(worst, 32);
    // The page is really covered, not left white.
    EXPECT_LT(ColorShare(fast, fast.rect(), qRgb(255, 255, 255), 0), 0.7);
}

TEST(FastStroke, HugeWidthsAndFarPointsStayWithinThePicture)
{
    struct Case { const char* what; QPolygonF line; float width; QPoint covered; QPoint clear; };
    const Case cases[] = {
        {"a width beyond any picture", QPolygonF({{50, 50}, {60, 60}}), 3e38f, {10, 100}, {-1, -1}},
        {"a point far below", QPolygonF({{100.5, 10}, {100.5, 3e9}}), 3, {100, 100}, {110, 100}},
        {"a point far to the left", QPolygonF({{-3e9, 60.5}, {150, 60.5}}), 3, {10, 60}, {10, 70}},
        {"far off in every direction", QPolygonF({{-3e9, -3e9}, {3e9, 3e9}}), 2, {-1, -1}, {-1, -1}},
    };
    for (const StrokeEnds ends : {StrokeEnds::Flat, StrokeEnds::Round}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QImage image = DrawnFast(c.line, c.width, 0xFF0000FF, ends);
            if (c.covered.x() >= 0) {
                EXPECT_EQ(image.pixel(c.covered), qRgb(0, 0, 255));
            }
            if (c.clear.x() >= 0) {
                EXPECT_EQ(image.pixel(c.clear), qRgb(255, 255, 255));
            }
        }
    }
}

TEST(FastStroke, CoversThePixelsThePainterCovers)
{
    struct Case { const char* what; QPolygonF line; float width; StrokeEnds ends; double tolerance; };
    const QPolygonF zigzag({{10, 100}, {50, 20}, {90, 100}, {130, 20}, {170, 100}});
    const Case cases[] = {
        {"horizontal, whole pixels", QPolygonF({{20, 50}, {180, 50}}), 4, StrokeEnds::Flat, 0.5},
        {"vertical, half pixels", QPolygonF({{100.5, 10}, {100.5, 110}}), 3, StrokeEnds::Flat, 0.5},
        {"diagonal", QPolygonF({{10, 10}, {190, 110}}), 2, StrokeEnds::Flat, 8},
        {"zigzag", zigzag, 6, StrokeEnds::Flat, 25},
        {"round zigzag", zigzag, 6, StrokeEnds::Round, 25},
        {"round dot-ended line", QPolygonF({{30, 60}, {170, 60}}), 12, StrokeEnds::Round, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage fast = DrawnFast(c.line, c.width, 0xFFFF0000, c.ends);
        const QImage reference = DrawnByPainter(c.line, c.width, 0xFFFF0000, c.ends);
        EXPECT_LT(Difference(fast, reference), c.tolerance);
    }
    // Flat ends: nothing past the end points.
    const QImage line = DrawnFast(QPolygonF({{20, 50}, {180, 50}}), 4, 0xFFFF0000);
    EXPECT_EQ(line.pixel(20, 49), qRgb(255, 0, 0));
    EXPECT_EQ(line.pixel(19, 49), qRgb(255, 255, 255));
    EXPECT_EQ(line.pixel(180, 49), qRgb(255, 255, 255));
    EXPECT_EQ(line.pixel(100, 47), qRgb(255, 255, 255));
    EXPECT_EQ(line.pixel(100, 48), qRgb(255, 0, 0));
    EXPECT_EQ(line.pixel(100, 52), qRgb(255, 255, 255));
}

TEST(FastStroke, TranslucentLinesDoNotDarkenWhereTheirPiecesMeet)
{
    // Half-transparent black over white: every covered pixel is the same grey, the corner too.
    const QImage image = DrawnFast(QPolygonF({{20, 100}, {100, 20}, {180, 100}}), 8, qRgba(0, 0, 0, 128));
    const QRgb plain = image.pixel(60, 60);
    EXPECT_NEAR(qRed(plain), 127, 2);
    EXPECT_EQ(qRed(image.pixel(100, 16)), qRed(plain)); // the mitred tip
    EXPECT_EQ(qRed(image.pixel(100, 24)), qRed(plain)); // where both pieces cover
    EXPECT_EQ(qRed(image.pixel(100, 27)), 255);         // the inside of the turn
}

TEST(FastStroke, LeavesUnplainPaintersToThePainter)
{
    QImage image = White();
    QPainter g(&image);
    g.scale(2, 2);
    EXPECT_FALSE(DrawPolylineFast(g, QPolygonF({{0, 0}, {10, 10}}), 2, 0xFFFF0000));
    g.resetTransform();
    g.setClipRect(0, 0, 10, 10);
    EXPECT_FALSE(DrawPolylineFast(g, QPolygonF({{0, 0}, {10, 10}}), 2, 0xFFFF0000));
    g.setClipping(false);
    EXPECT_FALSE(DrawPolylineFast(g, QPolygonF({{0, 0}, {10, 10}}), 0.5f, 0xFFFF0000));
    // Off the picture, or of no length, there is nothing to draw.
    EXPECT_TRUE(DrawPolylineFast(g, QPolygonF({{-5000, -5000}, {-4000, -4000}}), 2, 0xFFFF0000));
    EXPECT_TRUE(DrawPolylineFast(g, QPolygonF({{5, 5}, {5, 5}}), 2, 0xFFFF0000));
    g.end();
    EXPECT_EQ(ColorShare(image, image.rect(), qRgb(255, 255, 255), 0), 1.0);
}

TEST(FastStroke, CrowdedPagesDrawTheSameInBands)
{
    PageNode page;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        auto stroke = std::make_unique<PenNode>();
        const float x = at(random) * 700, y = at(random) * 500;
        for (int p = 0; p < 12; ++p)
            stroke->AddPoint(x + p * 9.0f, y + (p % 3) * 15.0f + at(random) * 3, 1, 0);
        stroke->SetColor(qRgba(int(at(random) * 255), 40, 200, i % 2 ? 255 : 120));
        stroke->SetWidth(1 + i % 5);
        page.AddObject(std::move(stroke));
    }
    const QImage banded = DrawnOnWhite(800, 600, [&](QPainter& g) { page.Draw(g); });
    const QImage single = DrawnOnWhite(800, 600, [&](QPainter& g) {
        page.DrawBackground(g);
        for (const auto& object : page.GetObjects())
            object->DrawOnDevice(g);
    });
    EXPECT_EQ(Difference(banded, single), 0.0);

}

TEST(FastStroke, CrowdedSelectionsDrawTheSameInBands)
{
    PageNode page;
    std::mt19937 random(4);
    std::uniform_real_distribution<float> at(0.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        auto stroke = std::make_unique<PenNode>();
        const float x = at(random) * 700, y = at(random) * 560;
        for (int p = 0; p < 6; ++p)
            stroke->AddPoint(x + p * 9.0f, y + (p % 3) * 12.0f, 1, 0);
        stroke->RecalcBounds();
        if (i % 7 == 0)
            stroke->Rotate(float(i));
        stroke->SetState(kStateSelected);
        page.AddObject(std::move(stroke));
    }
    const QImage banded = DrawnOnWhite(800, 600, [&](QPainter& g) { page.DrawSelectionFrames(g); });
    const QImage single = DrawnOnWhite(800, 600, [&](QPainter& g) {
        for (const auto& object : page.GetObjects())
            object->DrawSelection(g);
    });
    // Bands place a turned frame's pieces from their own first row: a level apart at most.
    EXPECT_LE(WorstChannelDifference(banded, single), 1);
    EXPECT_LT(ColorShare(banded, banded.rect(), qRgb(255, 255, 255), 0), 0.9);
}

TEST(FastStroke, StrokesBeyondTheIntegersDrawWithoutOverflow)
{
    // Each of these once turned a float beyond the int range into a pixel column or row.
    struct Case { const char* what; QPolygonF line; float width; StrokeEnds ends; QPoint red; QPoint white; };
    const Case cases[] = {
        {"width 3e38 covers all beside the line", QPolygonF({{50, 50}, {150, 60}}), 3.0e38f, StrokeEnds::Flat, {100, 110}, {-1, -1}},
        {"round, width 3e38", QPolygonF({{50, 50}, {150, 60}}), 3.0e38f, StrokeEnds::Round, {195, 5}, {-1, -1}},
        {"one point at y 3e9", QPolygonF({{100, 20}, {100, 3.0e9}, {110, 3.0e9}, {120, 20}}), 4, StrokeEnds::Flat, {100, 100}, {160, 60}},
        {"a piece wholly below the page", QPolygonF({{100, 20}, {100, 2.0e9}, {110, 3.0e9}}), 4, StrokeEnds::Round, {100, 100}, {160, 60}},
        {"x at -3e38", QPolygonF({{-3.0e38, 60}, {100, 60}}), 4, StrokeEnds::Flat, {-1, -1}, {150, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = DrawnFast(c.line, c.width, 0xffff0000, c.ends);
        if (c.red.x() >= 0) { // at 3e38 a float cannot tell the pixels of the line apart
            EXPECT_EQ(image.pixel(c.red), 0xffff0000u);
        }
        if (c.white.x() >= 0) {
            EXPECT_EQ(image.pixel(c.white), 0xffffffffu);
        }
    }
}

TEST(FastStroke, DashesRunOnRoundTheCorners)
{
    const QPolygonF square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case { const char* what; std::vector<float> pattern; size_t dashes; };
    const Case cases[] = {
        {"3 on, 1 off: ten dashes round 40 px", {3, 1}, 10},
        {"a dash longer than a side", {15, 5}, 2},
        {"no length at all", {0, 0}, 0},
        {"no pattern", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DashesOfPolygon(square, c.pattern).size(), c.dashes);
    }
    // The third dash, from 8 to 11 along the outline, bends round the top-right corner.
    const std::vector<QPolygonF> dashes = DashesOfPolygon(square, {3, 1});
    EXPECT_EQ(dashes[2], QPolygonF({{8, 0}, {10, 0}, {10, 1}}));
    EXPECT_EQ(dashes[9], QPolygonF({{0, 4}, {0, 1}}));

    // A zigzag of a thousand sides 90,000 px long, as a damaged document gives it, is cut
    // along its first sides up to 250,000 px only: at most 62,500 dashes of 2 on, 2 off, not
    // 22 million.
    QPolygonF zigzag;
    for (int i = 0; i <= 1000; ++i)
        zigzag << QPointF(i % 2 ? 90000 : 0, i);
    const size_t count = DashesOfPolyline(zigzag, {2, 2}).size();
    EXPECT_GE(count, 45000u);
    EXPECT_LE(count, 62501u);
}

TEST(FastStroke, GridFramesShowWhatTheRasteriserShows)
{
    // A frame along the pixel grid is written straight in; the rasteriser drawing the same
    // dashes gives the same pixels but where it mitres the corners.
    const std::vector<float> pattern{3, 1};
    for (const QPointF shift : {QPointF(0, 0), QPointF(-30, 7)}) {
        const QPolygonF frame({QPointF(20, 15) + shift, QPointF(171, 15) + shift, QPointF(171, 96) + shift,
                               QPointF(20, 96) + shift});
        QImage direct = White(), rasterised = White();
        {
            QPainter g(&direct);
            g.translate(3, -2);
            ASSERT_TRUE(DrawDashedPolygonFast(g, frame, pattern, 0xFFFF0000));
        }
        {
            QPainter g(&rasterised);
            g.translate(3, -2);
            ASSERT_TRUE(FastLine(DashesOfPolygon(frame, pattern), 1.0f, StrokeEnds::Flat).Draw(g, 0xFFFF0000));
        }
        int apart = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x)
                if (direct.pixel(x, y) != rasterised.pixel(x, y)) {
                    ++apart;
                    const QPointF at = QPointF(x + 0.5, y + 0.5) - QPointF(3, -2);
                    const bool nearCorner = std::any_of(frame.begin(), frame.end(), [&](QPointF c) {
                        return std::abs(at.x() - c.x()) <= 1.5 && std::abs(at.y() - c.y()) <= 1.5;
                    });
                    EXPECT_TRUE(nearCorner) << x << "," << y;
                }
        EXPECT_LE(apart, 16);
        // Half covered on both sides of the top edge, on and off as the pattern goes.
        const QPoint top = (QPointF(20, 15) + shift + QPointF(3, -2)).toPoint();
        if (top.x() >= 0) {
            EXPECT_EQ(direct.pixel(top.x() + 1, top.y() - 1), direct.pixel(top.x() + 1, top.y()));
            EXPECT_NE(direct.pixel(top.x() + 1, top.y()), 0xFFFFFFFFu);
            EXPECT_EQ(direct.pixel(top.x() + 3, top.y()), 0xFFFFFFFFu);
        }
    }
}

TEST(FastStroke, PicturesBlendAsThePainterBlendsThem)
{
    QImage picture(13, 9, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qPremultiply(qRgba(x * 19, 200 - y * 20, 90, (x * 40 + y * 7) % 256)));
    QImage fast = White(), painted = White();
    {
        QPainter f(&fast), p(&painted);
        f.translate(5, -3);
        p.translate(5, -3);
        // Inside, and over each edge of the picture.
        for (const QPoint at : {QPoint(40, 40), QPoint(-9, 20), QPoint(190, 60), QPoint(80, -4), QPoint(100, 118)}) {
            ASSERT_TRUE(DrawImageFast(f, picture, at));
            p.drawImage(at, picture);
        }
    }
    EXPECT_LE(WorstChannelDifference(fast, painted), 1);

    // What it leaves to the painter.
    QPainter g(&fast);
    g.translate(0.5, 0);
    EXPECT_FALSE(DrawImageFast(g, picture, QPoint(10, 10)));
    g.resetTransform();
    EXPECT_FALSE(DrawImageFast(g, picture.convertToFormat(QImage::Format_ARGB32), QPoint(10, 10)));
}

TEST(FastStroke, ALineWithoutKeptCoverageDrawsInAnyPartOfThePictureWhatTheKeptOneDraws)
{
    // Wavy lines of both ends and several widths, and parts of the picture (in the page's
    // pixels) inside, across the edges of and outside the line: a part drawn on its own,
    // without kept coverage, is the kept line's picture there to the bit.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    struct Case {
        StrokeEnds ends;
        float width;
        QRect part;
    };
    const Case cases[] = {
        {StrokeEnds::Round, 3.0f, QRect(40, 30, 60, 40)},   {StrokeEnds::Round, 7.5f, QRect(0, 0, 17, 9)},
        {StrokeEnds::Flat, 4.0f, QRect(95, 50, 33, 70)},    {StrokeEnds::Flat, 1.0f, QRect(10, 60, 190, 3)},
        {StrokeEnds::Round, 12.0f, QRect(150, 90, 80, 60)}, {StrokeEnds::Round, 5.0f, QRect(300, 300, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, part " << c.part.x() << "," << c.part.y());
        QPolygonF points;
        for (int i = 0; i < 60; ++i)
            points << QPointF(10 + i * 3.1 + jitter(random), 60 + 40 * std::sin(i * 0.3) + jitter(random));
        FastLine kept(points, c.width, c.ends), unkept = kept;
        kept.KeepCoverage();
        ASSERT_TRUE(kept.HasKeptCoverage());
        ASSERT_FALSE(unkept.HasKeptCoverage());
        const QImage whole = DrawnOnWhite(400, 400, [&](QPainter& g) { EXPECT_TRUE(kept.Draw(g, 0xFF1060C0)); });
        const QImage part = DrawnOnWhite(c.part.width(), c.part.height(), [&](QPainter& g) {
            g.translate(-c.part.x(), -c.part.y());
            EXPECT_TRUE(unkept.Draw(g, 0xFF1060C0));
        });
        EXPECT_TRUE(part == whole.copy(c.part));
    }
}

TEST(FastStroke, AKeptLineCutByThePicturesEdgesDrawsWhatALineWithoutKeptCoverageDraws)
{
    // A small picture of an odd width, the line moved so that each edge cuts it (a run's last
    // group of four would reach past the right edge, a run's first cells lie left of the
    // picture): the kept coverage blends only inside, as the line drawn on its own does.
    struct Case {
        StrokeEnds ends;
        float width;
        QPoint shift;
    };
    const Case cases[] = {
        {StrokeEnds::Round, 2.0f, QPoint(-37, -20)}, {StrokeEnds::Round, 2.0f, QPoint(-121, -41)},
        {StrokeEnds::Round, 5.5f, QPoint(-3, -70)},  {StrokeEnds::Flat, 3.0f, QPoint(-150, 0)},
        {StrokeEnds::Flat, 1.0f, QPoint(-60, -55)},  {StrokeEnds::Round, 9.0f, QPoint(-89, -30)},
    };
    QPolygonF points;
    for (int i = 0; i < 70; ++i)
        points << QPointF(8 + i * 2.9, 60 + 45 * std::sin(i * 0.21) + 0.37 * (i % 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.shift.x() << "," << c.shift.y());
        FastLine kept(points, c.width, c.ends), unkept = kept;
        kept.KeepCoverage();
        ASSERT_TRUE(kept.HasKeptCoverage());
        const QImage fromKept = DrawnOnWhite(61, 47, [&](QPainter& g) { EXPECT_TRUE(kept.Draw(g, 0xC02080E0, c.shift)); });
        const QImage afresh = DrawnOnWhite(61, 47, [&](QPainter& g) { EXPECT_TRUE(unkept.Draw(g, 0xC02080E0, c.shift)); });
        EXPECT_TRUE(fromKept == afresh);
        EXPECT_LT(ColorShare(fromKept, fromKept.rect(), qRgb(255, 255, 255), 0), 0.98); // the line is there
    }
}

namespace {

// A page of plain lines, round pen strokes, dashed strokes and brush strokes (over a
// hundred, so the page draws in bands), the same for every seed.
void FillMixedPage(PageNode& page)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0.0f, 1.0f);
    const int kinds[] = {0, kTypeCurve, kTypeCurve, kTypeBrush};
    for (int i = 0; i < 120; ++i) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kinds[i % 4]);
        if (i % 8 == 2)
            stroke->SetProperty(kPropertyDashStyle, {int32_t(1)});
        float x = 40 + at(random) * 700, y = 40 + at(random) * 500, heading = at(random) * 6.283f;
        for (int p = 0; p < 25; ++p) {
            heading += (at(random) - 0.5f) * 0.8f;
            x += 5.3f * std::cos(heading);
            y += 5.3f * std::sin(heading);
            stroke->PenNode::AddPoint(x, y, 1, uint32_t(p * 16));
        }
        stroke->SetColor(qRgba(int(at(random) * 255), 60, 180, i % 3 ? 255 : 140));
        stroke->SetWidth(1.0f + float(i % 6));
        page.AddObject(std::move(stroke));
    }
}

} // namespace

TEST(FastStroke, PannedPagesDrawAsPagesDrawnAfresh)
{
    // Zoomed first, so that the objects' translations have fractions; then each pan step
    // draws what was kept, moved, and must show what objects drawn for the first time at
    // the same matrices show, to the bit.
    PageNode panned;
    FillMixedPage(panned);
    panned.ZoomIn();
    DrawnOnWhite(800, 600, [&](QPainter& g) { panned.Draw(g); });
    const QPoint steps[] = {{7, 3}, {-120, 45}, {1, 0}, {0, -1}, {300, -200}, {-2, 260}};
    for (const QPoint step : steps) {
        panned.Pan(0, 0, step.x(), step.y());
        const QImage reused = DrawnOnWhite(800, 600, [&](QPainter& g) { panned.Draw(g); });
        PageNode fresh;
        FillMixedPage(fresh);
        ASSERT_EQ(fresh.GetObjectCount(), panned.GetObjectCount());
        for (int i = 0; i < fresh.GetObjectCount(); ++i)
            fresh.EditObject(i)->SetMatrix(panned.GetObject(i)->GetMatrix());
        const QImage made = DrawnOnWhite(800, 600, [&](QPainter& g) { fresh.Draw(g); });
        EXPECT_EQ(Difference(reused, made), 0.0) << step.x() << ", " << step.y();
        EXPECT_LT(ColorShare(reused, reused.rect(), qRgb(255, 255, 255), 0), 0.95);
    }
}
