#pragma once
// Office and PDF documents to page pictures, for the document import: page 1 under target,
// the following pages as "temp(n).jpg" beside it. 0 on success; the converter's own failure
// code otherwise. Shows no message.

#include <QString>
#include <cstdint>

int32_t ConvertDocument(const QString& source, const QString& target);
// An Office document as one PDF file at targetPdf, for the document viewer; 0 on success.
// May run on any thread: one conversion runs at a time.
int32_t ConvertDocumentToPdf(const QString& source, const QString& targetPdf);
