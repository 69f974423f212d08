/*
 * Tests the evaluation of typed formulas by running the code under test beside a reference
 * implementation that works by rewriting text. Tables of fixed cases go through CExpress and the
 * reference, and both must match a written result. Generated texts go through ParsedExpression,
 * which is built once from a text and then evaluated for several values of the variable, and must
 * give the reference's result down to the last bit. Since values pass through six-decimal text in
 * that scheme, rounding has a test of its own. Agreement on failure counts as much as agreement on
 * a number.
 */
#include "subjects/CExpress.h"
#include "subjects/ParsedExpression.h"

#include "platform/NumberText.h"
#include "tests/TestSupport.h"
#include "tests/subjects/ExpressionReference.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <random>

namespace {

struct ExpressionCase {
    const char* text;
    // Null sends the case through Calc, where x is not used; a name sends it through Evaluate with
    // x as that variable's value.
    const char* name; // the variable, or null
    double x;
    // Passing the check does not promise a value: "1/0" checks and still fails in Calc. No case in
    // the tables has it the other way round, a value for a text that fails the check.
    bool checks;       // whether the check passes
    const char* value; // "%f" text of the value, or null when the evaluation fails
};

// The values are those of the scheme, not of exact mathematics. With pi taken as 3.1415926,
// asin[0.5] comes to about 30.0000005 degrees, which prints as 30.000001. Chains such as 8/2/2 and
// 5-1-1 pin evaluation from left to right: 2 and 3, not 8 and 5.
const ExpressionCase kExpressionCases[] = {
    {"sin[30]", nullptr, 0, true, "0.500000"},
    {"-sin[30]", nullptr, 0, true, "-0.500000"},
    {"2*sin[30]+1", nullptr, 0, true, "2.000000"},
    {"1+2+3", nullptr, 0, true, "6.000000"},
    {"2*3+4", nullptr, 0, true, "10.000000"},
    {"2*3*4", nullptr, 0, true, "24.000000"},
    {"8/2/2", nullptr, 0, true, "2.000000"},
    {"1-2+3", nullptr, 0, true, "2.000000"},
    {"5-1-1", nullptr, 0, true, "3.000000"},
    {"-3-4+5", nullptr, 0, true, "-2.000000"},
    {"(1+2)*3", nullptr, 0, true, "9.000000"},
    {"2*3*(0-1)", nullptr, 0, true, "-6.000000"},
    {"1-3*(0-2)", nullptr, 0, true, "7.000000"},
    {"1+3*(0-2)", nullptr, 0, true, "-5.000000"},
    {"pow[2,3]", nullptr, 0, true, "8.000000"},
    {"log[10,100]", nullptr, 0, true, "2.000000"},
    {"sign[0-5]", nullptr, 0, true, "-1.000000"},
    {"asin[0.5]", nullptr, 0, true, "30.000001"},
    {"PI*2", nullptr, 0, true, "6.283185"},
    {"E", nullptr, 0, true, "2.718280"},
    {"1/0", nullptr, 0, true, nullptr},
    {"pow[0-4,0.5]", nullptr, 0, true, nullptr},
    {"pow[2]", nullptr, 0, false, nullptr},
    {"sin[1,2]", nullptr, 0, false, nullptr},
    {"()", nullptr, 0, false, nullptr},
    {"sin[]", nullptr, 0, false, nullptr},
    {")1+(2", nullptr, 0, false, nullptr},
    {"1)+(2", nullptr, 0, true, nullptr},
    {"foo[2]+sin[30]", nullptr, 0, true, nullptr},
    {"abc", nullptr, 0, true, "0.000000"},
    {"foo[2]", nullptr, 0, true, "0.000000"},
    {"pow[sin[30],2]", nullptr, 0, true, "0.250000"},
    {"pow[2,sin[30]]", nullptr, 0, false, nullptr},
    {"X*X/100", "X", 30, true, "9.000000"},
    {"1-X", "X", -30, true, "31.000000"},
    {"2*X", "X", -30, true, "-60.000000"},
};

// What the rewriting gives where ordinary arithmetic would say otherwise, and the values that
// are not finite, which fail rather than show.
const ExpressionCase kRewritingCases[] = {
    {"2(3)", nullptr, 0, true, "23.000000"},                 // the group's value joins the 2
    {"1/2*(0-4)", nullptr, 0, true, "-0.125000"},            // a negative group multiplies the 2 at once
    {"(1+2)*(0-3)", nullptr, 0, true, nullptr},               // ... and takes the "2)" with it
    {"2X", "X", 30, true, "230.000000"},
    {"2X", "X", -30, true, "-28.000000"},
    {"1/3*3", nullptr, 0, true, "0.999999"},
    {"1/(0-0.0000001)", nullptr, 0, true, nullptr},           // a divisor printed as -0.000000
    {"log[10,0]", nullptr, 0, true, nullptr},
    {"log[1,5]", nullptr, 0, true, nullptr},
    {"asin[2]", nullptr, 0, true, nullptr},
    {"exp[1000]", nullptr, 0, true, nullptr},
    {"pow[0,0-1]", nullptr, 0, true, nullptr},
    {"1e400", nullptr, 0, true, nullptr},
    {"inf", nullptr, 0, true, nullptr},
    {"tan[90]", nullptr, 0, true, "37320539.634355"},     // pi as 3.1415926 stops short of 90 degrees
};

// Holds the code under test and the reference to the same written outcome, so an error shared by
// both still shows. An ASSERT that fails leaves only this function, and the caller's loop goes on
// with the next case.
void ExpectCase(const ExpressionCase& c)
{
    SCOPED_TRACE(c.text);
    QString checked = QString::fromLatin1(c.text);
    EXPECT_EQ(CExpress().Check(checked), c.checks);
    // A fresh copy is needed because Check writes the constants' digits into the string it is
    // given.
    QString referenceChecked = QString::fromLatin1(c.text);
    EXPECT_EQ(reference::Check(referenceChecked), c.checks);

    double value = 0, expected = 0;
    const bool ok = c.name ? CExpress().Evaluate(&value, c.text, c.name, c.x) : CExpress().Calc(&value, c.text);
    const bool referenceOk = c.name ? reference::Evaluate(&expected, c.text, c.name, c.x) : reference::Calc(&expected, c.text);
    ASSERT_EQ(ok, c.value != nullptr);
    ASSERT_EQ(referenceOk, c.value != nullptr);
    if (c.value) {
        // Comparing the printed text lets the tables state plain decimals; differences that vanish
        // at six decimals pass here.
        EXPECT_EQ(FormatFixed6(value), c.value);
        EXPECT_EQ(FormatFixed6(expected), c.value);
    }
}

} // namespace

