// Pinyin over Chinese text: lines, tokens, readings from the tables (words first), and the
// picture with each reading over its character.
#include "subjects/PinyinRenderer.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Token = PinyinRenderer::Token;

constexpr QRgb kBlue = 0xFF0000FF, kRed = 0xFFFF0000;

// A program folder with small tables of its own.
class Tables {
public:
    // The two tables disagree on purpose: 觉 is jué alone but jiào in 睡觉, and 得 is dé alone but de
    // in 觉得. The reading a test gets therefore tells which table supplied it.
    Tables()
    {
        QByteArray characters;
        for (const auto& [c, r] : {std::pair{"中", "zhōng"}, {"你", "nǐ"}, {"好", "hǎo"}, {"世", "shì"}, {"界", "jiè"},
                                   {"觉", "jué"}, {"睡", "shuì"}, {"得", "dé"}, {"甲", "jiǎ"}, {"乙", "yǐ"}})
            characters += CharacterEntry(QString::fromUtf8(c), QString::fromUtf8(r));
        const QByteArray words = WordEntry(QStringLiteral("睡觉"), {QStringLiteral("shuì"), QStringLiteral("jiào")}) +
                                 WordEntry(QStringLiteral("觉得"), {QStringLiteral("jué"), QStringLiteral("de")});
        WriteFileBytes(dir.filePath(QString::fromLatin1(kCharacterTableName)), characters);
        WriteFileBytes(dir.filePath(QString::fromLatin1(kWordTableName)), words);
    }
    QString Folder() const { return dir.path(); }

private:
    // The folder is deleted with this object, so a Tables must stay alive for as long as a
    // renderer may read from its folder.
    QTemporaryDir dir;
};

// Makes a new renderer for each line, so no reading remembered from an earlier line can influence
// the result.
std::vector<Token> Split(const char* line, const QString& folder)
{
    PinyinRenderer renderer(folder);
    return renderer.SplitLine(QString::fromUtf8(line));
}

// An expected token. Equal text and reading mean that the token reads as itself, as runs, marks
// and characters without an entry do.
Token T(const char* text, const char* reading)
{
    return {QString::fromUtf8(text), QString::fromUtf8(reading)};
}

// Whether some pixel of the rectangle is close to the colour.
bool Holds(const QImage& image, const QRect& rect, QRgb colour)
{
    // One matching pixel is enough. The tolerance is wide because thin, smoothed glyphs may hold
    // few pixels of the pure colour.
    return ColorShare(image, rect, colour, 90) > 0.0;
}

} // namespace

TEST(PinyinRenderer, ALineIsCutIntoRunsMarksAndCharacters)
{
    const Tables tables;
    struct Case { const char* what; const char* line; std::vector<Token> tokens; };
    const Case cases[] = {
        {"a run, then a character", "ab中", {T("ab", "ab"), T("中", "zhōng")}},
        {"a character between runs", "a中b", {T("a", "a"), T("中", "zhōng"), T("b", "b")}},
        {"a full-width comma is its own reading", "你好，世界", {T("你", "nǐ"), T("好", "hǎo"), T("，", "，"), T("世", "shì"), T("界", "jiè")}},
        {"a carriage return stays as a run", "甲\r", {T("甲", "jiǎ"), T("\r", "\r")}},
        {"braces are below 256: inside the run", "{中}", {T("{", "{"), T("中", "zhōng"), T("}", "}")}},
        {"a character the table lacks reads as itself", "人", {T("人", "人")}},
        {"Greek reads as itself", "α", {T("α", "α")}},
        {"an empty line has no tokens", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Split(c.line, tables.Folder()), c.tokens);
    }
}

TEST(PinyinRenderer, AWordOfTheWordTableDecidesItsCharactersReadings)
{
    const Tables tables;
    // 觉得 is matched first and gives jué de, then 睡觉 gives shuì jiào, so the same character gets
    // two readings in one line.
    EXPECT_EQ(Split("觉得睡觉", tables.Folder()), std::vector<Token>({T("觉", "jué"), T("得", "de"), T("睡", "shuì"), T("觉", "jiào")}));
    EXPECT_EQ(Split("觉，睡", tables.Folder()), std::vector<Token>({T("觉", "jué"), T("，", "，"), T("睡", "shuì")}))
        << "a mark between the characters ends the word";
    // The reversed pair is not in the word table, so both characters fall back to the character
    // table and 得 is dé again.
    EXPECT_EQ(Split("得觉", tables.Folder()), std::vector<Token>({T("得", "dé"), T("觉", "jué")}));
}

TEST(PinyinRenderer, WithoutTablesEveryCharacterIsItsOwnReading)
{
    // A folder without table files is a valid case: splitting still works and gives each character
    // as its own reading.
    const QTemporaryDir empty;
    EXPECT_EQ(Split("中a", empty.path()), std::vector<Token>({T("中", "中"), T("a", "a")}));
}

TEST(PinyinRenderer, TheTextIsCutAtLineFeedsOnly)
{
    const Tables tables;
    PinyinRenderer renderer(tables.Folder());
    renderer.SetText(QStringLiteral("甲\r\n乙\n"));
    // The carriage return stays at the end of the first line, and the final line feed opens a
    // third, empty line.
    EXPECT_EQ(renderer.Lines(), QStringList({"甲\r", "乙", ""}));
}

