// The screen capture's selection: the dimmed screen, the shutter, the cuts of the three modes
// and the outline drawn during a drag, on a screen of the test's own.
#include "exchange/CCamera.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kW = 200, kH = 120;

// Every pixel its own colour, so a cut shows where it came from.
QImage PatternScreen(int w = kW, int h = kH)
{
    QImage screen(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            screen.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    return screen;
}

// A camera over the pattern screen that keeps what it shows and what it hands on.
class TestCamera : public CCamera, public ICameraWindow {
public:
    TestCamera()
    {
        SetOwner(this);
        SetScreenRect(CRect(0, 0, kW, kH));
    }
    QImage Grab() override { return PatternScreen(); }
    void Deliver() override
    {
        delivered.push_back(GetCutImage());
        deliveredAt.push_back(GetCutRect());
    }
    CRect ClientRect() const override { return CRect(0, 0, kW, kH); }
    void ShowFrame(const QImage& frame) override { frames.push_back(frame); }
    // The shutter's frames shown at once.
    void Close() { GetShutter().RunNow(); }
    void Drag(std::initializer_list<QPoint> points)
    {
        const QPoint* p = points.begin();
        OnMouseDown(p->x(), p->y());
        for (++p; p + 1 < points.end(); ++p)
            OnMouseMove(p->x(), p->y());
        OnMouseUp(p->x(), p->y());
        Close();
    }

    std::vector<QImage> delivered;
    std::vector<CRect> deliveredAt;
    std::vector<QImage> frames;
};

// The outline passes within a pixel of the point.
bool RedNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) == 0xFFFF0000u)
                return true;
    return false;
}

bool SamePixels(const QImage& image, const QImage& screen, QPoint at)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != screen.pixel(at.x() + x, at.y() + y))
                return false;
    return true;
}

} // namespace

