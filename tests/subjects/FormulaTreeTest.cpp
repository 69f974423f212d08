/*
 * Feeds hand-assembled bytes, or a row built in memory, through a DataStream into a formula tree,
 * then checks what was read, written back and calculated. The helpers at the top build one nested
 * sample formula and turn bytes into a tree and back, so most tests are a comparison of byte
 * arrays. The tree holds two rows: the root as written, and a value row in which variables are
 * replaced by numbers. Evaluation works on the value row, so values have to be set or loaded
 * before it can succeed. A load that fails must leave both the tree and its later output
 * unchanged.
 */
#include "subjects/FormulaTree.h"

#include "board/DataStream.h"
#include "subjects/FormulaEvaluation.h"
#include "tests/TestSupport.h"
#include "tests/subjects/FormulaBuilders.h"

#include <gtest/gtest.h>

using namespace formula;

namespace {

// 2 over the cube root of x squared plus 1, given x = 2, as a companion editor sends it:
// root row { fraction { row { 2 }, root { row { sup { x, 2 }, +, 1 }, 3 } } }, the box, the value,
// a value row with x filled in, and the entry.
QByteArray NestedRow(bool substituted)
{
    // A child is written as its kind, then its record, which begins with the same kind again;
    // hence Le(2) before Record(2, ...). Filling in x turns kind 1 into kind 2 with the text "2"
    // but keeps the box.
    const QByteArray x = substituted ? Le(2) + Record(2, "2", {436, 306, 446, 330}) : Le(1) + Record(1, "x", {436, 306, 446, 330});
    // The last argument, 1, is the level: the exponent and the root's index stand one level up,
    // everything else takes the default.
    const QByteArray power = Le(8) + Record(8, "", {436, 300, 452, 330}) + Le(2) + x + Le(2) + Record(2, "2", {446, 300, 452, 312}, 1);
    const QByteArray radicand = Le(10) + Record(10, "", {436, 300, 478, 330}) + Le(3) + power
        + Le(3) + Record(3, "+", {452, 306, 466, 330}) + Le(2) + Record(2, "1", {466, 306, 478, 330});
    const QByteArray root = Le(6) + Record(6, "", {410, 300, 478, 330}) + Le(2) + radicand + Le(2) + Record(2, "3", {410, 294, 416, 306}, 1);
    const QByteArray numerator = Le(10) + Record(10, "", {438, 282, 450, 306}) + Le(1) + Le(2) + Record(2, "2", {438, 282, 450, 306});
    const QByteArray fraction = Le(4) + Record(4, "", {400, 282, 478, 330}) + Le(2) + numerator + root;
    // The root row has no kind in front of its record, unlike every child.
    return Record(10, "", {400, 282, 478, 330}) + Le(1) + fraction;
}

QByteArray NestedFormula()
{
    // The stored value belongs to x = 2: the radicand is 2 * 2 + 1 = 5, its cube root 1.709976,
    // and 2 / 1.709976 = 1.169607. The Le(1) after it announces the value row, the next one the
    // number of entries.
    return NestedRow(false) + Le(400) + Le(282) + Le(478) + Le(330) + StreamText("1.169607") + Le(1) + NestedRow(true)
        + Le(1) + StreamText("x:2");
}

// An unchecked cast: the caller must know that the node is a row or one of the kinds built on it.
const CRowNode& RowAt(const CMathNode* node)
{
    return static_cast<const CRowNode&>(*node);
}

// Null when the load fails, so a test has to assert on the result before using it.
std::unique_ptr<FormulaTree> Read(const QByteArray& bytes)
{
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    auto tree = std::make_unique<FormulaTree>();
    if (!tree->Load(s))
        return nullptr;
    return tree;
}

QByteArray Written(const FormulaTree& tree)
{
    DataStream s;
    tree.Save(s);
    return s.ToByteArray();
}

} // namespace

