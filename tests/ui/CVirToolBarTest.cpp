#include "ui/CVirToolBar.h"

#include "tests/TestSupport.h"
#include "ui/CLayeredWindow.h"
#include "ui/CVirButton.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A toolbar that records what its buttons tell it; a click may run a handler.
class RecordingBar : public CVirToolBar {
public:
    void Redraw() override { ++redraws; }
    void OnButtonClicked(int id) override
    {
        clicks.push_back(id);
        if (onClick)
            onClick();
    }
    void Add(int id, CRect rect) { AddButton(this, QStringLiteral("b%1").arg(id), id, rect, {}, {}, {}, {}); }
    int StateOf(int id) const { return FindButton(id)->GetState(); }

    std::vector<int> clicks;
    int redraws = 0;
    std::function<void()> onClick;
};

QImage Compose(CVirToolBar& bar, CLayeredWindow& window)
{
    bar.Attach(&window, &bar);
    return bar.ComposeImage();
}

} // namespace

TEST(CVirToolBar, PressReleaseAndReleaseOutsideGiveTheButtonStates)
{
    RecordingBar bar;
    bar.Add(1, CRect(0, 0, 30, 30));
    bar.Add(2, CRect(40, 0, 70, 30));

    EXPECT_TRUE(bar.OnMouseDown(10, 10));
    EXPECT_EQ(bar.StateOf(1), kButtonPressed);
    EXPECT_TRUE(bar.IsPressed());
    EXPECT_EQ(bar.GetPressedButtonId(), 1);
    EXPECT_TRUE(bar.OnMouseUp(29, 29)); // right and bottom edges are outside, 29 still inside
    EXPECT_EQ(bar.StateOf(1), kButtonSelected);
    EXPECT_EQ(bar.clicks, std::vector<int>{1});
    EXPECT_FALSE(bar.IsPressed());

    // Pressing the other button resets the first: one selected button at most.
    EXPECT_TRUE(bar.OnMouseDown(50, 10));
    EXPECT_EQ(bar.StateOf(1), kButtonNormal);
    EXPECT_FALSE(bar.OnMouseUp(30, 10)); // released off it: no click, the pressed look stays
    EXPECT_EQ(bar.StateOf(2), kButtonPressed);
    EXPECT_EQ(bar.clicks, std::vector<int>{1});

    // A press on the background is nobody's.
    EXPECT_FALSE(bar.OnMouseDown(35, 10));
    EXPECT_EQ(bar.GetPressedButtonId(), 0);
    EXPECT_TRUE(bar.IsPressed());
}

TEST(CVirToolBar, TheLaterOfTwoOverlappingButtonsTakesThePress)
{
    RecordingBar bar;
    bar.Add(1, CRect(0, 0, 30, 30));
    bar.Add(2, CRect(20, 0, 50, 30));
    bar.OnMouseDown(25, 10);
    bar.OnMouseUp(25, 10);
    EXPECT_EQ(bar.clicks, std::vector<int>{2});
    EXPECT_EQ(bar.StateOf(1), kButtonNormal);
}

TEST(CVirToolBar, HiddenAndUnavailableButtonsIgnoreTheMouse)
{
    RecordingBar bar;
    bar.Add(1, CRect(0, 0, 30, 30));
    bar.SetButtonVisible(1, 0);
    EXPECT_FALSE(bar.OnMouseDown(10, 10));
    EXPECT_FALSE(bar.OnMouseMove(10, 10));
    bar.SetButtonVisible(1, 1);
    bar.FindButton(1)->SetEnabled(0);
    EXPECT_FALSE(bar.OnMouseDown(10, 10));
    EXPECT_TRUE(bar.clicks.empty());
    // Lookups by an id no button has.
    EXPECT_EQ(bar.GetButtonRect(99), CRect());
    bar.SetButtonVisible(99, 0);
    EXPECT_EQ(bar.GetButtonRect(1), CRect(0, 0, 30, 30));
}