TEST(PinyinRenderer, ACharacterIsLookedUpOncePerRequest)
{
    const Tables tables;
    PinyinRenderer renderer(tables.Folder());
    // Twelve occurrences over two lines cost one scan, already counted after SetText. Render must
    // work from the readings found there, so the count stays at 1.
    renderer.SetText(QString(10, u'中') + u'\n' + QStringLiteral("中中"));
    EXPECT_EQ(renderer.TableScans(), 1);
    renderer.Render(kBlue, kRed, 40);
    EXPECT_EQ(renderer.TableScans(), 1);
}

TEST(PinyinRenderer, TheReadingIsDrawnOverItsCharacterAndMarksGetNone)
{
    const Tables tables;
    PinyinRenderer renderer(tables.Folder());
    renderer.SetText(QStringLiteral("中，中"));
    const QImage picture = renderer.Render(kBlue, kRed, 40);
    ASSERT_FALSE(picture.isNull());
    // The pinyin takes the top 0.7 / 1.7 of the height or so, the characters the rest.
    const int h = picture.height();
    // For a height of 100, top is rows 0 to 29 and bottom rows 55 to 99. The border lies near 0.7
    // / 1.7, about 41 %, and the rows between are left unchecked because font metrics can shift
    // it.
    const QRect top(0, 0, picture.width(), h * 3 / 10), bottom(0, h * 11 / 20, picture.width(), h - h * 11 / 20);
    EXPECT_TRUE(Holds(picture, top, kBlue));
    EXPECT_FALSE(Holds(picture, top, kRed));
    EXPECT_TRUE(Holds(picture, bottom, kRed));
    EXPECT_FALSE(Holds(picture, bottom, kBlue));

    // A mark on its own lets the whole picture be searched for blue; in the picture above, the
    // readings of 中 would be found.
    PinyinRenderer mark(tables.Folder());
    mark.SetText(QStringLiteral("，"));
    const QImage comma = mark.Render(kBlue, kRed, 40);
    EXPECT_TRUE(Holds(comma, comma.rect(), kRed));
    EXPECT_FALSE(Holds(comma, comma.rect(), kBlue)) << "no pinyin over a mark";
}

TEST(PinyinRenderer, LinesStackAndALongLineIsKeptWhole)
{
    const Tables tables;
    PinyinRenderer one(tables.Folder()), two(tables.Folder());
    one.SetText(QStringLiteral("甲"));
    two.SetText(QStringLiteral("甲\n\n乙"));
    const QImage a = one.Render(kBlue, kRed, 30), b = two.Render(kBlue, kRed, 30);
    EXPECT_EQ(b.height(), 2 * a.height()) << "the empty line adds no height";
    EXPECT_EQ(b.width(), a.width());

    PinyinRenderer wide(tables.Folder());
    wide.SetText(QString(40, u'中'));
    const QImage line = wide.Render(kBlue, kRed, 40);
    // Stops the test if the picture is too narrow, since the pixels looked at next lie between
    // 1100 and 1199.
    ASSERT_GT(line.width(), 1400);
    EXPECT_TRUE(Holds(line, QRect(1100, 0, 100, line.height()), kRed)) << "nothing is cut at 1000 px";
    EXPECT_TRUE(Holds(line, QRect(1100, 0, 100, line.height()), kBlue));
}

TEST(PinyinRenderer, ATextWithoutTokensGivesNoPicture)
{
    PinyinRenderer renderer;
    // Two line feeds make three empty lines, so there are lines but no tokens, and the result is a
    // null image rather than an empty one.
    renderer.SetText(QStringLiteral("\n\n"));
    EXPECT_TRUE(renderer.Render(kBlue, kRed, 40).isNull());
}

// The tables the program ships, made from the dictionaries.
TEST(PinyinRenderer, TheShippedTablesGiveTonedPinyinAndDecidePolyphonesInWords)
{
    // Needs the real tables in the program folder; without them each character would read as
    // itself and the comparisons would fail.
    PinyinRenderer renderer(GetProgramFolder());
    const auto readings = [&](const char* line) {
        QStringList out;
        for (const Token& t : renderer.SplitLine(QString::fromUtf8(line)))
            out << t.reading;
        // Marks are tokens too, so they appear between spaces in the joined text, as in "le ，
        // jué".
        return out.join(u' ');
    };
    EXPECT_EQ(readings("我们学习汉语"), QStringLiteral("wǒ men xué xí hàn yǔ"));
    // Several polyphones in one sentence: 长 in 长大, 觉 with both its readings, 得 as de and 重 in 重要.
    EXPECT_EQ(readings("他长大了，觉得睡觉很重要。"), QStringLiteral("tā zhǎng dà le ， jué de shuì jiào hěn zhòng yào 。"));
    EXPECT_EQ(readings("音乐"), QStringLiteral("yīn yuè"));
    EXPECT_EQ(readings("乐"), QStringLiteral("lè")) << "alone, the most common reading";
    EXPECT_EQ(readings("快乐"), QStringLiteral("kuài lè"));

    // Only the existence of the picture is checked; how it looks is left to a person opening the
    // saved file.
    const QImage picture = RenderPinyinText(QStringLiteral("我们学习汉语。"), kBlue, kRed, 40);
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(TestResultPath(QStringLiteral("pinyin-line.png"))));
}
