#include "board/LassoEraser.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Combination.h"
#include "board/TypeTable.h"
#include "tests/board/FakeBoardWindow.h"

#include <gtest/gtest.h>

namespace {

// A polyline from a to b, as a page holds it (its bounds 5 px around the points).
std::unique_ptr<PenNode> Line(QPoint a, QPoint b, int32_t locked = 0, int32_t state = kStateNormal)
{
    auto node = std::make_unique<PenNode>();
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    node->SetLocked(locked);
    node->SetState(state);
    return node;
}

LassoEraser Loop(std::initializer_list<QPoint> points)
{
    LassoEraser lasso;
    for (const QPoint& p : points)
        lasso.AddPoint(p.x(), p.y());
    return lasso;
}

} // namespace

TEST(LassoEraser, DeletesWhatItEnclosesOrPassesThrough)
{
    PageNode page;
    page.AddObject(Line({100, 100}, {150, 150}));                  // 0: inside the loop
    page.AddObject(Line({100, 400}, {700, 400}));                  // 1: the loop passes through
    page.AddObject(Line({600, 100}, {650, 150}));                  // 2: apart
    page.AddObject(Line({110, 110}, {140, 140}, 1));               // 3: inside, locked
    page.AddObject(Line({120, 120}, {130, 130}, 0, kStateHidden)); // 4: inside, hidden
    // A loop around (50..250, 50..250) whose last point dips into line 1's box at (400, 400).
    const LassoEraser lasso = Loop({{50, 50}, {250, 50}, {250, 250}, {400, 400}, {50, 250}});
    EXPECT_EQ(lasso.EraseObjects(&page), 2);
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(page.GetObjects()[0]->GetBounds().topLeft(), QPoint(595, 95));
    EXPECT_TRUE(page.GetObjects()[1]->GetLocked());
    EXPECT_EQ(page.GetObjects()[2]->GetState(), kStateHidden);

    // Half a line enclosed, no lasso point in its box: it stays.
    PageNode half;
    half.AddObject(Line({100, 100}, {500, 100}));
    EXPECT_EQ(Loop({{50, 50}, {300, 50}, {300, 150}, {50, 150}}).EraseObjects(&half), 0);
    EXPECT_EQ(Loop({{50, 50}}).EraseObjects(nullptr), 0);
}

TEST(LassoEraser, TakesAGroupWholeOrNotAtAll)
{
    PageNode page;
    PenNode_Combination group;
    for (const QPoint at : {QPoint(100, 100), QPoint(600, 100)}) {
        auto member = Line(at, at + QPoint(50, 50));
        member->RecalcBounds();
        group.AddChildCopy(member.get());
    }
    page.AddObject(group.Clone());
    // Around one member only, no loop point in the group's box: the group stays as it was.
    EXPECT_EQ(Loop({{50, 50}, {250, 50}, {250, 250}, {50, 250}}).EraseObjects(&page), 0);
    ASSERT_EQ(page.GetObjectCount(), 1);
    EXPECT_EQ(dynamic_cast<const PenNode_Combination&>(*page.GetObject(0)).GetChildren().size(), 2u);
    // A loop point between the members, inside the group's box: the whole group goes.
    EXPECT_EQ(Loop({{300, 60}, {400, 120}, {300, 200}}).EraseObjects(&page), 1);
    EXPECT_EQ(page.GetObjectCount(), 0);
}

TEST(LassoEraser, RecentBoundsCoverTheLastFourPoints)
{
    EXPECT_EQ(Loop({{10, 10}, {20, 40}}).GetRecentBounds(), QRect(5, 5, 20, 40));
    EXPECT_EQ(Loop({{0, 0}, {500, 500}, {10, 10}, {20, 40}, {30, 20}, {15, 25}}).GetRecentBounds(), QRect(5, 5, 30, 40));
    EXPECT_EQ(Loop({}).GetRecentBounds(), QRect());
}

TEST(LassoEraser, TheToolDeletesOnReleaseAndDrawsTheLoopMeanwhile)
{
    class Board : public FileNode {
    public:
        Board() : window(800, 600)
        {
            Init(&window, this, this);
            NewPage(0xFFFFFFFF);
            SetTool(kToolLassoEraser);
        }
        FakeBoardWindow window;
        ToolInput input{*this};
    } board;
    board.GetCurrentPage()->AddObject(Line({200, 200}, {260, 240}));
    board.Redraw();
    board.input.Press({150, 150});
    for (const QPoint p : {QPoint(300, 150), QPoint(300, 300), QPoint(150, 300)})
        board.input.Move(p);
    EXPECT_EQ(board.window.image.pixel(300, 225), qRgb(125, 125, 125)); // the loop drawn so far
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    board.input.Release({150, 160});
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 0);
    EXPECT_TRUE(board.IsModified());
    EXPECT_TRUE(board.GetLassoEraser().GetPoints().empty());
    EXPECT_EQ(board.window.image.pixel(300, 225), qRgb(255, 255, 255)); // redrawn without it
}
