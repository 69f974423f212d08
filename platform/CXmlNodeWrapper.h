#pragma once
// A light handle on one XML node: children and attributes by index, in document order.
// It shares the node with its tree, so a wrapper of a node that was removed, or whose
// document is gone, still reads that node and never dangles. Every query on a wrapper
// without a node gives its empty answer (0, "", null) and changes nothing.

#include "platform/XmlTree.h"

#include <QString>

class CXmlNodeWrapper {
public:
    explicit CXmlNodeWrapper(XmlNodePtr node = nullptr);
    virtual ~CXmlNodeWrapper();

    bool IsValid() const { return node != nullptr; }
    XmlNodePtr GetInterface() const { return node; }

    // Child nodes of every kind count (elements, texts, comments).
    int NumNodes() const;
    XmlNodePtr GetNode(int index) const;

    int NumAttributes() const;
    // The name as written, prefix included ("xlink:href"); "" past the end.
    QString GetAttribName(int index) const;
    QString GetAttribValue(int index) const;
    // Replaces the attribute of that name where it stands, else appends it.
    void SetAttribute(const QString& name, const QString& value);

    // A new element inserted before the child at index, appended when no child stands
    // there; null when the node takes no children or the name is no XML name.
    XmlNodePtr InsertNode(int index, const QString& name);
    // The removed child, or null when it is not a child of this node.
    XmlNodePtr RemoveNode(const XmlNodePtr& child);

private:
    XmlNodePtr node;
};
