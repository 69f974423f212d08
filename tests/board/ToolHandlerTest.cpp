#include "board/ToolHandler.h"

#include "board/FileNode.h"
#include "board/HitCodes.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Cover.h"
#include "board/PenNode_Intelligence.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The document on a white page in a recording window, with the pointer as the board window
// keeps it.
class HandlerBoard : public FileNode {
public:
    HandlerBoard() : window(800, 600)
    {
        Init(&window, this, this);
        SetHost(&host);
        NewPage(0xFFFFFFFF);
        window.ClearLog();
    }

    struct Host : IBoardHost {
        explicit Host(HandlerBoard& board) : board(board) {}
        void RefreshCursor() override { ++board.cursorRefreshes; }
        void DrawWindowOverlays(QPainter&) override { ++board.fullRedraws; }
        HandlerBoard& board;
    } host{*this};
    // What a handle drag asks of the selection; applying it comes with selection editing.
    void OnTransform(int32_t op, float dx, float dy, float, float, float) override
    {
        if (op == kTransformMove)
            moved += QPointF(dx, dy);
    }

    // A press, moves `step` ms apart, then the release at the last point.
    void Drag(const std::vector<QPoint>& points, ScopedFakeTick& tick, uint32_t step = 20)
    {
        input.Press(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            tick.Advance(step);
            input.Move(points[i]);
        }
        tick.Advance(step);
        input.Release(points.back());
    }
    int ObjectCount() const { return GetCurrentPage()->GetObjectCount(); }
    const PenNode* Top() const { return Object(ObjectCount() - 1); }
    const PenNode* Object(int index) const { return GetCurrentPage()->GetObject(index); }
    PenNode* Edit(int index) { return GetCurrentPage()->EditObject(index); }

    using FileNode::arrowStyle;
    using FileNode::creating;
    using FileNode::dashStyle;

    FakeBoardWindow window;
    ToolInput input{*this};
    int cursorRefreshes = 0;
    int fullRedraws = 0;
    QPointF moved;
};

// A horizontal stroke with steps of `gap` px.
std::vector<QPoint> Stroke(int gap, int count, int y = 100)
{
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(100 + i * gap, y);
    return points;
}

// A placed polyline from a to b, as a page holds it.
// Its index: pointers to page objects do not outlast an edit (the undo snapshot at each
// release shares the object, and the next change works on the page's own copy).
int PlaceLine(FileNode& board, QPoint a, QPoint b)
{
    auto node = std::make_unique<PenNode>();
    node->SetWidth(6.0f);
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    board.AddObject(std::move(node), 0);
    return board.GetCurrentPage()->GetObjectCount() - 1;
}

} // namespace

// ---- pen family --------------------------------------------------------------------------

TEST(ToolHandler, PenFamilyDrawsOneObjectOfTheToolPerDrag)
{
    // Nine moves and the release on the press point: the filtered tools keep the press and the
    // first move (a stroke of fewer than two points keeps every point), the others every one.
    struct Case { int32_t tool; size_t points; bool wholeRedraw; };
    const Case cases[] = {
        {kTypeCurve, 2, false},        {kTypeBrush, 2, false},   {kTypeHighlighter, 2, true},
        {kTypeStamp, 11, false},       {kTypeWritingBrush, 2, false}, {kTypeTexture, 2, false},
        {kTypeSmartPen, 11, true},     {kTypeLaser, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ScopedFakeTick tick;
        HandlerBoard board;
        board.SetTool(c.tool);
        board.fullRedraws = 0;
        board.Drag(std::vector<QPoint>(10, QPoint(100, 100)), tick);
        ASSERT_EQ(board.ObjectCount(), 1);
        EXPECT_EQ(board.Top()->GetType(), c.tool);
        EXPECT_EQ(board.GetCreating(), nullptr);
        EXPECT_FALSE(board.input.pointer.down);
        EXPECT_FALSE(board.GetUndoRing().IsEmpty()); // the release took a snapshot
        if (c.tool != kTypeSmartPen) { // the smart pen turns its points into a shape
            EXPECT_EQ(board.Top()->GetPoints().size(), c.points);
        }
        EXPECT_EQ(board.fullRedraws > 0, c.wholeRedraw);
    }
}

TEST(ToolHandler, APressWithAnotherToolDropsTheSelectionAndItsFramesAtOnce)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    board.Drag(Stroke(10, 10), tick);
    board.Edit(0)->SetState(kStateSelected);
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "a selection" : "nothing selected");
        board.fullRedraws = 0;
        board.input.Press(QPoint(300, 300));
        EXPECT_EQ(board.Object(0)->GetState(), kStateNormal);
        EXPECT_EQ(board.fullRedraws > 0, selected); // no frames left on the screen
        tick.Advance(20);
        board.input.Release(QPoint(300, 300));
    }
}

