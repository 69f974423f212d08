/*
 * Checks the bar of user-chosen keys at three levels. The layout function is tested as plain
 * arithmetic on sizes, the routing of a key through fakes that record what they receive, and the
 * whole window with a layout file written for the test. A key pressed on the bar ends in one of
 * two places: as a keystroke for a running slide show or as a command for the board, depending on
 * whether the board is hidden and a show exists. The fakes let each case set those two conditions
 * directly.
 */
#include "ui/CCustomKeysDlg.h"

#include "platform/UserConfig.h"
#include "tests/TestSupport.h"
#include "tests/ui/ToolbarTestSupport.h"
#include "ui/CVirButton.h"
#include "ui/CustomKeysLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The layout tests pass this screen size and handle size in, so their numbers hold on any real
// screen.
const QSize kScreen(1920, 1080);
const QSize kHandle(22, 64);

// Stands in for the slide show: the test decides whether it exists, and keystrokes are kept in the
// order sent.
class FakeSlideShow : public ISlideShow {
public:
    bool Exists() override { return exists; }
    void Send(SlideKeystroke keystroke) override { sent.push_back(keystroke); }
    bool exists = false;
    std::vector<SlideKeystroke> sent;
};

// Stands in for the window that owns the board. It counts requests for a new transparent page
// instead of making one.
class FakeOwner : public ICustomKeysOwner {
public:
    bool IsBoardHidden() override { return hidden; }
    void ShowBoardOnNewTransparentPage() override { ++newPages; }
    bool hidden = false;
    int newPages = 0;
};

} // namespace

TEST(CustomKeysLayout, FourKeysCentredOnTheLeftOrRight)
{
    // Each key takes 37 pixels, its height of 29 plus 8, and a further 37 are added: 4 * 37 + 37 =
    // 185. The window is then centred, with (1080 - 185) / 2 cut down to 447. On the left side the
    // 22 pixel handle fills the window's inner edge, from 42 to 64.
    const CustomKeysLayout left = LayOutCustomKeys(0, kScreen, kHandle, 50, 4, QSize(29, 29));
    EXPECT_EQ(left.window, QRect(0, (1080 - 185) / 2, 64, 185));
    ASSERT_EQ(left.keys.size(), 4u);
    EXPECT_EQ(left.keys[0], QPoint(12, 10));
    EXPECT_EQ(left.keys[3], QPoint(12, 10 + 3 * 37));
    EXPECT_EQ(left.handle, QRect(42, (185 - 64) / 2, 64 - 42, 64));
    EXPECT_EQ(left.sideSwitch, QRect(12, 185 - 30, 29, 30));

    // On the right the parts change sides: the window starts at 1920 - 64 = 1856, the keys stand
    // 10 pixels from its right edge at x 25, and the handle sits at x 0, here 18 pixels wide
    // instead of 22.
    const CustomKeysLayout right = LayOutCustomKeys(1, kScreen, kHandle, 50, 4, QSize(29, 29));
    EXPECT_EQ(right.window.left(), 1920 - 64);
    EXPECT_EQ(right.keys[0].x(), 64 - 29 - 10);
    EXPECT_EQ(right.handle.left(), 0);
    EXPECT_EQ(right.handle.width(), 18);
}

TEST(CustomKeysLayout, NoKeysNoLayout)
{
    // With no keys the height falls back to the handle's own 64, and there is no side switch to
    // press.
    const CustomKeysLayout none = LayOutCustomKeys(0, kScreen, kHandle, 50, 0, QSize());
    EXPECT_EQ(none.window.height(), kHandle.height());
    EXPECT_TRUE(none.keys.empty());
    EXPECT_TRUE(none.sideSwitch.isEmpty());
}

