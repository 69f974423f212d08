/*
 * Checks how the prefixes of elements and attributes are resolved to namespaces, and how a name is
 * split into prefix and local part. A lookup starts at the element itself and goes up through its
 * ancestors until a declaration fits, so one nested document can serve all the lookups.
 */
#include "platform/XmlNamespaces.h"

#include <gtest/gtest.h>

namespace {

// The prefix u is declared nowhere, yet the document must still be read: the unknown prefix shows
// up later as an empty namespace and not as a failed read.
const char kNested[] = R"(<root xmlns="urn:default" xmlns:s="urn:svg">
  <s:page id="1" s:size="2" xmlns:x="urn:link">
    <image x:href="a.png" plain="b"/>
    <s:image xmlns:s="urn:other"/>
    <none xmlns=""/>
    <u:odd/>
  </s:page>
</root>)";

} // namespace

TEST(XmlNamespaces, APrefixMeansWhatTheNearestDeclarationSays)
{
    const XmlNodePtr document = ReadXml(kNested);
    ASSERT_TRUE(document);
    const XmlNodePtr root = document->FirstElement();
    // Blank text between elements makes no node, so the child numbers used here and below count
    // elements only.
    const XmlNodePtr page = root->Child(0);
    struct Case { const char* what; XmlNodePtr element; const char* space; };
    const Case cases[] = {
        {"the default namespace", root, "urn:default"},
        {"a prefix declared above", page, "urn:svg"},
        {"no prefix: the default, inherited", page->Child(0), "urn:default"},
        {"a prefix declared again below", page->Child(1), "urn:other"},
        {"the default undeclared", page->Child(2), ""},
        {"a prefix nobody declared", page->Child(3), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementNamespace(*c.element).toStdString(), c.space) << c.what;

    const XmlNode& image = *page->Child(0);
    EXPECT_EQ(AttributeNamespace(image, "x:href"), "urn:link");
    EXPECT_EQ(AttributeNamespace(image, "plain"), ""); // attributes take no default namespace
    EXPECT_EQ(AttributeNamespace(*page, "s:size"), "urn:svg");
    // A declaration is not looked up like other prefixed attributes; its namespace is reported as
    // empty.
    EXPECT_EQ(AttributeNamespace(*page, "xmlns:x"), "");
    // The prefix xml is bound by the standard and needs no declaration.
    EXPECT_EQ(NamespaceOfPrefix(image, "xml"), kXmlNamespace);
}

TEST(XmlNamespaces, NamesSplitAtTheirFirstColon)
{
    struct Case { const char* name; const char* prefix; const char* local; };
    // A name is split only when both sides of the first colon have text. ":page" and "svg:"
    // therefore stay whole as local names, while "a:b:c" gives "a" and "b:c".
    const Case cases[] = {
        {"svg:page", "svg", "page"}, {"page", "", "page"}, {":page", "", ":page"}, {"svg:", "", "svg:"}, {"a:b:c", "a", "b:c"},
    };
    for (const Case& c : cases) {
        const QualifiedName n = SplitQualifiedName(c.name);
        EXPECT_EQ(n.prefix, c.prefix) << c.name;
        EXPECT_EQ(n.local, c.local) << c.name;
    }
}
