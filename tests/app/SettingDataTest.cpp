/*
 * Checks how SettingData loads from an ini file, saves back to one and takes over what was typed
 * in its dialog. Load tests write raw bytes into a temporary folder and compare the fields; save
 * tests read the file back as bytes or through a second object. Three sources of values must be
 * kept apart: the start values of a new object, the defaults used for keys a file lacks, and the
 * present value, which stays when dialog input is refused. Number parsing also differs, being
 * lenient for the file and strict for the dialog.
 */
#include "app/SettingData.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SettingData, MissingFileGivesTheFileDefaultsNotTheStartValues)
{
    QTemporaryDir dir;
    SettingData s;
    EXPECT_EQ(s.gusture, 1);
    EXPECT_EQ(s.recTime, 1000);
    // Set before loading, to show that Load also resets a field whose key is absent and does not
    // leave the old text in place.
    s.recLanguage = QStringLiteral("left over");
    s.Load(dir.filePath(QStringLiteral("absent.ini")));
    // Starts from a new object and changes the two fields whose file default differs from the
    // start value: gusture 1 to 0 and recTime 1000 to 800.
    SettingData expected;
    expected.gusture = 0;
    expected.recTime = 800;
    EXPECT_EQ(s, expected); // "0","0","0","0","5","800",""
}

TEST(SettingData, IntegersReadAsTheirLeadingDigits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    // The section name is in lower case here and must still be found. Trailing letters end a
    // number, so 12x gives 12, and the blanks around 2 are skipped.
    ASSERT_TRUE(WriteFileBytes(path, "[settingdata]\r\nAutoSaveTime=12x\r\nRecTime=abc\r\nStartupPage=\r\n"
                   "ReturnPage= 2 \r\nRecLanguage=Chinese (Simplified)\r\n"));
    SettingData s;
    s.Load(path);
    EXPECT_EQ(s.autoSaveTime, 12);
    EXPECT_EQ(s.recTime, 0);     // not a number
    EXPECT_EQ(s.startupPage, 0); // present but empty
    EXPECT_EQ(s.returnPage, 2);
    EXPECT_EQ(s.gusture, 0); // absent: the file default
    EXPECT_EQ(s.recLanguage, QStringLiteral("Chinese (Simplified)"));
}

TEST(SettingData, IntegersBeyondTheirRangeSaturateInsteadOfWrapping)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Both limits stand beside the values one past them. The lowest value is spelt as a
    // subtraction because 2147483648 does not fit an int literal and the minus sign is applied
    // only afterwards. Digits past the limit still saturate when a letter follows them.
    const Case cases[] = {
        {"4294967301", 2147483647},  // wrapped it would read as 5
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999999999x", 2147483647},
        {"+7", 7},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteFileBytes(path, "[SettingData]\r\nAutoSaveTime=" + QByteArray(c.text) + "\r\nRecTime=" +
                                             QByteArray(c.text) + "\r\n"));
        SettingData s;
        s.Load(path);
        EXPECT_EQ(s.autoSaveTime, c.value);
        EXPECT_EQ(s.recTime, c.value);
    }
}

TEST(SettingData, NewFileHoldsTheSevenKeysInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plumix/Setting.ini")); // folder made too
    SettingData s;
    s.startupPage = 3;
    s.gusture = 1;
    s.autoSaveTime = -2;
    s.recLanguage = QStringLiteral("zh");
    ASSERT_TRUE(s.Save(path));
    // Line ends are unified first, so the comparison is about keys and order. RecTime is 1000, the
    // start value, not the file default 800, because this object was never loaded.
    const QByteArray text = ReadFileBytes(path).replace("\r\n", "\n");
    EXPECT_EQ(text, QByteArray("[SettingData]\nStartupPage=3\nReturnPage=0\nGusture=1\nRecordSound=0\n"
                               "AutoSaveTime=-2\nRecTime=1000\nRecLanguage=zh\n"));
    SettingData back;
    back.Load(path);
    EXPECT_EQ(back, s);
}

TEST(SettingData, SaveKeepsOtherSectionsAndLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    ASSERT_TRUE(WriteFileBytes(path, "; kept comment\r\n[Other]\r\nKey=1\r\n[SettingData]\r\nRecTime=600\r\nExtra=keep me\r\n[Tail]\r\nZ=9\r\n"));
    SettingData s;
    // The file has no Gusture key, so loading sets 0; that is why Gusture=0 is expected below,
    // although a new object holds 1.
    s.Load(path);
    EXPECT_EQ(s.recTime, 600);
    s.recTime = 700;
    ASSERT_TRUE(s.Save(path));
    const QByteArray text = ReadFileBytes(path);
    for (const char* kept : {"; kept comment\r\n[Other]\r\nKey=1\r\n[SettingData]\r\n", "Extra=keep me\r\n",
                             "[Tail]\r\nZ=9\r\n", "RecTime=700\r\n", "Gusture=0\r\n"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    // A key belongs to the section above it, so a line written after [Tail] would no longer be
    // found under [SettingData].
    EXPECT_LT(text.indexOf("RecTime=700"), text.indexOf("[Tail]"));
}

} // namespace

TEST(SettingData, DialogMinutesMustBeAPositiveNumber)
{
    struct Case { const char* typed; int32_t minutes; };
    const Case cases[] = {{"15", 15}, {" 30 ", 30}, {"0", 7}, {"-5", 7}, {"ten", 7}, {"12x", 7}, {"", 7},
                          {"99999999999", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingData s;
        // The value that must survive refused input. Unlike the file, the dialog needs the whole
        // text to be a number: 12x reads as 12 from a file but leaves 7 here, and a number too
        // large is refused, not capped.
        s.autoSaveTime = 7;
        s.TakeFromDialog(1, 2, 0, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.autoSaveTime, c.minutes);
        EXPECT_EQ(s.startupPage, 1);
        EXPECT_EQ(s.returnPage, 2);
        EXPECT_EQ(s.gusture, 0);
        EXPECT_EQ(s.recordSound, 1);
    }
}
