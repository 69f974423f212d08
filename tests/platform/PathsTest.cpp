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
    ASSERT_TRUE(QDir().mkpath(system) && QDir().mkpath(runtime));
    const QString usual = JoinPath(system, QStringLiteral("vantora-%1").arg(::getuid()));

    EXPECT_EQ(ChoosePrivateTempFolder(system, runtime, cache), usual + u'/');
    EXPECT_EQ(QFileInfo(usual).permissions() & ~QFileDevice::Permissions(), OwnerOnly());
    ASSERT_TRUE(QDir(usual).removeRecursively());

    // Someone else's file (or link) under the usual name: every start finds the same place.
    struct Case { const char* what; QString runtime; QString expected; };
    const Case cases[] = {
        {"the runtime folder", runtime, JoinPath(runtime, QStringLiteral("vantora/"))},
        {"no runtime folder: the cache folder", QString(), JoinPath(cache, QStringLiteral("vantora-temp/"))},
    };
    ASSERT_TRUE(QFile::link(root.path(), usual));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = ChoosePrivateTempFolder(system, c.runtime, cache);
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(ChoosePrivateTempFolder(system, c.runtime, cache), first);
        EXPECT_EQ(QFileInfo(first).permissions() & ~QFileDevice::Permissions(), OwnerOnly());
    }
}

TEST(AtomicFile, StaleTemporaryFilesOfAKilledWriteAreRemoved)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Setting.ini"));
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
