/*
 * Checks how texts are looked up in language files, how a stored id chooses the file, and how
 * dialogs are translated. The loaded language is shared by the whole program, so the fixture
 * points the program folder and the settings path at temporary folders and unloads the language
 * around each test. Tests write small INI files, load one with SwitchLanguage by name or
 * LoadLanguage by stored id, and then look texts up. The last test compares the language files in
 * the program folder with the built-in tables.
 */
#include "ui/LanguageText.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"
#include "board/TextTable.h"

#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes unchanged, so the caller decides on encoding and line ends. The file is closed
// on return and can then be read. A failed open ends only this helper, not the test that called
// it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder of its own with a settings file beside it; the state is reset to "no
// language" before and after each test.
class LanguageTextTest : public ::testing::Test {
protected:
    QTemporaryDir programFolder;
    QTemporaryDir home;

    void SetUp() override
    {
        // Both paths are set before the reset, which writes the settings file and then loads from
        // it.
        SetProgramFolderForTests(programFolder.path());
        SetLanguageSettingsPath(Settings());
        ChooseNoLanguage();
    }
    void TearDown() override
    {
        // The reset comes first, while the test's own folder and settings path are still in force.
        ChooseNoLanguage();
        SetProgramFolderForTests(QString());
        SetLanguageSettingsPath(QString());
    }
    void ChooseNoLanguage()
    {
        // Id 0 chooses no file, not even one that has no id of its own, so lookups fall back on
        // the defaults.
        WritePrivateProfileString("Main", "Language", "0", Settings());
        LoadLanguage();
    }
    QString Settings() const { return home.filePath("Language.ini"); }
    void AddLanguageFile(const char* name, const QByteArray& text)
    {
        WriteFile(programFolder.filePath(QString::fromUtf8(name) + ".lng"), text);
    }
};

} // namespace

TEST_F(LanguageTextTest, LooksTextsUpByIdWithTheEnglishDefault)
{
    // Given as text, an id comes with the caller's default. Given as a number, it falls back on
    // the built-in English text, or on an empty one if the table does not have it, as with 9999
    // below.
    EXPECT_EQ(LoadLanguageText("140", "Image Resource"), "Image Resource") << "no language file yet";
    EXPECT_EQ(LoadLanguageText(266), "Yes");

    // 265 has a text, 266 is left out and 267 is empty. 270 holds a backslash and an n, not a line
    // break; 271 has blanks inside quotes, and 272 is longer than a lookup returns.
    AddLanguageFile("Test", "[Language]\r\nLanguage=1234\r\n"
                            "[Text]\r\n"
                            "265=Fine\r\n"
                            "267=\r\n"
                            "270=First line\\nsecond\r\n"
                            "271=\"  padded  \"\r\n"
                            "272=" + QByteArray(1100, 'x') + "\r\n");
    SwitchLanguage("Test");
    EXPECT_EQ(GetLanguageFilePath(), programFolder.filePath("Test.lng"));
    EXPECT_EQ(LoadLanguageText(265), "Fine") << "present in the file";
    EXPECT_EQ(LoadLanguageText(266), "Yes") << "missing from the file: the English default";
    EXPECT_EQ(LoadLanguageText(267), "No") << "an empty text counts as missing";
    EXPECT_EQ(LoadLanguageText("9999", "Given default"), "Given default") << "an id nobody knows";
    EXPECT_EQ(LoadLanguageText(9999), "");
    EXPECT_EQ(LoadLanguageText(270), "First line\\nsecond") << "no escapes are interpreted";
    // The quotes are taken off, but the blanks they enclose stay.
    EXPECT_EQ(LoadLanguageText("271", ""), "  padded  ");
    EXPECT_EQ(LoadLanguageText("272", "").size(), 1023);
    // SwitchLanguage was given only a name; the number stored is the one in the file's Language
    // section.
    EXPECT_EQ(GetPrivateProfileInt("Main", "Language", -1, Settings()), 1234) << "the switch is remembered";
}

TEST_F(LanguageTextTest, SettingsFileChoosesTheLanguageFileById)
{
    EXPECT_EQ(UserLanguageSettingsPath(), GetMyDocumentsFolder() + "/Plumix/Language.ini");
    // The folder must exist once the path has been asked for, so that a settings file can be
    // written there.
    EXPECT_TRUE(QFileInfo(GetMyDocumentsFolder() + "/Plumix").isDir());

    AddLanguageFile("A", "[Language]\r\nLanguage=1033\r\n[Text]\r\n265=from A\r\n");
    AddLanguageFile("B", "[Language]\r\nLanguage=2052\r\nFontName=WenQuanYi Micro Hei\r\nFontSize=12\r\n"
                         "[Text]\r\n265=from B\r\n");
    // Has the same id as B but another text, which shows which of the two was taken.
    AddLanguageFile("C", "[Language]\r\nLanguage=2052\r\n[Text]\r\n265=from C\r\n");
    AddLanguageFile("NoId", "[Text]\r\n265=no id\r\n");

    WritePrivateProfileString("Main", "Language", "2052", Settings());
    // The result is the id for which a file was found, or 0 if there is none.
    EXPECT_EQ(LoadLanguage(), 2052);
    EXPECT_EQ(LoadLanguageText(265), "from B") << "of two files with one id the first listed wins";
    ASSERT_TRUE(GetLanguageFont().has_value());
    EXPECT_EQ(GetLanguageFont()->family(), "WenQuanYi Micro Hei");
    // 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(GetLanguageFont()->pixelSize(), 16) << "12 points at 96 dpi";

    WritePrivateProfileString("Main", "Language", "1033", Settings());
    EXPECT_EQ(LoadLanguage(), 1033);
    EXPECT_EQ(LoadLanguageText(265), "from A");
    // The font that came with B must not stay behind when A is loaded.
    EXPECT_FALSE(GetLanguageFont().has_value()) << "a file without FontName gives no font";

    WritePrivateProfileString("Main", "Language", "1041", Settings());
    EXPECT_EQ(LoadLanguage(), 0) << "no file provides the id";
    EXPECT_EQ(GetLanguageFilePath(), "");
    // A was loaded just before; its text must be gone and the built-in one back.
    EXPECT_EQ(LoadLanguageText(265), "Ok");

    // A file without a language id stores 0, so the next start chooses no file.
    SwitchLanguage("NoId");
    // Chosen by name, the file is in use at once even without an id. Only the next LoadLanguage,
    // which goes by the stored 0, drops it.
    EXPECT_EQ(LoadLanguageText(265), "no id");
    EXPECT_EQ(GetPrivateProfileInt("Main", "Language", -1, Settings()), 0);
    EXPECT_EQ(LoadLanguage(), 0);
    EXPECT_EQ(LoadLanguageText(265), "Ok");
    EXPECT_FALSE(GetLanguageFont().has_value());

    // No settings file at all: the user's own language.
    QFile::remove(Settings());
    const int own = UserDefaultLanguageId();
    // The files here offer only 1033 and 2052, so on a system with another language the result is
    // 0.
    EXPECT_EQ(LoadLanguage(), own == 1033 || own == 2052 ? own : 0);
}

