/*
 * Exercises the screen camera's toolbar by sending presses to it and reading two things back: the
 * command ids recorded by a fake board, and the bar's own visible state. The fixture initialises
 * the bar and then shows it at a fixed point, so every test starts from a visible bar with no
 * commands recorded. Presses on buttons must reach the board, while the close mark and a loss of
 * focus must hide the bar.
 */
#include "ui/CCameraToolBarDlg.h"

#include "tests/ui/ToolbarTestSupport.h"
#include "ui/CVirButton.h"
#include "ui/ToolBarLayout.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class CameraToolBarTest : public ::testing::Test {
protected:
    // OnInitDialog comes first, so that the bar is set up before it is shown.
    void SetUp() override
    {
        bar.OnInitDialog();
        bar.ShowAt(QPoint(600, 100));
    }
    // Declared before the bar, which is given its address: members are destroyed in reverse order,
    // so the board outlives the bar.
    FakeBoard board;
    CCameraToolBarDlg bar{&board};
};

QPoint Centre(const CCameraToolBarDlg& bar, int id)
{
    return CentreOf(bar.GetButtonRect(id));
}

} // namespace

TEST_F(CameraToolBarTest, HangsCentredUnderThePointAtItsSkinsSize)
{
    EXPECT_EQ(bar.size(), QSize(kCameraBarWidth, kCameraBarHeight));
    // ShowAt's point is the middle of the bar's top edge, so the left edge lies half a width to
    // its left.
    EXPECT_EQ(bar.geometry().topLeft(), QPoint(600 - kCameraBarWidth / 2, 100));
    EXPECT_TRUE(bar.isVisible());
}

TEST_F(CameraToolBarTest, WithoutALanguageFileTheButtonsReadTheirEnglishTexts)
{
    struct Case { int id; const char* text; };
    // Ids and their built-in texts. 163 and 164 are the two faces of the source button.
    const Case cases[] = {{160, "Area"}, {161, "Full Screen"}, {162, "User_define Area"}, {163, "Screen"}, {164, "Page"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(bar.FindButton(c.id), nullptr);
        EXPECT_EQ(bar.FindButton(c.id)->GetText(), QString::fromLatin1(c.text));
    }
    // The title is drawn at the top left of the bar, in black.
    const QImage picture = bar.ComposeImage();
    // One dark pixel, grey below 60, is enough. The test shows that something is drawn there, not
    // which letters. The rectangle's right and bottom are exclusive.
    bool ink = false;
    for (int y = kCameraTitleRect.top; y < kCameraTitleRect.bottom; ++y)
        for (int x = kCameraTitleRect.left; x < kCameraTitleRect.right; ++x)
            ink = ink || qGray(picture.pixel(x, y)) < 60;
    EXPECT_TRUE(ink) << "the title \"Screen Camera\" is on the bar";
}

TEST_F(CameraToolBarTest, EveryButtonPostsItsIdAndTheSourceFaceSwapsAtOnce)
{
    // The recorded commands are not cleared in this test, so the list checked at the end starts
    // with these three.
    for (int id : {160, 161, 162})
        Click(bar, Centre(bar, id));
    EXPECT_EQ(board.Commands(), (std::vector<int>{160, 161, 162}));

    // Exactly one of the two faces shows at a time. Pressing 163 hides it, shows 164 and sets the
    // source flag to 0; pressing 164 swaps back and sets it to 1. The bar does this itself,
    // without an answer from the board.
    ASSERT_TRUE(bar.FindButton(163)->IsVisible());
    ASSERT_FALSE(bar.FindButton(164)->IsVisible());
    Click(bar, Centre(bar, 163));
    EXPECT_FALSE(bar.FindButton(163)->IsVisible());
    EXPECT_TRUE(bar.FindButton(164)->IsVisible());
    EXPECT_EQ(bar.GetSourceFlag(), 0);
    Click(bar, Centre(bar, 164));
    EXPECT_TRUE(bar.FindButton(163)->IsVisible());
    EXPECT_EQ(bar.GetSourceFlag(), 1);
    EXPECT_EQ(board.Commands(), (std::vector<int>{160, 161, 162, 163, 164})) << "one command a press";
    EXPECT_TRUE(bar.isVisible()) << "a press on a button never hides the bar";
}

TEST_F(CameraToolBarTest, TheCloseMarkHidesTheBar)
{
    bar.OnLeftDown(QPoint(60, 20)); // the title: nothing
    EXPECT_TRUE(bar.isVisible());
    // Closing is the bar's own affair: no command reaches the board.
    bar.OnLeftDown(CentreOf(kCameraCloseRect));
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(board.Commands().empty());
}

TEST_F(CameraToolBarTest, LosingTheFocusHidesTheBarAndTheSubToolbarItCameFrom)
{
    // The widget given to OnFocusLost is the one that takes the focus. If it is the companion, the
    // person is still working there and only the bar goes; with null, both go.
    QWidget subToolbar;
    subToolbar.show();
    bar.SetCompanion(&subToolbar);
    bar.OnFocusLost(&subToolbar); // another button of the sub-toolbar pressed
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(subToolbar.isVisible());
    bar.ShowAt(QPoint(600, 100));
    bar.OnFocusLost(nullptr); // a click elsewhere
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(subToolbar.isVisible());
}
