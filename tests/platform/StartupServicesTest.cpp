/*
 * Checks three helpers that work around program start: building a command line, a named lock that
 * one holder has at a time, and registering a file type with a Linux desktop. The lock test puts
 * two holders of the same name in one process and hands the lock from one to the other. The
 * registration tests point XDG_DATA_HOME at a temporary folder and judge the call by its result
 * and by the files found there. That variable belongs to the whole process, so each of them sets
 * it before it registers.
 */
#include "platform/CommandLine.h"
#include "platform/FileAssociation.h"
#include "platform/SingleInstance.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CommandLine, PenWordsStayBarePathsAreQuoted)
{
    EXPECT_EQ(BoardCommandLine({}), QString());
    EXPECT_EQ(BoardCommandLine({"PenBlue"}), QStringLiteral("PenBlue"));
    EXPECT_EQ(BoardCommandLine({"/home/t/Lesson one.tavdoc"}), QStringLiteral("\"/home/t/Lesson one.tavdoc\""));
    // Pen words match by exact case. "penblue" is not one of them, so it gets the quotes a path
    // gets.
    EXPECT_EQ(BoardCommandLine({"penblue"}), QStringLiteral("\"penblue\""));
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    auto first = std::make_unique<SingleInstance>(QStringLiteral("_OVT_SOFT_TEST_"));
    ASSERT_TRUE(first->TryAcquire());
    SingleInstance second(QStringLiteral("_OVT_SOFT_TEST_"));
    // Equal names must lead to one path: the file is expected here before second has tried to
    // acquire anything.
    EXPECT_TRUE(QFileInfo::exists(second.LockPath()));
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    // A refusal is not final. The same object can try again and gets the lock once the first
    // holder is destroyed.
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
    const QString text =
        QString::fromUtf8(ReadFileBytes(data.path() + QStringLiteral("/applications/vantora-tavdoc.desktop")));
    // The path holds a blank and quotes of its own, so the whole path is quoted and each inner
    // quote gets a backslash: /opt/my "board"/vantora is written as "/opt/my \"board\"/vantora",
    // with %f for the opened file after it.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/my \\\"board\\\"/vantora\" %f")));
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-tavdoc;")));
    EXPECT_TRUE(ReadFileBytes(data.path() + QStringLiteral("/mime/packages/vantora-tavdoc.xml"))
                    .contains("<glob pattern=\"*.tavdoc\"/>"));

    // The same arguments again: ok stays true while changed turns false, so changed tells of
    // writing and not of success.
    const auto again = RegisterFileAssociation(QStringLiteral(".tavdoc"), QStringLiteral("/opt/my \"board\"/vantora"),
                                               QStringLiteral("Vantor Files"), QString(), QStringLiteral("Vantor Files"));
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
}

TEST(FileAssociation, AnUnwritableDataFolderIsNotAnError)
{
    QTemporaryDir data;
    ASSERT_TRUE(WriteFileBytes(data.path() + QStringLiteral("/applications"), "")); // a file where the folder should be
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto r = RegisterFileAssociation(QStringLiteral(".tavdoc"), QStringLiteral("/usr/bin/vantora"),
                                           QStringLiteral("Vantor Files"), QString(), QStringLiteral("Vantor Files"));
    EXPECT_FALSE(r.ok);
}
