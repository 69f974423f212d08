/*
 * Checks formula evaluation at three depths: whole rows against the text their value prints as,
 * operator texts against their token kinds, and a token list built by hand. The rows come from a
 * table whose entries build their own tree, and the table is run inside InEachLocale, so the
 * expected texts must hold in whatever locale is set. Failing formulas stand in the same table,
 * marked by a null value.
 */
#include "subjects/FormulaEvaluation.h"

#include "subjects/CMathNode.h"
#include "tests/TestSupport.h"
#include "tests/subjects/FormulaBuilders.h"

#include <functional>
#include <gtest/gtest.h>

using namespace formula;

namespace {

struct FormulaCase {
    const char* what;
    // A function rather than a finished tree, so that each run evaluates a newly built row and
    // nothing is carried over from an earlier one.
    std::function<std::unique_ptr<CRowNode>()> make;
    const char* value; // "%f" text, or null when the evaluation fails
};

// Values are compared as text because the decimals matter: 1 / 3 goes on as 0.333333, so times 3
// it is 0.999999, and cos 90 keeps the minus of a tiny negative number. Equal ranks go from left
// to right: 8 / 2 x 3 is 12.
const FormulaCase kFormulaCases[] = {
    {"2 + 3 x 4", [] { return Row(N(u"2"), O(u"+"), N(u"3"), O(u"\u00D7"), N(u"4")); }, "14.000000"},
    {"8 / 2 x 3", [] { return Row(N(u"8"), O(u"\u00F7"), N(u"2"), O(u"\u00D7"), N(u"3")); }, "12.000000"},
    {"10 - 4 - 3", [] { return Row(N(u"10"), O(u"-"), N(u"4"), O(u"-"), N(u"3")); }, "3.000000"},
    {"- 5 + 2", [] { return Row(O(u"-"), N(u"5"), O(u"+"), N(u"2")); }, "-3.000000"},
    {"+ 5", [] { return Row(O(u"+"), N(u"5")); }, "5.000000"},
    {"2 x with x = 3", [] {
         auto row = Row(N(u"2"), I(u"x"));
         // Entries are a name, a colon and the value. The number and the identifier stand side by
         // side without a sign and multiply: 2 x 3 = 6.
         row->SetVariableValues({"x:3"});
         return row;
     }, "6.000000"},
    {"2 * 3", [] { return Row(N(u"2"), O(u"*"), N(u"3")); }, "6.000000"},
    {"sin 30 degrees", [] { return Row(O(u"sin"), N(u"30"), O(u"\u00B0")); }, "0.500000"},
    {"sin 30", [] { return Row(O(u"sin"), N(u"30")); }, "0.500000"},
    {"cos 60", [] { return Row(O(u"cos"), N(u"60")); }, "0.500000"},
    {"tan 45", [] { return Row(O(u"tan"), N(u"45")); }, "1.000000"},
    {"tg 45", [] { return Row(O(u"tg"), N(u"45")); }, "1.000000"},
    {"cos 90 just below zero", [] { return Row(O(u"cos"), N(u"90")); }, "-0.000000"},
    {"2 sin 30: two numbers side by side", [] { return Row(N(u"2"), O(u"sin"), N(u"30")); }, nullptr},
    {"1 / 3 x 3 through six decimals", [] { return Row(N(u"1"), O(u"\u00F7"), N(u"3"), O(u"\u00D7"), N(u"3")); }, "0.999999"},
    {"5 / 0", [] { return Row(N(u"5"), O(u"\u00F7"), N(u"0")); }, nullptr},
    {"a fraction over 0", [] { return Row(Frac(N(u"1"), N(u"0"))); }, nullptr},
    {"the square root of -4", [] { return Row(Sqrt(Row(O(u"-"), N(u"4")))); }, nullptr},
    {"|-3|", [] { return Row(Fenced(u"||", Row(O(u"-"), N(u"3")))); }, "3.000000"},
    {"(-3)", [] { return Row(Fenced(u"()", Row(O(u"-"), N(u"3")))); }, "-3.000000"},
    {"2 to the 10th", [] { return Row(Sup(N(u"2"), N(u"10"))); }, "1024.000000"},
    {"the third root of 27", [] { return Row(Root(N(u"27"), N(u"3"))); }, "3.000000"},
    {"only +", [] { return Row(O(u"+")); }, nullptr},
    {"an empty row", [] { return Row(); }, nullptr},
    {"a variable without a value", [] { return Row(N(u"2"), O(u"+"), I(u"x")); }, nullptr},
    {"an unknown operator", [] { return Row(N(u"2"), O(u"="), N(u"2")); }, nullptr},
    {"two operators in a row", [] { return Row(N(u"2"), O(u"\u00D7"), O(u"-"), N(u"3")); }, nullptr},
    {"sin sin 30", [] { return Row(O(u"sin"), O(u"sin"), N(u"30")); }, nullptr},
    {"a degree sign first", [] { return Row(O(u"\u00B0"), N(u"30")); }, nullptr},
    {"a subscript", [] { return Row(Sub(I(u"x"), N(u"1"))); }, nullptr},
    {"a fraction with one child", [] { return Row(RowOf<CFractionNode>(List(N(u"1")))); }, nullptr},
    {"bracketed groups multiply", [] { return Row(Fenced(u"()", Row(N(u"2"))), Fenced(u"()", Row(N(u"4")))); }, "8.000000"},
    {"ctg 45 is the cotangent", [] { return Row(O(u"ctg"), N(u"45")); }, "1.000000"},
    // values that are not finite fail rather than show
    {"10 to the 100th overflows", [] { return Row(Sup(N(u"10"), N(u"100"))); }, nullptr},
    {"ctg 0", [] { return Row(O(u"ctg"), N(u"0")); }, nullptr},
    {"a root of index 0", [] { return Row(Root(N(u"8"), N(u"0"))); }, nullptr},
    {"a number too large for a float", [] { return Row(N(u"1e39")); }, nullptr},
    {"a product too large for a float", [] { return Row(N(u"1e30"), O(u"\u00D7"), N(u"1e30")); }, nullptr},
};

} // namespace

