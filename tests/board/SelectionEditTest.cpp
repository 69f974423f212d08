/*
 * Drives a board with simulated presses, moves and touches and with direct edit calls, then checks
 * the bounds, colours, order and pixels that result. Input passes through the select tool to the
 * current page; the tests read the outcome from the page's object list or from the fake window's
 * image. Many tests place straight lines whose colours serve as their names. The last ones fill
 * two boards with the same seeded random strokes and compare their pictures. The clipboard tests
 * use the application's one clipboard, so each puts its own content there before pasting.
 */
#include "board/FileNode.h"
#include "board/SelectionEditor.h"

#include "board/DataStream.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PageNode_Image.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_FixFigure.h"
#include "board/PenNode_TriFigure.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <random>

namespace {

// A board that is its own test fixture: it owns the fake window it draws to and the input that
// feeds it. Init runs in the constructor body because the window, a member, does not exist before
// that; the page and the tool are set once Init has the window.
class SelectionBoard : public FileNode {
public:
    SelectionBoard() : window(800, 600)
    {
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
        SetTool(kToolSelect);
    }

    // Counts the requests instead of opening a menu, so a test can tell that a click reached the
    // menu handle.
    void ShowObjectMenu(int32_t x, int32_t y) override { ++menus; }

    // A press, moves, then the release at the last point.
    void Drag(std::initializer_list<QPoint> points)
    {
        const std::vector<QPoint> p(points);
        // The list must hold at least one point, as front() of an empty vector is undefined. With
        // a single point there are no moves, and the drag becomes a click: press and release at
        // the same place.
        input.Press(p.front());
        for (size_t i = 1; i < p.size(); ++i)
            input.Move(p[i]);
        input.Release(p.back());
    }

    const PenNode* At(int index) const { return GetCurrentPage()->GetObject(index); }
    PenNode* EditAt(int index) { return GetCurrentPage()->EditObject(index); }
    int Count() const { return GetCurrentPage()->GetObjectCount(); }
    QRect BoundsAt(int index) const { return At(index)->GetTransformedBounds(); }

    // A line from a to b of the colour, selected or not, on top of the page.
    void Place(QPoint a, QPoint b, uint32_t color = 0xFFFF0000, bool selected = false, bool locked = false)
    {
        AddObject(MakeLine(a, b, color, selected, locked), 0);
    }

    static std::unique_ptr<PenNode> MakeLine(QPoint a, QPoint b, uint32_t color, bool selected = false,
                                             bool locked = false)
    {
        // Bounds of such a line reach 5 px past its end points on each side: from (100, 100) to
        // (200, 100) they are (95, 95) with size 110 x 10. The expected rectangles below build on
        // that margin.
        auto node = std::make_unique<PenNode>();
        node->SetColor(color);
        node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
        node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
        node->SetState(selected ? kStateSelected : kStateNormal);
        node->SetLocked(locked);
        return node;
    }

    // The colours in page order, the bottom object first. With a different colour for each object
    // this list shows the z-order and which objects are left.
    std::vector<uint32_t> Colors() const
    {
        std::vector<uint32_t> colors;
        for (int i = 0; i < Count(); ++i)
            colors.push_back(At(i)->GetColor());
        return colors;
    }

    FakeBoardWindow window;
    ToolInput input{*this};
    int menus = 0;
};

// All differ, so that a list of colours names its objects without doubt.
constexpr uint32_t kA = 0xFF0000A0, kB = 0xFF0000B0, kC = 0xFF0000C0, kX = 0xFF00A000, kY = 0xFF00B000;

} // namespace

