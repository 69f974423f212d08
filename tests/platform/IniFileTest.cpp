/*
 * Pins down how settings files are read and changed, byte for byte where the file is written.
 * Reading runs a table of lookups against one sample text. The writing tests start from known
 * bytes, or from no file, change single keys or sections and compare the whole file afterwards, so
 * that a lost comment, line end or encoding shows. Files live in a temporary folder that the
 * fixture makes anew for each test.
 */
#include "platform/IniFile.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The lines depend on their order: the second StartupPage and the second SettingData section come
// after the first ones and must lose to them. The end of the sample switches to bare LF and stops
// without a line end.
const char kSample[] =
    "; settings of the board\r\n"
    "top=ignored before any section\r\n"
    "[SettingData]\r\n"
    "StartupPage=2\r\n"
    "  AutoSaveTime  =   5   \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "HalfQuote=\"open\r\n"
    "Empty=\r\n"
    "Inline=1 ; not a comment\r\n"
    "Equals=a=b\r\n"
    "Number=-12abc\r\n"
    "Huge=4294967297\r\n"
    "NoEquals\r\n"
    "startuppage=9\r\n"
    "; a comment line\r\n"
    "[ second ]\r\n"
    "Key=in second\r\n"
    "[SETTINGDATA]\r\n"
    "Late=duplicate section\r\n"
    "[Last]\n"
    "Tail=no line end";

struct ReadCase {
    const char* what;
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

// Most rows use the default "d", which no value in the sample equals, so "d" as a result means
// that nothing was found, while an empty result means that an empty value was.
const ReadCase kReadCases[] = {
    {"plain value", "SettingData", "StartupPage", "d", "2"},
    {"section and key ignore case", "settingdata", "STARTUPPAGE", "d", "2"},
    {"first of duplicate keys wins", "SettingData", "startuppage", "d", "2"},
    {"key and value are trimmed", "SettingData", "AutoSaveTime", "d", "5"},
    {"matching quotes are removed, inner blanks kept", "SettingData", "Quoted", "d", "  spaced  "},
    {"single quotes too", "SettingData", "Single", "d", "x"},
    {"an unmatched quote stays", "SettingData", "HalfQuote", "d", "\"open"},
    {"an empty value is empty, not the default", "SettingData", "Empty", "d", ""},
    {"a semicolon inside a value is text", "SettingData", "Inline", "d", "1 ; not a comment"},
    {"the first = splits key and value", "SettingData", "Equals", "d", "a=b"},
    {"a line without = is no key", "SettingData", "NoEquals", "d", "d"},
    {"lines before the first section belong nowhere", "", "top", "d", "d"},
    {"a missing key gives the default without trailing blanks", "SettingData", "Missing", "  def  ", "  def"},
    {"section names are trimmed", "second", "Key", "d", "in second"},
    {"a repeated section is not read", "SettingData", "Late", "d", "d"},
    {"a missing section gives the default", "Nowhere", "Key", "d", "d"},
    {"a last line without ending is read", "Last", "Tail", "d", "no line end"},
};

// GoogleTest builds a new fixture object for each test, so files do not carry over from one to the
// next, and the folder is deleted with the object.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(IniFileTest, ReadsValuesAsThePrivateProfileCallsDo)
{
    const QString path = Path("sample.ini");
    ASSERT_TRUE(WriteFileBytes(path, kSample));
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                          QString::fromUtf8(c.defaultValue), path),
                  QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "AutoSaveTime", 7, path), 5);
    // Reading stops at the first character that is no digit, so "-12abc" gives -12.
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "Number", 7, path), -12);
    // The value is 2^32 + 1, which would come out as 1 if it wrapped in 32 bits.
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "Huge", 7, path), 2147483647) << "saturates, not wraps";
    // As a string this key is empty, but without any digit the number falls back to the default.
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "Empty", 7, path), 7);
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "Missing", 7, path), 7);
    EXPECT_EQ(GetPrivateProfileInt("SettingData", "Inline", 7, path), 1);

    // Names come in file order and as spelled. The repeated section is listed although its keys
    // are not read.
    EXPECT_EQ(GetPrivateProfileSectionNames(path), (QStringList{"SettingData", "second", "SETTINGDATA", "Last"}));
    EXPECT_EQ(GetPrivateProfileSection("second", path), QStringList{"Key=in second"});
    // A file that does not exist reads as one without keys and is no error.
    EXPECT_EQ(GetPrivateProfileString("A", "B", "none", Path("missing.ini")), "none");
}

