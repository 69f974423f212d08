// Text to and from the GBK code page of the pinyin tables.
#include "platform/CodePage.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

TEST(CodePage, EncodesTextThatGbkHoldsAndRefusesTheRest)
{
    struct Case { const char* what; QString text; const char* gbk; };
    const Case cases[] = {
        {"a common character", QStringLiteral("中"), "D6D0"},
        {"a tone-marked letter", QStringLiteral("ǎ"), "A8A3"},
        {"letters stay single bytes", QStringLiteral("a中b"), "61 D6D0 62"},
        {"a reading", QStringLiteral("zhōng"), "7A 68 A8AD 6E 67"},
        {"nothing", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QByteArray> bytes = EncodeGbk(c.text);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, HexBytes(c.gbk));
        EXPECT_EQ(DecodeGbk(*bytes), c.text);
    }
    EXPECT_FALSE(EncodeGbk(QStringLiteral("ḿ")).has_value()) << "m with acute has no GBK code";
    EXPECT_FALSE(EncodeGbk(QString::fromUtf8("\xF0\x9F\x98\x80")).has_value());
}

TEST(CodePage, BytesThatAreNoGbkTextDecodeAsReplacements)
{
    EXPECT_EQ(DecodeGbk(HexBytes("61 FF 62")), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(DecodeGbk(HexBytes("D6D0 D6")), QStringLiteral("中\uFFFD")) << "a lead byte cut off at the end";
}
