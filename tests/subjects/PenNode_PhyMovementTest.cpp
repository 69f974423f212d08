#include "subjects/PenNode_PhyMovement.h"

#include "board/FileNode.h"
#include "board/IPenEventHandler.h"
#include "board/ObjectRuns.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"
#include "subjects/PenNode_PhysicalFigure.h"
#include "subjects/PhysicalDrawings.h"
#include "tests/board/FakeBoardWindow.h"
#include "tests/board/FigureFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBlue = 0xFF0000FF;

std::unique_ptr<PenNode_PhyMovement> Game(QRect r)
{
    auto game = std::make_unique<PenNode_PhyMovement>();
    game->SetColor(kBlack);
    game->SetProperty(kPropertyRect, {CRect::FromQRect(r)});
    return game;
}

// An owner that writes down what the game tells it.
class Listener : public IPenEventHandler {
public:
    void SetGameRunning(int32_t flag) override { told.push_back(flag); }
    std::vector<int32_t> told;
};

// A board with a game dragged out over (100, 100)-(400, 400): ball (250, 132), paddle
// (250, 326), GO (368, 368).
class GameBoard : public FileNode {
public:
    GameBoard() : window(1000, 800)
    {
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
        SaveUndo(); // the empty page the first undo goes back to
        SetTool(kTypePhyMovement);
        Drag({100, 100}, {400, 400});
    }
    void Drag(QPoint from, QPoint to)
    {
        input.Press(from);
        tick.Advance(20);
        if (to != from) {
            input.Move((from + to) / 2);
            tick.Advance(20);
            input.Move(to);
            tick.Advance(20);
        }
        input.Release(to);
    }
    void Click(QPoint at) { Drag(at, at); }
    void PressGo() { Click(GameAt(0).GetGoButton()); }
    const PenNode_PhyMovement& GameAt(int index, int page = -1) const
    {
        const PageNode* p = page < 0 ? GetCurrentPage() : GetPage(page);
        return dynamic_cast<const PenNode_PhyMovement&>(*p->GetObject(index));
    }
    // The steps of the game at that index of the page.
    TimedSteps* Steps(int index = 0) { return GetObjectRuns().GetSteps(GetCurrentPage()->GetId(), index); }
    // The game's next n steps on the runner's own clock; the waits it asked for.
    std::vector<int32_t> Run(int n, int index = 0)
    {
        std::vector<int32_t> waits;
        if (TimedSteps* steps = Steps(index))
            steps->RunNow([&](int32_t w) { waits.push_back(w); }, n);
        return waits;
    }

    ScopedFakeTick tick{5000};
    FakeBoardWindow window;
    ToolInput input{*this};
};

} // namespace

