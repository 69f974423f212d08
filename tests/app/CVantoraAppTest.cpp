#include "app/CVantoraApp.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CVantoraApp, FontAliasesArePointedAtUnlessTheEnvironmentChoseOthers)
{
    const QByteArray kept = qgetenv("FONTCONFIG_FILE");
    qunsetenv("FONTCONFIG_FILE");
    CVantoraApp::PrepareEnvironment();
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("FONTCONFIG_FILE")),
              QString::fromLocal8Bit(qgetenv("VANTORA_PROGRAM_DIR")) + QStringLiteral("/fonts/fonts.conf"));
    qputenv("FONTCONFIG_FILE", "/somewhere/else.conf");
    CVantoraApp::PrepareEnvironment();
    EXPECT_EQ(qgetenv("FONTCONFIG_FILE"), QByteArray("/somewhere/else.conf"));
    qputenv("FONTCONFIG_FILE", kept);
}

TEST(CVantoraApp, AFreshUserGetsTheSettingsFolderAndOnlyOneBoardRuns)
{
    const QByteArray keptHome = qgetenv("HOME");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);

    CVantoraApp first;
    ASSERT_TRUE(first.PrepareProcess());
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/Documents/Plumix")).isDir());
    // No stroke point may be merged away.
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));

    CVantoraApp second;
    EXPECT_FALSE(second.PrepareProcess());
    EXPECT_FALSE(second.InitInstance({})); // ends at once, without a board
    first.ExitInstance();
    CVantoraApp third;
    EXPECT_TRUE(third.PrepareProcess());
    third.ExitInstance();
    qputenv("HOME", keptHome);
}
