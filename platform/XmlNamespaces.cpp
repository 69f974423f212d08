#include "platform/XmlNamespaces.h"

namespace {

const QString kXmlns = QStringLiteral("xmlns");

} // namespace

QualifiedName SplitQualifiedName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    if (colon <= 0 || colon == name.size() - 1)
        return {QString(), name};
    return {name.left(colon), name.mid(colon + 1)};
}

QString NamespaceOfPrefix(const XmlNode& element, const QString& prefix)
{
    if (prefix == QLatin1String("xml"))
        return QString::fromLatin1(kXmlNamespace);
    const QString declaration = prefix.isEmpty() ? kXmlns : kXmlns + u':' + prefix;
    XmlNodePtr holder; // keeps each ancestor while it is read
    for (const XmlNode* node = &element; node && node->IsElement(); node = holder.get()) {
        for (const XmlAttribute& a : node->Attributes())
            if (a.name == declaration)
                return a.value; // "" undeclares the default namespace
        holder = node->Parent();
    }
    return {};
}

QString ElementNamespace(const XmlNode& element)
{
    return NamespaceOfPrefix(element, SplitQualifiedName(element.Name()).prefix);
}

QString AttributeNamespace(const XmlNode& element, const QString& attributeName)
{
    const QualifiedName name = SplitQualifiedName(attributeName);
    return name.prefix.isEmpty() || name.prefix == kXmlns ? QString() : NamespaceOfPrefix(element, name.prefix);
}