TEST(CVirButton, WithoutASinkItAnswersButNeverChangesState)
{
    CVirButton button;
    button.Init("x", CRect(0, 0, 10, 10), 7);
    EXPECT_TRUE(button.OnMouseDown(5, 5));
    EXPECT_EQ(button.GetState(), kButtonNormal);
    EXPECT_TRUE(button.OnMouseUp(5, 5));
    EXPECT_EQ(button.GetState(), kButtonNormal);
    EXPECT_FALSE(button.OnMouseUp(5, 5)); // no press left to release
}

TEST(CVirToolBar, AClickThatRebuildsTheButtonsTouchesNoDeletedButton)
{
    // The handler deletes the clicked button and its neighbours (a group switch); under the
    // address sanitizer any later use of them fails the test.
    RecordingBar bar;
    bar.Add(1, CRect(0, 0, 30, 30));
    bar.Add(2, CRect(40, 0, 70, 30));
    bar.onClick = [&] {
        bar.RemoveAllButtons();
        bar.Add(3, CRect(0, 0, 30, 30));
    };
    bar.OnMouseDown(50, 10);
    EXPECT_TRUE(bar.OnMouseUp(50, 10));
    EXPECT_EQ(bar.clicks, std::vector<int>{2});
    ASSERT_EQ(bar.ButtonsA().size(), 1u);
    EXPECT_EQ(bar.ButtonsA()[0]->GetId(), 3);
    EXPECT_EQ(bar.StateOf(3), kButtonNormal);
}

TEST(CVirToolBar, ComposesAPlainFrameOrTheSkinWithItsButtons)
{
    CLayeredWindow window(nullptr);
    window.setGeometry(100, 100, 400, 40);
    RecordingBar plain;
    plain.Add(1, CRect(10, 5, 40, 35));
    const QImage framed = Compose(plain, window);
    ASSERT_EQ(framed.size(), QSize(400, 40));
    EXPECT_EQ(framed.pixel(200, 20), 0xFFFFFFFFu) << "white inside";
    EXPECT_EQ(qBlue(framed.pixel(0, 20)), 255);
    EXPECT_EQ(qRed(framed.pixel(0, 20)), 0) << "blue frame";
    // The button without pictures: its fill (translucent cyan over white) and blue outline.
    EXPECT_LT(qRed(framed.pixel(12, 8)), 200);
    EXPECT_GT(qBlue(framed.pixel(10, 20)), 200);
    EXPECT_LT(qRed(framed.pixel(10, 20)), 150);

    // A skin: its left 343 columns stay at the left, its right end fills the rest.
    QImage skin(360, 20, QImage::Format_ARGB32);
    skin.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 343; x < 360; ++x)
            skin.setPixel(x, y, qRgb(0, 200, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.png");
    ASSERT_TRUE(skin.save(path));
    RecordingBar skinned;
    skinned.SetBackgroundImage(path);
    const QImage composed = Compose(skinned, window);
    EXPECT_EQ(composed.pixel(100, 20), qRgb(255, 0, 0));
    EXPECT_EQ(composed.pixel(342, 20), qRgb(255, 0, 0));
    // The rest (57 px) is the skin's rightmost 57 columns: 40 red ones, then the 17 green.
    EXPECT_EQ(composed.pixel(382, 20), qRgb(255, 0, 0));
    EXPECT_EQ(composed.pixel(384, 39), qRgb(0, 200, 0)) << "stretched to the full height";
}

TEST(CVirToolBar, RedrawBeforeAttachDoesNothing)
{
    CVirToolBar bar;
    bar.Redraw();
    EXPECT_TRUE(bar.ComposeImage().isNull());
}

TEST(CLayeredWindow, WithoutACompositorThePictureIsLaidOverAnOpaqueBackdrop)
{
    QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 0, qPremultiply(qRgba(255, 0, 0, 255)));
    const QRgb backdrop = 0xFF808080;
    EXPECT_EQ(PictureForScreen(picture, true, backdrop).pixel(0, 0), 0u) << "blended by the compositor";
    const QImage flat = PictureForScreen(picture, false, backdrop);
    EXPECT_EQ(flat.pixel(0, 0), backdrop);
    EXPECT_EQ(flat.pixel(1, 0), 0xFFFF0000u);
}