TEST(ToolHandler, PenStrokeIsRedrawnWholeOnlyWhenDashedOrWithArrows)
{
    for (const auto& [dash, arrow, whole] : {std::tuple{1, 0, false}, {2, 0, true}, {1, 3, true}}) {
        SCOPED_TRACE(testing::Message() << dash << " " << arrow);
        ScopedFakeTick tick;
        HandlerBoard board;
        board.dashStyle = dash;
        board.arrowStyle = arrow;
        board.fullRedraws = 0;
        board.Drag(Stroke(20, 5), tick);
        ASSERT_EQ(board.ObjectCount(), 1);
        EXPECT_EQ(board.fullRedraws > 0, whole);
    }
}

TEST(ToolHandler, SmartPenStrokeBecomesTheShapeItResembles)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    board.SetTool(kTypeSmartPen);
    std::vector<QPoint> square;
    for (int i = 0; i <= 20; ++i) square.emplace_back(100 + i * 10, 100);
    for (int i = 1; i <= 20; ++i) square.emplace_back(300, 100 + i * 10);
    for (int i = 1; i <= 20; ++i) square.emplace_back(300 - i * 10, 300);
    for (int i = 1; i <= 20; ++i) square.emplace_back(100, 300 - i * 10);
    board.Drag(square, tick);
    ASSERT_EQ(board.ObjectCount(), 1);
    auto* shape = dynamic_cast<const PenNode_Intelligence*>(board.Top());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetShapeKind(), kShapeRectangle);
}

TEST(ToolHandler, PressWithADrawingToolDropsTheSelection)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    const int placed = PlaceLine(board, {50, 50}, {200, 50});
    board.Edit(placed)->SetState(kStateSelected);
    board.Drag(Stroke(20, 4, 300), tick);
    EXPECT_EQ(board.Object(placed)->GetState(), kStateNormal);
}

TEST(ToolHandler, DoubleClickPressesAgainOnlyWithFreehandTools)
{
    struct Case { int32_t tool; bool again; };
    const Case cases[] = {
        {kTypePolyline, true}, {kTypeCurve, true}, {kTypeSmartPen, true}, {kTypeLaser, true},
        {kTypeLine, false},    {kTypeTriFigure, false}, {kToolSelect, false}, {kToolPan, false},
        {kToolFill, false},    {-1, false},        {40, false},
    };
    HandlerBoard board;
    for (const Case& c : cases) {
        board.SetTool(c.tool);
        EXPECT_EQ(board.input.DoubleClick({10, 10}), c.again) << "tool " << c.tool;
    }
}

TEST(ToolHandler, CancelKeepsNothingOfTheDrag)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    board.input.Press({100, 100});
    tick.Advance(20);
    board.input.Move({200, 100});
    board.input.Cancel();
    EXPECT_EQ(board.GetCreating(), nullptr);
    EXPECT_FALSE(board.input.pointer.down);
    board.input.Release({300, 100}); // the release of a lost pointer does nothing
    EXPECT_EQ(board.ObjectCount(), 0);
    EXPECT_TRUE(board.GetUndoRing().IsEmpty());
}

// ---- figures, tools without work, numbers outside the table -------------------------------

TEST(ToolHandler, RectangleToolsEndWithTheSelectTool)
{
    // A kind whose class is not built yet places nothing, and the board still goes on with
    // the select tool as it does after every placed figure.
    for (int32_t tool : {kTypeMathsFigure, kTypeCover, kTypeStrokeOrder}) {
        SCOPED_TRACE(tool);
        ScopedFakeTick tick;
        HandlerBoard board;
        board.SetTool(tool);
        board.Drag({{100, 100}, {150, 140}, {200, 180}}, tick);
        EXPECT_EQ(board.ObjectCount(), CreatePenNode(tool) ? 1 : 0);
        EXPECT_EQ(board.GetTool(), kToolSelect);
    }
}

TEST(ToolHandler, ACoverDraggedOutIsFinishedWithItsPictureOnRelease)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    board.SetTool(kTypeCover);
    board.Drag({{100, 100}, {150, 140}, {200, 180}}, tick);
    ASSERT_EQ(board.ObjectCount(), 1);
    const auto& cover = dynamic_cast<const PenNode_Cover&>(*board.GetCurrentPage()->GetObjects().front());
    EXPECT_EQ(cover.GetState(), kStateSelected);
    ASSERT_TRUE(cover.GetCoverBitmap());
    EXPECT_EQ(cover.GetCoverBitmap()->size(), QSize(100, 80));
}

TEST(ToolHandler, ToolsWithoutWorkAndUnknownNumbersDoNothingButTheSnapshot)
{
    for (int32_t tool : {int32_t(kToolPointEraser), int32_t(kTypeText), 40, -3}) {
        SCOPED_TRACE(tool);
        ScopedFakeTick tick;
        HandlerBoard board;
        board.SetTool(tool);
        board.Drag(Stroke(20, 4), tick);
        EXPECT_EQ(board.ObjectCount(), 0);
        EXPECT_EQ(board.GetTool(), tool);
        EXPECT_EQ(board.cursorRefreshes, 1); // the release's cursor refresh
    }
}

