#include "platform/XmlTree.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Our files nest a handful of levels; a deeper file is damaged or hostile, and refusing it
// keeps writing and freeing the tree well inside the stack.
constexpr int kMaxDepth = 256;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsBlankText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

bool IsDeclarationTarget(const QString& target)
{
    return target.compare(u"xml", Qt::CaseInsensitive) == 0;
}

bool IsXmlChar(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

// The text without the characters that XML 1.0 cannot carry (control characters, lone
// surrogates, U+FFFE/U+FFFF): written as they are, they would make the whole file unreadable.
QString XmlChars(const QString& text)
{
    const auto isKept = [&](qsizetype i, qsizetype* width) {
        const char16_t c = text[i].unicode();
        *width = 1;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                *width = 2;
                return true;
            }
            return false;
        }
        return !QChar::isLowSurrogate(c) && IsXmlChar(c);
    };
    qsizetype width = 1;
    qsizetype i = 0;
    while (i < text.size() && isKept(i, &width))
        i += width;
    if (i == text.size())
        return text;
    QString kept = text.left(i);
    for (; i < text.size(); i += width) {
        if (isKept(i, &width))
            kept += text.mid(i, width);
    }
    return kept;
}

// "--" cannot stand inside a comment, nor "-" at its end.
QString CommentText(const QString& text)
{
    QString safe = XmlChars(text);
    while (safe.contains(u"--"))
        safe.replace(QStringLiteral("--"), QStringLiteral("- -"));
    if (safe.endsWith(u'-'))
        safe += u' ';
    return safe;
}

void WriteNode(QXmlStreamWriter& writer, const XmlNode& node)
{
    switch (node.GetKind()) {
    case XmlNode::Kind::Element:
        writer.writeStartElement(node.Name());
        for (const XmlAttribute& a : node.Attributes())
            writer.writeAttribute(a.name, XmlChars(a.value));
        for (const XmlNodePtr& child : node.Children())
            WriteNode(writer, *child);
        writer.writeEndElement();
        break;
    case XmlNode::Kind::Text:
        writer.writeCharacters(XmlChars(node.Text()));
        break;
    case XmlNode::Kind::CData:
        writer.writeCDATA(XmlChars(node.Text()));
        break;
    case XmlNode::Kind::Comment:
        writer.writeComment(CommentText(node.Text()));
        break;
    case XmlNode::Kind::ProcessingInstruction:
        // A declaration anywhere but first would make the file malformed.
        if (!IsDeclarationTarget(node.Name()))
            writer.writeProcessingInstruction(node.Name(), XmlChars(node.Text()).replace(QStringLiteral("?>"), QStringLiteral("? >")));
        break;
    case XmlNode::Kind::DocumentType:
        if (node.Parent() && node.Parent()->GetKind() == XmlNode::Kind::Document)
            writer.writeDTD(XmlChars(node.Text()));
        break;
    case XmlNode::Kind::Document:
        break;
    }
}

} // namespace

// Builds the tree from the reader's tokens without checking names again: the reader has.
class XmlTreeReader {
public:
    static XmlNodePtr Read(QXmlStreamReader& reader);
};

XmlNodePtr XmlTreeReader::Read(QXmlStreamReader& reader)
{
    reader.setNamespaceProcessing(false); // names as written, xmlns attributes in place
    XmlNodePtr document = XmlNode::MakeDocument();
    std::vector<XmlNode*> open{document.get()};
    QString pendingText;
    const auto add = [&](XmlNode::Kind kind, const QString& name, const QString& text) {
        XmlNodePtr node = XmlNode::Make(kind, name, text);
        node->parent = open.back()->weak_from_this();
        open.back()->children.push_back(node);
        return node.get();
    };
    const auto flushText = [&] {
        if (!IsBlankText(pendingText))
            add(XmlNode::Kind::Text, {}, pendingText);
        pendingText.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // Kept as a node, like a DOM does; the file is always written as UTF-8.
            if (!reader.documentVersion().isEmpty()) {
                QString data = QStringLiteral("version=\"%1\" encoding=\"UTF-8\"").arg(reader.documentVersion());
                if (reader.isStandaloneDocument())
                    data += QStringLiteral(" standalone=\"yes\"");
                add(XmlNode::Kind::ProcessingInstruction, QStringLiteral("xml"), data);
            }
            break;
        case QXmlStreamReader::DTD:
            add(XmlNode::Kind::DocumentType, {}, reader.text().toString());
            break;
        case QXmlStreamReader::StartElement: {
            flushText();
            if (int(open.size()) > kMaxDepth)
                return nullptr;
            XmlNode* element = add(XmlNode::Kind::Element, reader.qualifiedName().toString(), {});
            const QXmlStreamAttributes attributes = reader.attributes();
            element->attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& a : attributes)
                element->attributes.push_back({a.qualifiedName().toString(), a.value().toString()});
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            flushText();
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA()) {
                flushText();
                add(XmlNode::Kind::CData, {}, reader.text().toString());
            } else {
                pendingText += reader.text();
            }
            break;
        case QXmlStreamReader::EntityReference:
            pendingText += reader.text();
            break;
        case QXmlStreamReader::Comment:
            flushText();
            add(XmlNode::Kind::Comment, {}, reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flushText();
            add(XmlNode::Kind::ProcessingInstruction, reader.processingInstructionTarget().toString(),
                reader.processingInstructionData().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !document->FirstElement())
        return nullptr;
    return document;
}

XmlNode::XmlNode(Kind kind, const QString& name, const QString& text)
    : kind(kind), name(name), text(text)
{
}

XmlNodePtr XmlNode::Make(Kind kind, const QString& name, const QString& text)
{
    return XmlNodePtr(new XmlNode(kind, name, text));
}

XmlNodePtr XmlNode::MakeDocument()
{
    return Make(Kind::Document, {}, {});
}

XmlNodePtr XmlNode::MakeElement(const QString& name)
{
    return IsXmlName(name) ? Make(Kind::Element, name, {}) : nullptr;
}

XmlNodePtr XmlNode::MakeText(const QString& text)
{
    return Make(Kind::Text, {}, text);
}

XmlNodePtr XmlNode::MakeCData(const QString& text)
{
    return Make(Kind::CData, {}, text);
}

XmlNodePtr XmlNode::MakeComment(const QString& text)
{
    return Make(Kind::Comment, {}, text);
}

XmlNodePtr XmlNode::MakeProcessingInstruction(const QString& target, const QString& data)
{
    return IsXmlName(target) ? Make(Kind::ProcessingInstruction, target, data) : nullptr;
}

bool XmlNode::SetAttribute(const QString& attributeName, const QString& value)
{
    if (kind != Kind::Element || !IsXmlName(attributeName))
        return false;
    for (XmlAttribute& a : attributes) {
        if (a.name == attributeName) {
            a.value = value;
            return true;
        }
    }
    attributes.push_back({attributeName, value});
    return true;
}

XmlNodePtr XmlNode::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? children[size_t(index)] : nullptr;
}

