// The screen capture from the board: its toolbar under the screen-camera button, the three
// capture modes putting the grabbed part on the page where it was taken, the two sources, and
// a capture ended by Escape or by a board gone away. The screen is the test's own pattern.
#include "app/CCameraDlg.h"
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"
#include "tests/ui/ToolbarTestSupport.h"

#include "board/PageNode.h"
#include "board/PenNode_Image.h"
#include "platform/ScreenGrab.h"
#include "platform/Utilities.h"
#include "ui/CCameraToolBarDlg.h"
#include "ui/CMainToolBar.h"
#include "ui/CSubToolbarDlg.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every pixel its own colour, so a picture shows where on the screen it came from.
QRgb ScreenPixel(int x, int y)
{
    // Red follows the column, green the row, and blue mixes both to tell repeats apart. At (360,
    // 250) it is (109, 9, 138). Columns 251 apart share their red, but their blue differs by 7 *
    // 251 mod 256 = 221. qRgb makes every pixel opaque, so a clear pixel in a picture must come
    // from the capture's own cutting.
    return qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256);
}

QImage ScreenArea(const QRect& area)
{
    // The image starts at its own (0, 0) while the colours use screen positions: for an area at
    // (300, 200), image pixel (60, 50) carries the colour of screen point (360, 250).
    QImage image(area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            image.setPixel(x, y, ScreenPixel(area.x() + x, area.y() + y));
    return image;
}

class CaptureBoard : public CVantoraDlg {
public:
    // Built after the base board, which its constructor needs to register itself, and destroyed
    // before it, so the board gets its own host back while it still exists.
    AnsweringHost host{*this};
    PageNode* Page() const { return GetCurrentPage(); }
};

class BoardCaptureTest : public BoardFixture<CaptureBoard> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        board->ShowFloatingWindows(kShowBoard | kShowMainToolBar);
        QApplication::processEvents();
        // Replaces the screen for every capture of the test. The set of visible windows is noted
        // inside the call, because it may be different again by the time the command returns.
        SetScreenGrabForTests([this](const QRect& area) {
            seenAtGrab.push_back(board->GetVisibleWindows());
            return ScreenArea(area);
        });
    }
    void TearDown() override
    {
        // The grab function holds this fixture and reads its board, so it is withdrawn before the
        // base teardown runs.
        SetScreenGrabForTests({});
        BoardFixture::TearDown();
    }
    // Valid only once a command has made the capture window; the pointer is not checked here.
    CCameraDlg& Camera() { return *board->GetCaptureWindow(); }
    // A drag with the left button over the capture window, then the shutter closed at once.
    void Drag(std::initializer_list<QPoint> points)
    {
        // Needs at least two points: the first is the press, the last the release, and those
        // between are moves. Of {a, b, c}, only b is sent as a move, so the release itself has to
        // bring in c.
        CCameraDlg& w = Camera();
        const QPoint* p = points.begin();
        Mouse(w, QEvent::MouseButtonPress, *p, *p);
        for (++p; p + 1 < points.end(); ++p)
            Mouse(w, QEvent::MouseMove, *p, *p);
        Mouse(w, QEvent::MouseButtonRelease, *p, *p);
        Camera().GetShutter().RunNow();
    }
    int Objects() const { return board->Page()->GetObjectCount(); }
    const PenNode_Image* Picture() const
    {
        // The last object is the newest, so earlier captures may stay on the page. Null means
        // either an empty page or a last object that is no picture.
        return Objects() ? dynamic_cast<const PenNode_Image*>(board->Page()->GetObjects().back()) : nullptr;
    }

    // One entry for each grab, in order; its size therefore also counts the grabs.
    std::vector<uint32_t> seenAtGrab;
};

} // namespace

