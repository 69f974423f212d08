/*
 * Runs UserConfig against two XML files on disk, one with the profiles and the current name, the
 * other with the toolbar keys and their show flags. The fixture writes both files and loads them
 * before each test; the tests then switch users or keys and look at the object's answers and at
 * the files. The two files are tied together: showing or hiding a key changes its flag and the
 * current user's key list, and applying a user's list sets the flags. Objects share nothing but
 * the files, so one sees another's change by loading again.
 */
#include "platform/UserConfig.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kProfiles = QStringLiteral("UI/UserConfig.xml");
const QString kKeys = QStringLiteral("UI/CustomToolBar.xml");

// Profiles and custom keys in the user's data folder, removed again at the end.
class UserConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both files lie in the same UI folder, so making it once serves both writes.
        QDir().mkpath(QFileInfo(WritableUserDataFile(kProfiles)).path());
        // Anna is current but stands second, which tells a lookup by name from one that takes the
        // first record. Her Keys text ends in a piece without "_", and Administer's DefPath is a
        // bare word instead of a full path.
        Write(kProfiles, "<Users CurName=\"Anna\">"
                         "<User Name=\"Administer\" DefPath=\"DadidIruda\" Keys=\"12_\"/>"
                         "<User Name=\"Anna\" DefPath=\"/lessons\" Keys=\"3_7_x\"/></Users>");
        // Only key 3 is shown at the start, although Anna's list also names 7. The record "Old"
        // ends after h and so has no show attribute at all.
        Write(kKeys, "<CustomToolBar><Keys>"
                     "<Key name=\"Pen\" id=\"3\" x=\"0\" y=\"0\" w=\"32\" h=\"32\" a=\"\" b=\"\" c=\"\" d=\"\" show=\"1\"/>"
                     "<Key name=\"Eraser\" id=\"7\" x=\"0\" y=\"0\" w=\"32\" h=\"32\" a=\"\" b=\"\" c=\"\" d=\"\" show=\"0\"/>"
                     "<Key name=\"Page\" id=\"12\" x=\"0\" y=\"0\" w=\"32\" h=\"32\" a=\"\" b=\"\" c=\"\" d=\"\" show=\"0\"/>"
                     "<Key name=\"Old\" id=\"15\" x=\"0\" y=\"0\" w=\"32\" h=\"32\"/>"
                     "</Keys></CustomToolBar>");
        config.Load();
    }
    void TearDown() override
    {
        // MissingFilesChangeNothing calls TearDown itself, so this can run twice for one test.
        // Removing a file that is already gone only returns false.
        QFile::remove(WritableUserDataFile(kProfiles));
        QFile::remove(WritableUserDataFile(kKeys));
    }
    static void Write(const QString& relative, const QByteArray& xml)
    {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only Write.
        // SetUp would go on, with the test already marked as failed.
        ASSERT_TRUE(WriteFileBytes(WritableUserDataFile(relative), xml));
    }
    // The "show" flag of each key record, in file order ("" where it has none).
    static QStringList ShowFlags()
    {
        // Reads the file anew instead of asking config, so a flag counts only when it has been
        // saved.
        CXmlDocumentWrapper document;
        EXPECT_TRUE(document.Load(WritableUserDataFile(kKeys)));
        // The root's first child is the Keys element. Attributes are then read by position: name
        // is 0 and show is 10, so an attribute put in before show would shift what this reads.
        CXmlNodeWrapper list(CXmlNodeWrapper(document.GetRootElement()).GetNode(0));
        QStringList flags;
        for (int i = 0; i < list.NumNodes(); ++i)
            flags << CXmlNodeWrapper(list.GetNode(i)).GetAttribValue(10);
        return flags;
    }
    UserConfig config;
};

} // namespace

TEST_F(UserConfigTest, ReadsProfilesByPosition)
{
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Anna"));
    EXPECT_EQ(config.GetUserNames(), (QStringList{QStringLiteral("Administer"), QStringLiteral("Anna")}));
    EXPECT_EQ(config.GetCurrentUserIndex(), 1);
    EXPECT_TRUE(config.IsUserName(QStringLiteral("Anna")));
    // User names are compared with case.
    EXPECT_FALSE(config.IsUserName(QStringLiteral("anna")));
    EXPECT_EQ(config.GetDefaultPath(), QStringLiteral("/lessons"));
    // Text after the last "_" is no key.
    EXPECT_EQ(config.GetUserKeys(QStringLiteral("Anna")), (QList<int>{3, 7}));
    EXPECT_TRUE(config.GetUserKeys(QStringLiteral("Nobody")).isEmpty());

    // A bare word as DefPath is not used as it stands: it is joined to the documents folder, while
    // Anna's "/lessons" comes back unchanged.
    config.SetCurrentUser(QStringLiteral("Administer"));
    EXPECT_EQ(config.GetDefaultPath(), JoinPath(GetMyDocumentsFolder(), QStringLiteral("DadidIruda")));
}

