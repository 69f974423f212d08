/*
 * Checks how numbers are read from text and written to it, first from two tables, then under a
 * changed process locale, and last against snprintf's "%f" output. Each table text is turned into
 * a QString, parsed and compared, with SCOPED_TRACE naming the text that failed. A text that does
 * not begin with a number is no error to the parsers but gives 0.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>
#include <clocale>
#include <limits>

struct DoubleCase { const char* text; double value; };
// Reading stops at the first character that cannot continue the number: "1e" has no exponent
// digits and gives 1, and "1,5" ends at the comma.
const DoubleCase kDoubleCases[] = {
    {"1.500000", 1.5},
    {"  -2.25xyz", -2.25},
    {"12x", 12.0},
    {"abc", 0.0},
    {"", 0.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"1e", 1.0},
    {"-", 0.0},
    {"+7", 7.0},
    {"1,5", 1.0},
};

TEST(NumberText, ReadsTheLongestNumberPrefixLikeTheRunTime)
{
    for (const auto& c : kDoubleCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseDoublePrefix(QString::fromLatin1(c.text)), c.value);
    }
}

struct LongCase { const char* text; int32_t value; };
// Values outside 32 bits are held at the nearer limit. The lowest is written as -2147483647 - 1
// because 2147483648 does not fit an int literal.
const LongCase kLongCases[] = {
    {"-12", -12},
    {"12x", 12},
    {" 42", 42},
    {"x1", 0},
    {"2147483647", 2147483647},
    {"2147483648", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"99999999999999999999", 2147483647},
    {"-99999999999999999999", -2147483647 - 1},
};

TEST(NumberText, ReadsIntTextsInThe32BitRange)
{
    for (const auto& c : kLongCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLongPrefix(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(NumberText, FormatsSixDecimalsWhateverTheLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the switch.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(FormatFixed6(2.0), "2.000000");
    EXPECT_EQ(FormatFixed6(0.1234567), "0.123457");
    EXPECT_EQ(FormatFixed6(-1.5), "-1.500000");
    EXPECT_DOUBLE_EQ(ParseDoublePrefix(QStringLiteral("1.5")), 1.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(FormatInt(-12), "-12");
}

TEST(NumberText, FastFloatTextMatchesTheGeneralFormatting)
{
    const float samples[] = {0.0f, -0.0f, 1.0f / 128.0f, 3.0f / 128.0f, 0.1234567f, -1.5f, 1919.99f, 1e-7f, -1e-7f,
                             123456.789f, 1e12f, -3.4e38f, 2.5e-6f, 7.8125e-3f, 0.0000005f};
    for (float f : samples) {
        char a[400], b[400];
        const int na = FormatFloatFixed6To(f, a, sizeof a);
        const int nb = std::snprintf(b, sizeof b, "%f", double(f));
        SCOPED_TRACE(b);
        EXPECT_EQ(std::string(a, na), std::string(b, nb));
    }
    // a sweep of ordinary board coordinates
    for (int i = -300000; i < 300000; i += 7) {
        // The quotients run to about 3092.8 either side of zero.
        const float f = float(i) / 97.0f;
        char a[64], b[64];
        const int na = FormatFloatFixed6To(f, a, sizeof a);
        const int nb = std::snprintf(b, sizeof b, "%f", double(f));
        ASSERT_EQ(std::string(a, na), std::string(b, nb));
    }
}