TEST(CCamera, TheDimmedScreenIsAGridOfBlackDotsEveryThirdPixel)
{
    QImage screen(10, 8, QImage::Format_ARGB32);
    screen.fill(qRgb(200, 100, 50));
    const QImage dimmed = DimScreen(screen);
    struct Case { int x, y; bool black; };
    const Case cases[] = {
        {0, 0, true}, {3, 0, true}, {6, 3, true}, {3, 3, true}, {1, 0, false}, {0, 1, false},
        {4, 4, false}, {2, 2, false},
        // The last two columns and rows are left alone: x 9 of 10 and y 6 of 8 are not dimmed.
        {9, 0, false}, {0, 6, false}, {9, 6, false}, {6, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(dimmed.pixel(c.x, c.y), c.black ? 0xFF000000u : qRgb(200, 100, 50));
    }
    EXPECT_EQ(screen.pixel(0, 0), qRgb(200, 100, 50)) << "the screen itself stays undimmed";
}

TEST(CCamera, TheShutterClosesInFromTheFourEdges)
{
    const CRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(ShutterFrameCount(screen), 11);
    const auto first = ShutterBands(screen, 1);
    EXPECT_EQ(first[0], QRect(0, 0, 96, 1080));    // left
    EXPECT_EQ(first[1], QRect(1824, 0, 96, 1080)); // right
    EXPECT_EQ(first[2], QRect(0, 0, 1920, 54));    // top
    EXPECT_EQ(first[3], QRect(0, 1026, 1920, 54)); // bottom
    const auto last = ShutterBands(screen, 11);
    EXPECT_GT(last[0].width(), 960);
    // A window too small for twentieths still closes.
    EXPECT_EQ(ShutterFrameCount(CRect(0, 0, 10, 6)), 4);

    TestCamera camera;
    camera.SetMode(kCaptureFullScreen);
    camera.Start();
    std::vector<int32_t> waits;
    const size_t before = camera.frames.size();
    camera.GetShutter().RunNow([&](int32_t wait) { waits.push_back(wait); });
    EXPECT_EQ(waits, std::vector<int32_t>(size_t(ShutterFrameCount(CRect(0, 0, kW, kH))), kShutterFrameMs));
    ASSERT_EQ(camera.frames.size() - before, waits.size());
    const QImage& closed = camera.frames.back();
    EXPECT_EQ(closed.pixel(kW / 2 - 1, 5), 0xFF000000u);
    EXPECT_EQ(closed.pixel(5, kH / 2 - 1), 0xFF000000u);
    EXPECT_EQ(camera.delivered.size(), 1u) << "delivered once the shutter has closed";
}

TEST(CCamera, EachModeCutsItsPartOfTheUndimmedScreen)
{
    const QImage screen = PatternScreen();
    struct Case { const char* what; int mode; std::vector<QPoint> drag; CRect cut; };
    const Case cases[] = {
        {"a dragged rectangle", kCaptureRect, {{30, 20}, {60, 40}, {90, 70}}, CRect(30, 20, 90, 70)},
        {"the same dragged backwards", kCaptureRect, {{90, 70}, {50, 50}, {30, 20}}, CRect(30, 20, 90, 70)},
        {"the whole screen", kCaptureFullScreen, {}, CRect(0, 0, kW, kH)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestCamera camera;
        camera.SetMode(c.mode);
        camera.Start();
        if (c.drag.empty())
            camera.Close();
        else
            camera.Drag({c.drag[0], c.drag[1], c.drag[2]});
        ASSERT_EQ(camera.delivered.size(), 1u);
        EXPECT_EQ(camera.deliveredAt[0], c.cut);
        const QImage& cut = camera.delivered[0];
        EXPECT_EQ(cut.size(), c.cut.ToQRect().size());
        EXPECT_TRUE(SamePixels(cut, screen, QPoint(c.cut.left, c.cut.top))) << "no dimming dot in the cut";
    }
}

TEST(CCamera, AFreeFormCutIsTheClosedOutlineOnTransparency)
{
    TestCamera camera;
    camera.SetMode(kCaptureFreeForm);
    camera.Start();
    // A right triangle, left open: the fill closes it from the last point to the first.
    camera.Drag({{40, 20}, {140, 20}, {40, 100}});
    ASSERT_EQ(camera.delivered.size(), 1u);
    EXPECT_EQ(camera.deliveredAt[0], CRect(40, 20, 140, 100));
    const QImage cut = camera.delivered[0];
    ASSERT_EQ(cut.size(), QSize(100, 80));
    const QImage screen = PatternScreen();
    EXPECT_EQ(cut.pixel(10, 10), screen.pixel(50, 30)) << "inside: the screen where it was";
    EXPECT_EQ(cut.pixel(30, 40), screen.pixel(70, 60));
    EXPECT_EQ(qAlpha(cut.pixel(90, 70)), 0) << "beyond the closing side: transparent";
    EXPECT_TRUE(camera.GetPath().isEmpty()) << "the outline is emptied for the next capture";
}

TEST(CCamera, ACutWithoutExtentHandsOnNothingButTheShutterStillCloses)
{
    TestCamera camera;
    camera.SetMode(kCaptureRect);
    camera.Start();
    camera.OnMouseDown(50, 50);
    camera.OnMouseUp(50, 50);
    EXPECT_TRUE(camera.GetShutter().IsRunning());
    camera.Close();
    ASSERT_EQ(camera.delivered.size(), 1u);
    EXPECT_TRUE(camera.delivered[0].isNull());

    // A release with no press in the window (the press that opened it) cuts nothing.
    camera.OnMouseUp(80, 80);
    EXPECT_FALSE(camera.GetShutter().IsRunning());
}

TEST(CCamera, TheOutlineFollowsTheDragOverTheDimmedScreen)
{
    TestCamera camera;
    camera.SetMode(kCaptureRect);
    camera.Start();
    ASSERT_FALSE(camera.frames.empty());
    EXPECT_EQ(camera.frames.back().pixel(30, 30), 0xFF000000u) << "the start shows the dimmed screen";
    camera.OnMouseDown(30, 20);
    camera.OnMouseMove(100, 80);
    const QImage drag = camera.frames.back();
    EXPECT_TRUE(RedNear(drag, 30, 50)) << "the outline's left side";
    EXPECT_TRUE(RedNear(drag, 65, 80)) << "its bottom";
    EXPECT_EQ(drag.pixel(61, 50), PatternScreen().pixel(61, 50)) << "inside, the screen as it was";
    EXPECT_EQ(drag.pixel(60, 51), 0xFF000000u) << "with its dots";
    camera.OnMouseMove(50, 40);
    EXPECT_FALSE(RedNear(camera.frames.back(), 65, 80)) << "the smaller rectangle leaves no trace";
    EXPECT_TRUE(camera.IsSelecting());
    camera.Cancel();
    EXPECT_FALSE(camera.IsSelecting());
    EXPECT_TRUE(camera.delivered.empty());
}

TEST(CCamera, TheSourceButtonGoesBackAndForthAndTheChoicesHold)
{
    TestCamera camera;
    EXPECT_EQ(camera.GetSource(), kCaptureScreen);
    EXPECT_EQ(camera.ToggleState(), kCapturePage);
    EXPECT_EQ(camera.ToggleState(), kCaptureScreen);
    camera.ToggleState();
    camera.SetMode(kCaptureFreeForm);
    camera.Start();
    camera.Drag({{10, 10}, {60, 10}, {10, 60}});
    camera.Start();
    EXPECT_EQ(camera.GetSource(), kCapturePage);
    EXPECT_EQ(camera.GetMode(), kCaptureFreeForm);
}