TEST(FormulaTree, ReadsAHandMadeNestedFormulaAsStored)
{
    const auto tree = Read(NestedFormula());
    ASSERT_NE(tree, nullptr);
    const CRowNode* root = tree->GetRoot();
    ASSERT_EQ(root->GetKind(), kMathRow);
    ASSERT_EQ(root->GetChildCount(), 1);
    const auto& fraction = RowAt(root->GetChild(0));
    ASSERT_NE(dynamic_cast<const CFractionNode*>(&fraction), nullptr);
    EXPECT_EQ(fraction.GetRect(), CRect(400, 282, 478, 330));
    ASSERT_EQ(fraction.GetChildCount(), 2);
    EXPECT_EQ(Texts(RowAt(fraction.GetChild(0))), QStringList({"2"}));
    const auto& cubeRoot = RowAt(fraction.GetChild(1));
    // The kind number in the bytes decides the class that is created, which only a dynamic_cast
    // shows.
    ASSERT_NE(dynamic_cast<const CRootNode*>(&cubeRoot), nullptr);
    ASSERT_EQ(cubeRoot.GetChildCount(), 2);
    EXPECT_EQ(cubeRoot.GetChild(1)->GetText(), "3");
    EXPECT_EQ(cubeRoot.GetChild(1)->GetLevel(), 1);
    const auto& radicand = RowAt(cubeRoot.GetChild(0));
    // The power has no text of its own, so it appears as an empty string among its siblings.
    EXPECT_EQ(Texts(radicand), QStringList({"", "+", "1"}));
    const auto& power = RowAt(radicand.GetChild(0));
    ASSERT_NE(dynamic_cast<const CSupNode*>(&power), nullptr);
    EXPECT_NE(dynamic_cast<const CIdentifierNode*>(power.GetChild(0)), nullptr);
    EXPECT_EQ(power.GetChild(0)->GetRect(), CRect(436, 306, 446, 330));
    EXPECT_EQ(Texts(power), QStringList({"x", "2"}));

    EXPECT_EQ(tree->GetRect(), CRect(400, 282, 478, 330));
    // Checked before Evaluate runs, so this is the value from the bytes and not a calculated one.
    EXPECT_EQ(CalNumberText(tree->GetValue()), "1.169607");
    ASSERT_NE(tree->GetValueRow(), nullptr);
    // The path down the value row is fraction, root, radicand, power, base; the base is now a
    // number where the root row has an identifier.
    EXPECT_NE(dynamic_cast<const CNumberNode*>(RowAt(RowAt(RowAt(RowAt(tree->GetValueRow()->GetChild(0)).GetChild(1)).GetChild(0)).GetChild(0)).GetChild(0)), nullptr);
    EXPECT_EQ(tree->GetEntries(), QStringList({"x:2"}));

    QStringList names;
    tree->GetVariables(names);
    EXPECT_EQ(names, QStringList({"x"}));
    EXPECT_TRUE(tree->Evaluate());
    EXPECT_EQ(FormatFormulaNumber(tree->GetValue()), "1.169607");
}

TEST(FormulaTree, StoredFormRoundTripsByteForByte)
{
    const QByteArray plus = Record(10, "", {400, 300, 450, 324}) + Le(3) + Le(1) + Record(1, "x", {400, 300, 412, 324})
        + Le(3) + Record(3, "+", {412, 300, 430, 324}) + Le(2) + Record(2, "1", {430, 300, 450, 324})
        + Le(400) + Le(300) + Le(450) + Le(324) + StreamText("0.000000") + Le(0) + Le(0);
    // The value is stored as text with a decimal point. A locale that writes a comma would change
    // the bytes or misread them.
    InEachLocale([&] {
        for (const QByteArray& bytes : {NestedFormula(), plus}) {
            const auto tree = Read(bytes);
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(Written(*tree).toHex(' '), bytes.toHex(' '));
            EXPECT_EQ(Written(*tree->Clone()), bytes);
        }
    });
}

TEST(FormulaTree, RefusesAStoredFormItCannotReadWholeAndStaysAsItWas)
{
    const QByteArray good = NestedFormula();
    const auto tree = Read(good);
    ASSERT_NE(tree, nullptr);
    QByteArray unknown = good;
    // replace changes each match, so the power gets the unknown kind in the root row and in the
    // value row.
    unknown.replace(Le(8) + Le(8) + StreamText(""), Le(13) + Le(13) + StreamText("")); // the power, as a kind no formula has
    ASSERT_NE(unknown, good);
    QByteArray deep;
    // Builds kMaxFormulaDepth + 1 rows inside each other, one more than allowed. Only the
    // outermost lacks the leading kind, and only the innermost has no child.
    for (int i = 0; i <= kMaxFormulaDepth; ++i)
        deep += (i ? Le(10) : QByteArray()) + Record(10, "") + Le(i < kMaxFormulaDepth ? 1 : 0);
    deep += Le(0) + Le(0) + Le(0) + Le(0) + StreamText("0.000000") + Le(0) + Le(0);
    // a document's next record after the formula: it must not be read from the middle of one
    for (const QByteArray& bytes : {unknown, deep}) {
        const QByteArray document = bytes + Le(0x12345678);
        DataStream s(document.constData(), uint32_t(document.size()));
        FormulaTree kept(*tree);
        EXPECT_FALSE(kept.Load(s));
        EXPECT_TRUE(s.Failed());
        int32_t next = 0;
        // The number behind the formula is there to be read, yet next stays 0: once failed, the
        // stream gives out nothing more.
        s.ReadInt(next);
        EXPECT_EQ(next, 0);
        EXPECT_EQ(Written(kept), good);
    }
    // Cuts the bytes at every length from 0 to one short of the whole. Each round loads into a
    // fresh copy, so damage from one cut cannot hide in the next.
    for (int n = 0; n < good.size(); ++n) {
        DataStream s(good.constData(), uint32_t(n));
        FormulaTree kept(*tree);
        EXPECT_FALSE(kept.Load(s)) << n;
        EXPECT_TRUE(s.Failed());
        EXPECT_EQ(Written(kept), good);
    }
}