TEST(SelectionEdit, BandThenDragMovesTheUnlockedSelection)
{
    ScopedFakeTick tick;
    SelectionBoard board;
    board.Place({100, 100}, {200, 100});
    board.Place({100, 150}, {200, 150});
    board.Place({100, 400}, {200, 400}, 0xFFFF0000, false, true);
    board.Place({600, 500}, {700, 500});
    const QRect before[] = {board.BoundsAt(0), board.BoundsAt(1), board.BoundsAt(2), board.BoundsAt(3)};

    // The band first ends at y 300, above the third line, and then grows to y 450 to take it in.
    // The fourth line starts at x 600 and stays outside.
    board.Drag({{50, 50}, {300, 300}, {300, 450}}); // a band over the first three
    EXPECT_EQ(board.CountSelected(), 3);
    // One locked object among three does not make the selection locked; further down, with all
    // three locked, it does.
    EXPECT_FALSE(board.IsSelectionLocked());
    // The press lands on the first line, inside the selection, so this drag moves objects instead
    // of opening a new band. From (150, 100) to (350, 150) the total shift is (200, 50), whatever
    // the stop between.
    board.Drag({{150, 100}, {250, 100}, {350, 150}});
    EXPECT_EQ(board.BoundsAt(0), before[0].translated(200, 50));
    EXPECT_EQ(board.BoundsAt(1), before[1].translated(200, 50));
    EXPECT_EQ(board.BoundsAt(2), before[2]); // locked
    EXPECT_EQ(board.BoundsAt(3), before[3]); // not selected
    EXPECT_EQ(board.GetDragOffset(), QPointF(0, 0)); // zeroed by the release
    EXPECT_TRUE(board.IsModified());

    // Locked, nothing moves; the menu handle still answers, and a rotation still turns it.
    board.LockSelected(1);
    EXPECT_TRUE(board.IsSelectionLocked());
    // The first line now runs from x 300 to 400 at y 150, so this press does hit it, and the lock
    // alone keeps it in place.
    board.Drag({{350, 150}, {450, 250}});
    EXPECT_EQ(board.BoundsAt(0), before[0].translated(200, 50));
    const CRect menu = board.At(0)->GetMenuHandleRect(20);
    // A drag of one point is a click on the middle of the handle.
    board.Drag({{(menu.left + menu.right) / 2, (menu.top + menu.bottom) / 2}});
    EXPECT_EQ(board.menus, 1);
    board.RotateSelected(90);
    // A quarter turn swaps width and height, 110 x 10 to 10 x 110. The object checked is the one
    // that was locked from the start and so never moved.
    EXPECT_EQ(board.BoundsAt(2).size(), before[2].size().transposed());
}

TEST(SelectionEdit, TheRecorderKeepsEveryEighthHandleStep)
{
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, kA, true);
    board.StartRecording();
    // Counted after StartRecording, so records that starting itself may add do not enter the sum.
    const size_t records = board.GetRecorder().GetRecords().size();
    // Whatever the count so far, 16 steps in a row hold exactly two multiples of eight.
    for (int i = 0; i < 16; ++i)
        board.OnTransform(kTransformMove, 1, 0, 1, 1, 0);
    // Skipped steps are missing from the records but not from the move: the offset still adds up
    // to 16 steps of 1 px.
    EXPECT_EQ(board.GetRecorder().GetRecords().size(), records + 2);
    EXPECT_EQ(board.GetDragOffset(), QPointF(16, 0));
    board.RevertMove();
    // Back at 100 less the 5 px margin; without the revert the left edge would be at 111.
    EXPECT_EQ(board.BoundsAt(0).x(), 95);
}

TEST(SelectionEdit, FlipsMirrorInsideTheSameBounds)
{
    SelectionBoard board;
    board.Place({15, 25}, {105, 65}, kA, true); // transformed bounds (10, 20) to (110, 70)
    // QRect takes a width and a height, so 100 x 50 from (10, 20) ends at (110, 70). The mirror
    // axes are therefore y = 45 and x = 60.
    ASSERT_EQ(board.BoundsAt(0), QRect(10, 20, 100, 50));

    board.FlipSelectedVertically();
    // Mirrored about y = 45, a point's y becomes 90 - y, so 20 turns into 70 while x stays. The
    // corner is mapped because the bounds look the same before and after a flip and could not show
    // it.
    EXPECT_EQ(board.At(0)->GetMatrix().map(QPointF(10, 20)), QPointF(10, 70));
    EXPECT_EQ(board.BoundsAt(0), QRect(10, 20, 100, 50));
    board.FlipSelectedVertically();
    EXPECT_TRUE(board.At(0)->GetMatrix().isIdentity());

    board.FlipSelectedHorizontally();
    // About x = 60 the new x is 120 - x, so 10 turns into 110.
    EXPECT_EQ(board.At(0)->GetMatrix().map(QPointF(10, 20)), QPointF(110, 20));
    board.FlipSelectedHorizontally();
    EXPECT_TRUE(board.At(0)->GetMatrix().isIdentity());

    // A moved object flips where it stands now; a locked one flips too.
    board.LockSelected(1);
    board.EditAt(0)->Translate(30, 0);
    board.FlipSelectedVertically();
    EXPECT_EQ(board.BoundsAt(0), QRect(40, 20, 100, 50));
    // The matrix holds both the move and the flip: x is 10 + 30 = 40, y is 90 - 20 = 70.
    EXPECT_EQ(board.At(0)->GetMatrix().map(QPointF(10, 20)), QPointF(40, 70));
}

