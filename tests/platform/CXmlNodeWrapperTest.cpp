#include "platform/CXmlNodeWrapper.h"

#include "platform/CXmlDocumentWrapper.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

XmlNodePtr Root(const char* xml)
{
    const XmlNodePtr document = ReadXml(xml);
    return document ? document->FirstElement() : nullptr;
}

QString ChildNames(const CXmlNodeWrapper& node)
{
    QStringList names;
    for (int i = 0; i < node.NumNodes(); ++i)
        names << node.GetNode(i)->Name();
    return names.join(u' ');
}

} // namespace

TEST(CXmlNodeWrapper, ReadsAttributesByPositionInDocumentOrder)
{
    CXmlNodeWrapper node(Root("<Button show=\"1\" name=\"Pen\" id=\"12\" xlink:href=\"images/1.png\"/>"));
    ASSERT_EQ(node.NumAttributes(), 4);
    const char* const names[] = {"show", "name", "id", "xlink:href"};
    const char* const values[] = {"1", "Pen", "12", "images/1.png"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(node.GetAttribName(i), QString::fromLatin1(names[i]));
        EXPECT_EQ(node.GetAttribValue(i), QString::fromLatin1(values[i]));
    }
    for (int index : {4, 99, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(node.GetAttribName(index), QString());
        EXPECT_EQ(node.GetAttribValue(index), QString());
    }
    EXPECT_FALSE(node.GetNode(0));
}

TEST(CXmlNodeWrapper, WithoutANodeEveryQueryIsEmpty)
{
    CXmlNodeWrapper none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.NumNodes(), 0);
    EXPECT_EQ(none.NumAttributes(), 0);
    EXPECT_EQ(none.GetAttribName(0), QString());
    EXPECT_FALSE(none.GetNode(0));
    EXPECT_FALSE(none.InsertNode(0, QStringLiteral("a")));
    none.SetAttribute(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_FALSE(none.GetInterface());
}

TEST(CXmlNodeWrapper, SetAttributeReplacesInPlaceOrAppends)
{
    CXmlNodeWrapper node(Root("<User Name=\"a\" DefPath=\"/x\" Keys=\"1\"/>"));
    node.SetAttribute(QStringLiteral("DefPath"), QStringLiteral("/y"));
    node.SetAttribute(QStringLiteral("Extra"), QStringLiteral("e"));
    ASSERT_EQ(node.NumAttributes(), 4);
    EXPECT_EQ(node.GetAttribName(1), QStringLiteral("DefPath"));
    EXPECT_EQ(node.GetAttribValue(1), QStringLiteral("/y"));
    EXPECT_EQ(node.GetAttribName(3), QStringLiteral("Extra"));
}

TEST(CXmlNodeWrapper, InsertNodeGoesBeforeTheChildAtTheIndexOrAtTheEnd)
{
    struct Case { int index; const char* order; };
    const Case cases[] = {
        {0, "new a b c"}, {1, "a new b c"}, {2, "a b new c"},
        {3, "a b c new"}, {99, "a b c new"}, {-1, "a b c new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CXmlNodeWrapper node(Root("<r><a/><b/><c/></r>"));
        const XmlNodePtr inserted = node.InsertNode(c.index, QStringLiteral("new"));
        ASSERT_TRUE(inserted);
        EXPECT_EQ(inserted->Parent(), node.GetInterface());
        EXPECT_EQ(ChildNames(node), QString::fromLatin1(c.order));
    }
    CXmlNodeWrapper empty(Root("<r/>"));
    ASSERT_TRUE(empty.InsertNode(0, QStringLiteral("first")));
    EXPECT_EQ(ChildNames(empty), QStringLiteral("first"));
    EXPECT_FALSE(empty.InsertNode(0, QStringLiteral("bad name")));

    CXmlNodeWrapper text(CXmlNodeWrapper(Root("<r>words</r>")).GetNode(0));
    EXPECT_FALSE(text.InsertNode(0, QStringLiteral("x"))) << "a text takes no children";
}

TEST(CXmlNodeWrapper, RemovedNodeStaysReadableThroughItsWrapper)
{
    CXmlNodeWrapper kept;
    {
        CXmlDocumentWrapper document;
        ASSERT_TRUE(document.GetDocument()->AppendChild(XmlNode::MakeElement(QStringLiteral("r"))));
        CXmlNodeWrapper root(document.GetRootElement());
        CXmlNodeWrapper a(root.InsertNode(0, QStringLiteral("a")));
        a.SetAttribute(QStringLiteral("k"), QStringLiteral("v"));
        a.InsertNode(0, QStringLiteral("inner"));
        root.InsertNode(1, QStringLiteral("b"));

        EXPECT_FALSE(root.RemoveNode(a.GetNode(0))) << "a grandchild is not a child";
        EXPECT_FALSE(root.RemoveNode(nullptr));
        const XmlNodePtr removed = root.RemoveNode(a.GetInterface());
        EXPECT_EQ(removed, a.GetInterface());
        EXPECT_EQ(ChildNames(root), QStringLiteral("b"));
        EXPECT_FALSE(removed->Parent());
        kept = a;
    }
    // The document is gone; the removed node and its own children live on with the wrapper.
    EXPECT_EQ(kept.GetAttribValue(0), QStringLiteral("v"));
    EXPECT_EQ(ChildNames(kept), QStringLiteral("inner"));
}
