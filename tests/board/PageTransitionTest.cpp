#include "board/PageTransition.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <chrono>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// A transition that would never end fails the test within this time instead of holding the
// whole test program until its timeout: the frames end by throwing.
constexpr auto kPlayDeadline = std::chrono::seconds(10);

class Deadline {
public:
    void Check() const
    {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("the transition was still playing at its deadline");
    }

private:
    std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + kPlayDeadline;
};

constexpr int kW = 200;
constexpr int kH = 100;
constexpr QRgb kOld = 0xFF0000FF; // blue
constexpr QRgb kNew = 0xFF00FF00; // green

// Applies the blocks to a window picture and writes down each frame: what it copied from
// which page, the union of its blocks in the window, and its wait.
class RecordingTarget : public ITransitionTarget {
public:
    RecordingTarget(const QImage& oldPage, const QImage& newPage) : oldPage(oldPage), newPage(newPage), window(oldPage.copy()) {}

    void CopyBlock(const QImage& source, const QRect& from, const QPoint& to) override
    {
        const QRect placed(to, from.size());
        EXPECT_TRUE(window.rect().contains(placed.intersected(window.rect()))) << "block outside";
        if (&source == &oldPage)
            frameUsesOld = true;
        else if (&source == &newPage)
            frameUsesNew = true;
        bounds |= placed.intersected(window.rect());
        QPainter g(&window);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(to, source, from);
    }
    void EndFrame(int32_t delay) override
    {
        deadline.Check();
        frames.push_back({bounds, delay, frameUsesOld, frameUsesNew});
        bounds = QRect();
        frameUsesOld = frameUsesNew = false;
    }

    struct Frame { QRect bounds; int32_t delay; bool old; bool fresh; };
    const QImage& oldPage;
    const QImage& newPage;
    QImage window;
    std::vector<Frame> frames;

private:
    QRect bounds;
    bool frameUsesOld = false, frameUsesNew = false;
    Deadline deadline;
};

QImage Filled(QRgb color)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

struct Played {
    std::vector<RecordingTarget::Frame> frames;
    QImage window;
};

Played Play(int32_t effect)
{
    const QImage oldPage = Filled(kOld), newPage = Filled(kNew);
    RecordingTarget target(oldPage, newPage);
    PlayTransition(effect, oldPage, newPage, target);
    return {target.frames, target.window};
}

} // namespace

TEST(PageTransition, EveryEffectPlaysItsFramesWithItsDelay)
{
    struct Case { int32_t effect; size_t frames; bool finalCopy; };
    // On a 200 x 100 window with each effect's own step.
    const Case cases[] = {
        {kTransitionHorizontalScan, 10 + 1, true},  // k = 0 .. 90 by 10
        {kTransitionVerticalScan, 16 + 1, true},    // k = 0 .. 180 by 12
        {kTransitionMoveDown, 10 + 1, true},
        {kTransitionMoveRight, 20 + 1, true},
        {kTransitionMoveLeft, 20 + 1, true},
        {kTransitionMoveUp, 10 + 1, true},
        {kTransitionHorizontalBlinds, 2 * 20 + 1, true}, // two phases of 20 passes
        {kTransitionVerticalBlinds, 2 * 20 + 1, true},
        {kTransitionHorizontalGrid, 9 + 1, true},   // k = 0 .. 160 by 20
        {kTransitionVerticalGrid, 4 + 1, true},     // k = 0 .. 60 by 20
        {kTransitionFade, 25, false},               // alpha 0 .. 240 by 10
        {kTransitionRaindrops, 22, false},          // k = 0 .. 105 by 5
        {kTransitionRectSpread, 10, false},         // k = 0 .. 90 by 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const Played p = Play(c.effect);
        ASSERT_EQ(p.frames.size(), c.frames);
        for (size_t i = 0; i + 1 < p.frames.size(); ++i)
            EXPECT_EQ(p.frames[i].delay, 10);
        if (c.finalCopy) {
            // The last frame is the whole new page, shown at once.
            EXPECT_EQ(p.frames.back().bounds, QRect(0, 0, kW, kH));
            EXPECT_EQ(p.frames.back().delay, 0);
            EXPECT_EQ(p.window.pixel(kW - 1, kH - 1), kNew);
            EXPECT_EQ(p.window.pixel(0, 0), kNew);
        }
    }
}