TEST(SelectionEdit, FlippingAGroupMirrorsItsChildren)
{
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, kA, true);
    board.Place({100, 300}, {200, 300}, kB, true);
    board.Group();
    board.FlipSelectedVertically();
    // The cast is unchecked and relies on Group having put the group at index 0 in place of both
    // lines. Its frame runs from y 95 to 305, so the mirror turns y into 400 - y: the line at 100
    // goes to 300, and its bounds start at 295.
    const auto& group = static_cast<const PenNode_Combination&>(*board.At(0));
    // The line at the top is now at the bottom of the group's frame.
    EXPECT_EQ(group.GetChildren()[0]->GetTransformedBounds(), QRect(95, 295, 110, 10));
    EXPECT_EQ(group.GetChildren()[1]->GetTransformedBounds(), QRect(95, 95, 110, 10));
}

TEST(SelectionEdit, TransparencyTurnsPercentIntoAlpha)
{
    struct Case { int32_t percent; uint32_t alpha; };
    // Half of 255 is 127.5 and comes out as 128. Full transparency gives alpha 1, not 0, and
    // percentages outside 0 to 100 act like the nearer end.
    const Case cases[] = {{100, 1}, {0, 255}, {50, 128}, {150, 1}, {-5, 255}};
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, 0xFF123456, true);
    // One object goes through all the cases, so each call must set the alpha outright. If it
    // scaled the alpha left by the call before, the 0 after the 100 could not bring back 255. The
    // lower 24 bits, the colour itself, stay as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        board.SetTransparency(c.percent);
        EXPECT_EQ(board.At(0)->GetColor(), (c.alpha << 24) | 0x123456u);
    }
}

TEST(SelectionEdit, FillStylesReachTheSelectedFiguresOrThePage)
{
    SelectionBoard board;
    const auto figure = [](std::unique_ptr<PenNode> node, const CRect& r, bool selected) {
        node->SetProperty(kPropertyRect, {r});
        node->SetState(selected ? kStateSelected : kStateNormal);
        return node;
    };
    board.AddObject(figure(std::make_unique<PenNode_TriFigure>(), CRect(100, 100, 200, 200), true), 0);
    board.AddObject(figure(std::make_unique<PenNode_FixFigure>(), CRect(300, 100, 400, 200), true), 0);
    board.AddObject(figure(std::make_unique<PenNode_FixFigure>(), CRect(500, 100, 600, 200), false), 0);
    board.Place({100, 300}, {200, 300}, kA, true);
    // Serves both figure kinds through their common base. The cast to a reference throws if the
    // object is no filled figure. The index counts on the current page, so it is of use only until
    // the test switches to the image page.
    const auto fillOf = [&](int i) -> const PenNode_FilledFigure& { return dynamic_cast<const PenNode_FilledFigure&>(*board.At(i)); };
    const uint32_t page = board.GetCurrentPage()->GetBackground();

    // Only the selected figures take the fill; the board shows it at once.
    board.SetFillColor(0xFF00C000);
    EXPECT_EQ(fillOf(0).GetFillColor(), 0xFF00C000u);
    EXPECT_EQ(fillOf(1).GetFillColor(), 0xFF00C000u);
    EXPECT_EQ(fillOf(2).GetFillColor(), 0u);
    // The selected line is no filled figure: it keeps its colour, and the fill does not pass on to
    // the page instead.
    EXPECT_EQ(board.At(3)->GetColor(), kA);
    EXPECT_EQ(board.GetCurrentPage()->GetBackground(), page);
    // Middle of the first figure's square from 100 to 200. The test calls no redraw, so this
    // colour comes from SetFillColor itself.
    EXPECT_EQ(board.window.image.pixel(150, 150), qRgb(0, 0xC0, 0));
    EXPECT_EQ(board.window.image.pixel(350, 150), qRgb(0, 0xC0, 0));
    EXPECT_NE(board.window.image.pixel(550, 150), qRgb(0, 0xC0, 0));

    QImage tile(4, 4, QImage::Format_ARGB32);
    // One plain colour, so the checked pixel is the same whichever part of the tile covers it.
    tile.fill(qRgb(0, 0, 0xE0));
    board.SetFillImage(tile);
    ASSERT_TRUE(fillOf(0).GetFillImage() && fillOf(1).GetFillImage());
    EXPECT_FALSE(fillOf(2).GetFillImage());
    EXPECT_EQ(board.window.image.pixel(150, 150), qRgb(0, 0, 0xE0));

    // Nothing selected: a plain page takes the colour as its background, not the picture.
    board.DeselectAll();
    board.SetFillColor(0xFF336699);
    EXPECT_EQ(board.GetCurrentPage()->GetBackground(), 0xFF336699u);
    EXPECT_EQ(board.window.image.pixel(700, 500), qRgb(0x33, 0x66, 0x99));
    EXPECT_EQ(fillOf(2).GetFillColor(), 0u);
    board.window.ClearLog();
    board.SetFillImage(tile);
    // The log was cleared just before the call, so an empty list means that the picture was
    // ignored without a repaint.
    EXPECT_TRUE(board.window.repaints.empty());

    // An image page takes the picture as its background, not the colour.
    board.NewImagePage(QString());
    // NewImagePage has made the new page the current one; what is set from here on goes there.
    auto* imagePage = dynamic_cast<PageNode_Image*>(board.GetCurrentPage());
    ASSERT_TRUE(imagePage);
    const uint32_t imageBackground = imagePage->GetBackground();
    board.window.ClearLog();
    board.SetFillColor(0xFF112233);
    EXPECT_EQ(imagePage->GetBackground(), imageBackground);
    EXPECT_TRUE(board.window.repaints.empty());
    board.SetFillImage(tile);
    ASSERT_TRUE(imagePage->GetPicture());
    EXPECT_EQ(imagePage->GetPicture()->pixel(0, 0), qRgb(0, 0, 0xE0));
}

