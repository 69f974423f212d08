/*
 * Checks the two working folders below the temporary folder and the lookup of files that an import
 * refers to. The folder functions create what they name and return an empty path on failure. The
 * lookup accepts such an empty path and finds nothing, so a failure in the first step carries
 * through the second.
 */
#include "platform/IwbFolders.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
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
    // Drops the path into the temporary folder before that folder is deleted at the end of the
    // test.
    SetTempFolderForTests(QString());
}

TEST(IwbFolders, AReferenceNamesAFileInsideTheFolderOrNothing)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("121"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/images")));
    ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/images/1.png"), "picture"));
    ASSERT_TRUE(WriteFileBytes(temp.filePath(QStringLiteral("outside.png")), "outside"));
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/images/out.png")));
    // The result is compared with links resolved, as the temporary folder may itself be reached
    // through one.
    const QString inside = QFileInfo(folder + QStringLiteral("/images/1.png")).canonicalFilePath();
    struct Case { const char* reference; QString file; };
    // Both kinds of slash separate folders. Going up is allowed as long as the path ends inside,
    // and a file that does not exist gives nothing.
    const Case cases[] = {
        {"images/1.png", inside},
        {"images\\1.png", inside},
        {"./images/../images/1.png", inside},
        {"../outside.png", {}},
        {"images/../../outside.png", {}},
        {"images/out.png", {}}, // a link that leads out
        {"/etc/hostname", {}},
        {"C:\\images\\1.png", {}},
        {"images/missing.png", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IwbImportedFile(folder, QString::fromUtf8(c.reference)), c.file) << c.reference;
    // Without a folder the reference must not be looked up relative to the current directory.
    EXPECT_EQ(IwbImportedFile(QString(), QStringLiteral("images/1.png")), QString());
}
