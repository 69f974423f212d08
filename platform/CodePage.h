#pragma once
// Text in the Chinese double-byte code page (GBK, code page 936), which the pinyin tables are
// written in, whatever the system's own code page is.

#include <QByteArray>
#include <QString>
#include <optional>

// Null when a character of the text has no GBK form.
std::optional<QByteArray> EncodeGbk(const QString& text);
// Bytes that are no GBK text become U+FFFD, the rest is kept.
QString DecodeGbk(const QByteArray& bytes);
// Whether the byte may start a two-byte GBK character.
inline bool IsGbkLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}
