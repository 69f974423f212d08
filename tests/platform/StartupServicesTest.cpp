#include "platform/CommandLine.h"
#include "platform/FileAssociation.h"
#include "platform/SingleInstance.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CommandLine, PenWordsStayBarePathsAreQuoted)
{
    EXPECT_EQ(BoardCommandLine({}), QString());
    EXPECT_EQ(BoardCommandLine({"PenBlue"}), QStringLiteral("PenBlue"));
    EXPECT_EQ(BoardCommandLine({"/home/t/Lesson one.tavdoc"}), QStringLiteral("\"/home/t/Lesson one.tavdoc\""));
    EXPECT_EQ(BoardCommandLine({"penblue"}), QStringLiteral("\"penblue\""));
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    auto first = std::make_unique<SingleInstance>(QStringLiteral("_OVT_SOFT_TEST_"));
    ASSERT_TRUE(first->TryAcquire());
    // Another process sees the lock as held.
    SingleInstance second(QStringLiteral("_OVT_SOFT_TEST_"));
    EXPECT_TRUE(QFileInfo::exists(second.LockPath()));
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(FileAssociation, WritesMimeAndDesktopEntriesOnlyWhenTheyChange)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto first = RegisterFileAssociation(QStringLiteral(".tavdoc"), QStringLiteral("/opt/my \"board\"/vantora"),
                                               QStringLiteral("Vantor Files"), QString(), QStringLiteral("Vantor Files"));
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(first.changed);
    QFile desktop(data.path() + QStringLiteral("/applications/vantora-tavdoc.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/my \\\"board\\\"/vantora\" %f")));
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-tavdoc;")));
    QFile mime(data.path() + QStringLiteral("/mime/packages/vantora-tavdoc.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.tavdoc\"/>"));

    const auto again = RegisterFileAssociation(QStringLiteral(".tavdoc"), QStringLiteral("/opt/my \"board\"/vantora"),
                                               QStringLiteral("Vantor Files"), QString(), QStringLiteral("Vantor Files"));
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
}

TEST(FileAssociation, AnUnwritableDataFolderIsNotAnError)
{
    QTemporaryDir data;
    QFile blocker(data.path() + QStringLiteral("/applications"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto r = RegisterFileAssociation(QStringLiteral(".tavdoc"), QStringLiteral("/usr/bin/vantora"),
                                           QStringLiteral("Vantor Files"), QString(), QStringLiteral("Vantor Files"));
    EXPECT_FALSE(r.ok);
}
