#include "platform/LineCaps.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 4;

QImage Canvas()
{
    QImage image(520, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

bool Inked(const QImage& image, double x, double y)
{
    return qGray(image.pixel(int(x), int(y))) < 128;
}

QImage Stroke(QPointF from, QPointF to, Qt::PenCapStyle cap, int dashStyle, int arrowStyle, double width = kWidth)
{
    QImage image = Canvas();
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black, width, Qt::SolidLine, cap, Qt::RoundJoin);
    LineEnds ends;
    ApplyLineStyle(pen, ends, dashStyle, arrowStyle);
    QPainterPath path(from);
    path.lineTo(to);
    StrokeWithCaps(g, path, pen, ends);
    return image;
}

} // namespace

TEST(LineCaps, DashesAndGapsSitWhereTheSquarePatternPutsThem)
{
    // Patterns in pen widths, dash then gap: the same with flat ends and with rounded ends,
    // whose caps stay inside their dash.
    struct Case { int style; std::vector<double> pattern; };
    const Case cases[] = {
        {2, {3, 1}}, {3, {1, 1}}, {4, {3, 1, 1, 1}}, {5, {3, 1, 1, 1}}, {6, {3, 1, 1, 1, 1, 1}},
    };
    const double x0 = 20, y = 100;
    for (Qt::PenCapStyle cap : {Qt::FlatCap, Qt::RoundCap}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " cap " << int(cap));
            const QImage image = Stroke({x0, y}, {500, y}, cap, c.style, 0);
            double at = x0;
            // two whole periods
            for (int period = 0; period < 2; ++period) {
                for (size_t i = 0; i < c.pattern.size(); ++i) {
                    const double length = c.pattern[i] * kWidth;
                    const double middle = at + length / 2;
                    if (i % 2 == 0)
                        EXPECT_TRUE(Inked(image, middle, y)) << "dash at " << middle;
                    else
                        EXPECT_FALSE(Inked(image, middle, y)) << "gap at " << middle;
                    at += length;
                }
            }
        }
    }
    // 1 solid, any unknown style solid too, 0 invisible
    for (int style : {1, 7, -3})
        EXPECT_TRUE(Inked(Stroke({x0, y}, {500, y}, Qt::RoundCap, style, 0), x0 + 14, y)) << style;
    const QImage invisible = Stroke({x0, y}, {500, y}, Qt::RoundCap, 0, 4);
    EXPECT_FALSE(Inked(invisible, 250, y));
    EXPECT_FALSE(Inked(invisible, 490, y - 5));
}

TEST(LineCaps, ArrowStylesPutTheirHeadsOnTheRightEnds)
{
    // Heads are 6 pen widths long and wide; anchors 2 widths across, so a wide pen shows them.
    const double y = 100, w = 8;
    struct Case { int style; LineEnds ends; };
    using C = LineCap;
    const Case cases[] = {
        {0, {C::None, C::None}},
        {1, {C::None, C::OpenArrow}},
        {2, {C::OpenArrow, C::OpenArrow}},
        {3, {C::None, C::FilledArrow}},
        {4, {C::FilledArrow, C::FilledArrow}},
        {5, {C::DiamondAnchor, C::ArrowAnchor}},
        {6, {C::RoundAnchor, C::ArrowAnchor}},
    };
    // Where a person sees each kind of end at a tip pointing towards +x: a point on an arrow
    // head's side, a point inside a filled head, and points just past the tip and beside it.
    const auto look = [&](const QImage& image, double tipX, int dir, LineCap cap) {
        const auto at = [&](double along, double across) { return Inked(image, tipX - dir * along, y + across); };
        const bool side = at(3 * w, -1.5 * w);        // on the line from the tip to a head corner
        const bool inside = at(4 * w, -0.75 * w);     // inside the head, off the line
        const bool beyond = at(-0.6 * w, 0);          // past the tip: only anchors reach there
        const bool corner = at(-0.6 * w, -0.6 * w);   // round anchors cover it, diamonds do not
        switch (cap) {
        case C::None: return !side && !inside && !beyond;
        case C::OpenArrow: return side && !inside && !beyond;
        case C::FilledArrow: return side && inside && !beyond;
        case C::ArrowAnchor: return !side && beyond;
        case C::DiamondAnchor: return !side && beyond && !corner;
        case C::RoundAnchor: return !side && beyond && corner;
        }
        return false;
    };
    for (const Case& c : cases) {
        for (int dir : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " drawn " << (dir > 0 ? "rightwards" : "leftwards"));
            LineEnds ends;
            ApplyArrowStyle(ends, c.style);
            ASSERT_EQ(ends, c.ends);
            const double start = dir > 0 ? 100 : 420, end = dir > 0 ? 420 : 100;
            const QImage image = Stroke({start, y}, {end, y}, Qt::RoundCap, 1, c.style, w);
            EXPECT_TRUE(look(image, end, dir, c.ends.end)) << "end";
            EXPECT_TRUE(look(image, start, -dir, c.ends.start)) << "start";
        }
    }
    // an unknown style leaves the ends as they were
    LineEnds kept{C::RoundAnchor, C::FilledArrow};
    ApplyArrowStyle(kept, 7);
    EXPECT_EQ(kept, (LineEnds{C::RoundAnchor, C::FilledArrow}));
}
