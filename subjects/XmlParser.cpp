/*
 * Grows an XML tree at a cursor made of parent and current. AddElement and LeaveElement set
 * current, SetAttribute acts on it, and EnterElement moves it into parent.
 */
#include "subjects/XmlParser.h"

XmlParser::XmlParser() : document(XmlNode::MakeDocument()), parent(document) {}

bool XmlParser::AddElement(const QString& name, const QString& text, int)
{
    XmlNodePtr element = XmlNode::MakeElement(name);
    if (!element)
        return false;
    if (!text.isEmpty())
        element->AppendChild(XmlNode::MakeText(text));
    // The end of the parent is only the fallback: with current as child 0 of 3, the new element
    // goes in at 1.
    int at = parent->ChildCount();
    if (current && current->Parent() == parent) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i) == current)
                at = i + 1;
        }
    }
    if (!parent->InsertChild(at, element))
        return false;
    current = element;
    return true;
}

bool XmlParser::SetAttribute(const QString& name, const QString& value, int)
{
    return current && current->SetAttribute(name, value);
}

void XmlParser::EnterElement()
{
    if (!current)
        return;
    parent = current;
    // With no current element, SetAttribute returns false until a child is added.
    current = nullptr;
}

void XmlParser::LeaveElement()
{
    if (parent == document)
        return;
    current = parent;
    parent = parent->Parent();
    if (!parent)
        parent = document;
}
