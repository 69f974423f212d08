// The data chart as the board meets it: its record, its comparison, what it draws, and its
// insertion, editing and undo through the board's own paths.
#include "subjects/PenNode_DataGraph.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/KindEditor.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Compared exactly in many checks: a tolerance of 0 against this value means no ink at all reached
// the pixel.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF, kGreen = 0xFF00A000, kOrange = 0xFFC08000;

// Builds the chart data for the tests, with items named "Item 1", "Item 2" and so on. An empty
// value list is fine and leaves a chart with a title and a kind but no items.
ChartData Data(int kind, std::initializer_list<float> values, std::initializer_list<QRgb> colours = {kBlue, kGreen, kOrange})
{
    ChartData data;
    data.SetTitle(QStringLiteral("Votes"));
    data.SetKind(kind);
    int i = 0;
    for (float v : values) {
        // The colours repeat when there are more values than colours: by default a fourth value is
        // blue again, and with {kOrange} every item is orange. The colour list must not be empty
        // when there are values, as its size is the divisor.
        data.AddItem(QStringLiteral("Item %1").arg(i + 1), v, colours.begin()[i % int(colours.size())]);
        ++i;
    }
    return data;
}

// The default 350 x 350 bounds are what most pixel positions below are worked out from; changing
// them moves the plot, the bars and the frame.
std::unique_ptr<PenNode_DataGraph> Chart(const ChartData& data, QRect bounds = QRect(0, 0, 350, 350))
{
    auto chart = std::make_unique<PenNode_DataGraph>();
    chart->SetChartData(data);
    // SetRect takes edges, so the far ones are position plus size. QRect::right() would be one
    // less: for x 10 and width 300 it gives 309, where 310 is needed for the bounds to read back
    // as 300 wide.
    chart->SetRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height());
    return chart;
}

// Paints one object on a white picture by either of its two drawing entry points, so a test can
// ask both for the same result.
QImage Drawn(const PenNode& object, bool onDevice = true, QSize size = QSize(420, 420))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill the checks for white would read
    // noise.
    image.fill(kWhite);
    QPainter g(&image);
    onDevice ? object.DrawOnDevice(g) : object.Draw(g);
    return image;
}

// Compares channel by channel, with the tolerance included, and ignores alpha.
bool Near(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Tolerance 0 and a share of exactly 1.0: even a faint trace anywhere fails the check.
bool AllWhite(const QImage& image)
{
    return ColorShare(image, image.rect(), kWhite, 0) == 1.0;
}

// Something drawn on a pixel or beside it (a 1 px line between pixels covers both halves).
bool Inked(const QImage& image, int x, int y)
{
    // Judges by the green channel alone, so it suits dark lines only. A pale shade such as the
    // wall's 0xFFBEC8B9 has green 200 and does not count as ink here.
    for (int dx = -1; dx <= 1; ++dx)
        if (qGreen(image.pixel(x + dx, y)) < 200)
            return true;
    return false;
}

// The more sensitive partner of Inked: a difference of more than 6 in any channel counts, so pale
// fills are found as well as lines. It too looks one pixel to either side, so the point must not
// lie on the picture's left or right edge.
bool Shows(const QImage& image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        if (!Near(image.pixel(p.x() + dx, p.y()), kWhite, 6))
            return true;
    return false;
}

TEST(PenNode_DataGraph, ANewChartHasNoDataAndItsRowMakesIt)
{
    const std::unique_ptr<PenNode> made = CreatePenNode(kTypeDataGraph);
    ASSERT_NE(made, nullptr);
    const auto* chart = dynamic_cast<const PenNode_DataGraph*>(made.get());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetType(), kTypeDataGraph);
    EXPECT_EQ(chart->GetChartData(), nullptr);
    EXPECT_EQ(chart->GetColor(), 0xFFFF0000u);
}

TEST(PenNode_DataGraph, KeepsItsOwnCopyOfTheData)
{
    ChartData data = Data(ChartData::kPieChart, {1, 2});
    PenNode_DataGraph chart;
    // Read before the data is set, because only the change matters, not the number itself.
    const uint64_t before = chart.GetRevision();
    chart.SetChartData(data);
    EXPECT_NE(chart.GetRevision(), before) << "new data is an edit of the look";
    // Alters the caller's data after the chart took it; a chart that only pointed at it would now
    // show the new title.
    data.SetTitle(QStringLiteral("changed"));
    EXPECT_EQ(chart.GetChartData()->GetTitle(), QStringLiteral("Votes"));
    const std::unique_ptr<PenNode> copy = chart.Clone();
    const auto& cloned = dynamic_cast<const PenNode_DataGraph&>(*copy);
    ASSERT_NE(cloned.GetChartData(), nullptr);
    // Different addresses with equal content: the clone owns its data, so editing one chart cannot
    // reach the other. The id, in contrast, is carried over.
    EXPECT_NE(cloned.GetChartData(), chart.GetChartData());
    EXPECT_EQ(*cloned.GetChartData(), *chart.GetChartData());
    EXPECT_EQ(cloned.GetId(), chart.GetId());
}

