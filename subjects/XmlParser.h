#pragma once
// An XML document written element by element: each element is added after the current one
// and becomes current; entering an element makes it the parent of the next one added, leaving
// goes back to its parent's level.

#include "platform/XmlTree.h"

#include <QByteArray>
#include <QString>

class XmlParser {
public:
    XmlParser();

    // False, nothing added, for a name XML does not allow or a second element at the top.
    bool AddElement(const QString& name, const QString& text, int flags = 0);
    // On the current element; false when there is none.
    bool SetAttribute(const QString& name, const QString& value, int flags = 0);
    void EnterElement();
    void LeaveElement();

    const XmlNodePtr& GetDocument() const { return document; }
    // UTF-8, indented.
    QByteArray ToXml() const { return WriteXml(*document); }

private:
    XmlNodePtr document;
    XmlNodePtr parent;  // where the next element goes
    XmlNodePtr current; // the element last added at this level, or null
};