TEST(FormulaEvaluation, GivesTheValuesOfTheTokenPasses)
{
    InEachLocale([] {
        for (const auto& c : kFormulaCases) {
            SCOPED_TRACE(c.what);
            const auto row = c.make();
            // No case expects 42, so a failed evaluation that still wrote its output would show.
            float value = 42.0f;
            const int ok = row->Evaluate(value);
            // The assertion leaves the lambda at the first mismatch, since comparing the value
            // makes no sense once success and failure are mixed up.
            ASSERT_EQ(ok != 0, c.value != nullptr);
            if (c.value)
                EXPECT_EQ(CalNumberText(value), c.value);
            else
                EXPECT_EQ(value, 42.0f); // a failure leaves the output alone
        }
    });
}

TEST(FormulaEvaluation, KnowsTheOperatorTexts)
{
    struct Case { const char16_t* text; int kind; };
    // Kind 0 means no operator. Some kinds have two spellings, such as 3 for both multiplication
    // signs and 7 for tan and tg, and case counts: Sin is unknown.
    const Case cases[] = {{u"+", 1}, {u"-", 2}, {u"\u00D7", 3}, {u"*", 3}, {u"\u00F7", 4}, {u"sin", 5}, {u"cos", 6},
                          {u"tan", 7}, {u"tg", 7}, {u"ctg", 8}, {u"\u00B0", 9}, {u"=", 0}, {u"Sin", 0}, {u"(", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetCalTokenKind(QString::fromUtf16(c.text)), c.kind) << QString::fromUtf16(c.text).toStdString();
}

// Four appended tokens become five: a multiplication sign is put in between the 2 and the 3, but
// not around the +. The list then reads 2 x 3 + 1 = 7, which a float holds exactly.
TEST(FormulaEvaluation, MultipliesNumbersAppendedSideBySide)
{
    CalTokenList list;
    AppendCalToken(list, "2.000000", 0);
    AppendCalToken(list, "3.000000", 0);
    AppendCalToken(list, "+", 1);
    AppendCalToken(list, "1.000000", 0);
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].text, QString(QChar(kMultiplySign)));
    EXPECT_EQ(list[1].IsOperator(), 1);
    float value = 0;
    ASSERT_TRUE(EvaluateCalTokens(list, value));
    EXPECT_EQ(value, 7.0f);
}
