// Drawing commands of companion tools: their bytes, what damaged ones give, and the objects
// they make on the board.
#include "board/CompanionCommand.h"
#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode_ArcAndAngle.h"
#include "board/PenNode_Line.h"
#include "board/TypeTable.h"
#include "tests/CompanionTestSupport.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <gtest/gtest.h>

namespace {

// Takes the bytes as one payload and hands back what the reader makes of them; an empty optional
// means the command was refused. Bytes left in the stream afterwards are not looked at here.
std::optional<DrawingCommand> Read(const QByteArray& bytes)
{
    DataStream stream(bytes.constData(), uint32_t(bytes.size()));
    return ReadDrawingCommand(stream);
}

// Command 2 (an arc) at (300, 200) with these radius and angle texts.
QByteArray ArcBytes(const char* radius, const char* start = "0.000000", const char* end = "360.000000")
{
    // Command 2 has no sub-kind field: the centre follows the command number directly. The radius
    // and the two angles travel as texts, so a test can pass "nan" or "1e30" as easily as a
    // number.
    return StreamInt(2) + StreamInt(300) + StreamInt(200) + StreamText(radius) + StreamText(start) + StreamText(end);
}

// A board with one white page, drawing into a fake window whose image the tests read pixel by
// pixel. The using lines make the pen settings and the tool kind reachable from the tests.
class CompanionBoard : public FileNode {
public:
    CompanionBoard() : window(800, 600)
    {
        // Called in the body because window is a member: it is built after the FileNode base and
        // is ready only here.
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
    }
    // The last object in the current page's list, which is the one just drawn. Call it only once
    // the page holds an object, since it takes back() without checking.
    const PenNode* Top() const { return GetCurrentPage()->GetObjects().back(); }
    using FileNode::penColor;
    using FileNode::penWidth;
    using FileNode::toolKind;
    FakeBoardWindow window;
};

// Fills the command directly instead of going through bytes, so the drawing tests don't depend on
// the reader. The sub-kind goes in unchecked, which lets a test send 5 or -1.
DrawingCommand Arc(int32_t command, int32_t subKind, QPoint centre, float radius, float start, float end)
{
    DrawingCommand c;
    c.command = command;
    c.subKind = subKind;
    c.centre = centre;
    c.radius = radius;
    c.startAngle = start;
    c.endAngle = end;
    return c;
}

} // namespace

TEST(CompanionCommand, ReadsEachCommandFromItsBytes)
{
    const auto line = Read(StreamInt(0) + StreamInt(10) + StreamInt(-20) + StreamInt(300) + StreamInt(400));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command, kDrawLine);
    EXPECT_EQ(line->start, QPoint(10, -20));
    EXPECT_EQ(line->end, QPoint(300, 400));

    // Command 1 carries its sub-kind as the second integer. The texts need not have six decimals,
    // and an end angle may be negative or smaller than the start.
    const auto sector = Read(StreamInt(1) + StreamInt(1) + StreamInt(300) + StreamInt(200) + StreamText("50.000000") + StreamText("30.000000") +
                             StreamText("-90.5"));
    ASSERT_TRUE(sector);
    EXPECT_EQ(sector->subKind, kSector);
    EXPECT_EQ(sector->centre, QPoint(300, 200));
    EXPECT_FLOAT_EQ(sector->radius, 50.0f);
    EXPECT_FLOAT_EQ(sector->startAngle, 30.0f);
    EXPECT_FLOAT_EQ(sector->endAngle, -90.5f);

    const auto arc = Read(ArcBytes("12.5"));
    ASSERT_TRUE(arc);
    // The bytes of command 2 name no sub-kind, so the reader itself must have filled in kArc.
    EXPECT_EQ(arc->subKind, kArc);
    EXPECT_FLOAT_EQ(arc->endAngle, 360.0f);

    // A number without a meaning reads, and draws nothing; bytes after a command are ignored.
    const auto unknown = Read(StreamInt(7));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->command, 7);
    EXPECT_TRUE(Read(StreamInt(3) + StreamInt(1) + StreamInt(2) + StreamInt(3) + StreamInt(4) + StreamInt(99)));

    // The writer gives the same bytes.
    DataStream written;
    // The sector is compared after a second round trip and not with its input bytes, so the check
    // doesn't depend on how the writer spells -90.5. The result of Read is dereferenced unchecked,
    // so the written bytes must be readable.
    WriteDrawingCommand(written, *sector);
    DataStream expected;
    WriteDrawingCommand(expected, *Read(written.ToByteArray()));
    EXPECT_EQ(written.ToByteArray(), expected.ToByteArray());
    DataStream lineBytes;
    WriteDrawingCommand(lineBytes, *line);
    // A line holds integers and no texts, so here the written bytes can be compared with the input
    // itself.
    EXPECT_EQ(lineBytes.ToByteArray(), StreamInt(0) + StreamInt(10) + StreamInt(-20) + StreamInt(300) + StreamInt(400));
}

