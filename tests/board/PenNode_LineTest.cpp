#include "board/PenNode_Line.h"
#include "tests/board/FigureFixtures.h"
#include "board/IPenEventHandler.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Tick.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlue = 0xFF0000FF;

// A blue line of width 3 from (100, 100) to (400.5, 250.25), dash style 3, arrow style 4, id
// 1000, spelled out byte by byte: bounds (90, 90, 320, 170), ten pixels around its ends.
QByteArray LineRecord()
{
    return CommonRecord("09 00 00 00", "5A 00 00 00 5A 00 00 00 40 01 00 00 AA 00 00 00", "FF 00 00 FF", "3.000000",
                        {PointBytes("1000", "100.000000", "100.000000"), PointBytes("1016", "400.500000", "250.250000")})
        + HexBytes("03 00 00 00 04 00 00 00");
}

std::unique_ptr<PenNode_Line> Line(QPoint a, QPoint b, uint32_t colour = kBlue, float width = 2)
{
    auto line = std::make_unique<PenNode_Line>();
    line->SetColor(colour);
    line->SetWidth(width);
    line->AddPoint(a.x(), a.y(), 1, 0);
    line->AddPoint(b.x(), b.y(), 1, 0);
    line->RecalcBounds();
    return line;
}

// The handles' rim, however faint its antialiased pixels.
bool Bluish(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 60 && qBlue(pixel) - qGreen(pixel) > 60;
}

// Share of line-coloured pixels along the middle row of a horizontal line.
double CoverageAlong(const QImage& image, int y, int x0, int x1)
{
    int hit = 0;
    for (int x = x0; x < x1; ++x)
        hit += IsColour(image.pixel(x, y), kBlue, 100);
    return double(hit) / (x1 - x0);
}

struct Transform {
    int what = 0;
    float dx = 0, dy = 0;
};

class RecordingOwner : public IPenEventHandler {
public:
    void OnTransform(int32_t what, float dx, float dy, float, float, float) override
    {
        last = {what, dx, dy};
        ++calls;
    }
    Transform last;
    int calls = 0;
};

} // namespace

TEST(PenNode_Line, NewLineKeepsItsTwoEndsAndTheLastEndMoves)
{
    PenNode_Line line;
    EXPECT_EQ(line.GetType(), 9);
    EXPECT_EQ(line.GetDashStyle(), 1);
    EXPECT_EQ(line.GetArrowStyle(), 0);
    EXPECT_EQ(line.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(line.GetWidth(), 2.0f);

    // The press point, then every move: the end follows, the start stays. A second point on
    // the first is kept as it is (a click makes a line of no length, not one 1 px long).
    line.AddPoint(50, 60, 1, 10);
    line.AddPoint(50, 60, 1, 11);
    EXPECT_EQ(line.GetPoints()[1], PointNode(50, 60, 1, 11));
    line.AddPoint(70.5f, 80.0f, 1, 12);
    line.AddPoint(90, 100, 1, 13);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetPoints()[0], PointNode(50, 60, 1, 10));
    EXPECT_EQ(line.GetPoints()[1], PointNode(90, 100, 1, 13));
    line.RecalcBounds();
    EXPECT_EQ(line.GetBounds(), QRect(40, 50, 60, 60));
}

TEST(PenNode_Line, RecordMatchesTheHandMadeBytes)
{
    const QByteArray bytes = LineRecord();
    const std::unique_ptr<PenNode_Line> read = ReadRecord<PenNode_Line>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDashStyle(), 3);
    EXPECT_EQ(read->GetArrowStyle(), 4);
    EXPECT_EQ(read->GetPoints()[1], PointNode(400.5f, 250.25f, 1, 1016));
    EXPECT_EQ(Saved(*read), bytes);

    ScopedFakeTick tick(1000);
    PenNode_Line made;
    made.SetColor(kBlue);
    made.SetWidth(3);
    made.SetProperty(kPropertyLineDashStyle, {int32_t(3)});
    made.SetArrowStyle(4);
    made.AddPoint(100, 100, 1, 1000);
    made.AddPoint(400.5f, 250.25f, 1, 1016);
    made.RecalcBounds();
    EXPECT_EQ(Saved(made), bytes);
    EXPECT_EQ(Saved(*made.Clone()), bytes);

    // Documents before 20130923 store the ends as two int32; the styles follow the same way.
    const QByteArray old = CommonRecord("09 00 00 00", "5A 00 00 00 5A 00 00 00 40 01 00 00 AA 00 00 00",
                                        "FF 00 00 FF", "3.000000",
                                        {StreamText("1000") + HexBytes("64 00 00 00 64 00 00 00 01"),
                                         StreamText("1016") + HexBytes("90 01 00 00 FA 00 00 00 01")})
        + HexBytes("03 00 00 00 04 00 00 00");
    const std::unique_ptr<PenNode_Line> older = ReadRecord<PenNode_Line>(old, 20121203);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->GetPoints()[1].ToPointF(), QPointF(400, 250));
    EXPECT_EQ(older->GetArrowStyle(), 4);

    EXPECT_FALSE(ReadRecord<PenNode_Line>(bytes.left(bytes.size() - 1)));
}

