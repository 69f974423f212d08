// The webcam snapshot's files and the sound-file player's copies.
#include "exchange/Camera.h"
#include "exchange/Sound.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Camera, SnapshotNamesNeverReplaceAnOlderSnapshot)
{
    QTemporaryDir dir;
    const QString first = UniqueSnapshotPath(dir.path(), QStringLiteral("2026-3-7-9-5-0"));
    EXPECT_EQ(first, QDir(dir.path()).filePath(QStringLiteral("2026-3-7-9-5-0.jpg")));
    // The file has to exist on the disk before the next call, since a taken name is what brings
    // the number: first none, then -2, then -3.
    ASSERT_TRUE(WriteFileBytes(first, "taken"));
    const QString second = UniqueSnapshotPath(dir.path(), QStringLiteral("2026-3-7-9-5-0"));
    EXPECT_EQ(second, QDir(dir.path()).filePath(QStringLiteral("2026-3-7-9-5-0-2.jpg")));
    ASSERT_TRUE(WriteFileBytes(second, "taken"));
    EXPECT_TRUE(UniqueSnapshotPath(dir.path(), QStringLiteral("2026-3-7-9-5-0")).endsWith(QStringLiteral("-3.jpg")));
}

TEST(Camera, SnapshotsAreRealJpegFiles)
{
    QTemporaryDir dir;
    QImage frame(64, 48, QImage::Format_ARGB32);
    frame.fill(QColor(200, 40, 40));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("shot.jpg"));
    ASSERT_TRUE(SaveJpegFile(frame, path));
    // FF D8 FF opens a JPEG file, so this looks at the real format and not at the extension.
    EXPECT_TRUE(ReadFileBytes(path).startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    // JPEG does not keep colours exactly, hence the margin of 12 around the red of 200.
    EXPECT_NEAR(qRed(back.pixel(30, 20)), 200, 12);
    // An empty image is refused before a file appears at the path.
    EXPECT_FALSE(SaveJpegFile(QImage(), QDir(dir.path()).filePath(QStringLiteral("none.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("none.jpg"))));
}

TEST(Camera, WithoutACameraNothingOpens)
{
    EXPECT_FALSE(OpenCameraPreview(nullptr, QRect(0, 0, 640, 480)));
    EXPECT_FALSE(IsCameraPreviewOpen());
    // With no preview open there is no frame to save, whatever the path.
    EXPECT_FALSE(SaveCameraFrame(QStringLiteral("/nonexistent/shot.jpg")));
    CloseCameraPreview(); // closing what is closed does nothing
}

TEST(Sound, LinkedSoundsPlayFromACopyInTempFiles)
{
    QTemporaryDir temp, a, b;
    // Set before SoundCopyPath is asked, because the copy's path is built from this folder.
    SetTempFolderForTests(temp.path());
    const QString first = QDir(a.path()).filePath(QStringLiteral("bell.wav"));
    // The same file name in another folder, so that both sounds lead to one copy.
    const QString second = QDir(b.path()).filePath(QStringLiteral("bell.wav"));
    ASSERT_TRUE(WriteFileBytes(first, "first bell"));
    ASSERT_TRUE(WriteFileBytes(second, "second bell"));
    const QString copy = SoundCopyPath(first);
    EXPECT_EQ(copy, QDir(temp.path()).filePath(QStringLiteral("TempFiles/bell.wav")));
    EXPECT_EQ(SoundCopyPath(QStringLiteral("bell.wav")), copy); // a bare name is its own file name
    PlaySoundFile(first);
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("first bell"));
    // Two links to files of one name share the copy: the later one overwrites it.
    PlaySoundFile(second);
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("second bell"));
    // A link to the copy itself keeps its file.
    PlaySoundFile(copy);
    // Here source and target are one file: removing the target before copying would have lost the
    // sound.
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("second bell"));
    StopSound();
    EXPECT_FALSE(IsSoundPlaying());
    // The folder is a setting that outlives the test, while the temporary directory is deleted at
    // its end.
    SetTempFolderForTests(QString());
}