TEST(PenNode_PhyMovement, BallRulesOneStepAtATime)
{
    // In (100, 100, 300, 300): walls at x 100 and 400 and y 100, the paddle at (250, 326).
    struct Case {
        const char* what;
        QPoint ball;
        float vx, vy;
        int paddleX;
        QPoint after;
        float vxAfter, vyAfter;
        int32_t score;
        bool playing;
    };
    const Case cases[] = {
        {"from the start: 6 px across, 18 down, both speeds up", {250, 132}, 200, 600, 250, {256, 150}, 200.3f, 600.15f, 0, true},
        {"right wall", {380, 200}, 200, 600, 250, {386, 218}, -200.3f, 600.15f, 100, true},
        {"left wall (moves are truncated toward zero)", {120, 200}, -200, 600, 250, {115, 218}, 200.3f, 600.15f, 100, true},
        {"top wall", {250, 140}, 200, -600, 250, {256, 123}, 200.3f, 600.15f, 100, true},
        {"the paddle", {250, 290}, 200, 600, 250, {256, 308}, 200.3f, -600.15f, 200, true},
        {"the paddle's edge is no catch", {300, 300}, 200, 600, 250, {306, 318}, 200.3f, 600.15f, 0, true},
        {"missed: over, back in place", {300, 320}, 200, 600, 250, {250, 132}, 200.3f, 600.15f, 0, false},
        {"the right wall and the paddle at once: the wall", {380, 300}, 200, 600, 380, {386, 318}, -200.3f, 600.15f, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listener owner;
        const auto game = Game(QRect(100, 100, 300, 300));
        game->SetOwner(&owner, 1);
        game->SetState(kStateSelected);
        game->SetBall(c.ball);
        game->SetPaddle(QPoint(c.paddleX, 326));
        game->SetSpeeds(c.vx, c.vy);
        EXPECT_EQ(game->Step(kGameStepMs), c.playing);
        EXPECT_EQ(game->GetBall(), c.after);
        EXPECT_FLOAT_EQ(game->GetSpeedX(), c.vxAfter);
        EXPECT_FLOAT_EQ(game->GetSpeedY(), c.vyAfter);
        EXPECT_EQ(game->GetScore(), c.score);
        EXPECT_EQ(owner.told, c.playing ? std::vector<int32_t>{} : std::vector<int32_t>{0});
        if (!c.playing) {
            EXPECT_EQ(game->GetPaddle(), QPoint(250, 326));
        }
    }

    // A game no longer selected is over at its next step, back in place, not moved on.
    Listener owner;
    const auto game = Game(QRect(100, 100, 300, 300));
    game->SetOwner(&owner, 1);
    game->SetBall(QPoint(300, 200));
    EXPECT_FALSE(game->Step(kGameStepMs));
    EXPECT_EQ(game->GetBall(), QPoint(250, 132));
    EXPECT_EQ(owner.told, std::vector<int32_t>{0});
}

TEST(PenNode_PhyMovement, GoPlaysTheGameOnTheRunnersClock)
{
    GameBoard board;
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    EXPECT_EQ(board.GameAt(0).GetState(), kStateSelected);
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(250, 132));
    // The paddle moved right first, under where the ball will come down.
    board.Drag({250, 326}, {310, 326});
    EXPECT_EQ(board.GameAt(0).GetPaddle(), QPoint(310, 326));

    board.PressGo();
    EXPECT_TRUE(board.GameAt(0).IsRunning());
    EXPECT_TRUE(board.IsGameRunning());
    EXPECT_EQ(board.GetObjectRuns().Count(), 1);
    // 500 ms, then a step every 30 ms.
    EXPECT_EQ(board.Run(3), (std::vector<int32_t>{530, 30, 30}));
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(262, 168));
    // Each step draws the game again, not the board.
    board.window.ClearLog();
    board.Run(1);
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(268, 186));
    EXPECT_FALSE(board.window.RepaintedWhole());
    EXPECT_FALSE(board.window.repaints.empty());
    const QRgb ink = board.GameAt(0).GetColor(); // the pen's colour when it was dragged out
    EXPECT_GT(ColorShare(board.GetBackBuffer(), QRect(250, 181, 5, 11), ink, 160), 0.0) << "the ball's left side";
    EXPECT_EQ(ColorShare(board.GetBackBuffer(), QRect(244, 163, 5, 11), ink, 160), 0.0) << "where it was";

    // Caught by the paddle at step 10, off the top wall at 21, off the right wall at 23.
    board.Run(20);
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(388, 150));
    EXPECT_EQ(board.GameAt(0).GetScore(), 400);

    // GO again: over at once, everything back, the board told.
    board.PressGo();
    EXPECT_FALSE(board.GameAt(0).IsRunning());
    EXPECT_FALSE(board.IsGameRunning());
    EXPECT_EQ(board.GetObjectRuns().Count(), 0);
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(250, 132));
    EXPECT_EQ(board.GameAt(0).GetScore(), 400) << "the score stays until the next game";

    // The next game starts from 0 and ends when the ball goes past the paddle (put aside).
    EXPECT_EQ(board.GameAt(0).GetPaddle(), QPoint(250, 326));
    board.Drag({250, 326}, {130, 326});
    board.PressGo();
    EXPECT_EQ(board.GameAt(0).GetScore(), 0);
    const std::vector<int32_t> waits = board.Run(1000);
    EXPECT_EQ(waits.size(), 11u) << "the first wait and ten steps; the eleventh misses";
    EXPECT_EQ(board.GetObjectRuns().Count(), 0);
    EXPECT_FALSE(board.IsGameRunning());
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(250, 132));
}