TEST(CompanionCommand, ShortDamagedOrAbsurdCommandsReadAsNothing)
{
    // The radius text claims 2147483647 characters and none follow. The reader must refuse the
    // count against the bytes that are left.
    QByteArray hugeCount = StreamInt(2) + StreamInt(300) + StreamInt(200) + StreamInt(0x7FFFFFFF);
    struct Case { const char* what; QByteArray bytes; };
    // The cases first cut the bytes short, then damage a text's count, then give complete bytes
    // with values out of range. In the arc cut inside a number, "50.0" takes a four-byte count and
    // eight bytes, so chopped(3) ends it in the middle of its third character.
    const Case cases[] = {
        {"no command", QByteArray()},
        {"half a command", StreamInt(0).left(2)},
        {"a line without its end", StreamInt(0) + StreamInt(10) + StreamInt(20)},
        {"a line cut inside its end", StreamInt(3) + StreamInt(10) + StreamInt(20) + StreamInt(30)},
        {"an arc without its sub-kind", StreamInt(1)},
        {"an arc cut inside a number", (StreamInt(1) + StreamInt(0) + StreamInt(300) + StreamInt(200) + StreamText("50.0")).chopped(3)},
        {"a number text longer than the payload", hugeCount},
        {"a negative number count", StreamInt(2) + StreamInt(300) + StreamInt(200) + StreamInt(-4)},
        {"a radius that is not a number", ArcBytes("nan")},
        {"an infinite radius", ArcBytes("inf")},
        {"a negative radius", ArcBytes("-50")},
        {"a zero radius", ArcBytes("0")},
        {"a radius beyond any board", ArcBytes("1e30")},
        {"an angle that is not a number", ArcBytes("50", "nan")},
        {"an infinite angle", ArcBytes("50", "0", "-inf")},
        {"a coordinate beyond any board", StreamInt(0) + StreamInt(0) + StreamInt(0) + StreamInt(2000000000) + StreamInt(5)},
        {"a centre beyond any board", StreamInt(2) + StreamInt(-2000000000) + StreamInt(200) + StreamText("5") + StreamText("0") +
                                          StreamText("90")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes));
    }
}

TEST(CompanionCommand, ALineGoesOnThePageUnselectedWithTheBoardsStyle)
{
    CompanionBoard board;
    board.penColor = 0xFF0000FF;
    board.penWidth = 4;
    // Starting from another tool shows that drawing the line switches the board to kToolSelect,
    // which is checked below.
    board.SetTool(kTypeBrush);
    DrawingCommand c;
    c.command = kDrawLineAgain;
    c.start = QPoint(100, 150);
    c.end = QPoint(500, 150);
    board.DrawCompanionCommand(c);
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    const auto* line = dynamic_cast<const PenNode_Line*>(board.Top());
    ASSERT_TRUE(line);
    // State 0 is unselected; a circle drawn the same way gets kStateSelected instead.
    EXPECT_EQ(line->GetState(), 0);
    EXPECT_EQ(line->GetColor(), 0xFF0000FFu);
    ASSERT_EQ(line->GetPointCount(), 2);
    EXPECT_EQ(line->GetPoints()[0].ToPointF(), QPointF(100, 150));
    EXPECT_EQ(line->GetPoints()[1].ToPointF(), QPointF(500, 150));
    EXPECT_EQ(board.GetTool(), kToolSelect);
    EXPECT_EQ(board.GetCreating(), nullptr);
    EXPECT_FALSE(board.GetUndoRing().IsEmpty());
    // Seen where it was asked for, and nowhere else.
    const QImage& shown = board.window.image;
    // (300, 150) is the middle of the line from x 100 to x 500. (300, 170) lies 20 pixels below
    // it, well outside a pen of width 4.
    EXPECT_EQ(shown.pixel(300, 150), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(300, 170), 0xFFFFFFFFu);
}

