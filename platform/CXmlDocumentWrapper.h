#pragma once
// One XML document, loaded from and saved to a file, with its root element handed out to
// be read through CXmlNodeWrapper.

#include "platform/XmlTree.h"

#include <QString>

class CXmlDocumentWrapper {
public:
    CXmlDocumentWrapper();
    virtual ~CXmlDocumentWrapper();
    CXmlDocumentWrapper(const CXmlDocumentWrapper&) = delete;
    CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&) = delete;

    // Always true: the document lives in memory and cannot fail to be made.
    bool IsValid() const { return document != nullptr; }

    // False for a missing, unreadable or malformed file; the document is then empty and
    // remembers no file.
    bool Load(const QString& path);
    // An empty path writes back to the file the document was loaded from. False when
    // nothing was written (no root element, no file to write back to, an I/O failure);
    // the old file is then untouched.
    bool Save(const QString& path = QString());

    // Null while the document is empty.
    XmlNodePtr GetRootElement() const;
    // The whole tree, for code that builds a document from scratch.
    const XmlNodePtr& GetDocument() const { return document; }

private:
    XmlNodePtr document;
    QString loadedPath;
};
