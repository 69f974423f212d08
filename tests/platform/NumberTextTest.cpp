#include "platform/NumberText.h"

#include <gtest/gtest.h>
#include <clocale>
#include <limits>

struct DoubleCase { const char* text; double value; };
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
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(FormatFixed6(2.0), "2.000000");
    EXPECT_EQ(FormatFixed6(0.1234567), "0.123457");
    EXPECT_EQ(FormatFixed6(-1.5), "-1.500000");
    EXPECT_DOUBLE_EQ(ParseDoublePrefix(QStringLiteral("1.5")), 1.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(FormatInt(-12), "-12");
}