TEST(CExpress, GivesTheValuesOfTheTextRewriting)
{
    InEachLocale([] {
        for (const auto& c : kExpressionCases)
            ExpectCase(c);
    });
}

TEST(CExpress, FollowsThePrintedTextsAndFailsOnValuesThatAreNotFinite)
{
    InEachLocale([] {
        for (const auto& c : kRewritingCases)
            ExpectCase(c);
    });
}

TEST(CExpress, CheckReplacesConstantsOnlyOnSuccess)
{
    QString good = QStringLiteral("sin[PI]+E");
    EXPECT_TRUE(CExpress().Check(good));
    EXPECT_EQ(good, QStringLiteral("sin[3.1415926]+2.71828"));
    // The missing bracket makes the check fail, and PI must then still stand in the text as typed,
    // with no replacement half done.
    QString bad = QStringLiteral("sin[PI");
    EXPECT_FALSE(CExpress().Check(bad));
    EXPECT_EQ(bad, QStringLiteral("sin[PI"));
}

TEST(CExpress, RoundsAsTheSixDecimalTextReadsBack)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-2e9, 2e9), narrow(-2.0, 2.0);
    // Both zeros, values that round to zero from either side, ties and large magnitudes. 0.0078125
    // is 1/128, exactly midway between 0.007812 and 0.007813, so the rule for ties decides its
    // result.
    std::vector<double> values = {0.0, -0.0, 1e-7, -1e-7, 5e-7, 0.0078125, -0.0078125, 0.0234375, 2.5e-6,
                                  1.0000005, 999999999.9999995, 1e9, 1e15, 1e300, 4503599627370497.0};
    // These are the multiples of 1/128 from -15.625 to 15.625. An odd k gives exactly seven
    // decimals ending in 5: k = 3 is 0.0234375, midway between 0.023437 and 0.023438.
    for (int k = -2000; k <= 2000; ++k)
        values.push_back(std::ldexp(double(k), -7)); // exact ties of the sixth decimal among them
    for (int i = 0; i < 200000; ++i)
        values.push_back(i % 2 ? wide(random) : narrow(random));
    for (const double v : values) {
        const std::string text = FormatFixed6(v);
        const double expected = ParseDoublePrefix(text.c_str(), int(text.size()));
        const double got = RoundToSixDecimals(v);
        // The bytes are compared because == takes 0.0 and -0.0 as equal, while the sign of a zero
        // must survive the rounding too.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
    }
}