TEST_F(IniFileTest, WriteChangesOnlyItsOwnLine)
{
    const QString path = Path("keep.ini");
    const QByteArray original =
        "; header comment\r\n"
        "[Main]\r\n"
        "Language = 1033 ; old\r\n"
        "Other=1\r\n"
        "\r\n"
        "; belongs to Text\r\n"
        "[Text]\n"
        "140=Image Resource\n";
    ASSERT_TRUE(WriteFileBytes(path, original));

    // Finds the key whatever its case and keeps the file's spelling of it. The line is rewritten
    // as a whole, so the blanks around = and the old text after the number go.
    ASSERT_TRUE(WritePrivateProfileString("main", "language", "2052", path));
    // A new key goes behind the last key of its section, before the blank line, so the comment
    // that follows stays next to [Text].
    ASSERT_TRUE(WritePrivateProfileString("Main", "Added", "x", path));
    ASSERT_TRUE(WritePrivateProfileString("New", "Key", "v", path));
    // A new section is set off by a blank line. The added lines end in CRLF, while the LF ends of
    // [Text] stay as they were.
    EXPECT_EQ(ReadFileBytes(path),
              QByteArray("; header comment\r\n"
                         "[Main]\r\n"
                         "Language=2052\r\n"
                         "Other=1\r\n"
                         "Added=x\r\n"
                         "\r\n"
                         "; belongs to Text\r\n"
                         "[Text]\n"
                         "140=Image Resource\n"
                         "\r\n"
                         "[New]\r\n"
                         "Key=v\r\n"));
    // The cache sees the write at once.
    EXPECT_EQ(GetPrivateProfileInt("Main", "Language", 0, path), 2052);

    ASSERT_TRUE(DeletePrivateProfileKey("MAIN", "other", path));
    ASSERT_TRUE(DeletePrivateProfileSection("new", path));
    // Deleting the section takes its header and keys, but the blank line that was put before it
    // remains.
    EXPECT_EQ(ReadFileBytes(path),
              QByteArray("; header comment\r\n[Main]\r\nLanguage=2052\r\nAdded=x\r\n\r\n; belongs to Text\r\n"
                         "[Text]\n140=Image Resource\n\r\n"));

    // A value cannot break out of its line into a key of its own.
    ASSERT_TRUE(WritePrivateProfileString("Main", "Added", "a\r\n[Evil]\r\nk=v", path));
    // Had the line breaks in the value reached the file, [Evil] would now be listed as a section.
    EXPECT_FALSE(GetPrivateProfileSectionNames(path).contains("Evil"));
}

TEST_F(IniFileTest, WriteCreatesAFileAndRefusesWhatItCannotRead)
{
    const QString path = Path("new.ini");
    ASSERT_TRUE(WritePrivateProfileString("Main", "Language", "2052", path));
    // The first section of a new file gets no blank line before it.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Main]\r\nLanguage=2052\r\n"));
    // Only the file is created; a missing folder makes the write fail.
    EXPECT_FALSE(WritePrivateProfileString("Main", "Language", "1", Path("no-folder/x.ini")));

    // A file that cannot be read is never overwritten with what little we know.
    const QString folder = Path("a-folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(WritePrivateProfileString("Main", "Keep", "2", folder));
    const QString locked = Path("locked.ini");
    ASSERT_TRUE(WriteFileBytes(locked, "[Main]\r\nKeep=1\r\n"));
    // Leaves the file writable but not readable, the case in which a write could succeed without
    // knowing the old content.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (!QFile(locked).open(QIODevice::ReadOnly)) { // root reads every file anyway
        EXPECT_FALSE(WritePrivateProfileString("Main", "Keep", "2", locked));
    }
    // Gives the right to read back, as the check below needs the content.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFileBytes(locked), QByteArray("[Main]\r\nKeep=1\r\n"));
}

TEST_F(IniFileTest, Utf16FileIsReadAndWrittenBackInUtf16)
{
    // "[Text]\r\n265=确定\r\n" as UTF-16LE with its byte-order mark, written by hand.
    const QByteArray utf16 = HexBytes("FF FE"
                                      "5B 00 54 00 65 00 78 00 74 00 5D 00 0D 00 0A 00"
                                      "32 00 36 00 35 00 3D 00 6E 78 9A 5B 0D 00 0A 00");
    const QString path = Path("chinese.lng");
    ASSERT_TRUE(WriteFileBytes(path, utf16));
    EXPECT_EQ(GetPrivateProfileString("text", "265", "Ok", path), QString::fromUtf8("确定"));

    ASSERT_TRUE(WritePrivateProfileString("Text", "266", QString::fromUtf8("是"), path));
    // The old bytes stay as they are and the new line follows in the same encoding, low byte
    // first: U+662F becomes 2F 66. The mark is not repeated.
    EXPECT_EQ(ReadFileBytes(path), utf16 + HexBytes("32 00 36 00 36 00 3D 00 2F 66 0D 00 0A 00"));

    // UTF-8 with a byte-order mark keeps it; a non-UTF-8 byte reads as that byte.
    const QString bom = Path("bom.ini");
    ASSERT_TRUE(WriteFileBytes(bom, "\xEF\xBB\xBF[A]\nk=\xC3\xA4\n"));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", bom), QString::fromUtf8("ä"));
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "1", bom));
    // In a file with bare LF ends the added line ends in LF too.
    EXPECT_EQ(ReadFileBytes(bom), QByteArray("\xEF\xBB\xBF[A]\nk=\xC3\xA4\nj=1\n"));
    const QString latin = Path("latin.ini");
    ASSERT_TRUE(WriteFileBytes(latin, "[A]\nk=\xE4\n"));
    // E4 alone is not valid UTF-8, so it is read as the character U+00E4.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", latin), QString(QChar(0xE4)));
}
