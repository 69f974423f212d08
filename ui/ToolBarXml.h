#pragma once
// Reading the toolbar layout file ("UI/MainToolBar.xml"), by element and attribute position:
// names are not looked at. The document element's first child element is the toolbar (x, y,
// background picture); its child elements are the buttons (name, id, x, y, width, height and
// the four pictures); a group button's own children are the buttons of its sub-toolbar.
// Picture names are relative to the folder "Icon" beside the layout file.

#include "platform/XmlTree.h"

#include <QString>
#include <vector>

class CXmlDocumentWrapper;
class CVirToolBar;
class IBtEvent;

// A button element has at least this many attributes; shorter ones are skipped.
inline constexpr int kButtonAttributeCount = 10;

// The element children, in document order.
std::vector<XmlNodePtr> ChildElements(const XmlNodePtr& node);
// The toolbar element of a loaded layout; null when there is none.
XmlNodePtr ToolBarElement(const CXmlDocumentWrapper& layout);
// "<folder of the layout file>/Icon/".
QString IconFolderOf(const QString& layoutPath);
// The attribute at index as a decimal number (0 when absent or not a number).
int IntAttribute(const XmlNodePtr& element, int index);
QString TextAttribute(const XmlNodePtr& element, int index);
// Adds a button for each child of parent with enough attributes, in document order.
void AddButtonsFrom(CVirToolBar& toolbar, IBtEvent* sink, const XmlNodePtr& parent, const QString& iconFolder);