TEST(PageTransition, FramesUncoverTheNewPageWhereEachEffectSays)
{
    // Frame 3 of each effect (k = 3 steps), in the window.
    struct Case { const char* what; int32_t effect; QRect bounds; bool old; };
    const Case cases[] = {
        {"scan: the top 30 rows", kTransitionHorizontalScan, QRect(0, 0, kW, 30), false},
        {"vertical scan: the left 36 columns", kTransitionVerticalScan, QRect(0, 0, 36, kH), false},
        {"move down: new on top, the old page pushed down", kTransitionMoveDown, QRect(0, 0, kW, kH), true},
        {"move left: new from the right", kTransitionMoveLeft, QRect(0, 0, kW, kH), true},
        {"blinds: still the old page in the first half", kTransitionHorizontalBlinds, QRect(0, 0, kW, 63), true},
        {"rect spread: a centred rectangle", kTransitionRectSpread, QRect(60, 30, 80, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = Play(c.effect);
        ASSERT_GT(p.frames.size(), 3u);
        EXPECT_EQ(p.frames[3].bounds, c.bounds);
        EXPECT_EQ(p.frames[3].old, c.old);
    }
    // The blinds show the new page only from the second half on.
    const Played blinds = Play(kTransitionVerticalBlinds);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_FALSE(blinds.frames[i].fresh) << i;
    EXPECT_TRUE(blinds.frames[21].fresh);
    // Move right at k = 30: the new page's right 30 columns at the left edge.
    const QImage oldPage = Filled(kOld);
    QImage newPage = Filled(kNew);
    RecordingTarget target(oldPage, newPage);
    struct StopAfter : ITransitionTarget {
        RecordingTarget& inner;
        int left;
        QImage snapshot;
        StopAfter(RecordingTarget& t, int n) : inner(t), left(n) {}
        void CopyBlock(const QImage& s, const QRect& f, const QPoint& to) override { inner.CopyBlock(s, f, to); }
        void EndFrame(int32_t d) override
        {
            inner.EndFrame(d);
            if (--left == 0)
                snapshot = inner.window.copy();
        }
    } stop(target, 4);
    PlayTransition(kTransitionMoveRight, oldPage, newPage, stop);
    EXPECT_EQ(stop.snapshot.pixel(29, 50), kNew);
    EXPECT_EQ(stop.snapshot.pixel(30, 50), kOld);
}

TEST(PageTransition, NoEffectAndUnknownNumbersPlayNothing)
{
    for (int32_t effect : {0, -1, 14, 99, 1 << 30}) {
        SCOPED_TRACE(effect);
        EXPECT_TRUE(Play(effect).frames.empty());
    }
    // A step that would never advance plays nothing either.
    const QImage oldPage = Filled(kOld), newPage = Filled(kNew);
    RecordingTarget target(oldPage, newPage);
    PlayTransition(kTransitionHorizontalScan, oldPage, newPage, target, 10, 0);
    EXPECT_TRUE(target.frames.empty());
}

// ---- through the document ---------------------------------------------------------------

namespace {

class PaintCountingWindow : public FakeBoardWindow {
public:
    PaintCountingWindow() : FakeBoardWindow(120, 80) {}
    void RepaintNow(const QRect& r) override
    {
        deadline.Check();
        immediate.push_back(r);
    }
    std::vector<QRect> immediate;
    Deadline deadline;
};

class TransitionBoard : public FileNode {
public:
    TransitionBoard() { Init(&window, this, this); }
    PaintCountingWindow window;
};

} // namespace

TEST(PageTransition, GoingToAPageShowsEachFrameAtOnceThenThePage)
{
    struct Case { int32_t effect; size_t frames; };
    // The scan's first frame (k = 0) uncovers nothing and needs no paint.
    const Case cases[] = {{0, 0}, {99, 0}, {kTransitionHorizontalScan, 7 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        TransitionBoard board;
        board.NewPage(0xFFFF0000);
        board.NewPage(0xFF00FF00);
        board.SetPageTransition(c.effect);
        board.GotoPage(0);
        board.GotoPage(1);
        EXPECT_EQ(board.window.immediate.size(), c.frames);
        EXPECT_EQ(board.window.image.pixel(60, 70), 0xFF00FF00u);
    }
}
