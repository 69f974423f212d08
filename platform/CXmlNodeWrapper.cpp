/*
 * Forwards child and attribute access to the shared node, with a null check in front of each call
 * so that a wrapper without a node still answers.
 */
#include "platform/CXmlNodeWrapper.h"

CXmlNodeWrapper::CXmlNodeWrapper(XmlNodePtr node)
    : node(std::move(node))
{
}

CXmlNodeWrapper::~CXmlNodeWrapper() = default;

int CXmlNodeWrapper::NumNodes() const
{
    return node ? node->ChildCount() : 0;
}

XmlNodePtr CXmlNodeWrapper::GetNode(int index) const
{
    return node ? node->Child(index) : nullptr;
}

int CXmlNodeWrapper::NumAttributes() const
{
    return node ? int(node->Attributes().size()) : 0;
}

QString CXmlNodeWrapper::GetAttribName(int index) const
{
    // Without a node NumAttributes is 0, so every index fails this test and the line below never
    // dereferences a null node.
    if (index < 0 || index >= NumAttributes())
        return {};
    return node->Attributes()[size_t(index)].name;
}

QString CXmlNodeWrapper::GetAttribValue(int index) const
{
    if (index < 0 || index >= NumAttributes())
        return {};
    return node->Attributes()[size_t(index)].value;
}

void CXmlNodeWrapper::SetAttribute(const QString& name, const QString& value)
{
    if (node)
        node->SetAttribute(name, value);
}

XmlNodePtr CXmlNodeWrapper::InsertNode(int index, const QString& name)
{
    XmlNodePtr element = XmlNode::MakeElement(name);
    // A refused name shows as a null element, and the element is handed back only once the node
    // has accepted it.
    if (!node || !element || !node->InsertChild(index, element))
        return nullptr;
    return element;
}

XmlNodePtr CXmlNodeWrapper::RemoveNode(const XmlNodePtr& child)
{
    return node && child ? node->RemoveChild(child.get()) : nullptr;
}