TEST_F(BoardCaptureTest, EachModePutsTheGrabbedPartOnThePageWhereItWasTaken)
{
    const int sw = GetScreenWidth(), sh = GetScreenHeight();
    struct Case {
        const char* what;
        int command;
        std::vector<QPoint> drag;
        QRect part;        // of the screen the picture holds
        QRect bounds;      // of the picture object: the part and the picture's 5 px frame
        QPoint onBoard;    // a point inside the part, compared with the screen
    };
    // The far edge is not included: 300 to 420 gives a width of 120, and 5 px on both sides make
    // the bounds 295 and 130. The second case must give the same rectangle although it is dragged
    // backwards. An empty drag marks the mode without a window, and a null bounds rectangle
    // selects the separate check for a picture as large as the screen.
    const Case cases[] = {
        {"a dragged square", 160, {{300, 200}, {350, 260}, {420, 320}}, QRect(300, 200, 120, 120),
         QRect(295, 195, 130, 130), QPoint(360, 250)},
        {"the same dragged from its bottom right", 160, {{420, 320}, {330, 230}, {300, 200}}, QRect(300, 200, 120, 120),
         QRect(295, 195, 130, 130), QPoint(400, 300)},
        {"the whole screen at once", 161, {}, QRect(0, 0, sw, sh), QRect(), QPoint(sw / 2, sh / 3)},
        {"a free-form triangle", 162, {{100, 100}, {300, 100}, {100, 300}}, QRect(100, 100, 200, 200),
         QRect(95, 95, 210, 210), QPoint(150, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->OnToolbarCommand(c.command);
        ASSERT_NE(board->GetCaptureWindow(), nullptr);
        if (c.drag.empty()) {
            EXPECT_FALSE(Camera().isVisible()) << "the whole screen is taken without the window";
            Camera().GetShutter().RunNow();
        } else {
            EXPECT_TRUE(Camera().isVisible());
            EXPECT_EQ(Camera().geometry(), QRect(0, 0, sw, sh));
            EXPECT_TRUE(board->GetVisibleWindows() & kShowCaptureFrame);
            Drag({c.drag[0], c.drag[1], c.drag[2]});
        }
        EXPECT_FALSE(Camera().isVisible());
        const PenNode_Image* picture = Picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetState(), kStateSelected);
        ASSERT_NE(picture->GetImage(), nullptr);
        const QImage& image = *picture->GetImage();
        EXPECT_EQ(image.size(), c.part.size());
        // From screen to picture coordinates: (360, 250) less (300, 200) is (60, 50).
        const QPoint inside = c.onBoard - c.part.topLeft();
        EXPECT_EQ(image.pixel(inside), ScreenPixel(c.onBoard.x(), c.onBoard.y()));
        if (!c.bounds.isNull()) {
            EXPECT_EQ(picture->GetBounds(), c.bounds);
            EXPECT_EQ(board->GetWindowImage().pixel(c.onBoard), ScreenPixel(c.onBoard.x(), c.onBoard.y()))
                << "the board shows the screen's pixels where they were taken";
        } else {
            // The frame of a full-screen picture lies outside the screen, 5 px on each side, so
            // the corner is negative and the width grows by 10.
            EXPECT_EQ(picture->GetBounds().topLeft(), QPoint(-5, -5));
            EXPECT_EQ(picture->GetBounds().width(), sw + 10);
        }
        // Picture point (190, 190) is screen point (290, 290). The triangle's long side runs along
        // x + y = 400, and 580 lies beyond it, though still inside the 200 px box.
        if (c.command == 162) {
            EXPECT_EQ(qAlpha(image.pixel(190, 190)), 0) << "outside the outline the picture is clear";
        }
    }
    // The page is not cleared between the cases, so all four pictures are still there.
    EXPECT_EQ(Objects(), 4);
    board->OnToolbarCommand(115); // undo
    EXPECT_EQ(Objects(), 3) << "each capture is one undo step";
}

TEST_F(BoardCaptureTest, TheScreenSourceGrabsWithoutTheBoardsWindowsThePageSourceWithThem)
{
    const uint32_t before = board->GetVisibleWindows();
    ASSERT_EQ(before, kShowBoard | kShowMainToolBar);
    board->OnToolbarCommand(161);
    // The shutter is not run here: the grab has already happened when the command returns, and the
    // windows are back as well.
    ASSERT_EQ(seenAtGrab.size(), 1u);
    EXPECT_EQ(seenAtGrab[0], 0u) << "the board and its bars are away while the screen is grabbed";
    EXPECT_EQ(board->GetVisibleWindows(), before) << "and come back as they were";

    // The chosen source stays in force for later captures, which is why it is set back explicitly
    // below. Choosing it adds no grab of its own to the count.
    board->OnToolbarCommand(163); // the page source
    board->OnToolbarCommand(161);
    ASSERT_EQ(seenAtGrab.size(), 2u);
    EXPECT_EQ(seenAtGrab[1], before) << "the page is grabbed as it is shown";
    board->OnToolbarCommand(164); // back to the screen
    board->OnToolbarCommand(161);
    ASSERT_EQ(seenAtGrab.size(), 3u);
    EXPECT_EQ(seenAtGrab[2], 0u);
}

TEST_F(BoardCaptureTest, TheCaptureEndsEvenWhenTheBoardIsAwayAtDelivery)
{
    board->OnToolbarCommand(160);
    ASSERT_TRUE(Camera().isVisible());
    // Sent by hand instead of through Drag, which would finish the shutter at once; the board has
    // to be hidden between the release and the delivery.
    Mouse(Camera(), QEvent::MouseButtonPress, QPoint(100, 100), QPoint(100, 100));
    Mouse(Camera(), QEvent::MouseButtonRelease, QPoint(200, 200), QPoint(200, 200));
    board->ShowFloatingWindows(board->GetVisibleWindows() & ~kShowBoard); // the desktop, as its button does
    Camera().GetShutter().RunNow();
    EXPECT_FALSE(Camera().isVisible()) << "the window does not stay over the desktop";
    EXPECT_EQ(Objects(), 0);
}

TEST_F(BoardCaptureTest, EscapeDropsTheCaptureAndGivesTheBoardBack)
{
    board->OnToolbarCommand(162);
    ASSERT_TRUE(Camera().isVisible());
    Mouse(Camera(), QEvent::MouseButtonPress, QPoint(100, 100), QPoint(100, 100));
    Mouse(Camera(), QEvent::MouseMove, QPoint(200, 120), QPoint(200, 120));
    QTest::keyClick(&Camera(), Qt::Key_Escape);
    EXPECT_FALSE(Camera().isVisible());
    EXPECT_EQ(board->GetVisibleWindows(), kShowBoard | kShowMainToolBar);
    // The button was still down at Escape, so its release arrives late. It must neither start the
    // shutter nor add a picture.
    Mouse(Camera(), QEvent::MouseButtonRelease, QPoint(100, 200), QPoint(100, 200));
    EXPECT_FALSE(Camera().GetShutter().IsRunning());
    EXPECT_EQ(Objects(), 0);
    EXPECT_FALSE(board->ExitRequested()) << "Escape in the capture is not the board's exit";

    // The next capture starts afresh: the dropped outline is not part of it.
    board->OnToolbarCommand(162);
    // The new outline spans 400 to 500 and 100 to 200, hence 100 by 100. Had the dropped point
    // (100, 100) been kept, the picture would be 400 wide.
    Drag({{400, 100}, {500, 100}, {400, 200}});
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->GetImage()->size(), QSize(100, 100));
}