TEST(PenNode_PhyMovement, TheGameStopsWhenItsPageIsLeftOrItIsGoneOrPutAside)
{
    struct Case {
        const char* what;
        void (*leave)(GameBoard&);
    };
    const Case cases[] = {
        {"a new page", [](GameBoard& b) { b.NewPage(0xFFFFFFFF); }},
        {"the page turned", [](GameBoard& b) {
             b.NewPage(0xFFFFFFFF);
             b.GotoPage(0);
         }},
        {"a click beside it", [](GameBoard& b) {
             b.Click({700, 600});
             b.Run(1);
         }},
        {"deleted", [](GameBoard& b) {
             b.DeleteSelected();
             b.SaveUndo();
         }},
        {"deleted, seen at its next step", [](GameBoard& b) {
             TimedSteps* steps = b.Steps();
             b.DeleteSelected();
             steps->RunNow({}, 1);
         }},
        {"the page cleared", [](GameBoard& b) { b.ClearPage(); }},
        {"undone away", [](GameBoard& b) { b.Undo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameBoard board;
        board.PressGo();
        board.Run(5);
        ASSERT_TRUE(board.IsGameRunning());
        const int32_t pageId = board.GetCurrentPage()->GetId();
        c.leave(board);
        EXPECT_EQ(board.GetObjectRuns().Count(), 0) << "nothing left running";
        EXPECT_FALSE(board.IsGameRunning()) << "the board told";
        // Where the game is still there, it is at rest again.
        const PageNode* page = board.FindPageById(pageId);
        if (page && page->GetObjectCount() == 1) {
            const auto& game = dynamic_cast<const PenNode_PhyMovement&>(*page->GetObject(0));
            EXPECT_EQ(game.GetBall(), QPoint(250, 132));
            EXPECT_FALSE(game.IsRunning());
        }
    }
}

TEST(PenNode_PhyMovement, OneRunPerGameAndTheBoardCountsGamesThatPlay)
{
    GameBoard board;
    board.SetTool(kTypePhyMovement);
    board.Drag({500, 100}, {800, 400});
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    board.SelectAt(CRect(90, 90, 810, 410));
    ASSERT_EQ(board.CountSelected(), 2);

    board.PressGo();
    board.Click(board.GameAt(1).GetGoButton());
    EXPECT_EQ(board.GetObjectRuns().Count(), 2);
    board.Run(3, 0);
    board.Run(3, 1);
    // One game over: the other plays on, and the board still draws whole for it.
    board.PressGo();
    EXPECT_EQ(board.GetObjectRuns().Count(), 1);
    EXPECT_TRUE(board.IsGameRunning());
    board.Click(board.GameAt(1).GetGoButton());
    EXPECT_FALSE(board.IsGameRunning());

    // Copies of one library card share their id: each plays its own game.
    board.GetCurrentPage()->EditObject(1)->SetId(board.GetCurrentPage()->GetObject(0)->GetId());
    board.Click(board.GameAt(1).GetGoButton());
    board.Run(3, 1);
    EXPECT_EQ(board.GameAt(1).GetBall(), QPoint(662, 168));
    EXPECT_EQ(board.GameAt(0).GetBall(), QPoint(250, 132));
    EXPECT_TRUE(board.GameAt(1).IsRunning());
    EXPECT_FALSE(board.GameAt(0).IsRunning());
    board.PressGo();
    EXPECT_EQ(board.GetObjectRuns().Count(), 2);
    board.Click(board.GameAt(1).GetGoButton());
    EXPECT_FALSE(board.GameAt(1).IsRunning());
    EXPECT_TRUE(board.GameAt(0).IsRunning());
    board.PressGo();
    EXPECT_FALSE(board.IsGameRunning());

    // A run asked for again for the same object replaces the first, which is told its end.
    const PenNode* object = board.GetCurrentPage()->GetObject(0);
    int firstStopped = 0, secondStopped = 0;
    ObjectRun first, second;
    first.firstWait = second.firstWait = 10;
    first.step = second.step = [](PenNode&, QRect&) { return 10; };
    first.stopped = [&](PenNode* o) { firstStopped += o != nullptr; };
    second.stopped = [&](PenNode* o) { secondStopped += o != nullptr; };
    EXPECT_TRUE(board.RunObject(*object, first));
    EXPECT_TRUE(board.RunObject(*object, second));
    EXPECT_EQ(board.GetObjectRuns().Count(), 1);
    EXPECT_EQ(firstStopped, 1);
    EXPECT_EQ(secondStopped, 0);
    // Ended by the object as its page holds it now (the end of the first may have copied it).
    board.StopObjectRun(*board.GetCurrentPage()->GetObject(0));
    EXPECT_EQ(secondStopped, 1);
    EXPECT_EQ(board.GetObjectRuns().Count(), 0);
}

namespace {

// A wavy pen stroke from one point to another.
std::unique_ptr<PenNode> Stroke(QPointF from, QPointF to, QRgb colour, float width)
{
    std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
    stroke->SetColor(colour);
    stroke->SetWidth(width);
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const QPointF p = from + (to - from) * t + QPointF(0, 12 * std::sin(t * 12));
        stroke->PenNode::AddPoint(float(p.x()), float(p.y()), uint8_t(1), uint32_t(i * 16));
    }
    return stroke;
}

// What a board of the same size shows of copies of the page's objects when it never drew
// before.
QImage FreshDrawing(const GameBoard& board)
{
    struct FreshBoard : FileNode {
        FakeBoardWindow window{1000, 800};
        FreshBoard() { Init(&window, this, this); }
    } other;
    other.NewPage(board.GetCurrentPage()->GetBackground());
    for (const PenNode* object : board.GetCurrentPage()->GetObjects()) {
        std::unique_ptr<PenNode> copy = object->Clone();
        copy->MarkChanged();
        other.GetCurrentPage()->AddObject(std::move(copy));
    }
    other.Redraw();
    return other.GetBackBuffer().copy();
}

} // namespace

TEST(PenNode_PhyMovement, EachStepOverWritingShowsWhatAFreshRedrawShows)
{
    // Under the game: two strokes across it and a figure reaching into it; over it, a stroke
    // across its top. A step draws the game and what lies over it on a picture of the page
    // under it; that picture follows edits of what lies under.
    GameBoard board;
    PageNode* page = board.GetCurrentPage();
    page->InsertObject(Stroke({60, 150}, {460, 300}, 0xFF2050C0, 6), 0);
    page->InsertObject(Stroke({60, 380}, {460, 200}, 0xFFC02020, 3), 1);
    auto figure = std::make_unique<PenNode_PhysicalFigure>();
    figure->SetProperty(kPropertyKind, {int32_t(kConvexLens)});
    figure->SetColor(0xFF208020);
    figure->SetProperty(kPropertyRect, {CRect(330, 60, 470, 170)});
    page->InsertObject(std::move(figure), 2);
    board.AddObject(Stroke({80, 120}, {450, 120}, 0xFF806000, 8), 0);
    constexpr int kGame = 3;
    ASSERT_EQ(board.GameAt(kGame).GetType(), kTypePhyMovement);
    board.Redraw();

    board.Click(board.GameAt(kGame).GetGoButton());
    ASSERT_TRUE(board.GameAt(kGame).IsRunning());
    board.Run(1, kGame); // the first wait
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        if (step == 4) {
            // Mid-game the teacher's writing under it changes: the board shows that too.
            board.GetCurrentPage()->EditObject(1)->SetColor(0xFF000000);
        }
        const QPoint ball = board.GameAt(kGame).GetBall();
        board.window.ClearLog();
        board.Run(1, kGame);
        ASSERT_NE(board.GameAt(kGame).GetBall(), ball);
        if (step != 4) {
            EXPECT_FALSE(board.window.RepaintedWhole());
        }
        ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }

    // The paddle dragged mid-game is drawn again as the steps draw the game.
    const QPoint paddle = board.GameAt(kGame).GetPaddle();
    board.input.Press(paddle);
    board.tick.Advance(20);
    board.window.ClearLog();
    board.input.Move(paddle + QPoint(40, 0));
    EXPECT_EQ(board.GameAt(kGame).GetPaddle(), paddle + QPoint(40, 0));
    EXPECT_FALSE(board.window.RepaintedWhole());
    EXPECT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    board.input.Release(paddle + QPoint(40, 0));
    board.Run(1, kGame);
    EXPECT_TRUE(board.GameAt(kGame).IsRunning());
    EXPECT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
}