XmlNodePtr XmlNode::FirstElement() const
{
    for (const XmlNodePtr& child : children) {
        if (child->IsElement())
            return child;
    }
    return nullptr;
}

bool XmlNode::Accepts(const XmlNode& child) const
{
    if (kind != Kind::Document && kind != Kind::Element)
        return false;
    if (child.kind == Kind::Document)
        return false;
    for (const XmlNode* n = this; n; n = n->parent.lock().get()) {
        if (n == &child)
            return false;
    }
    if (kind == Kind::Element)
        return child.kind != Kind::DocumentType;
    if (child.kind == Kind::Text || child.kind == Kind::CData)
        return false;
    if (child.kind == Kind::Element) {
        const XmlNodePtr root = FirstElement();
        return !root || root.get() == &child;
    }
    return true;
}

bool XmlNode::InsertChild(int index, const XmlNodePtr& child)
{
    if (!child || !Accepts(*child))
        return false;
    const XmlNodePtr keep = child; // its old parent may be its only holder
    if (const XmlNodePtr old = child->Parent()) {
        if (old.get() == this) {
            const auto at = std::find(children.begin(), children.end(), child);
            if (at - children.begin() < index)
                --index;
        }
        old->RemoveChild(child.get());
    }
    if (index < 0 || index > ChildCount())
        index = ChildCount();
    children.insert(children.begin() + index, keep);
    keep->parent = weak_from_this();
    return true;
}

XmlNodePtr XmlNode::RemoveChild(const XmlNode* child)
{
    const auto at = std::find_if(children.begin(), children.end(),
                                 [&](const XmlNodePtr& c) { return c.get() == child; });
    if (at == children.end())
        return nullptr;
    XmlNodePtr removed = *at;
    children.erase(at);
    removed->parent.reset();
    return removed;
}

bool IsXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!first.isLetter() && first != u'_' && first != u':')
        return false;
    return std::all_of(name.begin() + 1, name.end(), [](QChar c) {
        return c.isLetterOrNumber() || c.isMark() || c == u'.' || c == u'-' || c == u'_' || c == u':' || c == QChar(0xB7);
    });
}

XmlNodePtr ReadXml(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    return XmlTreeReader::Read(reader);
}

XmlNodePtr ReadXmlFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QXmlStreamReader reader(&file);
    return XmlTreeReader::Read(reader);
}

QByteArray WriteXml(const XmlNode& document)
{
    const bool isDocument = document.GetKind() == XmlNode::Kind::Document;
    if (isDocument ? !document.FirstElement() : !document.IsElement())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    if (!isDocument) {
        WriteNode(writer, document);
        return bytes;
    }
    const XmlNodePtr first = document.Child(0);
    if (first->GetKind() == XmlNode::Kind::ProcessingInstruction && IsDeclarationTarget(first->Name())) {
        static const QRegularExpression standalone(QStringLiteral("standalone\\s*=\\s*[\"']yes[\"']"));
        if (first->Text().contains(standalone))
            writer.writeStartDocument(QStringLiteral("1.0"), true);
        else
            writer.writeStartDocument(QStringLiteral("1.0"));
    }
    for (const XmlNodePtr& child : document.Children())
        WriteNode(writer, *child);
    writer.writeEndDocument();
    return writer.hasError() ? QByteArray() : bytes;
}

bool WriteXmlFile(const XmlNode& document, const QString& path)
{
    const QByteArray bytes = WriteXml(document);
    if (bytes.isEmpty() || path.isEmpty())
        return false;
    return WriteFileAtomically(path, bytes);
}
