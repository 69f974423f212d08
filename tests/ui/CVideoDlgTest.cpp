// The media player window: its size, playing to the end and hiding, a file nothing decodes,
// its buttons, and the copies it plays from.
#include "ui/CVideoDlg.h"

#include "board/TextTable.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"
#include "tests/ui/ViewerFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Redirects the temporary folder for each test, so that the copies the player makes can be found
// and compared. QTemporaryDir deletes its folder when the fixture is destroyed, which is after
// TearDown has taken the redirection back.
class CVideoDlgTest : public ::testing::Test {
protected:
    void SetUp() override { SetTempFolderForTests(temp.path()); }
    void TearDown() override { SetTempFolderForTests(QString()); }

    // Makes a media file by running the given pipeline and returns its path. A failure is recorded
    // but doesn't stop the test, so the path may name a file that isn't there.
    QString Media(const QString& name, const char* pipeline)
    {
        const QString path = QDir(files.path()).filePath(name);
        EXPECT_TRUE(MakeMediaFile(path, QString::fromLatin1(pipeline))) << "gst-launch-1.0 could not make " << name.toStdString();
        return path;
    }
    // Shown and opened as the board does it.
    void Open(CVideoDlg& player, const QString& path)
    {
        // The window is placed and shown before the file is opened, so a test can see it hide
        // again by itself at the end of the media.
        player.PlaceAt(100, 100, 300);
        player.ShowPlayer(1);
        player.OpenMedia(path);
    }

    // Two folders, so a path tells whether the player uses its copy (temp) or the original
    // (files).
    QTemporaryDir temp, files;
};

} // namespace

TEST_F(CVideoDlgTest, TheHeightFollowsTheWidth)
{
    EXPECT_EQ(CVideoDlg::HeightForWidth(300), 260);
    CVideoDlg player(nullptr);
    player.PlaceAt(40, 50, 300);
    EXPECT_EQ(player.geometry(), QRect(40, 50, 300, 260));
    // The grip is the 40 px square in the lower right corner: 300 - 40 = 260 across and 260 - 40 =
    // 220 down.
    EXPECT_EQ(player.GetGripRect(), CRect(260, 220, 300, 260));
}

TEST_F(CVideoDlgTest, TheGripWidensThePlayerAndAPressElsewhereDragsIt)
{
    CVideoDlg player(nullptr);
    player.PlaceAt(40, 50, 300);
    player.show();
    const QPoint grip = player.GetGripRect().ToQRect().center();
    QTest::mousePress(&player, Qt::LeftButton, {}, grip);
    // The 100 px across widen the player from 300 to 400. The 7 px down have no effect, as the
    // height comes from the width: 340 for 400.
    QTest::mouseMove(&player, grip + QPoint(100, 7));
    QTest::mouseRelease(&player, Qt::LeftButton, {}, grip + QPoint(100, 7));
    EXPECT_EQ(player.size(), QSize(400, CVideoDlg::HeightForWidth(400))) << "the height follows the width";
    EXPECT_EQ(player.GetGripRect(), CRect(360, 300, 400, 340));
    // Dragged by the band beside the buttons.
    const QPoint band(200, player.height() - 8);
    QTest::mousePress(&player, Qt::LeftButton, {}, band);
    QTest::mouseMove(&player, band + QPoint(30, 20));
    QTest::mouseRelease(&player, Qt::LeftButton, {}, band + QPoint(30, 20));
    // The window moves by the pointer's own path: 40 + 30 and 50 + 20.
    EXPECT_EQ(player.pos(), QPoint(70, 70));
    EXPECT_EQ(player.width(), 400);
}

