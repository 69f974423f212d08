/*
 * Checks how formula text is split into pieces, how the pieces become a tree of nodes, and what
 * XML the tree writes. Most tests create a node of a given kind, give it text, let it write into
 * an XmlParser and compare the resulting document, either as a compact outline or as exact bytes.
 * Others call the splitting and classifying functions directly, and the last drives the writer
 * alone to fix where its current element stands after each call.
 */
#include "subjects/CMathNodeMML.h"

#include "subjects/XmlParser.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// An element as name[attributes]'text'(children), for comparing what was written.
QString Outline(const XmlNode& node)
{
    QString out = node.Name();
    if (!node.Attributes().empty()) {
        QStringList attributes;
        for (const auto& a : node.Attributes())
            attributes << a.name + '=' + a.value;
        out += '[' + attributes.join(' ') + ']';
    }
    // Child elements are gathered apart and added after the loop, so text shows before the
    // parentheses wherever it stood among them.
    QStringList children;
    for (const auto& child : node.Children()) {
        if (child->IsElement())
            children << Outline(*child);
        else
            out += '\'' + child->Text() + '\'';
    }
    if (!children.isEmpty())
        out += '(' + children.join(' ') + ')';
    return out;
}

// The node of that kind given the text, written into a document of its own.
QString Written(int kind, const QString& text)
{
    auto node = CMathNodeMML::CreateNode(kind);
    node->SetText(text);
    XmlParser writer;
    node->WriteXml(writer);
    // A node that writes nothing leaves the document without a first element. The empty string
    // returned then cannot be confused with a written element, whose outline begins with its name.
    const XmlNodePtr top = writer.GetDocument()->FirstElement();
    return top ? Outline(*top) : QString();
}

} // namespace

TEST(CMathNodeMML, WritesExpressionTextsAsPresentationElements)
{
    struct Case { const char* text; int kind; const char* xml; };
    // Brackets are treated by position. Alone in a row or as the base of a power, "(a)" stays
    // visible as mfenced; as an operand of a fraction, or as an exponent, it only groups and
    // becomes a plain mrow.
    const Case cases[] = {
        {"a+b", 9, "mml:mrow(mml:mi'a' mml:mo'+' mml:mi'b')"},
        {"(a+b)/c", 9, "mml:mrow(mml:mfrac(mml:mrow(mml:mi'a' mml:mo'+' mml:mi'b') mml:mi'c'))"},
        {"x^(n+1)", 9, "mml:mrow(mml:msup(mml:mi'x' mml:mrow(mml:mi'n' mml:mo'+' mml:mn'1')))"},
        {"sqrt(y)", 9, "mml:mrow(mml:msqrt(mml:mrow(mml:mi'y')))"},
        {"(a)", 9, "mml:mrow(mml:mfenced[open=( close=)](mml:mrow(mml:mi'a')))"},
        {"x^(n+1)+sqrt(y)", 9,
         "mml:mrow(mml:msup(mml:mi'x' mml:mrow(mml:mi'n' mml:mo'+' mml:mn'1')) mml:mo'+' mml:msqrt(mml:mrow(mml:mi'y')))"},
        {"2x=sin", 9, "mml:mrow(mml:mn'2' mml:mi'x' mml:mo'=' mml:mo'sin')"},
        {"ln12.5", 9, "mml:mrow(mml:mo'ln' mml:mn'12.5')"},
        {"(a)^2", 9, "mml:mrow(mml:msup(mml:mfenced[open=( close=)](mml:mrow(mml:mi'a')) mml:mn'2'))"},
        {"(a)/(b)", 4, "mml:mfrac(mml:mrow(mml:mi'a') mml:mrow(mml:mi'b'))"},
        {"a/", 4, "mml:mfrac(mml:mi'a')"}, // an empty operand is a plain node, which writes nothing
        {"a#b", 9, "mml:mrow(mml:mi'a#' mml:mi'b')"}, // a character that starts no token stays with the piece before
        {"a+b", 12, ""},  // "math" writes nothing
        {"a+b", 11, ""},  // nor does "mroot"
        {"q", 0, ""},     // a plain node has no element name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Written(c.kind, c.text).toStdString(), c.xml);
    }
}

