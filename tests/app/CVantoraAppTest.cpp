/*
 * Checks what the application sets up around a board: the font configuration, the settings folder,
 * the rule that one board runs at a time, and Qt's own translated texts. The tests work on
 * process-wide state, so the environment variables they change are put back as their last step.
 */
#include "app/CVantoraApp.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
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
    // Switched on beforehand, so the false checked below can only come from PrepareProcess.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);

    CVantoraApp first;
    ASSERT_TRUE(first.PrepareProcess());
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/Documents/Plumix")).isDir());
    // No stroke point may be merged away.
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));

    CVantoraApp second;
    EXPECT_FALSE(second.PrepareProcess());
    EXPECT_FALSE(second.InitInstance({})); // ends at once, without a board
    // The third instance succeeds where the second failed because ExitInstance gives up the first
    // one's claim.
    first.ExitInstance();
    CVantoraApp third;
    EXPECT_TRUE(third.PrepareProcess());
    third.ExitInstance();
    qputenv("HOME", keptHome);
}

TEST(CVantoraApp, QtsOwnTextsFollowTheLanguageFile)
{
    CVantoraApp app;
    // A new button box is built on each call, so its text comes from the translations loaded at
    // that moment.
    const auto yesText = [] {
        QDialogButtonBox box(QDialogButtonBox::Yes);
        return box.button(QDialogButtonBox::Yes)->text();
    };
    const QString english = yesText();
    ASSERT_TRUE(app.LoadQtTranslations(2052)) << "qt6-translations-l10n is installed by scripts/install-deps";
    EXPECT_NE(yesText(), english);
    EXPECT_TRUE(yesText().contains(QString::fromUtf8("是")));
    // 1033 loads nothing and reports false, but it also takes the earlier translation away, so the
    // text is English again.
    EXPECT_FALSE(app.LoadQtTranslations(1033));
    EXPECT_EQ(yesText(), english);
}
