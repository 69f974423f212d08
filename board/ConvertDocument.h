#pragma once
// Office and PDF documents to page pictures, for the document import: page 1 under target,
// the following pages as "temp(n).jpg" beside it. 0 on success; the converter's own failure
// code otherwise (CConvertAgent::Result), with no picture left. Shows no message. Slow (it
// runs LibreOffice): call it off the interface thread; progress is told there and stops it.

#include "platform/ConvertAgent.h"

#include <QString>
#include <cstdint>

int32_t ConvertDocument(const QString& source, const QString& target, const ConvertProgress& progress = {});
// An Office document as one PDF file at targetPdf, for the document viewer; 0 on success.
// May run on any thread: one conversion runs at a time.
int32_t ConvertDocumentToPdf(const QString& source, const QString& targetPdf);
