#include "platform/IwbFolders.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IwbFolders, AreMadeInTheTemporaryFolderWhenMissing)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    EXPECT_EQ(IwbImportFolder(), temp.path() + QStringLiteral("/121"));
    EXPECT_EQ(IwbExportFolder(), temp.path() + QStringLiteral("/212"));
    EXPECT_TRUE(QFileInfo(temp.path() + QStringLiteral("/121")).isDir());
    EXPECT_TRUE(QFileInfo(temp.path() + QStringLiteral("/212")).isDir());
    EXPECT_EQ(IwbImportFolder(), temp.path() + QStringLiteral("/121")) << "an existing folder is fine";

    // A temporary "folder" that is a file cannot hold them: no path, so nothing is written.
    const QString plainFile = temp.filePath(QStringLiteral("plain-file"));
    ASSERT_TRUE(WriteFileBytes(plainFile, ""));
    SetTempFolderForTests(plainFile);
    EXPECT_EQ(IwbImportFolder(), QString());
    EXPECT_EQ(IwbExportFolder(), QString());
    SetTempFolderForTests(QString());
}