TEST(SelectionEdit, GroupKeepsZOrderAndUngroupPutsMembersBackReversed)
{
    SelectionBoard board;
    board.Place({10, 10}, {20, 10}, kX);
    board.Place({10, 50}, {20, 50}, kA, true);
    board.Place({10, 90}, {20, 90}, kY);
    board.Place({10, 130}, {20, 130}, kB, true);
    board.Place({10, 170}, {20, 170}, kC, true);

    board.Group();
    ASSERT_EQ(board.Count(), 3);
    // The three selected lines leave places 1, 3 and 4, and the group goes on top of the two that
    // remain, at index 2.
    const auto* group = dynamic_cast<const PenNode_Combination*>(board.At(2));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetState(), kStateSelected);
    ASSERT_EQ(group->GetChildren().size(), 3u);
    EXPECT_EQ(group->GetChildren()[0]->GetColor(), kA);
    EXPECT_EQ(group->GetChildren()[1]->GetColor(), kB);
    EXPECT_EQ(group->GetChildren()[2]->GetColor(), kC);
    // The selection passes from the members to the group that now holds them.
    EXPECT_EQ(group->GetChildren()[0]->GetState(), kStateNormal);

    // The group at index 1, between X and Y: its members come back there as C, B, A.
    const uint32_t groupColor = group->GetColor();
    board.SendBackward();
    ASSERT_EQ(board.Colors(), (std::vector<uint32_t>{kX, groupColor, kY}));
    board.Ungroup();
    // The order is what putting A, B and C one after another into index 1 gives, as each pushes
    // the earlier ones up.
    EXPECT_EQ(board.Colors(), (std::vector<uint32_t>{kX, kC, kB, kA, kY}));

    // Nothing selected: no empty group appears.
    board.DeselectAll();
    board.Group();
    EXPECT_EQ(board.Count(), 5);
}

