/*
 * Checks reading, building and writing of XML trees. Most tests turn a tree into an indented
 * outline and compare that with the expected text, so node kinds, order, names and blanks are all
 * checked at once. Round trips read, write and read again, which shows whether anything is lost on
 * the way out. Refused input or a refused change comes back as a null pointer or as false.
 */
#include "platform/XmlTree.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One line per node, indented by depth: kind, names and texts exactly as the tree holds them.
void DumpNode(const XmlNode& node, int depth, QString& out)
{
    // The brackets make blanks at either end of a text visible in the outline.
    const auto texted = [&](const char* label) { out += QLatin1String(label) + u'[' + node.Text() + u']'; };
    out += QString(depth * 2, u' ');
    switch (node.GetKind()) {
    case XmlNode::Kind::Document: out += QLatin1String("#document"); break;
    case XmlNode::Kind::Element:
        out += u'<' + node.Name();
        for (const XmlAttribute& a : node.Attributes())
            out += u' ' + a.name + QLatin1String("=[") + a.value + u']';
        out += u'>';
        break;
    case XmlNode::Kind::Text: texted("text"); break;
    case XmlNode::Kind::CData: texted("cdata"); break;
    case XmlNode::Kind::Comment: texted("comment"); break;
    // An instruction has a name and a text, so both are put out: "pi page-break[now]".
    case XmlNode::Kind::ProcessingInstruction: out += QLatin1String("pi ") + node.Name(); texted(""); break;
    case XmlNode::Kind::DocumentType: texted("dtd"); break;
    }
    out += u'\n';
    for (const XmlNodePtr& child : node.Children())
        DumpNode(*child, depth + 1, out);
}

// A null tree gives an empty string, so a failed read shows as a difference and not as a crash.
QString Dump(const XmlNodePtr& node)
{
    QString out;
    if (node)
        DumpNode(*node, 0, out);
    return out;
}

// The XML declaration is held as an instruction named xml, the first child of the document.
// Attributes stand in the order of the file, with the xmlns ones among them, and the blank at the
// end of points is kept.
const char16_t* const kFixtureTree =
    u"#document\n"
    u"  pi xml[version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"]\n"
    u"  comment[ written by hand: prefixes, xmlns attributes first, texts of every kind ]\n"
    u"  <iwb version=[1.0] xmlns=[urn:example:iwb] xmlns:iwb=[urn:example:iwb] xmlns:svg=[http://www.w3.org/2000/svg] xmlns:xlink=[http://www.w3.org/1999/xlink]>\n"
    u"    <svg:svg width=[1920] height=[1080] viewbox=[0 0 1920 1080]>\n"
    u"      <svg:pageset>\n"
    u"        <svg:page id=[7]>\n"
    u"          <svg:image y=[20] x=[10] width=[300] height=[200] xlink:href=[images/-12.png]>\n"
    u"          <svg:polyline stroke=[#FF0000] stroke-width=[3] points=[10,20 30,40 ]>\n"
    u"    <note lang=[zh]>\n"
    u"      text[板书 & \"notes\" <1>]\n"
    u"      cdata[a <raw> b]\n"
    u"      text[tail]\n"
    u"      pi page-break[now]\n";

} // namespace

TEST(XmlTree, KeepsDocumentOrderNamesAsWrittenAndEveryTextThroughARoundTrip)
{
    const XmlNodePtr read = ReadXml(ReadFileBytes(TestDataPath(QStringLiteral("xml-namespaces-and-text.xml"))));
    ASSERT_TRUE(read);
    EXPECT_EQ(Dump(read), QString::fromUtf16(kFixtureTree));

    const QByteArray written = WriteXml(*read);
    // The outline cannot show how the declaration is written, so the bytes are checked here:
    // double quotes, the same three entries and a line break before the comment.
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!--")) << written.constData();
    // Compared with the constant and not with the first dump, so both reads have to be right.
    EXPECT_EQ(Dump(ReadXml(written)), QString::fromUtf16(kFixtureTree));
}

TEST(XmlTree, WritesNoDeclarationWhenTheDocumentHadNone)
{
    const XmlNodePtr read = ReadXml("<a b=\"1\"/>");
    ASSERT_TRUE(read);
    // Trimmed, so a line break at the end of the output does not matter.
    EXPECT_EQ(WriteXml(*read).trimmed(), QByteArray("<a b=\"1\"/>"));
}

