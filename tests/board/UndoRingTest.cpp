/*
 * Drives the undo ring with snapshots that carry only a number in their background colour, so a
 * wrong step shows up as a wrong number, and then checks what a snapshot keeps of a real page. The
 * ring tests push a run of tags, step back and forward and compare the tag that comes out. The
 * snapshot tests take a page, change it, then restore or compare it. Each test builds its own ring
 * or page, so their order does not matter.
 */
#include "board/UndoRing.h"

#include "board/AnimationList.h"
#include "board/PageNode.h"
#include "board/PageSnapshot.h"
#include "board/PenNode.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Snapshots told apart by their background colour.
std::unique_ptr<PageSnapshot> Tagged(uint32_t tag)
{
    auto s = std::make_unique<PageSnapshot>();
    s->background = tag;
    return s;
}

int64_t TagOf(const PageSnapshot* s)
{
    // Widened to 64 bits so that -1, for no snapshot, can't be mistaken for a tag, whose largest
    // value is 4294967295.
    return s ? int64_t(s->background) : -1;
}

void PushTags(UndoRing& ring, uint32_t from, uint32_t to)
{
    // Both ends are included: 0 to 19 pushes twenty. The snapshot each Push hands back is dropped
    // here.
    for (uint32_t tag = from; tag <= to; ++tag)
        ring.Push(Tagged(tag));
}

TEST(UndoRing, TwentySnapshotsStepBackAndForward)
{
    UndoRing ring;
    PushTags(ring, 0, 19);
    EXPECT_EQ(TagOf(ring.Top()), 19);
    for (int64_t expected = 18; expected >= 0; --expected)
        ASSERT_EQ(TagOf(ring.StepBack()), expected);
    // A step past the oldest gives null and leaves the position alone, so Top still shows 0 and
    // the next step forward gives 1.
    EXPECT_EQ(ring.StepBack(), nullptr);
    EXPECT_EQ(TagOf(ring.Top()), 0);
    for (int64_t expected = 1; expected <= 19; ++expected)
        ASSERT_EQ(TagOf(ring.StepForward()), expected);
    EXPECT_EQ(ring.StepForward(), nullptr);
    EXPECT_EQ(TagOf(ring.StepBack()), 18); // redo then undo again
}

TEST(UndoRing, APushHandsBackTheSnapshotItsSlotHeld)
{
    UndoRing ring(3);
    // The three slots now hold 1, 2 and 3. Pushing 4 reuses the slot of 1; two steps back from 4
    // show 2, and pushing 5 then reuses the slot of 3.
    PushTags(ring, 1, 3);
    EXPECT_EQ(TagOf(ring.Push(Tagged(4)).get()), 1); // the oldest falls off
    ring.StepBack();
    ring.StepBack();
    EXPECT_EQ(TagOf(ring.Push(Tagged(5)).get()), 3); // 2 shown: the redo state after it
    EXPECT_EQ(TagOf(ring.Top()), 5);
    EXPECT_EQ(UndoRing(3).Push(Tagged(6)), nullptr);
}

TEST(UndoRing, ShortHistories)
{
    UndoRing three;
    PushTags(three, 1, 3);
    EXPECT_EQ(TagOf(three.StepBack()), 2);
    EXPECT_EQ(TagOf(three.StepBack()), 1);
    EXPECT_EQ(three.StepBack(), nullptr);

    UndoRing one;
    one.Push(Tagged(7));
    EXPECT_EQ(TagOf(one.StepBack()), 7); // the only snapshot is shown again
    EXPECT_EQ(one.StepBack(), nullptr);
    EXPECT_EQ(one.StepForward(), nullptr);

    UndoRing five;
    PushTags(five, 1, 5);
    five.StepBack();
    EXPECT_EQ(TagOf(five.StepBack()), 3);
    five.Push(Tagged(9)); // an edit after undo drops the redo states
    EXPECT_EQ(five.StepForward(), nullptr);
    EXPECT_EQ(TagOf(five.StepBack()), 3);
    EXPECT_EQ(TagOf(five.StepForward()), 9);

    UndoRing empty;
    EXPECT_EQ(empty.Top(), nullptr);
    EXPECT_EQ(empty.StepBack(), nullptr);
    EXPECT_EQ(empty.StepForward(), nullptr);
}

TEST(UndoRing, WrapKeepsTheNewestAndDropsTheOldest)
{
    UndoRing ring;
    PushTags(ring, 1, 25);
    int steps = 0;
    int64_t last = 0;
    while (const PageSnapshot* s = ring.StepBack()) {
        // 25 pushes leave the tags 6 to 25. The first step gives 24 and the nineteenth 24 - 18 =
        // 6; the newest is already shown and not returned, hence 19 steps for 20 snapshots.
        EXPECT_EQ(TagOf(s), 24 - steps);
        last = TagOf(s);
        ++steps;
    }
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(last, 6);
    ring.Clear();
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.StepBack(), nullptr);
}

