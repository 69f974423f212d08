// The byte layout of the pinyin tables: character entries found by scanning, never inside
// another entry's bytes, and the word table's lines.
#include "subjects/PinyinTables.h"

#include "platform/CodePage.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// GBK bytes of a text written in UTF-8 here.
QByteArray Gbk(const char* text)
{
    return EncodeGbk(QString::fromUtf8(text)).value_or(QByteArray());
}

} // namespace

TEST(PinyinTables, AnEntryIsCodeSeparatorReadingAndColon)
{
    EXPECT_EQ(CharacterEntry(QStringLiteral("中"), QStringLiteral("zhōng")), HexBytes("D6D0 09 7A68A8AD6E67 3A 0A"));
    EXPECT_TRUE(CharacterEntry(QStringLiteral("a"), QStringLiteral("a")).isEmpty()) << "no two-byte code";
    EXPECT_TRUE(CharacterEntry(QStringLiteral("呣"), QStringLiteral("ḿ")).isEmpty()) << "a reading GBK cannot hold";
    EXPECT_TRUE(CharacterEntry(QStringLiteral("中"), QStringLiteral("a:b")).isEmpty());
    EXPECT_TRUE(CharacterEntry(QStringLiteral("中"), QString(50, u'a')).isEmpty());
}

TEST(PinyinTables, ScanningFindsTheEntryOfTheCharacter)
{
    const QByteArray table = CharacterEntry(QStringLiteral("一"), QStringLiteral("yī")) +
                             CharacterEntry(QStringLiteral("中"), QStringLiteral("zhōng")) +
                             CharacterEntry(QStringLiteral("中"), QStringLiteral("zhòng")) + "free text\r\n" +
                             CharacterEntry(QStringLiteral("国"), QStringLiteral("guó"));
    struct Case { const char* what; QString character; std::optional<QString> reading; };
    const Case cases[] = {
        {"the first entry", QStringLiteral("一"), QStringLiteral("yī")},
        {"the first of two entries wins", QStringLiteral("中"), QStringLiteral("zhōng")},
        {"after single bytes between entries", QStringLiteral("国"), QStringLiteral("guó")},
        {"a character without an entry", QStringLiteral("人"), std::nullopt},
        {"a letter has no two-byte code", QStringLiteral("a"), std::nullopt},
        {"a character outside GBK", QString::fromUtf8("\xF0\xA0\x80\x80"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindInCharacterTable(table, c.character), c.reading);
    }
    EXPECT_EQ(FindInCharacterTable(QByteArray(), QStringLiteral("中")), std::nullopt);
}

TEST(PinyinTables, ACodeInsideAnotherEntrysBytesIsNeverTakenForAMatch)
{
    // ǎ (A8A3) stands in the reading of 哪; the reading 中国 (D6D0 B9FA) of 人 holds D0B9, the
    // code of 泄, across its two characters.
    const QByteArray table = CharacterEntry(QStringLiteral("哪"), QStringLiteral("nǎ")) +
                             Gbk("人") + '\t' + Gbk("中国") + ":\n";
    EXPECT_EQ(FindInCharacterTable(table, QStringLiteral("ǎ")), std::nullopt) << "a code inside a reading";
    EXPECT_EQ(FindInCharacterTable(table, QStringLiteral("泄")), std::nullopt) << "the trail of one character and the lead of the next";
    EXPECT_EQ(FindInCharacterTable(table, QStringLiteral("哪")), QStringLiteral("nǎ"));
    EXPECT_EQ(FindInCharacterTable(table, QStringLiteral("人")), QStringLiteral("中国"));
    // A lead byte followed by another lead byte starts an entry of its own: B0B0 (鞍) is a
    // code, A1 its separator, so the B0A1 (啊) straddling them is not at an entry's start.
    EXPECT_EQ(FindInCharacterTable(HexBytes("B0 B0 A1 61 3A"), QStringLiteral("啊")), std::nullopt);
    EXPECT_EQ(FindInCharacterTable(HexBytes("0A B0 A1 09 61 3A"), QStringLiteral("啊")), QStringLiteral("a"));
}

TEST(PinyinTables, AReadingWithoutAColonIsCutAtFortyNineBytesOnACharacterBoundary)
{
    const QByteArray sixty(60, 'x');
    EXPECT_EQ(FindInCharacterTable(HexBytes("D6D0 20") + sixty, QStringLiteral("中")), QString(49, u'x'));
    // 48 letters and a two-byte character: its lead byte would be the 49th.
    EXPECT_EQ(FindInCharacterTable(HexBytes("D6D0 20") + QByteArray(48, 'x') + Gbk("国国"), QStringLiteral("中")),
              QString(48, u'x'));
    EXPECT_EQ(FindInCharacterTable(HexBytes("D6D0 20 3A"), QStringLiteral("中")), QString()) << "an empty reading";
}

TEST(PinyinTables, TheWordTableHoldsOneReadingPerCharacter)
{
    EXPECT_EQ(WordEntry(QStringLiteral("睡觉"), {QStringLiteral("shuì"), QStringLiteral("jiào")}),
              Gbk("睡觉") + '\t' + Gbk("shuì jiào") + '\n');
    EXPECT_TRUE(WordEntry(QStringLiteral("睡觉"), {QStringLiteral("shuì")}).isEmpty());
    EXPECT_TRUE(WordEntry(QStringLiteral("觉"), {QStringLiteral("jiào")}).isEmpty()) << "one character is no word";

    const QByteArray bytes = Gbk("睡觉\tshuì jiào\n觉得\tjué de\n不对\tbú\n没有tab\n一\tyī\n睡觉\tshuì jué\n音乐会\tyīn yuè huì\n");
    const WordTable table = ParseWordTable(bytes);
    EXPECT_EQ(table.words.size(), 3);
    EXPECT_EQ(table.words.value(QStringLiteral("睡觉")), QStringList({"shuì", "jiào"})) << "the first line of a word wins";
    EXPECT_EQ(table.words.value(QStringLiteral("觉得")), QStringList({"jué", "de"}));
    EXPECT_EQ(table.longest, 3);
}

TEST(PinyinTables, ASurrogatePairIsOneCharacter)
{
    EXPECT_EQ(SplitCharacters(QString::fromUtf8("a\xF0\xA0\x80\x80中")).size(), 3);
}