TEST(PenNode_Line, DashStylesDrawTheirPatterns)
{
    // Share of the line's length that is inked, along a 360 px line of width 4: dashes are
    // 3 widths on and 1 off, dots 1 and 1; 5 draws as 4; 0 keeps the line but shows nothing.
    struct Case { int style; double share; };
    const Case cases[] = {{0, 0.0}, {1, 1.0}, {2, 0.75}, {3, 0.5}, {4, 4.0 / 6}, {5, 4.0 / 6}, {6, 5.0 / 8}, {9, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto line = Line({20, 50}, {380, 50}, kBlue, 4);
        line->SetDashStyle(c.style);
        EXPECT_NEAR(CoverageAlong(Rendered(*line), 50, 20, 380), c.share, 0.04);
    }
    const auto four = Line({20, 50}, {380, 50}, kBlue, 4), five = Line({20, 50}, {380, 50}, kBlue, 4);
    four->SetDashStyle(4);
    five->SetDashStyle(5);
    EXPECT_EQ(Rendered(*four), Rendered(*five));
}

TEST(PenNode_Line, ArrowStylesPutHeadsAndAnchorsOnTheEnds)
{
    // A line of width 6 from (100, 150) to (400, 150): heads are 36 px long and 36 wide, so
    // (370, 141) lies inside a filled head at the end but between an open head's arms, and
    // (382, 142) on the inner edge of the upper arm of either. Anchors reach 6 px past the
    // ends, where a plain end or a filled head's tip leaves nothing (an open head's mitred
    // tip does reach there: -1, not looked at).
    struct Case { int style; bool startHead, endHead, endFilled; int startBeyond, endBeyond; };
    const Case cases[] = {
        {0, false, false, false, 0, 0},
        {1, false, true, false, 0, -1},
        {2, true, true, false, -1, -1},
        {3, false, true, true, 0, 0},
        {4, true, true, true, 0, 0},
        {5, false, false, false, 1, 1},
        {6, false, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto line = Line({100, 150}, {400, 150}, kBlue, 6);
        line->SetArrowStyle(c.style);
        const QImage image = Rendered(*line);
        const auto inked = [&](int x, int y) { return IsColour(image.pixel(x, y), kBlue, 100); };
        EXPECT_EQ(inked(118, 142), c.startHead);
        EXPECT_EQ(inked(382, 142), c.endHead);
        EXPECT_EQ(inked(370, 141), c.endFilled);
        if (c.startBeyond >= 0) {
            EXPECT_EQ(inked(96, 150), c.startBeyond == 1);
        }
        if (c.endBeyond >= 0) {
            EXPECT_EQ(inked(404, 150), c.endBeyond == 1);
        }
        EXPECT_TRUE(inked(250, 150));
    }
}

TEST(PenNode_Line, SelectedLineShowsEndHandlesAndItsLength)
{
    for (int dash : {1, 0}) {
        SCOPED_TRACE(dash); // an invisible line keeps its handles and its label
        const auto line = Line({100, 200}, {400, 200}, 0xFF000000);
        line->SetDashStyle(dash);
        line->SetState(kStateSelected);
        float length = 0;
        QPointF middle;
        line->GetSegmentLabel(1, length, middle);
        EXPECT_EQ(length, 300.0f);
        EXPECT_EQ(middle, QPointF(250, 200));
        EXPECT_EQ(line->GetPointHandleRect(0, 16), CRect(92, 192, 108, 208));
        EXPECT_EQ(line->GetPointHandleRect(2, 16), CRect());

        const QImage image = Rendered(*line);
        // the handles: white inside, blue rim 8 px out, drawn under the line
        EXPECT_TRUE(IsColour(image.pixel(100, 195), 0xFFFFFFFF, 10));
        EXPECT_TRUE(IsColour(image.pixel(404, 200), 0xFFFFFFFF, 10));
        EXPECT_TRUE(Bluish(image.pixel(100, 192)));
        EXPECT_EQ(IsColour(image.pixel(100, 200), 0xFF000000, 60), dash == 1);
        // "300" in blue just below and right of the middle, nothing left of it
        EXPECT_GT(ColorShare(image, QRect(251, 202, 24, 14), kBlue, 120), 0.05);
        EXPECT_EQ(ColorShare(image, QRect(226, 202, 22, 14), kBlue, 120), 0.0);
    }
}

TEST(PenNode_Line, EndHandlesComeFirstAndMoveOnlyTheirEnd)
{
    RecordingOwner owner;
    const auto line = Line({100, 100}, {300, 100});
    line->SetOwner(&owner, 1);
    EXPECT_EQ(line->HitTest(107, 93), 100);
    EXPECT_EQ(line->HitTest(294, 107), 101);
    EXPECT_EQ(line->HitTest(200, 100), kHandleInside);
    EXPECT_EQ(line->HitTest(200, 150), kHandleNone);

    line->BeginHandle(101);
    line->DragHandle(300, 100, 320, 140);
    EXPECT_EQ(line->GetPoints()[0].ToPointF(), QPointF(100, 100));
    EXPECT_EQ(line->GetPoints()[1].ToPointF(), QPointF(320, 140));
    EXPECT_EQ(line->GetBounds(), QRect(90, 90, 240, 60));
    EXPECT_EQ(owner.calls, 0);

    // The frame's handles still work through the owner.
    line->BeginHandle(kHandleInside);
    line->DragHandle(200, 100, 210, 95);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.last.what, kTransformMove);
    EXPECT_EQ(owner.last.dx, 10.0f);

    // The handles follow the matrix; a hidden line is hit nowhere.
    line->Translate(0, 50);
    EXPECT_EQ(line->HitTest(100, 150), 100);
    line->SetState(kStateHidden);
    EXPECT_EQ(line->HitTest(100, 150), kHandleNone);
}

TEST(PenNode_Line, OnlyTheLineDashPropertyApplies)
{
    const auto line = Line({100, 100}, {300, 100});
    const QRect before = line->GetBounds();
    line->SetProperty(kPropertyRect, {CRect(0, 0, 10, 10)});
    line->SetProperty(kPropertyLineDashStyle, {int32_t(2), int32_t(3)});
    line->SetProperty(1, {int32_t(4)});
    EXPECT_EQ(line->GetBounds(), before);
    EXPECT_EQ(line->GetDashStyle(), 1);
    line->SetProperty(kPropertyLineDashStyle, {int32_t(6)});
    EXPECT_EQ(line->GetDashStyle(), 6);
}

TEST(PenNode_Line, ImportsAnSvgLine)
{
    ScopedFakeTick tick(77);
    CXmlNodeWrapper element(SvgElement("svg:line", {{"x1", "10"}, {"y1", "20"}, {"x2", "110.9"}, {"y2", "70"},
                                                    {"stroke", "#00FF00"}, {"stroke-width", "2.5"}, {"X1", "500"}}));
    PenNode_Line line;
    line.ImportSvgElement(element);
    EXPECT_EQ(line.GetColor(), 0xFF00FF00u);
    EXPECT_EQ(line.GetWidth(), 2.0f);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetPoints()[0], PointNode(10, 20, 1, 77));
    EXPECT_EQ(line.GetPoints()[1], PointNode(110, 70, 1, 77));
    EXPECT_EQ(line.GetBounds(), QRect(0, 10, 120, 70));

    // missing ends count as 0
    CXmlNodeWrapper bare(SvgElement("svg:line", {{"x2", "30"}}));
    PenNode_Line partial;
    partial.ImportSvgElement(bare);
    EXPECT_EQ(partial.GetPoints()[0].ToPointF(), QPointF(0, 0));
    EXPECT_EQ(partial.GetPoints()[1].ToPointF(), QPointF(30, 0));
}