TEST(UndoRing, UndoThenEditCyclesNeverLockUndo)
{
    UndoRing ring;
    PushTags(ring, 0, 29);
    uint32_t tag = 1000;
    for (int cycle = 0; cycle < 500; ++cycle) {
        // Thirty pushes leave 10 to 29. Each cycle steps from the newest state to 28 and pushes
        // over the state it left, so the history does not grow.
        ASSERT_NE(ring.StepBack(), nullptr) << cycle;
        ring.Push(Tagged(tag++));
        // The first bound keeps the oldest position within the slots there are; the second keeps
        // an older state for the next cycle's step back.
        ASSERT_GE(ring.GetFirst(), ring.GetEnd() - ring.GetCapacity());
        ASSERT_LE(ring.GetFirst(), ring.GetPos() - 2);
    }
    // Every cycle replaced the newest state: history is the older edits, then the last cycle.
    EXPECT_EQ(TagOf(ring.Top()), 1499);
    EXPECT_EQ(TagOf(ring.StepBack()), 28);
    EXPECT_EQ(TagOf(ring.StepBack()), 27);
}

TEST(UndoRing, TopIsTheStateShown)
{
    UndoRing ring;
    PushTags(ring, 1, 4);
    ring.StepBack();
    EXPECT_EQ(TagOf(ring.Top()), 3);
    ring.StepForward();
    EXPECT_EQ(TagOf(ring.Top()), 4);
}

std::unique_ptr<PenNode> Stroke(int x, int y)
{
    auto s = std::make_unique<PenNode>();
    s->AddPoint(x, y, 1, 0);
    s->AddPoint(x + 50, y + 20, 1, 0);
    return s;
}

TEST(PageSnapshot, RestoresObjectsViewBackgroundAndAnimations)
{
    PageNode page;
    // The id is kept because a restored object has to come back under the id it had, not merely as
    // an equal stroke.
    const int32_t firstId = page.AddObject(Stroke(10, 10))->GetId();
    page.AddObject(Stroke(100, 100));
    page.EditObject(1)->SetColor(0xFF00FF00);
    page.SetView(1.5f, 20.0f, -4.0f);
    page.SetBackground(0xFF112233);
    auto list = std::make_unique<AnimationList>(nullptr);
    list->step = 1;
    page.SetAnimations(std::move(list));

    PageSnapshot snapshot;
    snapshot.Take(&page);
    EXPECT_EQ(snapshot.GetPage(), &page);

    // Objects, view, background and animations all differ from the snapshot after this, so a match
    // below must come from restoring.
    page.DeleteObjects();
    page.AddObject(Stroke(300, 300));
    page.SetView(1.0f, 0.0f, 0.0f);
    page.SetBackground(0xFFFFFFFF);
    page.SetAnimations(nullptr);

    for (int round = 0; round < 2; ++round) { // restoring leaves the snapshot whole
        snapshot.RestoreInto(&page);
        ASSERT_EQ(page.GetObjectCount(), 2);
        EXPECT_EQ(page.GetObjects()[0]->GetId(), firstId);
        EXPECT_EQ(page.GetObjects()[1]->GetColor(), 0xFF00FF00u);
        EXPECT_EQ(page.GetObjects()[0]->GetPoints()[0].ToPointF(), QPointF(10, 10));
        EXPECT_FLOAT_EQ(page.GetZoom(), 1.5f);
        EXPECT_FLOAT_EQ(page.GetPanX(), 20.0f);
        EXPECT_FLOAT_EQ(page.GetPanY(), -4.0f);
        EXPECT_EQ(page.GetBackground(), 0xFF112233u);
        ASSERT_NE(page.GetAnimations(), nullptr);
        EXPECT_EQ(page.GetAnimations()->step, 1);
        // Moves the restored stroke to 15, 15. If this changed the snapshot's stroke too, the
        // second round would not find 10, 10 again.
        page.EditObject(0)->Translate(5, 5);
    }
    snapshot.RestoreInto(nullptr); // nothing happens
}

TEST(PageSnapshot, EqualityFollowsObjectsAndAnimations)
{
    PageNode page;
    page.AddObject(Stroke(10, 10));
    PageSnapshot a, b;
    a.Take(&page);
    b.Take(&page);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));

    page.EditObject(0)->Translate(3, 0); // moved: the snapshots keep the old one
    PageSnapshot moved;
    moved.Take(&page);
    EXPECT_FALSE(a.IsEqual(&moved));

    page.AddObject(Stroke(50, 50));
    PageSnapshot more;
    more.Take(&page);
    EXPECT_FALSE(moved.IsEqual(&more));

    page.DeleteObjects();
    page.AddObject(Stroke(10, 10));
    page.SetAnimations(std::make_unique<AnimationList>(nullptr));
    PageSnapshot animated;
    animated.Take(&page);
    EXPECT_FALSE(a.IsEqual(&animated));
}

} // namespace
