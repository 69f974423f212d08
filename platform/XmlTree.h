#pragma once
// A small XML tree that keeps everything in document order, attributes included: toolbar,
// profile and package files are read by attribute position. Names stay as written
// ("svg:image", "xlink:href"); namespace declarations ("xmlns:svg") are ordinary attributes.
//
// Nodes are shared: a parent holds its children and any other holder keeps a node alive,
// so a node taken out of its tree, or whose tree was dropped, stays valid for its holder.
// Parents are held weakly, so there are no reference cycles.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class XmlNode;
using XmlNodePtr = std::shared_ptr<XmlNode>;

struct XmlAttribute {
    QString name;
    QString value;
};

class XmlNode : public std::enable_shared_from_this<XmlNode> {
public:
    // The XML declaration is kept as the document's first child, a processing instruction
    // with the target "xml", so a document that had none is written without one.
    enum class Kind { Document, Element, Text, CData, Comment, ProcessingInstruction, DocumentType };

    static XmlNodePtr MakeDocument();
    // Null for a name that XML does not allow (empty, blanks, a leading digit...).
    static XmlNodePtr MakeElement(const QString& name);
    static XmlNodePtr MakeText(const QString& text);
    static XmlNodePtr MakeCData(const QString& text);
    static XmlNodePtr MakeComment(const QString& text);
    static XmlNodePtr MakeProcessingInstruction(const QString& target, const QString& data);

    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    Kind GetKind() const { return kind; }
    bool IsElement() const { return kind == Kind::Element; }
    // Element name or processing-instruction target.
    const QString& Name() const { return name; }
    // Content of a text, CDATA, comment, processing-instruction or document-type node.
    const QString& Text() const { return text; }

    const std::vector<XmlAttribute>& Attributes() const { return attributes; }
    // Replaces the value in place when the name exists, else appends; false (nothing set)
    // on a node that is no element or for a name XML does not allow.
    bool SetAttribute(const QString& attributeName, const QString& value);

    const std::vector<XmlNodePtr>& Children() const { return children; }
    int ChildCount() const { return int(children.size()); }
    XmlNodePtr Child(int index) const;
    XmlNodePtr Parent() const { return parent.lock(); }
    // The first element child: the document element of a document.
    XmlNodePtr FirstElement() const;

    // Inserts before the child at index, appends when no child stands there. A node that
    // has a parent is moved. False, nothing changed, when the result would not be a tree
    // or not well-formed XML (a node into itself or its descendant, children under a text,
    // a second document element).
    bool InsertChild(int index, const XmlNodePtr& child);
    bool AppendChild(const XmlNodePtr& child) { return InsertChild(ChildCount(), child); }
    // The removed child, or null when it is none of this node's children.
    XmlNodePtr RemoveChild(const XmlNode* child);

private:
    friend class XmlTreeReader;
    XmlNode(Kind kind, const QString& name, const QString& text);
    static XmlNodePtr Make(Kind kind, const QString& name, const QString& text);
    bool Accepts(const XmlNode& child) const;

    Kind kind;
    QString name;
    QString text;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNodePtr> children;
    std::weak_ptr<XmlNode> parent;
};

// XML names as the tree accepts them for elements and attributes.
bool IsXmlName(const QString& name);

// Parses a whole document; null for malformed XML, an empty text or nesting deeper than
// any file of ours. Text that is only blanks between elements is dropped, so children
// by index are the elements and texts a reader expects; adjacent texts come as one node.
XmlNodePtr ReadXml(const QByteArray& bytes);
// Null as well for a file that cannot be read.
XmlNodePtr ReadXmlFile(const QString& path);

// UTF-8, indented. Characters that XML cannot hold are left out rather than making the
// file unreadable. Empty for a document without an element.
QByteArray WriteXml(const XmlNode& document);
// Written whole to a temporary file and renamed into place; false when nothing was written.
bool WriteXmlFile(const XmlNode& document, const QString& path);