TEST(CMathNodeMML, WritesIndentedXml)
{
    auto row = CMathNodeMML::CreateNode(9);
    row->SetText(QStringLiteral("a+b"));
    XmlParser writer;
    row->WriteXml(writer);
    // The text begins with a line break and has no XML declaration; each level is indented by four
    // spaces.
    EXPECT_EQ(writer.ToXml(), QByteArray("\n<mml:mrow>\n"
                                         "    <mml:mi>a</mml:mi>\n"
                                         "    <mml:mo>+</mml:mo>\n"
                                         "    <mml:mi>b</mml:mi>\n"
                                         "</mml:mrow>\n"));
}

TEST(CMathNodeMML, KnowsTheKindsOfPieces)
{
    struct Case { const char* piece; int kind; };
    // The numbers are the kinds CreateNode takes: "/" is 4, the kind that writes mfrac above.
    // Names must match whole, so "sin" is an operator but "sinh" is nothing known, and a second
    // decimal point stops "1.2.3" from being a number. The empty piece counts as a number.
    const Case cases[] = {{"a", 1}, {"Z", 1}, {"ab", 0}, {"12.5", 2}, {"", 2}, {"1.2.3", 0}, {"+", 3}, {"=", 3},
                          {"sin", 3}, {"ln", 3}, {"csc", 3}, {"sinh", 0}, {"^", 7}, {"/", 4}, {"(", 10},
                          {"(a)", 10}, {"(a)b", 10}, {"(a", 0}, {"[a", 10}, {"{", 10}, {"sqrt", 5}, {"Sqrt", 5}, {"#", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MathTokenKind(c.piece), c.kind) << c.piece;
}

TEST(CMathNodeMML, SplitsRowsAndOperands)
{
    struct Case { const char* text; int mode; const char* first; const char* rest; };
    // Mode 12 cuts off the first complete item of a row and leaves the operator at the head of the
    // rest. Mode 7 splits an item at its own operator and drops it, so "(a+b)/c" gives "(a+b)" and
    // "c".
    const Case cases[] = {
        {"a+b", 12, "a", "+b"},
        {"x^2+1", 12, "x^2", "+1"},
        {"(a+b)/c", 12, "(a+b)/c", ""},
        {"a#", 12, "a", ""},
        {"(a+b)/c", 7, "(a+b)", "c"},
        {"sqrt(x)^2", 7, "sqrt(x)", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [first, rest] = SplitMathText(c.text, c.mode);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(CMathNodeMML, KeepsTwentyPiecesAndEndsOnTextsThatReadAsThemselves)
{
    auto row = CMathNodeMML::CreateNode(9);
    // Fifteen times "a+" and a final "a" make 31 pieces, more than a node keeps.
    row->SetText(QStringLiteral("a+").repeated(15) + 'a');
    EXPECT_EQ(row->CountChildren(), CMathNodeMML::kMaxChildren);

    // a lone "/" is a fraction whose first operand is "/" again
    for (const char* text : {"/", "^", "/x", "x^^"}) {
        SCOPED_TRACE(text);
        auto node = CMathNodeMML::CreateNode(9);
        node->SetText(text);
        XmlParser writer;
        node->WriteXml(writer);
        int depth = 0;
        // Follows the first child at each level, the side on which such a text repeats itself.
        // Without a depth limit SetText would not come to an end.
        for (XmlNodePtr e = writer.GetDocument()->FirstElement(); e; e = e->FirstElement())
            ++depth;
        EXPECT_LE(depth, CMathNodeMML::kMaxDepth + 2);
    }
}

TEST(XmlParser, AddsElementsAfterTheCurrentOneAndInsideTheEnteredOne)
{
    XmlParser writer;
    ASSERT_TRUE(writer.AddElement("top", ""));
    writer.EnterElement();
    writer.AddElement("a", "1");
    // The attribute goes to the element added last, here a.
    writer.SetAttribute("k", "v");
    writer.AddElement("b", "");
    writer.EnterElement();
    writer.AddElement("c", "2");
    // Leaving makes b the current element again, so d is added after b and not after c.
    writer.LeaveElement();
    writer.AddElement("d", "");
    writer.LeaveElement();
    // Here top is current again, and an element after it would be a second root.
    EXPECT_FALSE(writer.AddElement("second", "")); // one document element
    EXPECT_FALSE(writer.AddElement("no name", ""));
    EXPECT_EQ(Outline(*writer.GetDocument()->FirstElement()), "top(a[k=v]'1' b(c'2') d)");
}