TEST(PenNode_PhyMovement, TwoGamesPlayingOverWritingShowWhatAFreshRedrawShows)
{
    // Writing under both games and a stroke between them; the upper game starts first. Both
    // step from one picture of the page under the lower.
    GameBoard board;
    PageNode* page = board.GetCurrentPage();
    page->InsertObject(Stroke({60, 150}, {860, 300}, 0xFF2050C0, 6), 0);
    board.AddObject(Stroke({60, 250}, {860, 200}, 0xFFC02020, 3), 0);
    board.SetTool(kTypePhyMovement);
    board.Drag({500, 100}, {800, 400});
    constexpr int kLower = 1, kUpper = 3;
    ASSERT_EQ(board.GameAt(kLower).GetType(), kTypePhyMovement);
    ASSERT_EQ(board.GameAt(kUpper).GetType(), kTypePhyMovement);
    board.SelectAt(CRect(90, 90, 810, 410));
    board.Redraw();

    board.Click(board.GameAt(kUpper).GetGoButton());
    board.Run(1, kUpper);
    board.Click(board.GameAt(kLower).GetGoButton());
    board.Run(1, kLower);
    ASSERT_EQ(board.GetObjectRuns().Count(), 2);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        const int game = step % 2 ? kLower : kUpper;
        const QPoint ball = board.GameAt(game).GetBall();
        board.window.ClearLog();
        board.Run(1, game);
        ASSERT_NE(board.GameAt(game).GetBall(), ball);
        EXPECT_FALSE(board.window.RepaintedWhole());
        ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }
}

