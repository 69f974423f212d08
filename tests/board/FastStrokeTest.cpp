#include "board/FastStroke.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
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

} // namespace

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
    QImage banded(800, 600, QImage::Format_ARGB32_Premultiplied), single = banded;
    banded.fill(Qt::white);
    single.fill(Qt::white);
    {
        QPainter g(&banded);
        page.Draw(g);
    }
    {
        QPainter g(&single);
        page.DrawBackground(g);
        for (const auto& object : page.GetObjects())
            object->DrawOnDevice(g);
    }
    EXPECT_EQ(Difference(banded, single), 0.0);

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