TEST_F(CVideoDlgTest, ASoundAndAVideoPlayToTheirEndAndTheWindowHides)
{
    struct Case { const char* name; const char* pipeline; };
    const Case cases[] = {
        {"tone.wav", kShortWavPipeline},
        {"clip.avi", kShortVideoPipeline},
    };
    // One player serves both files, so the second also proves that a player which has ended and
    // hidden can open another.
    CVideoDlg player(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Media(QString::fromLatin1(c.name), c.pipeline);
        Open(player, path);
        EXPECT_TRUE(player.isVisible());
        // Played from its copy in TempFiles, never from the page's own file.
        EXPECT_EQ(player.GetMediaPath(), QDir(temp.path()).filePath(QStringLiteral("TempFiles/")) + QLatin1String(c.name));
        EXPECT_EQ(ReadFileBytes(player.GetMediaPath()), ReadFileBytes(path));
        // qWaitFor keeps the event loop running, which the player needs to report its state.
        // Waiting for playback first makes sure that the hiding below follows real playing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.GetPlayer()->playbackState() == QMediaPlayer::PlayingState; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isVisible(); }, 10000)) << "still shown after its end";
        // Tells a window that hid because the media ended from one that hid because it was
        // stopped, which would have unloaded the source.
        EXPECT_EQ(player.GetPlayer()->mediaStatus(), QMediaPlayer::EndOfMedia);
        EXPECT_TRUE(player.GetMessage().isEmpty());
    }
}

TEST_F(CVideoDlgTest, AFileNothingDecodesShowsAMessageInsteadOfAnEmptyWindow)
{
    const QString junk = QDir(files.path()).filePath(QStringLiteral("broken.avi"));
    // The name says video but the bytes have no structure, so opening succeeds as a file and fails
    // in the decoder.
    ASSERT_TRUE(WriteFileBytes(junk, QByteArray(4096, 'x')));
    CVideoDlg player(nullptr);
    Open(player, junk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.GetMessage().isEmpty(); }, 5000));
    EXPECT_EQ(player.GetMessage(), EnglishText(kTextMediaNotPlayed));
    // The error arrives through the event loop, so a little more time is given for a late hide to
    // show up.
    QTest::qWait(200);
    EXPECT_TRUE(player.isVisible()) << "the teacher sees why nothing plays";
    // Play does nothing for it; the next file plays without the message.
    player.OnButtonClicked(CVideoDlg::kPlayButton);
    EXPECT_NE(player.GetPlayer()->playbackState(), QMediaPlayer::PlayingState);
    player.OpenMedia(Media(QStringLiteral("clip.avi"), kShortVideoPipeline));
    // Read right after OpenMedia, with no waiting: opening a file clears the old message itself.
    EXPECT_TRUE(player.GetMessage().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.GetPlayer()->playbackState() == QMediaPlayer::PlayingState; }, 5000));
    // Ends the playback before the player and the temporary folders go away.
    player.Stop();
}

TEST_F(CVideoDlgTest, PauseKeepsTheWindowAndStopUnloadsAndHidesIt)
{
    CVideoDlg player(nullptr);
    Open(player, Media(QStringLiteral("clip.avi"), kShortVideoPipeline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.GetPlayer()->playbackState() == QMediaPlayer::PlayingState; }, 5000));
    player.OnButtonClicked(CVideoDlg::kPauseButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.GetPlayer()->playbackState() == QMediaPlayer::PausedState; }, 5000));
    // Leaves time for a hide that might follow the pause.
    QTest::qWait(100);
    EXPECT_TRUE(player.isVisible());
    player.OnButtonClicked(CVideoDlg::kPlayButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.GetPlayer()->playbackState() == QMediaPlayer::PlayingState; }, 5000));
    // The Stop button, pressed and released on it.
    const QPoint stop = player.GetButtonRect(CVideoDlg::kStopButton).ToQRect().center();
    QTest::mouseClick(&player, Qt::LeftButton, {}, stop);
    EXPECT_FALSE(player.isVisible());
    // An empty source shows that Stop let go of the file; Pause kept it, so Play could go on.
    EXPECT_TRUE(player.GetPlayer()->source().isEmpty());
}

TEST_F(CVideoDlgTest, AFileThatCannotBeCopiedIsPlayedFromWhereItIs)
{
    // A file where TempFiles should be: no copy can go there.
    ASSERT_TRUE(WriteFileBytes(QDir(temp.path()).filePath(QStringLiteral("TempFiles")), "in the way"));
    const QString path = Media(QStringLiteral("tone.wav"), kShortWavPipeline);
    CVideoDlg player(nullptr);
    Open(player, path);
    // With no copy possible the player takes the original path, and the end of the media still
    // hides the window.
    EXPECT_EQ(player.GetMediaPath(), path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isVisible(); }, 10000));
    EXPECT_EQ(player.GetPlayer()->mediaStatus(), QMediaPlayer::EndOfMedia);
}