TEST(FormulaTree, EvaluatesOnlyWithAValueRow)
{
    const QByteArray plus = Record(10, "") + Le(3) + Le(1) + Record(1, "x") + Le(3) + Record(3, "+") + Le(2) + Record(2, "1")
        + Le(0) + Le(0) + Le(0) + Le(0) + StreamText("0.000000") + Le(0) + Le(0);
    const auto tree = Read(plus);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetValueRow(), nullptr);
    EXPECT_FALSE(tree->Evaluate());
    // Setting values creates the value row that was null before: x + 1 becomes 4 + 1.
    tree->SetVariableValues({"x:4"});
    EXPECT_TRUE(tree->Evaluate());
    EXPECT_EQ(FormatFormulaNumber(tree->GetValue()), "5");
    // The value row is made anew from the root, where x is still a variable. Had the old row been
    // reused, x would still be 4 and Evaluate would succeed.
    tree->SetVariableValues({"y:4"});
    EXPECT_FALSE(tree->Evaluate());
    EXPECT_EQ(FormatFormulaNumber(tree->GetValue()), "5"); // kept
}

TEST(FormulaTree, CalculatesTheRightHandSideWithTheValuesFilledIn)
{
    auto root = Row(I(u"y"), O(u"="), N(u"2"), I(u"x"), O(u"+"), N(u"1"));
    DataStream s;
    root->Save(s);
    s.WriteRectEdges(0, 0, 0, 0).WriteFloat(0).WriteInt(0).WriteInt(0);
    // The same stream was just written to, so it has to go back to its start before it is read.
    s.Rewind();
    FormulaTree tree;
    ASSERT_TRUE(tree.Load(s));
    QStringList names;
    tree.GetVariables(names);
    // y stands alone left of the equals sign and is the result, so it is not asked for as a
    // variable.
    EXPECT_EQ(names, QStringList({"x"}));
    tree.SetVariableValues({"x:3"});
    // A multiply sign goes between 2 and the filled-in 3, which would otherwise read as 23; the
    // calculation is then 2 * 3 + 1 = 7. The root keeps its implied product.
    EXPECT_EQ(Texts(*tree.GetValueRow()), QStringList({"y", "=", "2", QString(QChar(kMultiplySign)), "3", "+", "1"}));
    EXPECT_EQ(Texts(*tree.GetRoot()), QStringList({"y", "=", "2", "x", "+", "1"}));
    ASSERT_TRUE(tree.Evaluate());
    EXPECT_EQ(FormatFormulaNumber(tree.GetValue()), "7");
}

// Loading twice into one tree doubles the entries, so a caller who wants only the new ones needs a
// fresh tree.
TEST(FormulaTree, ReadingAppendsTheEntries)
{
    const QByteArray bytes = Record(10, "") + Le(0) + Le(0) + Le(0) + Le(0) + Le(0) + StreamText("0.000000") + Le(0)
        + Le(2) + StreamText("a:1") + StreamText("b:2");
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    FormulaTree tree;
    ASSERT_TRUE(tree.Load(s));
    s.Rewind();
    ASSERT_TRUE(tree.Load(s));
    EXPECT_EQ(tree.GetEntries(), QStringList({"a:1", "b:2", "a:1", "b:2"}));
}

TEST(FormulaTree, FormatsValuesWithoutTrailingZeros)
{
    struct Case { float value; const char* text; };
    // Six decimals are written and the zeros after the point trimmed, so 100 keeps its own zeros.
    // -0.0000001 rounds to -0.000000 and keeps its sign as "-0".
    const Case cases[] = {{2.5f, "2.5"}, {3.0f, "3"}, {100.0f, "100"}, {0.0f, "0"}, {-2.0f, "-2"},
                          {-0.0000001f, "-0"}, {0.999999f, "0.999999"}, {1024.0f, "1024"}, {0.1f, "0.1"}};
    InEachLocale([&] {
        for (const auto& c : cases)
            EXPECT_EQ(FormatFormulaNumber(c.value), c.text);
    });
}