TEST(SelectionEdit, EditsThatAddOrRemoveWalkTheObjectsPresentAtTheStart)
{
    {
        SCOPED_TRACE("two selected groups side by side both come apart");
        SelectionBoard board;
        board.Place({10, 10}, {20, 10}, kA, true);
        board.Place({10, 50}, {20, 50}, kB, true);
        board.Group();
        // Without this the first group would still be selected, and the second Group call would
        // take it in as a member.
        board.DeselectAll();
        board.Place({10, 90}, {20, 90}, kC, true);
        board.Place({10, 130}, {20, 130}, kX, true);
        board.Group();
        board.EditAt(0)->SetState(kStateSelected);
        board.Ungroup();
        // Each group turns its own pair round, A B into B A and C X into X C, while the groups
        // keep their order. A walk that lost its place when the first group grew into two objects
        // would miss the second.
        EXPECT_EQ(board.Colors(), (std::vector<uint32_t>{kB, kA, kX, kC}));
        EXPECT_EQ(board.CountSelected(), 0);
    }
    {
        SCOPED_TRACE("delete: neighbours all go, the locked one stays");
        SelectionBoard board;
        board.Place({10, 10}, {20, 10}, kA, true);
        board.Place({10, 50}, {20, 50}, kB, true);
        board.Place({10, 90}, {20, 90}, kC, true, true);
        board.Place({10, 130}, {20, 130}, kX, true);
        board.Place({10, 170}, {20, 170}, kY);
        // Removing A moves B down to index 0, where a plain walk upwards by index would step over
        // it. C stays because it is locked, Y because it is not selected.
        board.DeleteSelected();
        EXPECT_EQ(board.Colors(), (std::vector<uint32_t>{kC, kY}));
    }
    {
        SCOPED_TRACE("duplicate and mirror copy each selected object once");
        ScopedFakeTick tick(5000);
        SelectionBoard board;
        board.Place({100, 100}, {200, 100}, kA, true);
        board.Place({100, 300}, {200, 300}, kB, true);
        board.DuplicateSelected();
        ASSERT_EQ(board.Count(), 4);
        // The copy stands right beside its original: 110 is the width of the bounds, 100 px of
        // line and 5 px of margin at each end.
        EXPECT_EQ(board.BoundsAt(2), board.BoundsAt(0).translated(110, 0));
        // Ids of the copies start at the tick and count up, so two copies made at the same tick
        // still differ.
        EXPECT_EQ(board.At(2)->GetId(), 5000);
        EXPECT_EQ(board.At(3)->GetId(), 5001);

        SelectionBoard mirrored;
        mirrored.Place({100, 100}, {200, 150}, kA, true);
        mirrored.MirrorSelectedDown();
        ASSERT_EQ(mirrored.Count(), 2);
        // The line drops 50 px and has 5 px of margin above and below, so the copy lies 60 px
        // down, touching the original's bounds.
        EXPECT_EQ(mirrored.BoundsAt(1), mirrored.BoundsAt(0).translated(0, 60));
        EXPECT_EQ(mirrored.At(1)->GetId(), mirrored.At(0)->GetId() + 1);
        EXPECT_EQ(mirrored.At(1)->GetState(), kStateSelected);
        mirrored.MirrorSelectedRight();
        // The first copy was left selected together with its original, so the second mirror copies
        // both. Index 2 is the copy of object 0.
        EXPECT_EQ(mirrored.Count(), 4);
        EXPECT_EQ(mirrored.BoundsAt(2), mirrored.BoundsAt(0).translated(110, 0));
    }
}

TEST(SelectionEdit, ZOrderMovesOnlyASingleSelectedObject)
{
    // The op is a member function pointer so that one loop can run all the calls. The field
    // selected is the index of the one selected object, or -1 for A and B together.
    struct Case { const char* what; void (FileNode::*op)(); int selected; std::vector<uint32_t> after; };
    const Case cases[] = {
        {"backward from the bottom stays", &FileNode::SendBackward, 0, {kA, kB, kC}},
        {"backward", &FileNode::SendBackward, 1, {kB, kA, kC}},
        {"forward", &FileNode::BringForward, 0, {kB, kA, kC}},
        {"forward on top stays", &FileNode::BringForward, 2, {kA, kB, kC}},
        {"to the back", &FileNode::SendToBack, 2, {kC, kA, kB}},
        {"to the front", &FileNode::BringToFront, 0, {kB, kC, kA}},
        {"two selected: nothing at all", &FileNode::BringToFront, -1, {kA, kB, kC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionBoard board;
        board.Place({10, 10}, {20, 10}, kA, c.selected == 0 || c.selected == -1);
        board.Place({10, 50}, {20, 50}, kB, c.selected == 1 || c.selected == -1);
        board.Place({10, 90}, {20, 90}, kC, c.selected == 2);
        (board.*c.op)();
        EXPECT_EQ(board.Colors(), c.after);
    }
}

TEST(SelectionEdit, PasteTwicePutsBothCopiesTwentyPixelsOff)
{
    ScopedFakeTick tick(7000);
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, kA, true);
    const QRect original = board.BoundsAt(0);
    board.Copy();
    EXPECT_EQ(board.GetClipboardCount(), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(kBoardObjectsMimeType)));
    tick.Advance(10);
    board.Paste();
    tick.Advance(10);
    board.Paste();
    ASSERT_EQ(board.Count(), 3);
    EXPECT_EQ(board.BoundsAt(1), original.translated(20, 20));
    // Both pastes are offset from the copied original; the second does not start from the first
    // copy and land at (40, 40).
    EXPECT_EQ(board.BoundsAt(2), original.translated(20, 20));
    EXPECT_NE(board.At(1)->GetId(), board.At(0)->GetId());
    EXPECT_NE(board.At(2)->GetId(), board.At(1)->GetId());

    // Cut takes locked objects too.
    board.DeselectAll();
    board.EditAt(0)->SetState(kStateSelected);
    board.EditAt(0)->SetLocked(1);
    // The pasted copies were deselected above, so the cut takes the one locked object.
    // DeleteSelected would have left it in place.
    board.Cut();
    EXPECT_EQ(board.Count(), 2);
}