namespace {

// Expressions of the kind a teacher types, with now and then a slip: signs after operators,
// constants, the variable, nested groups and calls, wrong argument counts, stray names.
class ExpressionMaker {
public:
    explicit ExpressionMaker(uint64_t seed) : random(seed) {}

    QString Make() { return Expression(0); }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    QString Number()
    {
        switch (Pick(6)) {
        case 0: return QString::number(Pick(10));
        case 1: return QString::number(Pick(1000));
        case 2: return QString::number(Pick(100)) + '.' + QString::number(Pick(1000));
        // The drawn number has no leading zeros: 5 gives 0.5, not 0.00005.
        case 3: return QStringLiteral("0.") + QString::number(Pick(100000) + 1);
        // Small enough to print as 0.000000, so a step that goes through the six-decimal text
        // loses it.
        case 4: return QStringLiteral("0.0000001");
        // Tens from 10 to 900, which include round angles such as 30 and 90.
        default: return QString::number(Pick(90) + 1) + '0';
        }
    }

    QString Atom(int depth)
    {
        static const char* names[] = {"sin", "cos", "tan", "exp", "log", "asin", "acos", "atan", "sign", "pow"};
        // Below depth 3 only the first four cases can come up. None of them calls Expression, and
        // this is what ends the recursion.
        const int k = depth > 3 ? Pick(4) : Pick(16);
        switch (k) {
        case 0:
        case 1: return Number();
        case 2: return QStringLiteral("X");
        case 3: return Pick(2) ? QStringLiteral("PI") : QStringLiteral("E");
        case 4:
        case 5: return '(' + Expression(depth + 1) + ')';
        case 6:
        case 7:
        case 8:
        case 9: {
            const int f = Pick(10);
            QString call = QString::fromLatin1(names[f]) + '[' + Expression(depth + 1);
            // Entries 4 and 9 of names are log and pow, the two functions that take two arguments;
            // reordering the list means changing these numbers.
            const bool two = f == 4 || f == 9;
            // One draw in twenty turns the argument count round. For pow the test is then true !=
            // true, so no second argument is added; for sin it is false != true, so one is.
            if (two != (Pick(20) == 0))
                call += ',' + Expression(depth + 1);
            return call + ']';
        }
        case 10: return QStringLiteral("2X");
        case 11: return Number() + '(' + Expression(depth + 1) + ')';
        case 12: return QStringLiteral("abc");
        case 13: return QStringLiteral("foo[") + Number() + ']';
        case 14: return Pick(2) ? QStringLiteral("X2") : QStringLiteral("X.5");
        // An empty atom leaves an operator without its operand, or makes "()" and "sin[]".
        default: return QString();
        }
    }

    QString Expression(int depth)
    {
        static const char ops[] = {'+', '-', '*', '/'};
        QString text;
        // One to four terms near the top but at most two from depth 3 on, which keeps the nested
        // texts short.
        const int terms = 1 + Pick(depth > 2 ? 2 : 4);
        for (int i = 0; i < terms; ++i) {
            if (i)
                text += ops[Pick(4)];
            // A single draw serves both signs: 0 puts a minus before any term, 1 a plus before the
            // first term only, and the rest put none.
            const int sign = Pick(10);
            if (sign == 0)
                text += '-';
            else if (sign == 1 && i == 0)
                text += '+';
            text += Atom(depth);
        }
        // The brackets still balance in number but not in order; inside a group, "1" becomes
        // "(1)()".
        if (Pick(40) == 0)
            text += ")(";
        return text;
    }

