#include "board/PenNode_Semitransparent.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage White()
{
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void Through(PenNode& stroke, std::initializer_list<QPointF> corners, double step = 8)
{
    const std::vector<QPointF> c(corners);
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const QPointF d = c[i + 1] - c[i];
        const int n = std::max(1, int(std::hypot(d.x(), d.y()) / step));
        for (int k = 0; k < n; ++k) {
            const QPointF p = c[i] + d * (double(k) / n);
            stroke.PenNode::AddPoint(float(p.x()), float(p.y()), 1, 0);
        }
    }
    stroke.PenNode::AddPoint(float(c.back().x()), float(c.back().y()), 1, 0);
}

} // namespace

TEST(PenNode_Semitransparent, ShowsWhatLiesUnderneathAndNeverDarkensOnItself)
{
    QImage image = White();
    QPainter g(&image);

    PenNode_Curve line;
    line.SetColor(0xFF000000);
    line.SetWidth(4);
    Through(line, {{200, 60}, {200, 460}});
    line.Draw(g);

    // Yellow, drawn across the black line, then back over its own first pass and on down.
    PenNode_Semitransparent highlighter;
    highlighter.SetColor(0xFFFFFF00);
    highlighter.SetWidth(6);
    Through(highlighter, {{100, 300}, {420, 300}, {420, 200}, {300, 200}, {300, 440}});
    highlighter.Draw(g);
    g.end();

    const QRgb onLine = image.pixel(200, 300), onPaper = image.pixel(150, 300), lineAlone = image.pixel(200, 120);
    // the black line still shows through, dark, and the paper turns yellow
    EXPECT_LT(qRed(onLine), 110);
    EXPECT_LT(qBlue(onLine), 110);
    EXPECT_GT(qRed(onPaper), 240);
    EXPECT_GT(qGreen(onPaper), 240);
    EXPECT_NEAR(qBlue(onPaper), 255 - 100, 12); // transparency 100 of 255
    EXPECT_LT(qGray(lineAlone), 40);
    // where the stroke crosses itself it is no darker than a single pass
    const QRgb crossing = image.pixel(300, 300);
    EXPECT_NEAR(qBlue(crossing), qBlue(onPaper), 3);
    EXPECT_NEAR(qRed(crossing), qRed(onPaper), 3);

    // the stored colour carries the transparency after drawing
    EXPECT_EQ(highlighter.GetColor(), 0x64FFFF00u);
}

TEST(PenNode_Semitransparent, TransparencyComesFromItsOwnPropertyAndAlpha)
{
    PenNode_Semitransparent h;
    EXPECT_EQ(h.GetType(), 3);
    EXPECT_EQ(h.GetTransparency(), 100);
    h.SetProperty(kPropertyTransparency, {int32_t(0x180)});
    EXPECT_EQ(h.GetTransparency(), 0x180); // stored as given
    h.SetProperty(kPropertyDashStyle, {int32_t(3)});
    EXPECT_EQ(h.GetDashStyle(), 1);
    h.SetAlpha(0x1C0);
    EXPECT_EQ(h.GetTransparency(), 0xC0);
    EXPECT_EQ(h.GetColor(), 0xFFFF0000u); // SetAlpha leaves the colour alone

    // only the low byte is drawn: 0x180 draws as 0x80
    h.SetTransparency(0x180);
    h.PenNode::AddPoint(10.0f, 10.0f, 1, 0);
    h.PenNode::AddPoint(90.0f, 10.0f, 1, 0);
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    h.Draw(g);
    g.end();
    EXPECT_EQ(h.GetColor() >> 24, 0x80u);
    EXPECT_NEAR(qAlpha(image.pixel(50, 10)), 0x80, 2);
}

TEST(PenNode_Semitransparent, PiecesDrawnWhileThePenMovesDoNotDarkenWhereTheyMeet)
{
    PenNode_Semitransparent highlighter;
    highlighter.SetColor(0xFFFFFF00);
    highlighter.SetWidth(6);
    QImage image = White();
    QPainter g(&image);
    for (int i = 0; i <= 30; ++i) {
        highlighter.PenNode::AddPoint(float(60 + 12 * i), 250.0f, 1, 0);
        const CRect r = highlighter.BoundsFromIndex();
        if (const std::unique_ptr<QImage> piece = highlighter.DrawIncrement())
            g.drawImage(QPoint(r.left, r.top), *piece);
    }
    g.end();
    // along the middle of the line, joints (every 12 px) and the pieces between look alike
    int least = 255, most = 0;
    for (int x = 80; x < 400; ++x) {
        least = std::min(least, qBlue(image.pixel(x, 250)));
        most = std::max(most, qBlue(image.pixel(x, 250)));
    }
    EXPECT_NEAR(least, 255 - 100, 12);
    EXPECT_LE(most - least, 6);
}
