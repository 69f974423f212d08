/*
 * Works the user dialog against two small XML files, one with the users and one with the toolbar
 * keys. ButtonsA holds the keys on offer and ButtonsB those of the current user; a click changes
 * the stored key list at once, so ending with Cancel undoes nothing. The tell and askYesNo hooks
 * stand in for message boxes, letting the test record a refusal or answer a question without a
 * modal window. OnInitDialog has to run before the lists and buttons are read.
 */
#include "ui/CUserDlg.h"

#include "board/TextTable.h"
#include "platform/Paths.h"
#include "platform/UserConfig.h"
#include "tests/TestSupport.h"
#include "tests/ui/ToolbarTestSupport.h"
#include "ui/CVirButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Ids count up from 100, so the key at index 2 is 102. The first few, as many as shown says, carry
// show="1".
QByteArray KeyRecords(int count, int shown)
{
    QByteArray xml = "<CustomToolBar><Keys>";
    for (int i = 0; i < count; ++i)
        xml += "<Key n=\"K\" id=\"" + QByteArray::number(100 + i) +
               "\" x=\"0\" y=\"0\" w=\"30\" h=\"30\" a=\"\" b=\"\" c=\"\" d=\"\" show=\"" + (i < shown ? "1" : "0") + "\"/>";
    return xml + "</Keys></CustomToolBar>";
}

class CUserDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* f : {"UI/UserConfig.xml", "UI/CustomToolBar.xml"})
            QDir().mkpath(QFileInfo(WritableUserDataFile(QLatin1String(f))).path());
        ASSERT_TRUE(WriteFileBytes(WritableUserDataFile(QStringLiteral("UI/UserConfig.xml")),
                                   "<UserConfig CurName=\"Administer\"><User Name=\"Administer\" DefPath=\"DadidIruda\" "
                                   "Keys=\"100_\"/></UserConfig>"));
        ASSERT_TRUE(WriteFileBytes(WritableUserDataFile(QStringLiteral("UI/CustomToolBar.xml")), KeyRecords(21, 1)));
    }
    void TearDown() override
    {
        // These files lie in the program's user data folder, not in one of the test's own, so they
        // would outlast the test.
        QFile::remove(WritableUserDataFile(QStringLiteral("UI/UserConfig.xml")));
        QFile::remove(WritableUserDataFile(QStringLiteral("UI/CustomToolBar.xml")));
    }
};

} // namespace

TEST_F(CUserDlgTest, KeysStandNineteenToARowAndMoveBetweenTheAreas)
{
    int reloads = 0;
    CUserDlg dialog(nullptr, [&] { ++reloads; });
    dialog.OnInitDialog();
    // All 21 keys stay on offer, including key 100, which the user already has.
    ASSERT_EQ(dialog.ButtonsA().size(), 21u);
    ASSERT_EQ(dialog.ButtonsB().size(), 1u);
    const QRect keys = dialog.KeysArea();
    const CRect& first = dialog.ButtonsA()[0]->GetRect();
    EXPECT_EQ(first.left, keys.left() + 16);
    EXPECT_EQ(first.top, keys.top() + 22);
    // The 20th key starts the second row.
    EXPECT_EQ(dialog.ButtonsA()[18]->GetRect().top, first.top);
    EXPECT_EQ(dialog.ButtonsA()[19]->GetRect().left, first.left);
    // One key height of 30 plus a gap of 10 puts the second row 40 px lower.
    EXPECT_EQ(dialog.ButtonsA()[19]->GetRect().top, first.top + 30 + 10);
    EXPECT_EQ(dialog.ButtonsB()[0]->GetRect().top, dialog.CustomKeysArea().top() + 16);

    // A key pressed above joins the user's keys; one pressed below leaves them.
    Click(dialog, CentreOf(dialog.ButtonsA()[2]->GetRect()));
    ASSERT_EQ(dialog.ButtonsB().size(), 2u);
    EXPECT_EQ(dialog.Config().GetUserKeys(QStringLiteral("Administer")), (QList<int>{100, 102}));
    // Index 0 below is key 100, so 102 is what remains.
    Click(dialog, CentreOf(dialog.ButtonsB()[0]->GetRect()));
    EXPECT_EQ(dialog.Config().GetUserKeys(QStringLiteral("Administer")), (QList<int>{102}));

    dialog.End(2);
    EXPECT_EQ(reloads, 1); // Cancel reloads the bar too: the changes are already stored
}

TEST_F(CUserDlgTest, AddRefusesTakenOrBlankNamesAndAMissingPath)
{
    CUserDlg dialog(nullptr, {});
    std::vector<int> told;
    dialog.tell = [&](int id) { told.push_back(id); };
    dialog.OnInitDialog();
    // The stored path is a bare folder name, and the dialog shows it joined to the documents
    // folder.
    EXPECT_EQ(dialog.PathEdit()->text(), JoinPath(GetMyDocumentsFolder(), QStringLiteral("DadidIruda")));

    // The path is still filled in here, so each refusal is due to the name alone.
    for (const char* name : {"Administer", "   ", ""}) {
        dialog.Names()->setEditText(QString::fromLatin1(name));
        dialog.OnAdd();
    }
    dialog.Names()->setEditText(QStringLiteral("Ben"));
    dialog.PathEdit()->clear();
    dialog.OnAdd();
    EXPECT_EQ(told, (std::vector<int>{kTextInputUserName, kTextInputUserName, kTextInputUserName,
                                      kTextInputDefaultPath}));
    EXPECT_EQ(dialog.Config().GetUserNames().size(), 1);

    dialog.PathEdit()->setText(QStringLiteral("/lessons/ben"));
    // The name Ben is still in the box after the refusal, so filling in the path is enough.
    dialog.OnAdd();
    EXPECT_EQ(dialog.Config().GetUserNames(), (QStringList{QStringLiteral("Administer"), QStringLiteral("Ben")}));
    EXPECT_EQ(dialog.Names()->currentText(), QStringLiteral("Ben"));

    // Adding selects the new name but does not switch to it; choosing a user does.
    EXPECT_EQ(dialog.Config().GetCurrentName(), QStringLiteral("Administer"));
    // Going to 0 first makes the step to 1 a real change of index even if Ben is already selected;
    // QComboBox signals no change when the index stays the same.
    dialog.Names()->setCurrentIndex(0);
    dialog.Names()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Config().GetCurrentName(), QStringLiteral("Ben"));
    // Deleting the current user hands back to the built-in one.
    dialog.askYesNo = [](int) { return true; };
    dialog.OnDelete();
    EXPECT_EQ(dialog.Config().GetCurrentName(), QStringLiteral("Administer"));
    EXPECT_EQ(dialog.Names()->count(), 1);
}
