/*
 * Loading replaces the whole tree at once: a failed read leaves a fresh empty document and no
 * remembered path, so nothing of the previous document can be written back by a later Save without
 * a path.
 */
#include "platform/CXmlDocumentWrapper.h"

CXmlDocumentWrapper::CXmlDocumentWrapper()
    : document(XmlNode::MakeDocument())
{
}

CXmlDocumentWrapper::~CXmlDocumentWrapper() = default;

bool CXmlDocumentWrapper::Load(const QString& path)
{
    XmlNodePtr loaded = ReadXmlFile(path);
    if (!loaded) {
        document = XmlNode::MakeDocument();
        loadedPath.clear();
        return false;
    }
    document = std::move(loaded);
    loadedPath = path;
    return true;
}

bool CXmlDocumentWrapper::Save(const QString& path)
{
    return WriteXmlFile(*document, path.isEmpty() ? loadedPath : path);
}

XmlNodePtr CXmlDocumentWrapper::GetRootElement() const
{
    return document->FirstElement();
}