TEST(SelectionEdit, PasteTakesAnotherBoardsObjectsAndIgnoresDamagedOnes)
{
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, kA, true);
    board.Copy();

    const auto foreign = SelectionBoard::MakeLine({300, 300}, {400, 300}, kB);
    // The clipboard format as the board reads it: the number of objects, then one record for each.
    DataStream s;
    s.WriteInt(1);
    SavePenNode(s, *foreign);
    const auto offer = [](const QByteArray& bytes) {
        auto data = new QMimeData;
        data->setData(QString::fromLatin1(kBoardObjectsMimeType), bytes);
        // The clipboard takes ownership of the data object, so nothing deletes it here.
        QGuiApplication::clipboard()->setMimeData(data);
    };
    offer(s.ToByteArray());
    board.Paste();
    ASSERT_EQ(board.Count(), 2);
    EXPECT_EQ(board.At(1)->GetColor(), kB);

    // A record that does not read whole changes nothing: the last good copy pastes again.
    QByteArray damaged = s.ToByteArray();
    // The count still promises one object, but the end of its record is gone.
    damaged.chop(7);
    offer(damaged);
    board.Paste();
    ASSERT_EQ(board.Count(), 3);
    // The last good copy is the other board's line, not the board's own line copied at the start,
    // so the colour is kB.
    EXPECT_EQ(board.At(2)->GetColor(), kB);
    // Four bytes and no object record after them. Again the paste falls back to the last good
    // copy, hence a fourth object.
    offer(QByteArray::fromHex("ffffff7f"));
    board.Paste();
    EXPECT_EQ(board.Count(), 4);
}

TEST(SelectionEdit, DragWithTheCloneMarkLeavesACopyWhereItDrops)
{
    SelectionBoard board;
    board.Place({100, 100}, {200, 100}, kA, true);
    const QRect start = board.BoundsAt(0);
    board.SetCloneOnDrag(1);
    EXPECT_TRUE(board.SelectionHasCloneFlag());
    board.Drag({{150, 100}, {200, 100}, {250, 130}});
    ASSERT_EQ(board.Count(), 2);
    EXPECT_EQ(board.BoundsAt(0), start); // the original goes back
    // The copy lands at the sum of the moves, (250 - 150, 130 - 100). It is neither selected nor
    // marked, so the mark does not pass on to it.
    EXPECT_EQ(board.BoundsAt(1), start.translated(100, 30));
    EXPECT_EQ(board.At(1)->GetState(), kStateNormal);
    EXPECT_EQ(board.At(1)->GetFlags() & kCloneOnDragFlag, 0u);
}