TEST_F(UserConfigTest, AddSwitchAndDeleteUsers)
{
    EXPECT_TRUE(config.AddUser(QStringLiteral("Ben"), QStringLiteral("/ben")));
    // A taken name, or none at all, adds nothing.
    EXPECT_FALSE(config.AddUser(QStringLiteral("Ben"), QStringLiteral("/other")));
    EXPECT_FALSE(config.AddUser(QStringLiteral("  "), QStringLiteral("/blank")));
    EXPECT_FALSE(config.AddUser(QString(), QStringLiteral("/empty")));

    // Written attributes stand where the readers look for them, and the new user takes the
    // keys shown now.
    const QByteArray xml = ReadFileBytes(WritableUserDataFile(kProfiles));
    // Ben gets "3_" because only key 3 has show="1" at this point. Anna's stored list, "3_7_x", is
    // not the source.
    EXPECT_TRUE(xml.contains("<User Name=\"Ben\" DefPath=\"/ben\" Keys=\"3_\"/>")) << xml.constData();

    // The switch is made through a second object, so config can name Ben only if SetCurrentUser
    // saved it and Load read it back.
    UserConfig other;
    other.Load();
    other.SetCurrentUser(QStringLiteral("Ben"));
    config.Load();
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Ben"));
    EXPECT_EQ(config.GetUserNames().size(), 3);

    // Administer cannot be deleted, even while another user is current: the count stays at 3.
    config.DeleteUser(QStringLiteral("Administer"));
    EXPECT_EQ(config.GetUserNames().size(), 3);
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Ben"));
    // Deleting a name no user has leaves the current user alone.
    config.DeleteUser(QStringLiteral("Nobody"));
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Ben"));

    // Deleting the current user makes Administer current. The reload below shows that this was
    // saved as well.
    config.DeleteUser(QStringLiteral("Ben"));
    EXPECT_EQ(config.GetUserNames(), (QStringList{QStringLiteral("Administer"), QStringLiteral("Anna")}));
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Administer"));
    config.Load();
    EXPECT_EQ(config.GetCurrentName(), QStringLiteral("Administer"));
}

TEST_F(UserConfigTest, KeysShownFollowTheUser)
{
    // Key 7 is in Anna's list already but its flag is 0. Showing it sets the flag and must not add
    // a second 7 to the list.
    config.ShowKey(7);
    config.ShowKey(7); // shown once, however often it is pressed
    EXPECT_EQ(ShowFlags(), (QStringList{"1", "1", "0", ""}));
    EXPECT_EQ(config.GetUserKeys(QStringLiteral("Anna")), (QList<int>{3, 7}));

    config.HideKey(3);
    EXPECT_EQ(ShowFlags(), (QStringList{"0", "1", "0", ""}));
    EXPECT_EQ(config.GetUserKeys(QStringLiteral("Anna")), (QList<int>{7}));

    // Applying a list replaces the whole set: "12_" turns key 12 on and key 7 off.
    config.ApplyKeys(QStringLiteral("Administer"));
    EXPECT_EQ(ShowFlags(), (QStringList{"0", "0", "1", ""})); // a record short of its images stays so
    // The text is made from the keys now shown, each id followed by "_", which is the form the
    // Keys attribute has.
    EXPECT_EQ(ShownKeysText(), QStringLiteral("12_"));
}

TEST_F(UserConfigTest, MissingFilesChangeNothing)
{
    // Takes away the files that SetUp wrote, so the new object below finds neither of them.
    TearDown();
    QTemporaryDir emptyProgramFolder;
    // An empty program folder keeps the result independent of any files that lie beside the
    // program.
    SetProgramFolderForTests(emptyProgramFolder.path());
    UserConfig none;
    none.Load();
    EXPECT_TRUE(none.GetCurrentName().isEmpty());
    EXPECT_TRUE(none.GetUserNames().isEmpty());
    // The index is 0 with no users too, so it does not prove that there is a user at that
    // position.
    EXPECT_EQ(none.GetCurrentUserIndex(), 0);
    EXPECT_FALSE(none.AddUser(QStringLiteral("Ben"), QStringLiteral("/ben")));
    none.ShowKey(3);
    // Neither the refused AddUser nor ShowKey may create a profile file where there was none.
    EXPECT_FALSE(QFileInfo::exists(WritableUserDataFile(kProfiles)));
    EXPECT_EQ(none.GetDefaultPath(), JoinPath(GetMyDocumentsFolder(), QStringLiteral("DadidIruda")));
    SetProgramFolderForTests(QString());
}