TEST(CCustomKeysDlg, KeysGoToTheSlideShowOnlyWhileItRunsBehindAHiddenBoard)
{
    struct Case { const char* what; int id; bool hidden; bool show; std::vector<SlideKeystroke> sent;
                  std::vector<int> posted; int newPages; };
    // The rule behind the rows: a keystroke goes out only when the board is hidden and a show
    // exists, and then no command is posted. Undo, 115, is posted even then. With the board hidden
    // and no show, a pen first needs a page to draw on, so one new page is asked for and the
    // command is posted too.
    const Case cases[] = {
        {"pen during a slide show",         21,  true,  true,  {SlideKeystroke::CtrlP}, {}, 0},
        {"lasso eraser during a slide show", 71, true,  true,  {SlideKeystroke::CtrlE}, {}, 0},
        {"select during a slide show",     119,  true,  true,  {SlideKeystroke::CtrlA}, {}, 0},
        {"next slide",                     118,  true,  true,  {SlideKeystroke::Right}, {}, 0},
        {"previous slide",                 117,  true,  true,  {SlideKeystroke::Left}, {}, 0},
        {"undo is always a command",       115,  true,  true,  {}, {115}, 0},
        {"pen over the hidden board",       23,  true,  false, {}, {23}, 1},
        {"pen on the shown board",          21,  false, true,  {}, {21}, 0},
        {"next page on the shown board",   118,  false, true,  {}, {118}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBoard board;
        FakeOwner owner;
        owner.hidden = c.hidden;
        CCustomKeysDlg bar(&board, &owner);
        auto show = std::make_unique<FakeSlideShow>();
        show->exists = c.show;
        // The bar takes ownership of the fake below, so a plain pointer is kept to read it
        // afterwards. It stays valid because the bar lives to the end of this pass.
        FakeSlideShow* seen = show.get();
        bar.SetSlideShow(std::move(show));
        bar.OnKey(c.id);
        EXPECT_EQ(seen->sent, c.sent);
        EXPECT_EQ(board.Commands(), c.posted);
        EXPECT_EQ(owner.newPages, c.newPages);
    }
}

TEST(CCustomKeysDlg, ShowsTheShownKeysAndSlidesAndSwitchesSides)
{
    QTemporaryDir dir;
    // Four keys are written but two appear: show="0" and a missing show attribute both leave a key
    // out.
    const QString path = dir.filePath(QStringLiteral("CustomToolBar.xml"));
    ASSERT_TRUE(WriteFileBytes(path, "<CustomToolBar><Keys>"
        "<Key n=\"Pen\" id=\"21\" x=\"0\" y=\"0\" w=\"29\" h=\"29\" a=\"a.png\" b=\"b.png\" c=\"c.png\" d=\"d.png\" show=\"1\"/>"
        "<Key n=\"Hidden\" id=\"22\" x=\"0\" y=\"0\" w=\"29\" h=\"29\" a=\"a.png\" b=\"b.png\" c=\"c.png\" d=\"d.png\" show=\"0\"/>"
        "<Key n=\"Old\" id=\"23\" x=\"0\" y=\"0\" w=\"29\" h=\"29\" a=\"a.png\" b=\"b.png\" c=\"c.png\" d=\"d.png\"/>"
        "<Key n=\"Next\" id=\"118\" x=\"0\" y=\"0\" w=\"29\" h=\"29\" a=\"a.png\" b=\"b.png\" c=\"c.png\" d=\"d.png\" show=\"1\"/>"
        "</Keys></CustomToolBar>"));
    FakeBoard board;
    FakeOwner owner;
    CCustomKeysDlg bar(&board, &owner);
    // The path must be set before OnInitDialog, which builds the buttons from that file.
    bar.SetLayoutPath(path);
    bar.OnInitDialog();
    ASSERT_EQ(bar.ButtonsA().size(), 2u);
    EXPECT_EQ(bar.ButtonsA()[0]->GetId(), 21);
    EXPECT_EQ(bar.ButtonsA()[1]->GetId(), 118);
    // The same sum as in the layout test, now with two keys: 2 * 37 + 37 = 111. Left-out keys take
    // up no room.
    EXPECT_EQ(bar.size().height(), 2 * 37 + 37);

    // A click on the second key posts its command.
    Click(bar, CentreOf(bar.ButtonsA()[1]->GetRect()));
    EXPECT_EQ(board.Commands(), std::vector<int>{118});

    // The handle slides the bar 40 px out, and back.
    const QPoint handle = bar.GetLayout().handle.center();
    bar.OnLeftDown(handle);
    // The left edge goes to -40, so 24 of the 64 pixels stay on the screen, among them the handle
    // needed to bring the bar back.
    EXPECT_EQ(bar.geometry().left(), -40);
    bar.OnLeftDown(handle);
    EXPECT_EQ(bar.geometry().left(), 0);

    // The switch moves the bar to the right edge, its background mirrored.
    const QImage leftPicture = bar.ComposeImage();
    bar.OnLeftDown(bar.GetLayout().sideSwitch.center());
    EXPECT_EQ(bar.GetSide(), 1);
    // QRect::right() is the last column inside the rectangle, hence the 1 added to reach the
    // screen's width.
    EXPECT_EQ(bar.geometry().right() + 1, bar.screen()->geometry().width());
    const QImage rightPicture = bar.ComposeImage();
    const int w = rightPicture.width();
    const int y = rightPicture.height() / 2;
    // Mirroring sends column 1 to column w - 2. Mid height is the row compared.
    EXPECT_EQ(rightPicture.pixel(1, y), leftPicture.pixel(w - 2, y));
}
