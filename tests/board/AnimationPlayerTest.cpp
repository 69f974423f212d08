/*
 * Checks what each animation effect does to its objects, in how many steps and with which waits,
 * and how an AnimationList and a FileNode drive them. An animation takes its objects from the
 * page's selection when it is made; Start then gives it a player whose steps either follow the
 * event loop or are run at once by RunNow. Most tests use RunNow, so they need no real time.
 * FrameSink stands behind the page and counts redraws, undo snapshots and the balance of play
 * notices. The last part goes through a whole board, from choosing a move to drawing its path and
 * playing it.
 */
#include "board/AnimationPlayer.h"

#include "board/AnimationList.h"
#include "board/FileNode.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/ToolHandler.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A document of one page that counts the frames (redraws) and the snapshots.
class FrameSink : public IPenEventHandler {
public:
    FrameSink() { page.SetObjectHandler(this); }
    void Redraw() override { ++frames; }
    void SaveUndo() override { ++snapshots; }
    // Kept as a balance, not a flag: it returns to 0 only when each start has been matched by an
    // end, and a double end would show as -1.
    void SetPlaying(int32_t flag) override { playing += flag ? 1 : -1; }
    PenNode* FindPageObject(int32_t pageId, int32_t objectId) override
    {
        // Knows one page; any other page id gets null.
        return pageId == page.GetId() ? page.EditObject(page.FindObjectIndex(objectId)) : nullptr;
    }

    // A selected 100 x 50 box at (200, 300); an object's id is the tick it was made at.
    const PenNode* AddBox(int32_t id)
    {
        std::unique_ptr<PenNode> box;
        {
            // The fake tick covers just the construction, which is when the object takes its id;
            // AddBox(7) therefore gives an object with id 7.
            ScopedFakeTick tick{uint32_t(id)};
            box = std::make_unique<PenNode>();
        }
        box->AddPoint(200, 300, 1, 0);
        box->AddPoint(300, 350, 1, 0);
        page.AddObject(std::move(box));
        // The page owns the box after the move, so it is fetched again as the last object.
        PenNode* added = page.EditObject(page.GetObjectCount() - 1);
        // Animations are made for selected objects; an unselected box would be left out of them.
        added->SetState(kStateSelected);
        return added;
    }

    PageNode page;
    int frames = 0;
    int snapshots = 0;
    int playing = 0;
};

// Runs the effect at once; the waits between its frames.
std::vector<int32_t> PlayNow(CAnimationNode& animation)
{
    // Start has to come first, since the steps run below belong to the player it sets up. RunNow
    // reports each wait to the callback and does not sit it out, so an effect of seconds finishes
    // at once.
    animation.Start();
    std::vector<int32_t> waits;
    animation.GetPlayer()->GetSteps().RunNow([&](int32_t w) { waits.push_back(w); });
    return waits;
}

std::vector<int32_t> Repeat(int32_t wait, int n) { return std::vector<int32_t>(size_t(n), wait); }

} // namespace

