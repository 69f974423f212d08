#pragma once
// Office and PDF documents to page pictures, for the document import: page 1 under target,
// the following pages as "temp(n).jpg" beside it. 0 on success; the converter's own failure
// code otherwise. Shows no message.

#include <QString>
#include <cstdint>

int32_t ConvertDocument(const QString& source, const QString& target);