TEST(PenNode_DataGraph, ComparesTheDataAsTheDataDoesThenTheBase)
{
    const auto base = Chart(Data(0, {1, 2}));
    struct Case { const char* what; std::unique_ptr<PenNode_DataGraph> other; bool equal; };
    std::vector<Case> cases;
    cases.push_back({"the same", Chart(Data(0, {1, 2})), true});
    // Equality looks at neither values nor colours: both charts are kind 0 with two items, and
    // that is enough.
    cases.push_back({"other values and colours", Chart(Data(0, {5, -1}, {kOrange})), true});
    cases.push_back({"another kind", Chart(Data(1, {1, 2})), false});
    cases.push_back({"an item more", Chart(Data(0, {1, 2, 3})), false});
    cases.push_back({"no data", std::make_unique<PenNode_DataGraph>(), false});
    // Same data as the base, so the object's own colour, set next, is the only difference left to
    // find.
    auto red = Chart(Data(0, {1, 2}));
    red->SetColor(0xFF00FF00);
    cases.push_back({"another colour of its own", std::move(red), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked in both directions, so that the case without data is met once as the left side and
        // once as the right.
        EXPECT_EQ(base->IsEqual(*c.other), c.equal);
        EXPECT_EQ(c.other->IsEqual(*base), c.equal);
    }
    EXPECT_TRUE(PenNode_DataGraph().IsEqual(PenNode_DataGraph())) << "two charts without data";
    EXPECT_FALSE(base->IsEqual(PenNode())) << "another kind of object";
}

TEST(PenNode_DataGraph, IsStoredAfterTheBaseRecordWithItsData)
{
    ChartData data;
    data.SetTitle(QStringLiteral("Ab"));
    data.SetKind(ChartData::kPieChart);
    data.AddItem(QStringLiteral("X"), 1.5f, 0xFF102030);
    auto chart = Chart(data, QRect(10, 20, 300, 200));
    // The id is part of the record, so it is fixed here to make the bytes predictable.
    chart->SetId(7);
    DataStream s;
    chart->Save(s);
    // Integers are four bytes, lowest first (2C 01 00 00 is 300), while a colour is written alpha,
    // red, green, blue. Fractions are stored as text with six decimals.
    const QByteArray expected =
        // bounds 10, 20, 300 x 200; state 0; red; the identity matrix; type 36
        HexBytes("0A 00 00 00 14 00 00 00 2C 01 00 00 C8 00 00 00  00 00 00 00  FF FF 00 00  01") + StreamText("1.000000")
        + StreamText("0.000000") + StreamText("0.000000") + StreamText("1.000000") + StreamText("0.000000")
        + StreamText("0.000000") + HexBytes("24 00 00 00")
        // width 2, unlocked, id 7, no link file, no points
        + StreamText("2.000000") + HexBytes("00 00 00 00  07 00 00 00  00  00 00 00 00")
        // it has data: title, kind 2, one item "X" of 1.5 in (255, 16, 32, 48)
        + HexBytes("01 00 00 00") + StreamText("Ab") + HexBytes("02 00 00 00  01 00 00 00") + StreamText("X")
        + StreamText("1.500000") + HexBytes("FF 10 20 30");
    EXPECT_EQ(s.ToByteArray(), expected);

    // Reads the bytes spelled out above rather than the stream just written, so loading is checked
    // against the format and not merely against saving.
    DataStream in(expected.constData(), uint32_t(expected.size()));
    PenNode_DataGraph read;
    // Starts with three items, so a load that appended instead of replacing would end with four.
    read.SetChartData(Data(0, {9, 9, 9}));
    ASSERT_TRUE(read.Load(in));
    // The whole record must be consumed, or whatever follows it in a stream would be read from the
    // wrong place.
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_NE(read.GetChartData(), nullptr);
    EXPECT_EQ(*read.GetChartData(), data) << "the data read replaces the data held";
    EXPECT_EQ(read.GetBounds(), QRect(10, 20, 300, 200));

    // Without data the record ends with a 0, and reading it leaves the chart without data.
    PenNode_DataGraph empty;
    DataStream none;
    empty.Save(none);
    EXPECT_EQ(none.ToByteArray().right(4), HexBytes("00 00 00 00"));
    // The chart still holds the data from the first load, so this shows that a 0 flag clears it
    // and does not just skip it.
    ASSERT_TRUE(read.Load(none));
    EXPECT_EQ(read.GetChartData(), nullptr);
}

TEST(PenNode_DataGraph, ADamagedRecordFailsTheRead)
{
    DataStream base;
    // The qualified call bypasses the chart's own Save and writes the base record alone, which
    // therefore stops just before the data flag.
    Chart(Data(0, {1}))->PenNode::Save(base);
    // Continues with a set flag, the title "t" and kind 0, so each tail below begins at the item
    // count.
    const QByteArray head = base.ToByteArray() + HexBytes("01 00 00 00") + StreamText("t") + HexBytes("00 00 00 00");
    struct Case { const char* what; QByteArray tail; };
    // The counts are 0x0FFFFFFF, about 268 million items with 40 bytes behind them, and -2. The
    // last tail promises one item but ends after its name, before value and colour.
    const Case cases[] = {
        {"no data flag", {}},
        {"more items than bytes", HexBytes("FF FF FF 0F") + QByteArray(40, '\0')},
        {"a negative item count", HexBytes("FE FF FF FF") + QByteArray(40, '\0')},
        {"cut in an item", HexBytes("01 00 00 00") + StreamText("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A tail of {} is a null array, which marks the case that uses the base record without the
        // head.
        const QByteArray bytes = c.tail.isNull() ? base.ToByteArray() : head + c.tail;
        DataStream s(bytes.constData(), uint32_t(bytes.size()));
        PenNode_DataGraph read;
        EXPECT_FALSE(read.Load(s));
        EXPECT_TRUE(s.Failed());
        (void)Drawn(read); // whatever it holds, it draws
    }
}

TEST(PenNode_DataGraph, DrawsItsBarsAtTheirHeightsInTheirColours)
{
    // Bars of 12, 6 and 3 in the plot (45, 25) 300 x 300: tops at 85, 205 and 265, 60 px wide
    // from x 65, 165 and 265, shaded from their colour at the top to white at the base line.
    const auto chart = Chart(Data(ChartData::kHistogram2D, {12, 6, 3}));
    for (bool onDevice : {true, false}) {
        SCOPED_TRACE(onDevice ? "on a device" : "alone");
        const QImage image = Drawn(*chart, onDevice);
        // The plot's 300 px stand for 15 units, 20 px each, above a base line at 325: 325 - 12 *
        // 20 = 85, then 205 and 265. Three items get 100 px each, with the 60 px bar centred in
        // it, so the first starts at 45 + 20 = 65.
        const int lefts[] = {65, 165, 265}, tops[] = {85, 205, 265};
        const QRgb colours[] = {kBlue, kGreen, kOrange};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Near(image.pixel(lefts[i] + 5, tops[i] - 5), kWhite, 0)) << "above the bar";
            // The tolerance leaves room for the shading. On the shortest bar, 60 px high, 3 px
            // down is already about 6% of the way to white, some 15 steps in a channel that starts
            // at 0.
            EXPECT_TRUE(Near(image.pixel(lefts[i] + 5, tops[i] + 3), colours[i], 20)) << "its top";
            EXPECT_TRUE(Near(image.pixel(lefts[i] + 5, 323), kWhite, 16)) << "towards white at the base line";
        }
        // The first bar ends at 125 and the second begins at 165.
        EXPECT_TRUE(Near(image.pixel(150, 250), kWhite, 0)) << "between the bars";
        EXPECT_TRUE(Inked(image, 45, 300)) << "the frame";
        EXPECT_TRUE(Inked(image, 345, 300));
    }
    // Through the object's matrix, as a picture is.
    auto scaled = Chart(Data(ChartData::kHistogram2D, {12, 6, 3}), QRect(0, 0, 175, 175));
    // The margins of 45 and 25 are not scaled with the bounds, only by this matrix, so the
    // positions are worked out in the object's own units and doubled for the picture.
    scaled->SetMatrix(QTransform::fromScale(2, 2));
    const QImage image = Drawn(*scaled, true, QSize(400, 400));
    // There the first bar spans x 53 to 78 from y 50 down (a 125 px plot for 15 units).
    EXPECT_TRUE(Near(image.pixel(2 * 60, 2 * 55), kBlue, 30));
    // Past the first bar's right edge at 78, before the second bar at about 95, and above the
    // first bar's top.
    EXPECT_TRUE(Near(image.pixel(2 * 80, 2 * 45), kWhite, 0));
}

TEST(PenNode_DataGraph, DrawsThePieSlicesFromTheRightClockwise)
{
    // Values 1, 2, 1 in the circle centred at (205, 175), 130 across: a quarter from the
    // right down to the bottom, a half over the left, a quarter up to the right again.
    const auto chart = Chart(Data(ChartData::kPieChart, {1, 2, 1}), QRect(0, 0, 410, 330));
    const QImage image = Drawn(*chart, true, QSize(460, 340));
    // The values sum to 4, so the slices take 90, 180 and 90 degrees, and y grows downwards. This
    // point lies at 45 degrees, mid-slice; the next two are the middles of the other slices.
    EXPECT_TRUE(Near(image.pixel(205 + 46, 175 + 46), kBlue));
    EXPECT_TRUE(Near(image.pixel(205 - 65, 175), kGreen));
    EXPECT_TRUE(Near(image.pixel(205 + 46, 175 - 46), kOrange));
    // An offset of (10, 119) from the centre is just short of the boundary at 90 degrees. The next
    // check mirrors it, just short of 270.
    EXPECT_TRUE(Near(image.pixel(215, 294), kBlue)) << "the first quarter ends pointing down (at 85 degrees)";
    EXPECT_TRUE(Near(image.pixel(195, 56), kGreen)) << "the half ends pointing up (at 265 degrees)";
    EXPECT_TRUE(Near(image.pixel(30, 300), kWhite, 0)) << "outside the circle";
    EXPECT_TRUE(Inked(image, 5, 200)) << "the area's frame";
}

TEST(PenNode_DataGraph, DrawsTheThreeDimensionalWallFloorAndBlocks)
{
    const auto chart = Chart(Data(ChartData::kHistogram3D, {12, 6, 3}));
    const QImage image = Drawn(*chart);
    // The first block (65..125 from 85 down, 10 px deep): its right side in the full colour.
    EXPECT_TRUE(Near(image.pixel(130, 200), kBlue, 2));
    // The wall between the blocks, shaded as its gradient says.
    const PathGradient wall{QPolygonF(QRectF(45, 25, 300, 300)), QPointF(45, 325 + 150), kWhite, 0xFFBEC8B9, QPointF(0.99, 0.1)};
    // The expected colour is taken at the pixel's centre, hence the added halves. At x 150 the
    // point is clear of the first block's side, which ends at 135, and of the second block at 165.
    EXPECT_TRUE(Near(image.pixel(150, 110), PathGradientColorAt(wall, QPointF(150.5, 110.5)), 3));
    // Guards the check above: if the gradient were nearly white here, a missing wall would pass
    // it.
    EXPECT_FALSE(Near(image.pixel(150, 110), kWhite, 3));
    // The floor in front of the wall: its colour at 200 of 255 over white.
    EXPECT_TRUE(Near(image.pixel(150, 330), qRgb(212, 220, 208), 3));
}

TEST(PenNode_DataGraph, WhatIsHiddenOrHasNoDataDrawsNothing)
{
    auto hidden = Chart(Data(0, {1, 2}));
    // The chart has data to draw, so the state alone accounts for the empty picture.
    hidden->SetState(kStateHidden);
    EXPECT_TRUE(AllWhite(Drawn(*hidden)));
    PenNode_DataGraph empty;
    empty.SetRect(0, 0, 300, 300);
    EXPECT_TRUE(AllWhite(Drawn(empty, true)));
    EXPECT_TRUE(AllWhite(Drawn(empty, false)));
    // Being selected must not bring out any mark for a chart without data.
    empty.SetState(kStateSelected);
    EXPECT_TRUE(AllWhite(Drawn(empty, true)));
    // Kinds 0, 1 and 2 are the ones drawn; with another number even a chart that has items leaves
    // the picture untouched.
    auto unknown = Chart(Data(5, {1, 2}));
    EXPECT_TRUE(AllWhite(Drawn(*unknown)));
}

TEST(PenNode_DataGraph, DataWithNothingToShowDrawsItsFrameAlone)
{
    // Each case names one point that must show something, the frame or the wall, and one where a
    // bar, slice or block might wrongly appear. Zero or negative values are the delicate ones for
    // a pie, as there is no positive sum to take shares of.
    struct Case { const char* what; ChartData data; QPoint drawn; QPoint blank; };
    const Case cases[] = {
        {"a histogram without items", Data(0, {}), {45, 200}, {200, 200}},
        {"a 3-D histogram without items: its wall", Data(1, {}), {200, 200}, {200, 349}},
        {"a histogram of negative values", Data(0, {-1, -5}), {45, 200}, {150, 250}},
        {"a pie without items", Data(2, {}), {5, 200}, {205, 175}},
        {"a pie of zeros", Data(2, {0, 0}), {5, 200}, {205, 175}},
        {"a pie of negative values", Data(2, {-2, -1}), {5, 200}, {205, 175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = Drawn(*Chart(c.data));
        EXPECT_TRUE(Shows(image, c.drawn));
        EXPECT_FALSE(Shows(image, c.blank));
    }
    // Bounds far beyond the board draw only what the picture shows, and in time.
    const auto huge = Chart(Data(1, {3, 2, 1}), QRect(-1000000000, -1000000000, 2000000000, 2000000000));
    (void)Drawn(*huge);
}

// The board inserts a chart, saves and reads it back, and every edit of its data is a step.
TEST(PenNode_DataGraph, IsInsertedSavedReadAndEditedAsOneUndoStepEach)
{
    // Removes its directory when it goes out of scope, so it must outlive both boards.
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("chart.tavdoc"));
    const ChartData data = Data(ChartData::kHistogram3D, {2, 4, 6});
    {
        // This board is gone before the file is opened, so the second one can know the chart only
        // from what was saved.
        FileNode board;
        board.NewPage(kWhite);
        ASSERT_TRUE(board.InsertChart(data));
        ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
        EXPECT_EQ(board.GetCurrentPage()->GetObject(0)->GetState(), kStateSelected);
        EXPECT_EQ(board.GetTool(), kToolSelect);
        ASSERT_TRUE(board.SaveDocument(path));
    }
    FileNode board;
    ASSERT_EQ(board.OpenDocument(path), DocumentRead::Ok);
    PageNode* page = board.GetCurrentPage();
    ASSERT_EQ(page->GetObjectCount(), 1);
    const auto* read = dynamic_cast<const PenNode_DataGraph*>(page->GetObject(0));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetChartData(), nullptr);
    EXPECT_EQ(*read->GetChartData(), data);

    const QPoint middle = page->GetObject(0)->GetBounds().center();
    // Selects by a 1 x 1 area at the chart's centre, as a click would. The edits below go to the
    // first selected object, so without a selection they would change nothing.
    board.DeselectAll();
    board.SelectAt(CRect(middle.x(), middle.y(), middle.x() + 1, middle.y() + 1));
    ASSERT_EQ(page->GetObject(0)->GetState(), kStateSelected);
    // Settles the selection into the undo state first, so that the steps counted from here come
    // from the data edits alone.
    board.SaveUndo();
    const int64_t steps = board.GetUndoRing().GetPos();
    const auto edit = [&](const ChartData& next) {
        // Asks the board for its current page on every call instead of keeping the pointer taken
        // earlier.
        EditFirstSelected<IChartObject>(board.GetCurrentPage(), kTypeDataGraph, [&](IChartObject& c) { c.SetChartData(next); });
        board.SaveUndo();
    };
    edit(data);
    EXPECT_EQ(board.GetUndoRing().GetPos(), steps) << "the same data again is no step";
    // A value alone: the data compare equal, the record does not.
    edit(Data(ChartData::kHistogram3D, {2, 5, 6}));
    EXPECT_EQ(board.GetUndoRing().GetPos(), steps + 1);
    // The values stay 2, 5, 6 and only the colours change, from blue, green and orange to green
    // throughout.
    edit(Data(ChartData::kHistogram3D, {2, 5, 6}, {kGreen}));
    EXPECT_EQ(board.GetUndoRing().GetPos(), steps + 2) << "a colour alone";
    // Takes back the colour step, then the value step.
    board.Undo();
    board.Undo();
    // Looked up afresh, since an object pointer from before an undo should not be relied on after
    // it.
    const auto* back = dynamic_cast<const PenNode_DataGraph*>(board.GetCurrentPage()->GetObject(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back->GetChartData(), data);
}

} // namespace
