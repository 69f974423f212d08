#pragma once
// Namespaces over the XML tree, which keeps names as written ("svg:page", "xlink:href"): the
// namespace a prefix stands for at an element, from the "xmlns" declarations on it and on its
// ancestors, so that a file is read by what its names mean, whatever prefixes it chose.

#include "platform/XmlTree.h"

#include <QString>

inline constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

struct QualifiedName {
    QString prefix; // "" without one
    QString local;
};
// "svg:page" as "svg" and "page"; "page" as "" and "page".
QualifiedName SplitQualifiedName(const QString& name);

// The namespace bound to prefix ("" the default namespace) at the element; empty when none is
// (an undeclared prefix, no default namespace). "xml" is always bound.
QString NamespaceOfPrefix(const XmlNode& element, const QString& prefix);
// The namespace of the element's own name.
QString ElementNamespace(const XmlNode& element);
// The namespace of an attribute of the element: an attribute without a prefix is in none.
QString AttributeNamespace(const XmlNode& element, const QString& attributeName);
