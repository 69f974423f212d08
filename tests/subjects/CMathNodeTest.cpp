/*
 * Exercises the tree of formula nodes: collecting and substituting variables, inserting multiply
 * signs, cutting out the part to evaluate, hit testing, script levels, copying, and saving and
 * loading. The trees are put together with short builder functions, and most tests then call one
 * operation on the top row and look at the nodes below it. The loading tests write the bytes by
 * hand, so they also fix the stored layout. They require that damaged or oversized input is
 * refused as a whole, with the stream left failed.
 */
#include "subjects/CMathNode.h"

#include "board/DataStream.h"
#include "tests/TestSupport.h"
#include "tests/subjects/FormulaBuilders.h"

#include <gtest/gtest.h>

using namespace formula;

namespace {

const QString kTimes = QString(QChar(kMultiplySign));

} // namespace

TEST(CMathNode, ListsEachUnsubstitutedVariableOnceInReadingOrder)
{
    // The second x must not be listed again, and b comes before a because the numerator is read
    // before the denominator. Numbers are not listed.
    auto row = Row(I(u"x"), O(u"+"), I(u"x"), I(u"y"), Frac(Row(I(u"b"), N(u"2")), I(u"a")));
    QStringList names;
    row->GetVariables(names);
    EXPECT_EQ(names, QStringList({"x", "y", "b", "a"}));
}

TEST(CMathNode, SubstitutesOnlyTheNamedIdentifier)
{
    struct Case { const char* what; QStringList entries; int32_t kind; const char* text; };
    // Entries are applied in order to the node as it then stands: "x:a" turns x into a, which
    // "a:5" matches next, leaving the number 5.
    const Case cases[] = {
        {"x:2 gives a number", {"x:2"}, kMathNumber, "2"},
        {"another name leaves it", {"a:1"}, kMathIdentifier, "x"},
        {"the later entries see the value", {"x:a", "a:5"}, kMathNumber, "5"},
        {"an entry without a colon has no name", {"x"}, kMathIdentifier, "x"},
        {"the first colon splits", {"x:1:2"}, kMathNumber, "1:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto x = I(u"x");
        x->SetVariableValues(c.entries);
        EXPECT_EQ(x->GetKind(), c.kind);
        EXPECT_EQ(x->GetText(), c.text);
    }
    // Substitution goes by the node's kind, not its text: a number node that reads "x" stays as it
    // is.
    auto number = N(u"x");
    number->SetVariableValues({"x:2"});
    EXPECT_EQ(number->GetText(), "x");
}

TEST(CMathNode, InsertsMultiplySignsBetweenNeighboursOfPlainRows)
{
    auto row = Row(N(u"2"), I(u"x"), I(u"y"));
    row->InsertMultiplySigns();
    EXPECT_EQ(Texts(*row), QStringList({"2", kTimes, "x", kTimes, "y"}));

    auto sum = Row(N(u"2"), O(u"+"), I(u"x"));
    sum->InsertMultiplySigns();
    EXPECT_EQ(Texts(*sum), QStringList({"2", "+", "x"}));

    // The two children of a fraction are its operands, not neighbours in a product. A sign between
    // them would make three children; only the row inside the numerator gets one.
    auto withFraction = Row(Frac(Row(I(u"a"), I(u"b")), I(u"c")));
    withFraction->InsertMultiplySigns();
    const auto* fraction = static_cast<CRowNode*>(withFraction->GetChild(0));
    EXPECT_EQ(fraction->GetChildCount(), 2);
    EXPECT_EQ(Texts(*static_cast<CRowNode*>(fraction->GetChild(0))), QStringList({"a", kTimes, "b"}));
}

TEST(CMathNode, ExpressionPartDropsTheLeftSideOfTheRowOnly)
{
    // Of seven children, y, =, == and Y are dropped, which leaves 3, x and the fraction. The y
    // inside the fraction stays because only the row's own children are looked at.
    auto row = Row(I(u"y"), O(u"="), N(u"3"), I(u"x"), Frac(I(u"y"), N(u"2")), O(u"=="), I(u"Y"));
    const auto part = row->CloneForEvaluation();
    ASSERT_EQ(part->GetChildCount(), 3);
    EXPECT_EQ(part->GetChild(0)->GetText(), "3");
    EXPECT_EQ(part->GetChild(1)->GetText(), "x");
    EXPECT_EQ(static_cast<CRowNode*>(part->GetChild(2))->GetChild(0)->GetText(), "y");
    // The source row must keep its children, since the part is a copy.
    EXPECT_EQ(row->GetChildCount(), 7);
}

TEST(CMathNode, HitTestFindsTheDeepestNodeFirstInReadingOrder)
{
    auto numerator = Row(N(u"1"), I(u"a"));
    // Boxes are left, top, right, bottom. They are set before the nodes are moved into the
    // fraction, because numerator and denominator are empty pointers afterwards.
    numerator->GetChild(0)->SetRect({0, 0, 10, 10});
    numerator->GetChild(1)->SetRect({5, 0, 20, 10}); // overlaps the first
    numerator->SetRect({0, 0, 20, 10});
    auto denominator = N(u"2");
    denominator->SetRect({0, 12, 20, 22});
    auto row = Row(Frac(std::move(numerator), std::move(denominator)));
    row->GetChild(0)->SetRect({0, 0, 20, 22});
    row->SetRect({0, 0, 30, 22});
    // x = 7 lies in both boxes, 0 to 10 and 5 to 20, and the earlier child wins.
    EXPECT_EQ(row->HitTest(7, 5)->GetText(), "1");
    EXPECT_EQ(row->HitTest(15, 5)->GetText(), "a");
    EXPECT_EQ(row->HitTest(3, 15)->GetText(), "2");
    // Inside the row but outside its children, the row itself is the answer.
    EXPECT_EQ(row->HitTest(25, 5), row.get());
    // The right edge does not belong to the box: 30 is already outside 0 to 30.
    EXPECT_EQ(row->HitTest(30, 5), nullptr);
}

TEST(CMathNode, RowRefusesTheInvisibleFunctionApplication)
{
    auto row = Row(I(u"f"));
    auto apply = std::make_unique<COperatorNode>();
    apply->SetText(QString(QChar(kFunctionApplication)));
    // A refused node comes back through the returned pointer, so the caller owns it again.
    auto refused = row->AddChild(std::move(apply));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetText(), QString(QChar(kFunctionApplication)));
    EXPECT_EQ(row->GetChildCount(), 1);
}