TEST_F(LanguageTextTest, DialogsAreTranslatedByControlId)
{
    QDialog dialog;
    dialog.setWindowTitle("Setting");
    auto* group = new QGroupBox("Record Setting", &dialog);
    // Its parent is the group and not the dialog, so a translation that looked only at direct
    // children would miss it.
    auto* record = new QPushButton("Record Sound", group); // one level further down
    SetControlId(record, 1025);
    auto* label = new QLabel("Minute", &dialog);            // no control id: left alone
    auto* save = new QPushButton("Save", &dialog);
    SetControlId(save, 1029);
    auto* cancel = new QPushButton("Cancel", &dialog);
    SetControlId(cancel, 1030);

    TranslateDialog(&dialog, 139u);
    EXPECT_EQ(save->text(), "Save") << "no language file: the template texts stay";

    // The section is named after the dialog's number, 139, and key 0 holds the window title. The
    // 1029 under Text is a decoy: it would appear on the Save button if the wrong section were
    // read.
    AddLanguageFile("Test", QByteArray("[Language]\r\nLanguage=2052\r\nFontName=WenQuanYi Micro Hei\r\nFontSize=9\r\n"
                                       "[139]\r\n0=设置\r\n1025=录制声音\r\n1029=保存\r\n1030=\r\n"
                                       "[Text]\r\n1029=wrong section\r\n"));
    SwitchLanguage("Test");
    TranslateDialog(&dialog, 139u);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("设置"));
    EXPECT_EQ(record->text(), QString::fromUtf8("录制声音"));
    EXPECT_EQ(save->text(), QString::fromUtf8("保存"));
    EXPECT_EQ(cancel->text(), "Cancel") << "an empty value keeps the text";
    EXPECT_EQ(group->title(), "Record Setting");
    EXPECT_EQ(label->text(), "Minute");
    EXPECT_EQ(save->font().family(), "WenQuanYi Micro Hei");
    // 9 * 96 / 72 = 12 pixels. The label has no control id, so it keeps its text but still gets
    // the font.
    EXPECT_EQ(label->font().pixelSize(), 12) << "the font reaches every widget";
}

// Does not use the fixture, so it reads from the real program folder and needs both language files
// there.
TEST(ShippedLanguageFiles, HoldTheProgramTableInBothLanguages)
{
    const QString english = JoinPath(GetProgramFolder(), "English.lng");
    const QString chinese = JoinPath(GetProgramFolder(), QString::fromUtf8("简体中文.lng"));
    QFile file(chinese);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("\xFF\xFE")) << "UTF-16LE with its byte-order mark";

    EXPECT_EQ(GetPrivateProfileInt("Language", "Language", 0, english), 1033);
    EXPECT_EQ(GetPrivateProfileInt("Language", "Language", 0, chinese), 2052);
    // The default for each lookup is empty, so a key missing from a file shows up as a difference
    // from the table's text.
    for (const LanguageTextRow& row : kLanguageTexts) {
        SCOPED_TRACE(row.id);
        const QString key = QString::number(row.id);
        EXPECT_EQ(GetPrivateProfileString("Text", key, "", english), QString::fromUtf8(row.english));
        EXPECT_EQ(GetPrivateProfileString("Text", key, "", chinese), QString::fromUtf8(row.chinese));
    }
    for (const DialogTextRow& row : kDialogTexts) {
        // Puts both numbers into one for the failure message: dialog 139 with control 1029 gives
        // 1391029.
        SCOPED_TRACE(row.dialog * 10000 + row.control);
        const QString section = QString::number(row.dialog);
        const QString key = QString::number(row.control);
        EXPECT_EQ(GetPrivateProfileString(section, key, "", english), QString::fromUtf8(row.english));
        EXPECT_EQ(GetPrivateProfileString(section, key, "", chinese), QString::fromUtf8(row.chinese));
    }
    // Texts the other parts of the program rely on.
    EXPECT_EQ(EnglishText(183), QString::fromUtf8("About…"));
    EXPECT_EQ(EnglishText(270), "Save this file?");
    EXPECT_EQ(EnglishText(184), "Exit");
}