TEST(PenNode_PhyMovement, ABoardClosedMidGameLeavesNothingRunning)
{
    {
        GameBoard board;
        board.PressGo();
        board.Run(4);
        ASSERT_EQ(board.GetObjectRuns().Count(), 1);
    }
    // The runner went with the board: its timer fires for nobody.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    GameBoard again;
    EXPECT_FALSE(again.IsGameRunning());
}

TEST(PenNode_PhyMovement, SizesHandlesAndSelection)
{
    const auto small = Game(QRect(100, 100, 40, 60));
    EXPECT_EQ(small->GetBounds(), QRect(100, 100, 100, 100));
    EXPECT_EQ(small->GetBall(), QPoint(150, 132));
    EXPECT_EQ(small->GetPaddle(), QPoint(150, 126));
    EXPECT_EQ(small->GetGoButton(), QPoint(168, 168));

    const auto game = Game(QRect(100, 100, 300, 300));
    game->SetState(kStateSelected);
    struct Hit { const char* what; QPoint at; int code; };
    const Hit hits[] = {
        {"left edge", {100, 250}, kHandleLeftEdge}, {"top edge", {250, 100}, kHandleTopEdge},
        {"right edge", {400, 250}, kHandleRightEdge}, {"bottom edge", {250, 400}, kHandleBottomEdge},
        {"ball", {260, 140}, kHandleBall}, {"paddle, wider than it is", {280, 340}, kHandlePaddle},
        {"GO", {380, 380}, kHandleGo}, {"inside", {200, 250}, kHandleInside},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(game->HitTest(h.at.x(), h.at.y()), h.code) << h.what;

    struct Drag { const char* what; int code; QPoint by; QRect bounds; QPoint paddle; };
    const Drag drags[] = {
        {"paddle right", kHandlePaddle, {100, 40}, QRect(100, 100, 300, 300), QPoint(350, 326)},
        {"paddle past the right edge: refused", kHandlePaddle, {60, 0}, QRect(100, 100, 300, 300), QPoint(350, 326)},
        {"right edge to 101 px: parts back in place", kHandleRightEdge, {-199, 0}, QRect(100, 100, 101, 300),
         QPoint(150, 326)},
        {"right edge to 100 px: refused", kHandleRightEdge, {-1, 0}, QRect(100, 100, 101, 300), QPoint(150, 326)},
        {"top edge down to 100 px: refused", kHandleTopEdge, {0, 200}, QRect(100, 100, 101, 300), QPoint(150, 326)},
        {"top edge down to 101 px", kHandleTopEdge, {0, 199}, QRect(100, 299, 101, 101), QPoint(150, 326)},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        game->BeginHandle(d.code);
        game->DragHandle(0, 0, d.by.x(), d.by.y());
        EXPECT_EQ(game->GetBounds(), d.bounds);
        EXPECT_EQ(game->GetPaddle(), d.paddle);
    }

    // Selected, it shows its frame, menu, link and edge handles, but no rotate or scale handle.
    const auto shown = Game(QRect(100, 100, 300, 300));
    shown->SetState(kStateSelected);
    const QImage image = Rendered(*shown);
    EXPECT_GT(ColorShare(image, QRect(90, 240, 21, 21), kBlue), 0.02) << "left edge";
    EXPECT_GT(ColorShare(image, QRect(90, 390, 21, 21), kBlue), 0.02) << "link";
    EXPECT_GT(ColorShare(image, QRect(390, 90, 21, 21), kBlue), 0.02) << "menu";
    EXPECT_EQ(ColorShare(image, QRect(390, 390, 21, 21), kBlue), 0.0) << "no scale handle";
    EXPECT_EQ(ColorShare(image, QRect(240, 66, 21, 18), kBlue), 0.0) << "no rotate handle";
    shown->SetLocked(1);
    EXPECT_EQ(ColorShare(Rendered(*shown), QRect(90, 240, 21, 21), kBlue), 0.0) << "locked: no edge handles";
}

TEST(PenNode_PhyMovement, RecordMatchesTheHandMadeBytesAndReadsBackAtRest)
{
    // A game in (100, 100, 300, 200), opaque black, width 1: ball (250, 132), paddle
    // (250, 226), GO (368, 268).
    const QByteArray bytes = CommonRecord("0F 00 00 00", "64 00 00 00 64 00 00 00 2C 01 00 00 C8 00 00 00",
                                          "FF 00 00 00", "1.000000", {})
        + HexBytes("00 00 00 00 00 00 00 00 00")
        + HexBytes("FA 00 00 00 84 00 00 00 FA 00 00 00 E2 00 00 00 70 01 00 00 0C 01 00 00");
    ScopedFakeTick tick(1000);
    const auto made = Game(QRect(100, 100, 300, 200));
    EXPECT_EQ(Saved(*made), bytes);

    // Mid-game: the score and the speeds are not stored, the places are.
    made->SetState(kStateSelected);
    made->SetBall(QPoint(300, 150));
    made->SetSpeeds(-250, 610);
    ASSERT_TRUE(made->Step(kGameStepMs));
    const std::unique_ptr<PenNode> copy = made->Clone();
    const auto& clone = dynamic_cast<const PenNode_PhyMovement&>(*copy);
    EXPECT_TRUE(clone.IsEqual(*made));
    EXPECT_EQ(clone.GetSpeedX(), made->GetSpeedX()) << "an edit's own copy plays on alike";
    const std::unique_ptr<PenNode_PhyMovement> read = ReadRecord<PenNode_PhyMovement>(Saved(*made));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetBall(), made->GetBall());
    EXPECT_EQ(read->GetPaddle(), QPoint(250, 226));
    EXPECT_EQ(read->GetScore(), 0);
    EXPECT_FALSE(read->IsRunning());
    EXPECT_FALSE(ReadRecord<PenNode_PhyMovement>(bytes.left(bytes.size() - 1)));

    const std::unique_ptr<PenNode> fromFactory = CreatePenNode(kTypePhyMovement);
    ASSERT_NE(dynamic_cast<PenNode_PhyMovement*>(fromFactory.get()), nullptr);
    EXPECT_EQ(fromFactory->GetWidth(), 1.0f);
}