TEST(CMathNode, SetsScriptLevelsOneSmallerOnlyWithTheirChildren)
{
    // From level 1, a base gets 1 and its script 2, passed on through the row in the exponent. The
    // third node has a base without a script, so its child keeps level 0.
    auto row = Row(Sup(I(u"x"), Row(N(u"2"), O(u"+"), N(u"1"))), Sub(I(u"a"), N(u"1")), RowOf<CSupNode>(List(I(u"b"))));
    row->SetLevel(1);
    const auto* sup = static_cast<CRowNode*>(row->GetChild(0));
    EXPECT_EQ(sup->GetLevel(), 0); // its own level stays
    EXPECT_EQ(sup->GetChild(0)->GetLevel(), 1);
    EXPECT_EQ(static_cast<CRowNode*>(sup->GetChild(1))->GetChild(2)->GetLevel(), 2);
    EXPECT_EQ(static_cast<CRowNode*>(row->GetChild(1))->GetChild(1)->GetLevel(), 2);
    EXPECT_EQ(static_cast<CRowNode*>(row->GetChild(2))->GetChild(0)->GetLevel(), 0); // one child: nothing
}

TEST(CMathNode, CloneAndOffsetKeepTheClassAndMoveEveryBox)
{
    auto row = Row(I(u"x"), Fenced(u"||", Row(N(u"3"))));
    row->GetChild(0)->SetRect({1, 2, 3, 4});
    row->SetRect({1, 2, 30, 40});
    const auto copy = row->Clone();
    // The shift reaches the children as well: (1, 2, 3, 4) becomes (11, 22, 13, 24).
    copy->Offset(10, 20);
    EXPECT_EQ(copy->GetRect(), CRect(11, 22, 40, 60));
    const auto& copied = static_cast<const CRowNode&>(*copy);
    EXPECT_EQ(copied.GetChild(0)->GetRect(), CRect(11, 22, 13, 24));
    // The cast succeeds only if the copy was made as a CFencedNode and not as a plain row.
    EXPECT_NE(dynamic_cast<CFencedNode*>(copied.GetChild(1)), nullptr);
    EXPECT_EQ(copied.GetChild(1)->GetText(), "||");
    EXPECT_EQ(row->GetRect(), CRect(1, 2, 30, 40));
}

