/*
 * Covers the balloon tip in three layers: PlaceTip chooses the side and rectangle from numbers
 * alone, RenderBalloon draws into an image, and CTitleTip ties both to a real owner window. Show
 * takes a button and a point in the owner's coordinates, and OnPointerMove takes screen
 * coordinates and hides the tip once the pointer is off that button. A visible tip ignores further
 * Show calls, so it has to hide before it can name another button.
 */
#include "ui/CTitleTip.h"

#include "platform/Gfx.h"
#include "tests/TestSupport.h"

#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A tip that believes the program has the focus, as it has while the user points at a button.
class FocusedTip : public CTitleTip {
public:
    using CTitleTip::CTitleTip;

protected:
    bool ProgramHasFocus() const override { return true; }
};

// The point to be named, the side expected for the tip and the resulting rectangle in screen
// pixels.
struct PlaceCase {
    const char* what;
    int x, y;
    int side;
    CRect rect;
};

} // namespace

TEST(CTitleTip, OpensOnTheSideTheScreenLeavesRoomFor)
{
    // Text 50 x 15, arrow 20 high, screen 1000 wide: the box is 70 x 55.
    const PlaceCase cases[] = {
        {"room above and to the right", 300, 300, kTipAboveLeft, CRect(290, 245, 360, 300)},
        {"too near the top", 300, 40, kTipBelowLeft, CRect(290, 40, 360, 95)},
        {"too near the right", 980, 300, kTipAboveRight, CRect(920, 245, 990, 300)},
        {"top-right corner", 980, 40, kTipBelowRight, CRect(920, 40, 990, 95)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The box starts 10 px left of the point and ends at its height: x 300 gives 290 to 360, y
        // 300 gives 245 to 300. At y 40 the top would be -15, so it opens below. At x 980 the
        // right edge would be 1040, past 1000, so it ends 10 px right of the point, at 990.
        const TipPlacement p = PlaceTip(c.x, c.y, 50, 15, 20, 1000);
        EXPECT_EQ(p.side, c.side);
        EXPECT_EQ(p.rect, c.rect);
    }
}

TEST(CTitleTip, DrawsAWhiteBalloonWithItsArrowAtThePointAndTheTextInside)
{
    const QFont font = PointFont("Times New Roman", 13);
    const int w = 120, h = 70, ah = 20;
    for (int side : {kTipAboveLeft, kTipBelowLeft, kTipAboveRight, kTipBelowRight}) {
        SCOPED_TRACE(side);
        const QImage image = RenderBalloon(side, w, h, 10, ah, "Undo", font);
        const bool below = side == kTipBelowLeft || side == kTipBelowRight;
        const bool right = side == kTipAboveRight || side == kTipBelowRight;
        // The arrow runs out of the box towards the point, 12 px in from the box's side.
        const int tipX = right ? w - 15 : 14, tipY = below ? 5 : h - 6;
        EXPECT_GT(qAlpha(image.pixel(tipX, tipY)), 100) << "arrow tip";
        const int otherX = right ? 14 : w - 15;
        EXPECT_EQ(qAlpha(image.pixel(otherX, tipY)), 0) << "no arrow on the far side";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corner";
        const CRect box = BalloonTextBox(side, w, h, ah);
        int ink = 0, white = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const QRgb p = image.pixel(x, y);
                // A fully transparent pixel can have a grey value of 0 as well, so the alpha test
                // keeps it from counting as ink.
                ink += qGray(p) < 100 && qAlpha(p) == 255;
                white += p == 0xFFFFFFFFu;
            }
        EXPECT_GT(ink, 20) << "the text";
        EXPECT_GT(white, box.Width() * box.Height() / 2) << "the box";
    }
}

TEST(CTitleTip, ShowsOnceBesideTheButtonAndHidesWhenThePointerLeavesIt)
{
    QWidget owner(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    owner.setGeometry(200, 300, 400, 40);
    owner.show();
    FocusedTip tip(&owner);
    const CRect button(10, 5, 40, 35);
    // Asks where the window really is, as a window manager need not honour the position requested
    // above.
    const QPoint origin = owner.mapToGlobal(QPoint(0, 0));

    tip.Show(button, QPoint(70, 20), "Pen", 10, 20);
    EXPECT_FALSE(tip.isVisible()) << "the point must lie on the button";
    tip.Show(button, QPoint(25, 20), "P", 10, 20);
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetText(), " P ") << "a short text gets room on both sides";
    EXPECT_EQ(tip.GetSide(), kTipAboveLeft);
    // QRect::bottom() is the last row inside, so 1 is added to get the edge that touches the
    // point.
    EXPECT_EQ(tip.geometry().bottom() + 1, origin.y() + 20) << "the arrow ends at the button's centre";
    EXPECT_EQ(tip.geometry().left(), origin.x() + 25 - 10);
    // Input passes through: the tip can never hold the mouse.
    ASSERT_NE(tip.windowHandle(), nullptr);
    EXPECT_TRUE(tip.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(tip.testAttribute(Qt::WA_TransparentForMouseEvents));

    tip.Show(CRect(50, 5, 80, 35), QPoint(60, 20), "Next", 10, 20);
    EXPECT_EQ(tip.GetText(), " P ") << "a shown tip must hide before it names another button";
    // The button spans x 10 to 40, so 30 is still on it and 45 is past it.
    tip.OnPointerMove(origin + QPoint(30, 20));
    EXPECT_TRUE(tip.isVisible()) << "still over the button";
    tip.OnPointerMove(origin + QPoint(45, 20));
    EXPECT_FALSE(tip.isVisible());
    tip.Show(CRect(50, 5, 80, 35), QPoint(60, 20), "Next", 10, 20);
    EXPECT_EQ(tip.GetText(), "Next");
}

TEST(CTitleTip, ShowsNothingWhileTheProgramHasNoFocus)
{
    QWidget owner(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    owner.setGeometry(0, 0, 100, 40);
    CTitleTip tip(&owner);
    // The plain class asks for the real focus, so the outcome is known just when no window of this
    // process holds it.
    if (QGuiApplication::focusWindow())
        GTEST_SKIP() << "a window of the test has the focus";
    tip.Show(CRect(0, 0, 30, 30), QPoint(10, 10), "Pen", 10, 20);
    EXPECT_FALSE(tip.isVisible());
}