TEST(CompanionCommand, ACircleIsASelectedArcInItsSquareAndAloneSelected)
{
    CompanionBoard board;
    board.penColor = 0xFF008000;
    board.penWidth = 3;
    // The command number is left at its default, which must draw a line: otherwise nothing could
    // be selected at the count below.
    DrawingCommand earlier;
    earlier.start = QPoint(10, 10);
    earlier.end = QPoint(60, 10);
    board.DrawCompanionCommand(earlier);
    board.SelectAt(CRect(0, 0, 100, 100));
    ASSERT_EQ(board.CountSelected(), 1);

    board.DrawCompanionCommand(Arc(kDrawArc, kArc, QPoint(300, 200), 50.0f, 0.0f, 360.0f));
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    const auto* circle = dynamic_cast<const PenNode_ArcAndAngle*>(board.Top());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetKind(), kArc);
    // The bounds reach 55 from the centre each way, 5 more than the radius: 300 - 55 = 245, 200 -
    // 55 = 145 and 2 * 55 = 110.
    EXPECT_EQ(circle->GetBounds(), QRect(245, 145, 110, 110)); // (245, 145)-(355, 255)
    EXPECT_FLOAT_EQ(circle->GetStartAngle(), 0.0f);
    EXPECT_FLOAT_EQ(circle->GetEndAngle(), 360.0f);
    EXPECT_EQ(circle->GetState(), kStateSelected);
    EXPECT_EQ(board.CountSelected(), 1); // the line was deselected
    EXPECT_EQ(board.GetTool(), kToolSelect);
    // The outline on the circle of radius 50, the centre left empty.
    board.DeselectAll();
    board.Redraw();
    const QImage& shown = board.window.image;
    // The rightmost point of the circle is 300 + 50 and the lowest is 200 + 50. A white centre
    // shows that the arc is not filled.
    EXPECT_EQ(shown.pixel(350, 200), 0xFF008000u);
    EXPECT_EQ(shown.pixel(300, 250), 0xFF008000u);
    EXPECT_EQ(shown.pixel(300, 200), 0xFFFFFFFFu);
}

TEST(CompanionCommand, AnUnknownSubKindKeepsTheArcToolsKind)
{
    struct Case { const char* what; int32_t toolSubKind; bool arcTool; int32_t sent; int32_t made; };
    // An unknown sent kind leaves the tool's kind in force, as 5 does for the sector tool. If the
    // tool's own kind is no arc kind either, as 7 from the triangle tool with -1 sent, the result
    // falls back to kArc.
    const Case cases[] = {
        {"a known sub-kind becomes the tool's", kArc, true, kAngle, kAngle},
        {"sub-kind 5 keeps the sector tool", kSector, true, 5, kSector},
        {"a triangle's kind left in the tool makes an arc", 7, false, -1, kArc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each case, so that the kind one case leaves in the tool cannot decide
        // the next.
        CompanionBoard board;
        if (c.arcTool)
            board.SetArcAndAngleTool(c.toolSubKind);
        else
            board.SetTriFigureTool(c.toolSubKind);
        board.DrawCompanionCommand(Arc(kDrawArcOfKind, c.sent, QPoint(300, 300), 80.0f, 30.0f, 120.0f));
        const auto* figure = dynamic_cast<const PenNode_ArcAndAngle*>(board.Top());
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->GetKind(), c.made);
    }
}

TEST(CompanionCommand, AnUnknownCommandDrawsNothing)
{
    CompanionBoard board;
    // The brush must still be the tool at the end: an unknown command has to be dropped before the
    // switch to kToolSelect that a drawn command makes.
    board.SetTool(kTypeBrush);
    DrawingCommand c;
    c.command = 9;
    board.DrawCompanionCommand(c);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 0);
    EXPECT_EQ(board.GetTool(), kTypeBrush);
}
