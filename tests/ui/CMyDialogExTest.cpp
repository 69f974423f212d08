/*
 * Drives DockingState with plain rectangles and cursor points on an assumed 1920 x 1080 screen, so
 * no real window is needed. OnMoving picks the edge and the docked rectangle, OnPointerOver and
 * OnWatchTick tell when a slide starts, and SlideStep moves the rectangle one step. The state
 * carries its edge and slide direction from call to call, while the test holds the rectangle and
 * must pass the latest one back in.
 */
#include "ui/CMyDialogEx.h"

#include <gtest/gtest.h>

namespace {

const QSize kScreen(1920, 1080);

// Slides until the step says it is done; the number of steps taken.
int SlideToEnd(DockingState& state, QRect& window)
{
    int steps = 0;
    // The flag may still be set from the slide before, and then the loop would end without a
    // single step.
    state.slideDone = 0;
    // The limit ends the loop even if the slide never reports that it is done.
    while (!state.slideDone && steps < 10000) {
        window = state.SlideStep(window, kScreen);
        ++steps;
    }
    return steps;
}

} // namespace

TEST(DockingState, DocksToTheEdgeTheCursorIsAt)
{
    struct Case { const char* what; QPoint cursor; QRect expected; int edge; };
    DockingState base;
    base.topOffset = 3;
    base.bottomMargin = 40;
    const QRect proposed(500, 400, 200, 100);
    const Case cases[] = {
        {"top",    {600, 10},   QRect(500, -3, 200, 100),            DockingState::Top},
        {"bottom", {600, 1025}, QRect(500, 1080 - 40 - 100, 200, 100), DockingState::Bottom},
        {"left",   {5, 500},    QRect(0, 400, 200, 100),             DockingState::Left},
        {"right",  {1905, 500}, QRect(1720, 400, 200, 100),          DockingState::Right},
        {"middle", {900, 500},  proposed,                            DockingState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockingState state = base;
        bool stop = false;
        EXPECT_EQ(state.OnMoving(proposed, c.cursor, kScreen, stop), c.expected);
        EXPECT_EQ(state.edge, c.edge);
    }
}

TEST(DockingState, ASideDockRestoresTheFirstHeightWhenDraggedBack)
{
    DockingState state;
    bool stop = false;
    state.OnMoving(QRect(10, 100, 200, 300), {5, 200}, kScreen, stop);
    // The window manager may stretch a docked window; the height of the first dock returns.
    state.OnMoving(QRect(10, 100, 200, 900), {5, 300}, kScreen, stop);
    const QRect back = state.OnMoving(QRect(600, 100, 200, 900), {700, 300}, kScreen, stop);
    EXPECT_EQ(back.height(), 300);
    EXPECT_EQ(state.sideDocked, 0);
}

TEST(DockingState, SlidesOutToTheStripAndBackFlushWithTheEdge)
{
    DockingState state;
    state.strip = 4;
    state.bottomMargin = 40;
    bool stop = false;
    QRect window = state.OnMoving(QRect(500, 900, 200, 100), {600, 1030}, kScreen, stop);
    ASSERT_EQ(window.top(), 940);

    ASSERT_TRUE(state.OnPointerOver(600, kScreen));
    EXPECT_FALSE(state.OnPointerOver(600, kScreen)); // already watching: nothing new starts
    SlideToEnd(state, window);
    EXPECT_EQ(window.top(), 980); // flush with the screen bottom, margin or not

    EXPECT_FALSE(state.OnWatchTick({600, 990}, window));
    // At y 990 the pointer was inside the window, which spans 980 to 1079; at y 500 it has left,
    // so hiding starts.
    ASSERT_TRUE(state.OnWatchTick({600, 500}, window));
    SlideToEnd(state, window);
    EXPECT_EQ(window.top(), 1080 - 4);

    state.hiding = 0;
    SlideToEnd(state, window);
    EXPECT_EQ(window.top(), 980);
}

TEST(DockingState, TinyWindowsStillSlide)
{
    DockingState state;
    state.edge = DockingState::Left;
    state.hiding = 1;
    state.strip = 2;
    QRect window(0, 0, 8, 8); // a tenth of 8 px is no step at all
    const int steps = SlideToEnd(state, window);
    // QRect::right() is the last column inside, so adding 1 gives the outer edge. From 8 down to
    // the strip of 2 are 6 px, covered in 6 steps of 1 px.
    EXPECT_EQ(window.right() + 1, 2);
    EXPECT_EQ(steps, 6);
}

TEST(DockingState, NoSlideWithoutDockOrAutoHide)
{
    DockingState free;
    const QRect window(10, 10, 100, 100);
    EXPECT_EQ(free.SlideStep(window, kScreen), window);
    DockingState pinned;
    pinned.edge = DockingState::Top;
    // Edge and direction are both set, so autoHide alone keeps this window still.
    pinned.autoHide = 0;
    pinned.hiding = 1;
    EXPECT_EQ(pinned.SlideStep(window, kScreen), window);
    EXPECT_FALSE(pinned.OnWatchTick({900, 900}, window));
}
