// The text list: a text file's lines as cards, in the encoding its byte-order mark names or,
// without one, in the Chinese code page; a card dragged out carries its line.
#include "exchange/CTextRes.h"

#include "tests/exchange/ResourceFixture.h"

namespace {

// Puts the mark FF FE first, then both bytes of a UTF-16 unit with the low one ahead: "c", U+0063,
// becomes 63 00.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// The same with the bytes swapped: the mark is FE FF, and "o", U+006F, becomes 00 6F.
QByteArray Utf16Be(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

} // namespace

TEST(ReadTextResourceLines, EachEncodingAndEveryLineEnd)
{
    struct Case { const char* what; QByteArray bytes; QStringList lines; };
    // In the GBK case C3 A8 has to come out as one Chinese character; read as UTF-8 the same two
    // bytes would be "è". A line end at the close of the text adds no card, while an empty line
    // between two others keeps its own.
    const Case cases[] = {
        {"UTF-16 LE, the last line without its end", Utf16Le(QStringLiteral("cat\r\ndog\r\nbird")), {"cat", "dog", "bird"}},
        {"UTF-16 LE, Chinese kept", Utf16Le(QStringLiteral("猫\r\n狗\r\n")), {"猫", "狗"}},
        {"UTF-16 BE", Utf16Be(QStringLiteral("one\r\ntwo")), {"one", "two"}},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF" "tea \xE8\x8C\xB6\n"), {QStringLiteral("tea 茶")}},
        {"no mark: line feeds, the end no card", QByteArray("cat\ndog\n"), {"cat", "dog"}},
        {"no mark: GBK", QByteArray("\xC3\xA8 cat\r\n\xB9\xB7 dog"), {QStringLiteral("猫 cat"), QStringLiteral("狗 dog")}},
        {"an empty line in the middle stays", QByteArray("a\r\n\r\nb\r\n"), {"a", "", "b"}},
        {"carriage returns alone", QByteArray("a\rb"), {"a", "b"}},
        {"nothing", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadTextResourceLines(c.bytes), c.lines);
    }
}

using TextResTest = ResourceFixture;

TEST_F(TextResTest, TheChosenFileGetsItsExtensionAndAMissingOneKeepsTheCards)
{
    Put(QStringLiteral("TextRes/Animals.txt"), "cat\r\ndog\r\n");
    CTextRes list;
    list.SetRect(25, 29, 1895, 130);
    EXPECT_EQ(list.GetItemsPerPage(), 16); // 109 px cards whatever the screen
    // The name is given without its extension; the list completes it, and GetFolder returns the
    // completed name.
    list.SetFolder(QStringLiteral("TextRes/Animals"));
    EXPECT_EQ(list.GetFolder(), QStringLiteral("TextRes/Animals.txt"));
    EXPECT_EQ(list.Items(), (std::vector<QString>{"cat", "dog"}));
    // Nothing was written under this name, so the two cards of Animals have to survive the failed
    // change.
    list.SetFolder(QStringLiteral("TextRes/Missing"));
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(TextResTest, ADraggedCardCarriesItsLine)
{
    Put(QStringLiteral("TextRes/Animals.txt"), "cat\r\ndog\r\n");
    RecordingSink sink;
    CTextRes list;
    list.SetSink(&sink, nullptr);
    list.SetRect(25, 29, 1895, 130);
    // No file is chosen in this test, so Reload must come to Animals.txt by itself.
    list.Reload();
    const QPoint dog = list.GetItemRect(1).ToQRect().center();
    list.OnMouseDown(dog.x(), dog.y());
    // The move goes straight up to y = 5, above the list's top edge at 29, which turns the press
    // into one drag.
    list.OnMouseMove(dog.x(), 5);
    ASSERT_EQ(sink.drags.size(), 1u);
    EXPECT_EQ(sink.drags[0].kind, kDragText);
    EXPECT_EQ(sink.drags[0].value.text, QStringLiteral("dog"));
    EXPECT_GT(sink.drags[0].image.width(), 10);
    EXPECT_EQ(list.GetItemCount(), 2); // a card leaves nothing behind on the disk or the list
}