// ---- select and hand ---------------------------------------------------------------------

TEST(ToolHandler, SelectBandSelectsAndAClickSelectsTheObjectUnderIt)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    const int left = PlaceLine(board, {100, 100}, {200, 100});
    const int right = PlaceLine(board, {400, 100}, {500, 100});
    board.SetTool(kToolSelect);

    board.Drag({{50, 50}, {150, 120}, {250, 150}}, tick); // a band around the left line only
    EXPECT_EQ(board.Object(left)->GetState(), kStateSelected);
    EXPECT_EQ(board.Object(right)->GetState(), kStateNormal);

    board.Drag({{600, 500}, {600, 500}}, tick); // a press on nothing drops the selection
    EXPECT_EQ(board.Object(left)->GetState(), kStateNormal);
    EXPECT_EQ(board.GetCurrentPage()->CountSelected(), 0);

    board.Drag({{450, 100}, {452, 102}}, tick); // a click, not a band: the object under it
    EXPECT_EQ(board.Object(right)->GetState(), kStateSelected);
    EXPECT_EQ(board.Object(left)->GetState(), kStateNormal);
}

TEST(ToolHandler, SelectDragAsksToMoveTheSelectionByThePointersWay)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    const int line = PlaceLine(board, {100, 100}, {200, 100});
    board.Edit(line)->SetState(kStateSelected);
    board.SetTool(kToolSelect);
    board.input.Press({150, 100});
    EXPECT_EQ(board.input.pointer.pressHit, kHitInside);
    EXPECT_EQ(board.cursorRefreshes, 1);
    board.input.Move({170, 130});
    board.input.Move({190, 160});
    board.input.Release({190, 160});
    EXPECT_EQ(board.moved, QPointF(40, 60));
    EXPECT_EQ(board.Object(line)->GetState(), kStateSelected);
    EXPECT_EQ(board.Object(line)->GetMode(), 0); // the release ended the handle's operation
    EXPECT_EQ(board.input.pointer.pressHit, 0);
}

TEST(ToolHandler, SelectHoverFollowsTheHandleUnderThePointer)
{
    HandlerBoard board;
    const int line = PlaceLine(board, {100, 100}, {200, 100});
    board.Edit(line)->SetState(kStateSelected);
    board.SetTool(kToolSelect);
    board.input.Move({150, 100});
    EXPECT_EQ(board.input.pointer.hoverHit, kHitInside);
    EXPECT_EQ(board.cursorRefreshes, 1);
    board.input.Move({152, 101}); // the same handle: no new cursor
    EXPECT_EQ(board.cursorRefreshes, 1);
    board.input.Move({700, 500});
    EXPECT_EQ(board.input.pointer.hoverHit, kHitNothing);
    EXPECT_EQ(board.cursorRefreshes, 2);
}

TEST(ToolHandler, HandPressOnAnObjectSelectsItAndHandsTheDragToSelect)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    const int line = PlaceLine(board, {100, 100}, {200, 100});
    board.SetTool(kToolPan);
    board.input.Press({150, 100});
    EXPECT_EQ(board.Object(line)->GetState(), kStateSelected);
    EXPECT_EQ(board.GetTool(), kToolSelect);
    EXPECT_TRUE(board.input.pointer.temporarySelect);
    EXPECT_EQ(board.input.pointer.pressHit, kHitInside);
    board.input.Move({180, 100}); // the select tool drags it now
    board.input.Release({180, 100});
    EXPECT_EQ(board.moved, QPointF(30, 0));
    EXPECT_FLOAT_EQ(board.GetCurrentPage()->GetPanX(), 0.0f);
}

TEST(ToolHandler, HandDragBesideEveryObjectPans)
{
    ScopedFakeTick tick;
    HandlerBoard board;
    PlaceLine(board, {100, 100}, {200, 100});
    board.SetTool(kToolPan);
    board.Drag({{400, 400}, {420, 410}, {450, 430}}, tick);
    EXPECT_EQ(board.GetTool(), kToolPan);
    EXPECT_FALSE(board.input.pointer.temporarySelect);
    EXPECT_EQ(board.GetCurrentPage()->CountSelected(), 0);
    EXPECT_FLOAT_EQ(board.GetCurrentPage()->GetPanX(), 50.0f);
    EXPECT_FLOAT_EQ(board.GetCurrentPage()->GetPanY(), 30.0f);
    // A release away from the last move pans that last step too.
    board.input.Press({100, 500});
    board.input.Release({110, 505});
    EXPECT_FLOAT_EQ(board.GetCurrentPage()->GetPanX(), 60.0f);
    EXPECT_FLOAT_EQ(board.GetCurrentPage()->GetPanY(), 35.0f);
}
