/*
 * Checks, with real files in throwaway folders, where the private temporary folder is placed,
 * which leftovers of interrupted writes are deleted, which name an export may use, and how a group
 * of files is put in place together. Most checks compare the whole folder listing, so a file too
 * many fails as surely as one missing.
 */
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// For a folder that belongs to the current user Qt reports the User flags beside the Owner flags,
// so both sets are expected. One group or other bit would break the comparison.
QFileDevice::Permissions OwnerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
           QFileDevice::WriteUser | QFileDevice::ExeUser;
}

} // namespace

TEST(Paths, ATakenTemporaryFolderNameFallsBackToOneStablePrivatePlace)
{
    QTemporaryDir root;
    const QString system = root.filePath(QStringLiteral("tmp")), runtime = root.filePath(QStringLiteral("run")),
                  cache = root.filePath(QStringLiteral("home/.cache"));
    // The cache folder is not made here, so the fallback to it has to create the missing parents
    // as well.
    ASSERT_TRUE(QDir().mkpath(system) && QDir().mkpath(runtime));
    const QString usual = JoinPath(system, QStringLiteral("vantora-%1").arg(::getuid()));

    EXPECT_EQ(ChoosePrivateTempFolder(system, runtime, cache), usual + u'/');
    EXPECT_EQ(QFileInfo(usual).permissions() & ~QFileDevice::Permissions(), OwnerOnly());
    // The folder just created has to go, or the link below could not take its name.
    ASSERT_TRUE(QDir(usual).removeRecursively());

    // Someone else's file (or link) under the usual name: every start finds the same place.
    struct Case { const char* what; QString runtime; QString expected; };
    const Case cases[] = {
        {"the runtime folder", runtime, JoinPath(runtime, QStringLiteral("vantora/"))},
        {"no runtime folder: the cache folder", QString(), JoinPath(cache, QStringLiteral("vantora-temp/"))},
    };
    // The link leads to a folder the user owns, and still must be refused: what counts is that the
    // name itself is a link.
    ASSERT_TRUE(QFile::link(root.path(), usual));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = ChoosePrivateTempFolder(system, c.runtime, cache);
        EXPECT_EQ(first, c.expected);
        // The second call meets the folder the first one made and must accept it, not move on to
        // another name.
        EXPECT_EQ(ChoosePrivateTempFolder(system, c.runtime, cache), first);
        EXPECT_EQ(QFileInfo(first).permissions() & ~QFileDevice::Permissions(), OwnerOnly());
    }
}

TEST(AtomicFile, StaleTemporaryFilesOfAKilledWriteAreRemoved)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Setting.ini"));
    // A leftover is the file's full name, a dot and exactly six letters or digits. So ".a1B2c3"
    // and ".XXXXXX" go, while three characters, seven, a dash among the six, or another file's
    // name in front all stay.
    const char* names[] = {"Setting.ini", "Setting.ini.a1B2c3", "Setting.ini.XXXXXX", "Setting.ini.bak",
                           "Setting.ini.a1B2c3d", "Other.ini.a1B2c3", "Setting.ini.a-B2c3"};
    for (const char* name : names)
        ASSERT_TRUE(WriteFileBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    RemoveStaleTemporaryFiles(settings);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Other.ini.a1B2c3", "Setting.ini", "Setting.ini.a-B2c3", "Setting.ini.a1B2c3d",
                                 "Setting.ini.bak"}));
}

TEST(Paths, AnExportStemIsOneNoFileOfTheFolderIsNamedAfter)
{
    struct Case {
        const char* what;
        QStringList present;
        const char* stem;
    };
    // A stem is taken when a file bears it alone or continues it with a dot, "_" or "-";
    // "lessonx.pdf" continues it with a letter and does not count. In the last case "lesson.htm"
    // takes the first name and "lesson-2.jpg" the second, which leaves "lesson-3".
    const Case cases[] = {
        {"a free name", {QStringLiteral("lessonx.pdf"), QStringLiteral("lesso.pdf")}, "lesson"},
        {"a PDF of the name", {QStringLiteral("lesson.pdf")}, "lesson-2"},
        {"its page pictures", {QStringLiteral("lesson_0.png")}, "lesson-2"},
        {"the bare name", {QStringLiteral("lesson")}, "lesson-2"},
        {"the second taken too", {QStringLiteral("lesson.htm"), QStringLiteral("lesson-2-00.jpg"), QStringLiteral("lesson-2.jpg")}, "lesson-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString& name : c.present)
            ASSERT_TRUE(WriteFileBytes(QDir(dir.path()).filePath(name), "taken"));
        EXPECT_EQ(UnusedFileStem(dir.path(), QStringLiteral("lesson")), QLatin1String(c.stem));
    }
}

TEST(AtomicFile, StagedFilesAppearTogetherOnCommitAndNotAtAllOtherwise)
{
    QTemporaryDir dir;
    const QString a = QDir(dir.path()).filePath(QStringLiteral("a.png"));
    const QString b = QDir(dir.path()).filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(WriteFileBytes(a, "older"));
    {
        // The inner block matters: the destructor at its end is what discards the staged files.
        StagedFiles discarded;
        ASSERT_TRUE(discarded.Add(a, "newer"));
        ASSERT_TRUE(discarded.Add(b, "second"));
        EXPECT_EQ(ReadFileBytes(a), QByteArray("older")); // nothing in place before the commit
        EXPECT_FALSE(QFileInfo::exists(b));
    } // never committed: all removed
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.png")});
    EXPECT_EQ(ReadFileBytes(a), QByteArray("older"));

    StagedFiles committed;
    ASSERT_TRUE(committed.Add(a, "newer"));
    ASSERT_TRUE(committed.Add(b, "second"));
    // A file that cannot be staged is reported by its own Add and does not spoil the group: the
    // commit still places the two before it, in the order they were added.
    EXPECT_FALSE(committed.Add(QDir(dir.path()).filePath(QStringLiteral("missing/c.png")), "nowhere"));
    ASSERT_TRUE(committed.Commit());
    EXPECT_EQ(committed.Placed(), (QStringList{a, b}));
    EXPECT_EQ(ReadFileBytes(a), QByteArray("newer"));
    EXPECT_EQ(ReadFileBytes(b), QByteArray("second"));
    // Exactly two files means that no staging file is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