TEST_F(BoardCaptureTest, TheCaptureWindowComesAndGoesWithTheBoardsSetOfWindows)
{
    board->OnToolbarCommand(160);
    const uint32_t shown = board->GetVisibleWindows();
    ASSERT_TRUE(shown & kShowCaptureFrame);
    // Taking the flag away only hides the window; putting the same set back shows it again without
    // a new capture command.
    board->ShowFloatingWindows(shown & ~kShowCaptureFrame);
    EXPECT_FALSE(Camera().isVisible());
    board->ShowFloatingWindows(shown);
    EXPECT_TRUE(Camera().isVisible());
}

TEST_F(BoardCaptureTest, TheScreenCameraButtonOpensTheCaptureToolbarWhoseButtonsCapture)
{
    board->GetMainToolBar()->OnButtonClicked(80); // the teaching tools' row
    // Lets the row be shown and laid out before its button's position is read.
    QApplication::processEvents();
    CSubToolbarDlg& row = *board->GetSubToolbar();
    ASSERT_TRUE(row.isVisible());
    ASSERT_NE(row.FindButton(84), nullptr);
    board->OnToolbarCommand(84);
    CCameraToolBarDlg* bar = board->GetCameraToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The rectangle is relative to the row, so the row's position is added. With the row at 100
    // and a button from 40 to 88, the middle is 164, and a bar 200 wide starts at 64.
    const CRect button = row.GetButtonRect(84);
    EXPECT_EQ(bar->x() + bar->width() / 2, row.x() + (button.left + button.right) / 2);
    EXPECT_EQ(bar->y(), row.y() + button.bottom);

    Click(*bar, CentreOf(bar->GetButtonRect(163))); // to the page
    // Delivers whatever the click posted, so its command has run before the result is checked.
    QApplication::sendPostedEvents();
    ASSERT_NE(board->GetCaptureWindow(), nullptr);
    EXPECT_EQ(Camera().GetSource(), kCapturePage);
    Click(*bar, CentreOf(bar->GetButtonRect(164))); // and back
    QApplication::sendPostedEvents();
    EXPECT_EQ(Camera().GetSource(), kCaptureScreen);
    Click(*bar, CentreOf(bar->GetButtonRect(160)));
    QApplication::sendPostedEvents();
    EXPECT_TRUE(Camera().isVisible()) << "the area button starts a capture";
    EXPECT_EQ(Camera().GetMode(), kCaptureRect);
    EXPECT_FALSE(bar->isVisible()) << "the toolbar is not grabbed with the screen";
}
