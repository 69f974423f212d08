// The copies the players and the viewer show from.
#include "platform/TempFiles.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TempFiles, ACopyReplacesTheOlderOneAndAFailedCopyLeavesTheOriginal)
{
    QTemporaryDir temp, a, b;
    SetTempFolderForTests(temp.path());
    const QString first = QDir(a.path()).filePath(QStringLiteral("clip.avi"));
    const QString second = QDir(b.path()).filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(WriteFileBytes(first, "first clip"));
    ASSERT_TRUE(WriteFileBytes(second, "second clip"));
    const QString copy = QDir(temp.path()).filePath(QStringLiteral("TempFiles/clip.avi"));
    EXPECT_EQ(TempFilesCopyPath(first), copy);

    EXPECT_EQ(CopyIntoTempFiles(first), copy);
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("first clip"));
    EXPECT_EQ(CopyIntoTempFiles(second), copy); // one name, one copy: the later one
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("second clip"));
    EXPECT_EQ(CopyIntoTempFiles(copy), copy); // its own copy keeps its bytes
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("second clip"));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".part")));

    const QString missing = QDir(a.path()).filePath(QStringLiteral("missing.avi"));
    EXPECT_EQ(CopyIntoTempFiles(missing), missing);

    // Where TempFiles cannot be made the file is used where it is.
    QTemporaryDir blocked;
    SetTempFolderForTests(blocked.path());
    ASSERT_TRUE(WriteFileBytes(QDir(blocked.path()).filePath(QStringLiteral("TempFiles")), "a file in the way"));
    EXPECT_EQ(CopyIntoTempFiles(first), first);
    SetTempFolderForTests(QString());
}