TEST(CMathNode, StoresARowAsItsRecordThenEachChildBehindItsKind)
{
    auto row = Row(I(u"x"));
    row->GetChild(0)->SetRect({5, 6, 17, 30});
    DataStream s;
    row->Save(s);
    // After the row's own record come the number of children and, for each child, its kind and
    // then its record. The top row has no kind in front, since the reader already knows what it
    // loads.
    EXPECT_EQ(s.ToByteArray().toHex(' '), (Record(10, "") + Le(1) + Le(1) + Record(1, "x", {5, 6, 17, 30})).toHex(' '));

    // After substitution the child is saved as a number, so loading creates a CNumberNode for what
    // was built as an identifier.
    row->SetVariableValues({"x:2"});
    DataStream t;
    row->Save(t);
    t.Rewind();
    CRowNode back;
    FormulaReadBudget budget;
    ASSERT_TRUE(back.Load(t, budget));
    ASSERT_EQ(back.GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<CNumberNode*>(back.GetChild(0)), nullptr);
    EXPECT_EQ(back.GetChild(0)->GetText(), "2");
}

TEST(CMathNode, RefusesRecordsItCannotReadWhole)
{
    const QByteArray x = Le(1) + Record(1, "x");
    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"a kind no formula has", Record(10, "") + Le(1) + Le(12) + Record(12, "?")},
        {"a negative kind", Record(10, "") + Le(1) + Le(-1) + Record(1, "x")},
        {"a record of another kind than announced", Record(10, "") + Le(1) + Le(1) + Record(2, "x")},
        {"a negative count", Record(10, "") + Le(-1)},
        {"more children than bytes", Record(10, "") + Le(1000000) + x},
        {"a text longer than the stream", Record(10, "") + Le(1) + Le(1) + Le(0x7FFFFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // what follows the formula in a document must not be read as if the formula had ended
        const QByteArray document = c.bytes + Le(0x12345678);
        DataStream s(document.constData(), uint32_t(document.size()));
        CRowNode row;
        FormulaReadBudget budget;
        EXPECT_FALSE(row.Load(s, budget));
        EXPECT_TRUE(s.Failed());
        // Children read before the error must not stay in the row.
        EXPECT_EQ(row.GetChildCount(), 0);
        int32_t next = 0;
        // The stream stays failed, so this read must not deliver the 0x12345678 that follows the
        // formula.
        s.ReadInt(next);
        EXPECT_EQ(next, 0);
    }
    // every cut of a good record fails cleanly
    const QByteArray whole = Record(10, "") + Le(2) + x + Le(11) + Record(11, "()") + Le(0);
    // Tries each length from 0 to one byte short. The full record is loaded afterwards to show
    // that the missing bytes alone caused the failures.
    for (int n = 0; n < whole.size(); ++n) {
        DataStream s(whole.constData(), uint32_t(n));
        CRowNode row;
        FormulaReadBudget budget;
        EXPECT_FALSE(row.Load(s, budget)) << n;
    }
    DataStream s(whole.constData(), uint32_t(whole.size()));
    CRowNode row;
    FormulaReadBudget budget;
    EXPECT_TRUE(row.Load(s, budget));
}

TEST(CMathNode, RefusesTreesNestedTooDeepOrTooLarge)
{
    // The outermost row has no kind in front and the innermost has 0 children: depth 2 gives a
    // record, 1, the kind 10, a record and 0.
    auto nested = [](int depth) {
        QByteArray bytes;
        for (int i = 0; i < depth; ++i)
            bytes += (i ? Le(10) : QByteArray()) + Record(10, "") + Le(i + 1 < depth ? 1 : 0);
        return bytes;
    };
    struct Case { const char* what; QByteArray bytes; bool loads; };
    // The announced count matches the children written below, so the refusal comes from the node
    // limit and not from a stream that ends early.
    QByteArray wide = Record(10, "") + Le(kMaxFormulaNodes + 1);
    for (int i = 0; i <= kMaxFormulaNodes; ++i)
        wide += Le(3) + Record(3, "+");
    const Case cases[] = {
        {"as deep as allowed", nested(kMaxFormulaDepth), true},
        {"one level deeper", nested(kMaxFormulaDepth + 1), false},
        {"more nodes than allowed", wide, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataStream s(c.bytes.constData(), uint32_t(c.bytes.size()));
        CRowNode row;
        FormulaReadBudget budget;
        budget.nodes = 1;
        EXPECT_EQ(row.Load(s, budget), c.loads);
    }
}