TEST(SelectionEdit, TwoFingersScaleAndTurnTheSelectionWithinLimits)
{
    SelectionBoard board;
    board.Place({100, 300}, {700, 300}, kA);
    board.Place({100, 500}, {700, 500}, kB, false, true);
    const QPoint on[] = {{200, 300}, {600, 300}};
    board.TouchBeginSelected(on);
    EXPECT_EQ(board.CountSelected(), 1);
    // 610 px: 600 px of line and the margins. The locked line has the same length, so the value
    // serves for it at the end too.
    const int width = board.BoundsAt(0).width();

    // The fingers go from 400 to 440 px apart and keep their middle at x 400, so the line scales
    // without being carried along.
    const QPoint wider[] = {{180, 300}, {620, 300}}; // 1.1 times apart
    board.TouchMoveSelected(wider);
    EXPECT_NEAR(board.BoundsAt(0).width(), width * 1.1, 2);
    // The ratio counts from the last move, not from the first touch: 594 / 440 is 1.35, whereas
    // 594 / 400 would be about 1.49. The refused step leaves the width as the move before set it.
    const QPoint tooFar[] = {{103, 300}, {697, 300}}; // 1.35 times: no scale
    board.TouchMoveSelected(tooFar);
    EXPECT_NEAR(board.BoundsAt(0).width(), width * 1.1, 2);

    // A locked object keeps still under the fingers.
    board.DeselectAll();
    const QPoint onLocked[] = {{200, 500}, {600, 500}};
    board.TouchBeginSelected(onLocked);
    const QPoint apart[] = {{180, 500}, {620, 500}};
    board.TouchMoveSelected(apart);
    EXPECT_EQ(board.BoundsAt(1).width(), width);
}

TEST(SelectionEdit, EachStepOfADragShowsTheSelectionWhereItIsNow)
{
    const auto redNear = [](const QImage& image, QPoint p) {
        // Looks at a strip of 20 x 6 px round the point for any pixel close to red, so smoothed
        // edges of the line do not matter.
        return ColorShare(image, QRect(p.x() - 10, p.y() - 3, 20, 6), qRgb(255, 0, 0), 60) > 0;
    };
    for (bool withLocked : {false, true}) {
        SCOPED_TRACE(withLocked ? "a locked object in the selection" : "all of it unlocked");
        SelectionBoard board;
        board.Place({100, 100}, {200, 100}, 0xFFFF0000, true);
        board.Place({100, 300}, {200, 300}, 0xFFFF0000, true, withLocked);
        board.Redraw();
        board.input.Press({150, 100});
        for (int step = 1; step <= 4; ++step)
            board.input.Move(QPoint(150 + 10 * step, 100 + 5 * step));
        // No release: the window shows what the drag's steps drew.
        const QImage& shown = board.window.image;
        // Four steps of (10, 5) carry the first line by (40, 20). It now covers x 140 to 240 at y
        // 120, so a strip round (120, 100) turns red only if the old picture was left standing.
        EXPECT_TRUE(redNear(shown, {190, 120}));
        EXPECT_FALSE(redNear(shown, {120, 100}));
        // The second line either stays at y 300, when locked, or goes along to y 320. It must show
        // at one of the two places and not at both.
        EXPECT_EQ(redNear(shown, {150, 300}), withLocked);
        EXPECT_EQ(redNear(shown, {190, 320}), !withLocked);
    }
}

namespace {

// Enough pen strokes for the pictures to be drawn in bands, every other one selected.
void FillWithStrokes(SelectionBoard& board)
{
    // The fixed seed makes each call lay down the same strokes, which lets tests compare two
    // boards filled separately.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> at(0.0f, 1.0f);
    for (int i = 0; i < 160; ++i) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
        float x = 40 + at(random) * 700, y = 40 + at(random) * 500;
        // The x grows by less than 7 and the y changes by at most 4 between points, so a stroke
        // stays within x 40 to 789 and y 12 to 568, inside the 800 x 600 window.
        for (int p = 0; p < 8; ++p, x += 4 + at(random) * 3, y += at(random) * 8 - 4)
            stroke->PenNode::AddPoint(x, y, uint8_t(1), uint32_t(p * 16));
        stroke->SetWidth(1.0f + float(i % 4));
        // Odd indices are selected and even ones are not; the tests below pick their strokes by
        // that.
        stroke->SetState(i % 2 ? kStateSelected : kStateNormal);
        board.AddObject(std::move(stroke), 0);
    }
    board.Redraw();
}

// A point inside a selected stroke, off its handles; null when there is none.
QPoint InsideTheSelection(SelectionBoard& board)
{
    for (const PenNode* object : board.GetCurrentPage()->GetObjects()) {
        const QPoint centre = object->GetTransformedBounds().center();
        // A centre can lie on a handle, where a press would scale or turn instead of move, so the
        // page's own hit test decides. Callers must check for the null point before pressing.
        if (object->GetState() == kStateSelected
            && board.GetCurrentPage()->HitTestHandles(centre.x(), centre.y(), 0) == kHitInside)
            return centre;
    }
    return {};
}

} // namespace

