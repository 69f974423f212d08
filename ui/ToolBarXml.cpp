/*
 * Turns a parsed layout tree into toolbar buttons. ToolBarElement and IconFolderOf supply the
 * parent node and picture prefix that AddButtonsFrom needs, and it reads each button through the
 * attribute helpers. Nothing is kept between calls, and a missing node or attribute gives an empty
 * result, not a failure.
 */
#include "ui/ToolBarXml.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/NumberText.h"
#include "ui/CVirToolBar.h"

std::vector<XmlNodePtr> ChildElements(const XmlNodePtr& node)
{
    std::vector<XmlNodePtr> elements;
    if (!node)
        return elements;
    for (const XmlNodePtr& child : node->Children())
        if (child->IsElement())
            elements.push_back(child);
    return elements;
}

XmlNodePtr ToolBarElement(const CXmlDocumentWrapper& layout)
{
    const std::vector<XmlNodePtr> children = ChildElements(layout.GetRootElement());
    return children.empty() ? nullptr : children.front();
}

QString IconFolderOf(const QString& layoutPath)
{
    const int slash = layoutPath.lastIndexOf(QLatin1Char('/'));
    // The cut keeps the slash: "UI/MainToolBar.xml" has it at 2, so left(3) gives "UI/Icon/". A
    // bare file name gives "Icon/".
    return (slash < 0 ? QString() : layoutPath.left(slash + 1)) + QStringLiteral("Icon/");
}

QString TextAttribute(const XmlNodePtr& element, int index)
{
    // The negative test must precede the size_t cast below, which would turn -1 into a huge index.
    if (!element || index < 0 || index >= int(element->Attributes().size()))
        return {};
    return element->Attributes()[size_t(index)].value;
}

int IntAttribute(const XmlNodePtr& element, int index)
{
    return ParseLongPrefix(TextAttribute(element, index));
}

void AddButtonsFrom(CVirToolBar& toolbar, IBtEvent* sink, const XmlNodePtr& parent, const QString& iconFolder)
{
    for (const XmlNodePtr& button : ChildElements(parent)) {
        if (int(button->Attributes().size()) < kButtonAttributeCount)
            continue;
        const int x = IntAttribute(button, 2), y = IntAttribute(button, 3);
        // The rectangle takes edges, not sizes: x 10 with width 32 puts the right edge at 42.
        const CRect rect(x, y, x + IntAttribute(button, 4), y + IntAttribute(button, 5));
        auto image = [&](int index) { return iconFolder + TextAttribute(button, index); };
        toolbar.AddButton(sink, TextAttribute(button, 0), IntAttribute(button, 1), rect, image(6), image(7),
                          image(8), image(9));
    }
}