    // Every choice draws from this one generator, so an added or removed Pick changes the texts
    // that follow for the same seed.
    std::mt19937_64 random;
};

} // namespace

TEST(ParsedExpression, GivesTheNumbersOfTheRewritingForRandomTexts)
{
    ExpressionMaker maker(20240611);
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> xs(-100.0, 100.0);
    // 10000 texts with four values of X make 40000 tries. Without a count of those that gave a
    // number, the test could pass on texts that merely fail on both sides.
    int evaluated = 0;
    for (int i = 0; i < 10000; ++i) {
        const QString text = maker.Make();
        SCOPED_TRACE(text.toStdString());
        // Built outside the loop over x, so anything one evaluation left behind would show in the
        // next.
        const ParsedExpression parsed(text, QStringLiteral("X"));
        // Two separate draws, the second negated, then zero and a small negative value, since a
        // minus sign brought in by the variable takes part in the rewriting.
        for (const double x : {xs(random), -xs(random), 0.0, -0.25}) {
            double got = 0, expected = 0;
            const bool ok = parsed.Evaluate(x, got);
            const bool referenceOk = reference::Evaluate(&expected, text, QStringLiteral("X"), x);
            ASSERT_EQ(ok, referenceOk) << "X = " << x;
            if (ok) {
                ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "X = " << x << ": " << got << " against " << expected;
                ++evaluated;
            }
        }
    }
    // a good share of them have a value to compare
    EXPECT_GT(evaluated, 10000);
}

TEST(ParsedExpression, EndsOnLongAndDeepTexts)
{
    struct Case { const char* what; QString text; const char* value; };
    // In the case with signs, each repeat adds one: -1*-1/-1 is -1, and subtracting it adds 1, so
    // 400 repeats after the leading 1 give 401.
    const Case cases[] = {
        {"2000 groups deep", QString(2000, '(') + '1' + QString(2000, ')'), "1.000000"},
        {"a sum of 2000 terms", QStringLiteral("1+").repeated(1999) + '1', "2000.000000"},
        {"300 calls deep", QStringLiteral("sin[").repeated(300) + '0' + QString(300, ']'), "0.000000"},
        {"signs between every term", QStringLiteral("1--1*-1/-").repeated(400) + '1', "401.000000"},
        {"a million characters", QString(1000000, '('), nullptr},
        {"one over the limit", QString(kMaxExpressionLength + 1, '1'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double value = 0, expected = 0;
        const bool ok = CExpress().Calc(&value, c.text);
        ASSERT_EQ(ok, c.value != nullptr);
        ASSERT_EQ(reference::Calc(&expected, c.text), ok);
        if (c.value) {
            EXPECT_EQ(FormatFixed6(value), c.value);
            // The text above pins the value to a known figure; this also catches a difference too
            // small to print.
            EXPECT_EQ(value, expected);
        }
    }
}

TEST(ParsedExpression, IsReadOnceForAnyNumberOfValues)
{
    const ParsedExpression parsed(QStringLiteral("sin[X]*X+pow[X,2]/3"), QStringLiteral("X"));
    ASSERT_TRUE(parsed.IsValid());
    for (int i = -50; i <= 50; ++i) {
        const double x = i * 0.7;
        double got = 0, expected = 0;
        ASSERT_TRUE(parsed.Evaluate(x, got));
        ASSERT_TRUE(reference::Evaluate(&expected, QStringLiteral("sin[X]*X+pow[X,2]/3"), QStringLiteral("X"), x));
        EXPECT_EQ(got, expected);
    }
    double unused = 0;
    // The text is valid, but a variable that is not a finite number makes the evaluation fail.
    EXPECT_FALSE(parsed.Evaluate(std::nan(""), unused));
    EXPECT_FALSE(parsed.Evaluate(HUGE_VAL, unused));
    EXPECT_FALSE(ParsedExpression(QStringLiteral("sin[X")).IsValid());
}