TEST(AnimationPlayer, EachEffectTakesItsStepsAndDelays)
{
    struct Case { const char* what; int32_t kind; std::vector<int32_t> waits; };
    std::vector<int32_t> enter = {0};
    const std::vector<int32_t> fall = Repeat(kEnterDelay, kEnterSteps);
    enter.insert(enter.end(), fall.begin(), fall.end());
    // Step counts include the first value where there is one: 0, 2, ... 254 are 128 alphas, and
    // 255, 253, ... 1 are 128 as well. Rotation needs 360 / 10 = 36 steps.
    const Case cases[] = {
        {"enter: lifted, then 20 falls of 20 ms", kAnimationEnter, enter},
        {"scale to 2 by 0.1: nine steps (the tenth sum passes 2)", kAnimationScale, Repeat(kScaleDelay, 9)},
        {"rotate 360 by 10: 36 steps", kAnimationRotate, Repeat(kRotateDelay, 36)},
        {"show: alpha 0 to 254 by 2", kAnimationShow, Repeat(kFadeDelay, 128)},
        {"hide: alpha 255 to 1 by 2", kAnimationHide, Repeat(kFadeDelay, 128)},
        {"none", kAnimationNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page and box for each case, because effects leave their objects moved, turned or
        // hidden.
        FrameSink sink;
        sink.AddBox(7);
        CAnimationNode animation(c.kind, &sink, sink.page);
        EXPECT_EQ(PlayNow(animation), c.waits);
        // One redraw belongs to each wait, so "none" draws nothing.
        EXPECT_EQ(sink.frames, int(c.waits.size()));
        EXPECT_EQ(sink.playing, 0);
        EXPECT_FALSE(animation.IsPlaying());
    }
}

TEST(AnimationPlayer, EffectsEndWhereTheyShould)
{
    FrameSink sink;
    const PenNode* box = sink.AddBox(7);
    const QRect start = box->GetTransformedBounds();

    CAnimationNode enter(kAnimationEnter, &sink, sink.page);
    // Making the animation is enough to hide the box; Start has not been called yet.
    EXPECT_EQ(box->GetState(), kStateHidden); // hidden until it plays
    enter.Start();
    // The second argument limits how many steps are run. One step is the lift above the page,
    // which also makes the box visible; the call without a limit plays the 20 falls.
    enter.GetPlayer()->GetSteps().RunNow({}, 1);
    EXPECT_EQ(box->GetState(), kStateNormal);
    EXPECT_LE(box->GetTransformedBounds().bottom(), 0); // above the top edge
    enter.GetPlayer()->GetSteps().RunNow();
    EXPECT_EQ(box->GetTransformedBounds(), start);

    // Enter left the box in the normal state, so it has to be selected again before the next
    // animation is made for it.
    sink.page.EditObject(0)->SetState(kStateSelected);
    CAnimationNode rotate(kAnimationRotate, &sink, sink.page);
    rotate.rotateTotal = 90;
    rotate.rotateStep = 30;
    PlayNow(rotate);
    // A quarter turn about the centre: width and height swap, the centre stays.
    const QRect turned = box->GetTransformedBounds();
    // The box of about 100 x 50 becomes about 50 x 100. One pixel of slack allows for rounding to
    // whole coordinates.
    EXPECT_NEAR(turned.width(), start.height(), 1);
    EXPECT_NEAR(turned.height(), start.width(), 1);
    EXPECT_NEAR(turned.center().x(), start.center().x(), 1);

    CAnimationNode shrink(kAnimationScale, &sink, sink.page);
    shrink.scaleTarget = 0.5f;
    // The sign gives the direction: to reach a target below 1 the step has to be negative.
    shrink.scaleStep = -0.1f;
    const std::vector<int32_t> waits = PlayNow(shrink);
    // 0.9, 0.8, 0.7, 0.6: the single-precision fifth sum falls just below 0.5.
    EXPECT_EQ(waits.size(), 4u);
    EXPECT_LT(box->GetTransformedBounds().height(), turned.height() * 0.6);
}

TEST(AnimationPlayer, MotionFollowsThePathButItsLastPoint)
{
    struct Case { std::vector<PointNode> path; std::vector<int32_t> waits; QPoint moved; };
    // Each wait is the difference of two neighbouring time stamps: 130 - 100 = 30. In the last
    // case 90 - 130 is negative and becomes 0, while the move to (40, 40) still happens. A path of
    // two points moves nothing, because its second point is also its last.
    const Case cases[] = {
        {{PointNode(0, 0, 1, 100), PointNode(10, 5, 1, 130)}, {}, {0, 0}},
        {{PointNode(0, 0, 1, 100), PointNode(10, 5, 1, 130), PointNode(40, 40, 1, 200)}, {30}, {10, 5}},
        {{PointNode(0, 0, 1, 100), PointNode(10, 5, 1, 130), PointNode(40, 40, 1, 90), PointNode(0, 0, 1, 95)},
         {30, 0}, {40, 40}}, // a time stamp out of order waits nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        FrameSink sink;
        const PenNode* box = sink.AddBox(7);
        const QPoint start = box->GetTransformedBounds().topLeft();
        CAnimationNode move(kAnimationMove, &sink, sink.page);
        move.SetPath(c.path);
        EXPECT_EQ(PlayNow(move), c.waits);
        EXPECT_EQ(box->GetTransformedBounds().topLeft() - start, c.moved);
    }
}

TEST(AnimationPlayer, AnObjectDeletedMeanwhileIsLeftOut)
{
    FrameSink sink;
    sink.AddBox(7);
    const PenNode* kept = sink.AddBox(8);
    CAnimationNode hide(kAnimationHide, &sink, sink.page);
    hide.Start();
    // Ten steps play with both boxes; object 7 is then removed between two steps, as could happen
    // on a live board. The other 118 steps must still run for object 8, giving 128 frames in all.
    hide.GetPlayer()->GetSteps().RunNow({}, 10);
    sink.page.RemoveObject(0); // object 7 goes
    hide.GetPlayer()->GetSteps().RunNow();
    EXPECT_EQ(sink.frames, 128);
    EXPECT_EQ(sink.page.FindObject(8), kept);
    EXPECT_EQ(sink.playing, 0);
}

TEST(AnimationList, StepsThroughItsAnimationsWithASnapshotBeforeEach)
{
    FrameSink sink;
    AnimationList list(&sink);
    // Adding without a selection makes no entry, so the list cannot hold an animation with nothing
    // to move.
    list.Add(kAnimationRotate, sink.page);
    EXPECT_TRUE(list.animations.empty()); // nothing selected
    sink.AddBox(7);
    list.Add(kAnimationShow, sink.page);
    // The effect just added may have changed the box's state, as enter does by hiding it, and the
    // next Add again needs a selected object.
    sink.page.EditObject(sink.page.FindObjectIndex(7))->SetState(kStateSelected);
    list.Add(kAnimationHide, sink.page);
    ASSERT_EQ(list.animations.size(), 2u);
    EXPECT_EQ(list.animations[0]->objectIds, (std::vector<int32_t>{7}));
    EXPECT_TRUE(list.HasPending());

    list.PlayNext();
    EXPECT_TRUE(list.animations[0]->IsPlaying());
    EXPECT_EQ(sink.playing, 1);
    // Called while the first animation is still under way, since no event loop runs here. The
    // finished mark is set once the last animation has been started, without waiting for its end.
    list.PlayNext();
    EXPECT_EQ(sink.snapshots, 2);
    EXPECT_EQ(list.finished, 1);
    EXPECT_FALSE(list.HasPending());
    list.PlayNext(); // after the last: nothing, no snapshot
    EXPECT_EQ(sink.snapshots, 2);
    EXPECT_EQ(list.step, 2);
    // Animations still playing have to give their play notice back, or the balance would stay
    // above 0.
    list.StopAll();
    EXPECT_EQ(sink.playing, 0);
}

TEST(AnimationList, DamagedStepPlaysNothing)
{
    FrameSink sink;
    sink.AddBox(7);
    AnimationList list(&sink);
    list.Add(kAnimationRotate, sink.page);
    // A step far beyond the single entry. PlayNext must not use it as an index; it marks the list
    // finished and starts nothing.
    list.step = 40;
    list.PlayNext();
    EXPECT_FALSE(list.animations[0]->IsPlaying());
    EXPECT_EQ(list.finished, 1);
}

TEST(AnimationPlayer, PlaysOnTheEventLoopAndGivesThePointerBack)
{
    FrameSink sink;
    sink.AddBox(7);
    CAnimationNode rotate(kAnimationRotate, &sink, sink.page);
    // With the default step of 10 degrees this makes three frames.
    rotate.rotateTotal = 30;
    rotate.Start();
    EXPECT_EQ(sink.playing, 1);
    QElapsedTimer clock;
    clock.start();
    // The limit of five seconds keeps a player that never ends from hanging the run; the check
    // after the loop then reports it.
    while (rotate.IsPlaying() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(rotate.IsPlaying());
    EXPECT_EQ(sink.frames, 3);
    // Qt's coarse timers may fire a little early, hence the 10 ms of slack on the lower bound.
    EXPECT_GE(clock.elapsed(), 3 * kRotateDelay - 10);
    EXPECT_EQ(sink.playing, 0);
}

// ---- through the document ---------------------------------------------------------------

namespace {

class AnimatedBoard : public FileNode {
public:
    // Init is called in the body because the window is a member and does not exist until the base
    // class has been built. The board serves as its own handler for both remaining arguments.
    AnimatedBoard() : window(300, 240) { Init(&window, this, this); }
    FakeBoardWindow window;
};

} // namespace

TEST(FileNodeAnimations, CustomMoveWaitsForItsPathOverAVeiledBoard)
{
    AnimatedBoard board;
    board.NewPage(0xFFFFFFFF);
    auto box = std::make_unique<PenNode>();
    box->AddPoint(20, 20, 1, 0);
    box->AddPoint(60, 40, 1, 0);
    board.AddObject(std::move(box), 0);
    board.GetCurrentPage()->EditObject(0)->SetState(kStateSelected);
    // Looked up each time: the release's undo snapshot shares it, and the animation then
    // moves the page's own copy.
    const auto added = [&] { return board.GetCurrentPage()->GetObject(0); };
    const QPoint start = added()->GetTransformedBounds().topLeft();
    // A move has no path yet, so adding it switches to the path tool; the release of the pointer
    // later completes the animation and returns to the select tool.
    board.AddAnimation(kAnimationMove);
    EXPECT_EQ(board.GetTool(), kToolMotionPath);
    const QImage& shown = board.window.image;
    EXPECT_EQ(shown.pixel(0, 0), 0xFF000000u);   // the veil's dots
    EXPECT_EQ(shown.pixel(1, 0), 0xFFFFFFFFu);   // the page between them
    EXPECT_EQ(shown.pixel(299, 3), 0xFFFFFFFFu); // none at the right edge
    // The prompt: red text in a white box a third of the way down.
    EXPECT_GT(ColorShare(shown, QRect(100, 80, 100, 20), 0xFFFF0000, 60), 0.02);

    ToolInput input(board); // the tool's own pointer work
    input.Press(QPoint(100, 100));
    input.Move(QPoint(120, 110));
    input.Move(QPoint(140, 120));
    input.Release(QPoint(160, 130));
    EXPECT_EQ(board.GetTool(), kToolSelect);
    const AnimationList* list = board.GetCurrentPage()->GetAnimations();
    ASSERT_NE(list, nullptr);
    // Press, two moves and release give one point each. The path starts at (100, 100), away from
    // the box at (20, 20), because just the differences between its points move the object.
    EXPECT_EQ(list->animations.back()->path.size(), 4u);

    board.PlayNextAnimation();
    EXPECT_TRUE(board.IsPlaying());
    // Plays the remaining steps without waiting for the times at which the path was drawn.
    list->animations.back()->GetPlayer()->GetSteps().RunNow();
    EXPECT_FALSE(board.IsPlaying());
    // Two segments followed: 40 right, 20 down.
    EXPECT_EQ(added()->GetTransformedBounds().topLeft() - start, QPoint(40, 20));
}
