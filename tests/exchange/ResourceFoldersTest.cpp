// The library's two folders: the user's copy is read first, a folder lists the files of
// both, and only a file that lies inside the library may be deleted.
#include "exchange/ResourceFolders.h"

#include "tests/exchange/ResourceFixture.h"

#include <QFile>

using ResourceFolders = ResourceFixture;

TEST_F(ResourceFolders, TheUsersCopyIsReadFirstAndEverythingIsWrittenThere)
{
    Put(QStringLiteral("VirtualClassRes/Chemical.dat"), "shipped");
    EXPECT_EQ(FindLibraryFile(QStringLiteral("VirtualClassRes/Chemical.dat")), Shipped(QStringLiteral("VirtualClassRes/Chemical.dat")));
    Put(QStringLiteral("VirtualClassRes/Chemical.dat"), "changed", true);
    EXPECT_EQ(FindLibraryFile(QStringLiteral("VirtualClassRes/Chemical.dat")), User(QStringLiteral("VirtualClassRes/Chemical.dat")));
    EXPECT_EQ(WritableLibraryFile(QStringLiteral("CustomRes/Default/a.dat")), User(QStringLiteral("CustomRes/Default/a.dat")));
}

TEST_F(ResourceFolders, AFolderListsTheFilesOfBothOnceInNameOrder)
{
    Put(QStringLiteral("PicRes/b.png"), "x");
    Put(QStringLiteral("PicRes/A.png"), "x");
    Put(QStringLiteral("PicRes/Sub/c.png"), "x");
    Put(QStringLiteral("PicRes/b.png"), "x", true);
    Put(QStringLiteral("PicRes/c.txt"), "x", true);
    Put(QStringLiteral("PicRes/Mine/d.png"), "x", true);
    EXPECT_EQ(ListLibraryFiles(QStringLiteral("PicRes")), (QStringList{"A.png", "b.png", "c.txt"}));
    EXPECT_EQ(ListLibrarySubfolders(QStringLiteral("PicRes")), (QStringList{"Mine", "Sub"}));
    EXPECT_EQ(ListLibraryFilesByExtension(QStringLiteral("PicRes"), QStringLiteral("png")), (QStringList{"A.png", "b.png"}));
}

TEST_F(ResourceFolders, OnlyAFileInsideTheLibraryIsDeleted)
{
    const QString inside = Put(QStringLiteral("PicRes/cat.png"), "x");
    const QString mine = Put(QStringLiteral("CustomRes/Default/1.dat"), "x", true);
    const QString outside = temp.filePath(QStringLiteral("outside.png"));
    ASSERT_TRUE(WriteFileBytes(outside, "keep"));
    const QString linkOut = Shipped(QStringLiteral("PicRes/link.png"));
    ASSERT_TRUE(QFile::link(outside, linkOut));
    struct Case { const char* what; QString path; bool deleted; };
    const Case cases[] = {
        {"a shipped picture", inside, true},
        {"a file of the user's library", mine, true},
        {"a file beside the library", outside, false},
        {"a name climbing out with ..", Shipped(QStringLiteral("PicRes/../../outside.png")), false},
        {"a relative name", QStringLiteral("outside.png"), false},
        {"a link leading out of the folder", linkOut, false},
        {"the library folder itself", shipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeleteLibraryFile(c.path), c.deleted);
    }
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_EQ(ReadFileBytes(outside), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(linkOut).isSymLink());
}
