#pragma once
// Text in the code page of files written by the program's Windows forebears: the Simplified
// Chinese code page (GBK), of which plain ASCII is a part.

#include <QByteArray>
#include <QString>

// Bytes that are no GBK text come back as U+FFFD, never dropped silently.
QString DecodeGbk(const QByteArray& bytes);