TEST(SelectionEdit, TheFirstStepOfADragShowsWhatDrawingAtTheNewPlaceShows)
{
    // The drag shifts the selection's picture drawn before the move, the other board draws
    // it after the move.
    SelectionBoard dragged, drawn;
    FillWithStrokes(dragged);
    FillWithStrokes(drawn);
    const QPoint press = InsideTheSelection(dragged);
    ASSERT_FALSE(press.isNull());
    const QImage before = dragged.window.image;
    dragged.input.Press(press);
    dragged.input.Move(press + QPoint(7, 4));
    // The drag's work done by hand: the page is rendered, the selection moved by the same (7, 4),
    // and the overlay drawn last, when the strokes are already at their new place.
    drawn.RenderPage();
    drawn.OnTransform(kTransformMove, 7, 4, 1, 1, 0);
    drawn.DrawSelectionOverlay();
    // With equal bounds on both boards, a difference in pixels can come from the drawing alone.
    EXPECT_EQ(dragged.BoundsAt(1), drawn.BoundsAt(1));
    // Guards the comparison below, which would also pass if neither board had changed its picture.
    EXPECT_FALSE(dragged.window.image == before);
    // Strokes made again at their new place may round an edge pixel a level otherwise.
    int worst = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = dragged.window.image.pixel(x, y), b = drawn.window.image.pixel(x, y);
            // Keeps the largest difference in any one colour channel over the whole window, so a
            // single wrong pixel is enough to fail.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
}

TEST(SelectionEdit, ADragFromPicturesDrawnAheadShowsWhatOneDrawnAtThePressShows)
{
    // Between drawing ahead and the press the board may change in any of these ways: the
    // drag shows the board as it is then, exactly as the drag of a board that drew nothing
    // ahead.
    const std::pair<const char*, std::function<void(SelectionBoard&)>> changes[] = {
        {"nothing", [](SelectionBoard&) {}},
        {"a selected stroke moved", [](SelectionBoard& b) { b.EditAt(1)->Translate(15, 9); }},
        {"a stroke's colour", [](SelectionBoard& b) { b.EditAt(1)->SetColor(0xFF00A000); }},
        {"one more stroke selected", [](SelectionBoard& b) { b.EditAt(0)->SetState(kStateSelected); }},
        {"a stroke no longer selected", [](SelectionBoard& b) { b.EditAt(3)->SetState(kStateNormal); }},
        {"a selected stroke locked", [](SelectionBoard& b) { b.EditAt(5)->SetLocked(1); }},
        {"a selected stroke linked", [](SelectionBoard& b) { b.EditAt(5)->SetLink(QStringLiteral("/tmp/x.txt")); }},
        {"the page's colour", [](SelectionBoard& b) { b.GetCurrentPage()->SetBackground(0xFFFFF0C0); }},
        {"zoomed in", [](SelectionBoard& b) { b.ZoomIn(); }},
        {"panned", [](SelectionBoard& b) { b.GetCurrentPage()->Pan(0, 0, 20, 10); }},
        {"the window's size",
         [](SelectionBoard& b) { b.window.image = QImage(760, 560, QImage::Format_ARGB32_Premultiplied); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        SelectionBoard ahead, atPress;
        for (SelectionBoard* board : {&ahead, &atPress})
            FillWithStrokes(*board);
        // Only this board draws ahead, and it does so before the change. If it used a picture that
        // the change had made stale, its window would differ from the other's.
        ahead.PrepareDragPictures();
        for (SelectionBoard* board : {&ahead, &atPress}) {
            change(*board);
            // Wipes what was shown so far, so the pictures compared below come from the press and
            // the move and not from an earlier redraw.
            board->window.image.fill(Qt::black);
            // Looked up after the change, since zooming, panning or a new selection may put the
            // inside of the selection elsewhere.
            const QPoint press = InsideTheSelection(*board);
            ASSERT_FALSE(press.isNull());
            board->input.Press(press);
            board->input.Move(press + QPoint(7, 4));
        }
        // Equal to the last bit, without the one level of tolerance of the test before: here both
        // boards go through the same drag.
        EXPECT_TRUE(ahead.window.image == atPress.window.image);
        EXPECT_TRUE(ahead.GetBackBuffer() == atPress.GetBackBuffer());
        // And the next step, which shifts the selection's picture further.
        for (SelectionBoard* board : {&ahead, &atPress})
            board->input.Move(InsideTheSelection(*board) + QPoint(-2, 3));
        EXPECT_TRUE(ahead.window.image == atPress.window.image);
    }
}
