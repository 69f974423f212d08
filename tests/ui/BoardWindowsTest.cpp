/*
 * Tests the full-screen veil, the dustbin and the about picture without needing a person.
 * Placement is checked through static functions that take the screen and window sizes as
 * arguments, so the real screen does not matter. Looks are checked by rendering to an image and
 * reading the alpha of chosen pixels. The modal calls block until the window ends, so each input
 * is queued on a zero timer first and runs inside the modal loop.
 */
#include "ui/CDustbinDlg.h"
#include "ui/CHoldDlg.h"

#include "platform/Paths.h"
#include "ui/BoardWindowImages.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CHoldDlg, ExitButtonSitsCentredAboveTheBottom)
{
    // Centred: (1920 - 132) / 2 = 894. A QRect's second corner is inclusive, so the bottom row is
    // 1059, which leaves 20 pixels below the button.
    EXPECT_EQ(CHoldDlg::GetExitRect(QSize(1920, 1080), QSize(132, 52)), QRect(QPoint(894, 1008), QPoint(1025, 1059)));
}

TEST(CHoldDlg, OnlyTheExitOrEscapeEndsTheVeil)
{
    CHoldDlg veil(nullptr);
    veil.resize(800, 600);
    const QRect exit = veil.GetExitRect();
    ASSERT_EQ(exit.size(), QSize(kVeilExitWidth, kVeilExitHeight));

    // What a person sees: the screen through an almost clear layer, the exit button on it.
    CLayeredWindow::SetComposited(true);
    // The composited setting is static and must be made before rendering, as the expected alpha of
    // 2 belongs to that mode.
    const QImage shown = veil.Render();
    EXPECT_EQ(qAlpha(shown.pixel(400, 100)), 2);
    EXPECT_EQ(qAlpha(shown.pixel(exit.center())), 255);

    int result = -1;
    QTimer::singleShot(0, &veil, [&] {
        QTest::mouseClick(&veil, Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_TRUE(veil.isVisible()); // a press elsewhere does nothing
        QTest::mouseClick(&veil, Qt::LeftButton, {}, exit.center());
    });
    // Same size as before, so the exit rectangle read earlier still fits when the queued clicks
    // run.
    veil.setGeometry(0, 0, 800, 600);
    result = veil.DoModal();
    EXPECT_EQ(result, 1);

    // The same veil is run a second time, so ending it once must leave it usable. Escape gives the
    // same result as the button.
    QTimer::singleShot(0, &veil, [&] { QTest::keyClick(&veil, Qt::Key_Escape); });
    EXPECT_EQ(veil.DoModal(), 1);
}

TEST(CHoldDlg, MissingPictureStillGivesAWayOut)
{
    QTemporaryDir empty;
    // The empty folder is in force while the veil is constructed, then reset before anything is
    // checked, so later tests do not inherit it.
    SetProgramFolderForTests(empty.path());
    CHoldDlg veil(nullptr);
    veil.resize(800, 600);
    SetProgramFolderForTests(QString());
    const QRect exit = veil.GetExitRect();
    EXPECT_EQ(exit.size(), QSize(kVeilExitWidth, kVeilExitHeight));
    const QImage shown = veil.Render();
    EXPECT_EQ(qAlpha(shown.pixel(exit.center() + QPoint(0, 15))), 255); // the drawn button
}

TEST(CDustbinDlg, StandsInTheBottomRightCorner)
{
    // A margin of 5 pixels on both sides: 1920 - 64 - 5 = 1851 and 1080 - 64 - 5 = 1011.
    EXPECT_EQ(CDustbinDlg::PlaceOnScreen(QSize(1920, 1080), QSize(64, 64)), QRect(1851, 1011, 64, 64));
    CDustbinDlg bin(nullptr);
    EXPECT_EQ(bin.WindowRect().size(), QSize(kDustbinSize, kDustbinSize));
    const QImage shown = bin.Render();
    EXPECT_GT(qAlpha(shown.pixel(kDustbinSize / 2, kDustbinSize * 6 / 10)), 200); // the bin's body
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);                                     // clear around it
}

TEST(CAboutDlg, CentredPictureClosesOnAPress)
{
    // Half of what is left over on each axis: (1920 - 480) / 2 = 720 and (1080 - 270) / 2 = 405.
    EXPECT_EQ(CAboutDlg::PlaceOnScreen(QSize(1920, 1080), QSize(480, 270)), QRect(720, 405, 480, 270));
    CAboutDlg about(nullptr);
    QTimer::singleShot(0, &about, [&] { QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(10, 10)); });
    EXPECT_EQ(about.Run(), 1);
    EXPECT_EQ(about.size(), QSize(kAboutWidth, kAboutHeight));
}