TEST(PenNode_PhyMovement, EveryEditOfTheGameIsOneUndoStep)
{
    GameBoard board;
    const int64_t placed = board.GetUndoRing().GetEnd();
    board.Drag({250, 326}, {300, 326});
    EXPECT_EQ(board.GetUndoRing().GetEnd(), placed + 1) << "the paddle's drag";
    board.Drag({400, 250}, {450, 250});
    EXPECT_EQ(board.GetUndoRing().GetEnd(), placed + 2) << "the edge's drag";
    EXPECT_EQ(board.GameAt(0).GetBounds(), QRect(100, 100, 350, 300));
    board.Undo();
    EXPECT_EQ(board.GameAt(0).GetBounds(), QRect(100, 100, 300, 300));
    EXPECT_EQ(board.GameAt(0).GetPaddle(), QPoint(300, 326));
    board.Undo();
    EXPECT_EQ(board.GameAt(0).GetPaddle(), QPoint(250, 326));

    // Only its score differs: still told apart.
    const auto a = Game(QRect(100, 100, 300, 300));
    const std::unique_ptr<PenNode> copy = a->Clone();
    auto& b = dynamic_cast<PenNode_PhyMovement&>(*copy);
    a->SetState(kStateSelected);
    b.SetState(kStateSelected);
    a->SetBall(QPoint(380, 200));
    a->Step(kGameStepMs);
    EXPECT_EQ(a->GetScore(), 100);
    b.SetBall(a->GetBall());
    b.SetSpeeds(a->GetSpeedX(), a->GetSpeedY());
    EXPECT_FALSE(a->IsEqual(b));
}