TEST(XmlTree, RefusesMalformedOrAbsurdInput)
{
    struct Case { const char* what; QByteArray bytes; };
    // XML itself knows only five named entities, and nbsp is not among them, so it is refused
    // without a declaration. The last row is well formed and fails for its depth alone.
    const Case cases[] = {
        {"empty", ""},
        {"declaration only", "<?xml version=\"1.0\"?>"},
        {"unclosed element", "<a><b></a>"},
        {"two document elements", "<a/><b/>"},
        {"text after the element", "<a/>junk"},
        {"undeclared entity", "<a>&nbsp;</a>"},
        {"attribute twice", "<a x=\"1\" x=\"2\"/>"},
        {"nested 300 deep", QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadXml(c.bytes));
    }
    // 200 levels must load where 300 do not, so the limit lies between them. It also bounds how
    // deep a recursive walk such as DumpNode goes on a tree that was read.
    EXPECT_TRUE(ReadXml(QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200)));
    EXPECT_FALSE(ReadXmlFile(TestDataPath(QStringLiteral("xml-unclosed-element.xml"))));
    EXPECT_FALSE(ReadXmlFile(TestDataPath(QStringLiteral("no-such-file.xml"))));
}

TEST(XmlTree, BlankTextBetweenElementsIsNoChildButBlanksInsideTextStay)
{
    const XmlNodePtr read = ReadXml("<a>\n  <b> x  y </b>\n  <c/>\n</a>");
    ASSERT_TRUE(read);
    // The line breaks around b and c leave no node, while " x  y " keeps its outer blanks and both
    // inner ones.
    EXPECT_EQ(Dump(read), QStringLiteral("#document\n  <a>\n    <b>\n      text[ x  y ]\n    <c>\n"));
}

TEST(XmlTree, LeavesOutCharactersThatXmlCannotCarry)
{
    const XmlNodePtr document = XmlNode::MakeDocument();
    const XmlNodePtr element = XmlNode::MakeElement(QStringLiteral("User"));
    document->AppendChild(element);
    // XML 1.0 allows neither the control character 0x07 nor half a surrogate pair such as 0xD800.
    // The last character is a full pair in a QString and must survive, so surrogates cannot simply
    // all be dropped.
    const QString bell = QStringLiteral("a") + QChar(0x07) + u'b' + QChar(0xD800) + QStringLiteral("c\U0001F600");
    element->SetAttribute(QStringLiteral("Name"), bell);
    element->AppendChild(XmlNode::MakeText(bell));
    // A comment may not contain "--" or end in "-", so a blank follows such a hyphen: "x--y-" is
    // read back as "x- -y- ".
    element->AppendChild(XmlNode::MakeComment(QStringLiteral("x--y-")));

    const XmlNodePtr reread = ReadXml(WriteXml(*document));
    ASSERT_TRUE(reread);
    const XmlNodePtr user = reread->FirstElement();
    EXPECT_EQ(user->Attributes().at(0).value, QStringLiteral("abc\U0001F600"));
    EXPECT_EQ(user->Child(0)->Text(), QStringLiteral("abc\U0001F600"));
    EXPECT_EQ(user->Child(1)->Text(), QStringLiteral("x- -y- "));
}

TEST(XmlTree, InsertKeepsATreeAndWellFormedXml)
{
    const XmlNodePtr document = XmlNode::MakeDocument();
    const XmlNodePtr root = XmlNode::MakeElement(QStringLiteral("root"));
    const XmlNodePtr a = XmlNode::MakeElement(QStringLiteral("a"));
    const XmlNodePtr b = XmlNode::MakeElement(QStringLiteral("b"));
    const XmlNodePtr text = XmlNode::MakeText(QStringLiteral("t"));
    ASSERT_TRUE(document->AppendChild(root));
    ASSERT_TRUE(root->AppendChild(a));
    ASSERT_TRUE(a->AppendChild(b));

    // The tree is now root, a, b from the top down. Putting root under b would close a ring, and a
    // walk through the children would never end.
    EXPECT_FALSE(b->AppendChild(root)) << "an ancestor into its descendant";
    EXPECT_FALSE(a->AppendChild(a));
    // A text node takes no children.
    EXPECT_FALSE(text->AppendChild(XmlNode::MakeElement(QStringLiteral("c"))));
    // A document holds one element at its top and no text beside it; otherwise the written file
    // could not be read again.
    EXPECT_FALSE(document->AppendChild(XmlNode::MakeElement(QStringLiteral("second"))));
    EXPECT_FALSE(document->AppendChild(XmlNode::MakeText(QStringLiteral("loose"))));
    // An XML name may not start with a digit or contain a blank, and MakeElement answers a bad one
    // with null.
    EXPECT_FALSE(XmlNode::MakeElement(QStringLiteral("1st")));
    EXPECT_FALSE(XmlNode::MakeElement(QStringLiteral("two words")));
    EXPECT_FALSE(a->SetAttribute(QString(), QStringLiteral("v")));

    // A node that has a parent is moved, also within its own parent.
    ASSERT_TRUE(root->InsertChild(0, b));
    // The move has to take b out of its old parent, or it would stand in two places and Parent()
    // would be true for only one of them.
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(b->Parent(), root);
    // Root holds b and then a, so 2 is the end of the list as counted with b still in it. Once b
    // is taken out only a is left, yet the position must be accepted and b must land behind a.
    ASSERT_TRUE(root->InsertChild(2, b));
    EXPECT_EQ(Dump(document), QStringLiteral("#document\n  <root>\n    <a>\n    <b>\n"));
}
