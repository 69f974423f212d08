/*
 * Reads colours and point lists from SVG attribute text. Malformed input raises no error: a colour
 * of the wrong length becomes 0, a bad digit pair becomes 0, and a bad point is left out while the
 * rest are kept.
 */
#include "platform/SvgParse.h"

#include "platform/NumberText.h"

#include <cstdlib>

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

int HexComponent(QStringView text, int at)
{
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

// An optional sign and at least one digit: a coordinate and not just noise.
bool StartsWithInteger(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // isDigit also accepts digits of other scripts, so the code is limited to ASCII.
    return i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80;
}

bool ReadCoordinate(QStringView text, int* value)
{
    if (!StartsWithInteger(text))
        return false;
    const int32_t v = ParseLongPrefix(text.utf16(), int(text.size()));
    // Widened first, as the absolute value of the lowest 32-bit integer does not fit in 32 bits.
    if (std::abs(int64_t(v)) > kMaxSvgCoordinate)
        return false;
    *value = v;
    return true;
}

} // namespace

QRgb ParseSvgColor(const QString& text)
{
    QStringView hex = QStringView(text).trimmed();
    if (hex.startsWith(u'#'))
        hex = hex.mid(1);
    if (hex.size() == 6)
        return qRgba(HexComponent(hex, 0), HexComponent(hex, 2), HexComponent(hex, 4), 255);
    // Eight digits put alpha first: 80FF0000 is red with alpha 128.
    if (hex.size() == 8)
        return qRgba(HexComponent(hex, 2), HexComponent(hex, 4), HexComponent(hex, 6), HexComponent(hex, 0));
    return 0;
}

void ParseSvgPoints(const QString& text, std::vector<QPoint>& points)
{
    const QStringView all(text);
    qsizetype i = 0;
    while (i < all.size()) {
        while (i < all.size() && all[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < all.size() && !all[i].isSpace())
            ++i;
        const QStringView pair = all.mid(start, i - start);
        const qsizetype comma = pair.indexOf(u',');
        int x = 0;
        int y = 0;
        // Points are appended, so "10,20 x 30,-5" adds (10, 20) and (30, -5) after those already
        // there.
        if (comma >= 0 && ReadCoordinate(pair.left(comma), &x) && ReadCoordinate(pair.mid(comma + 1), &y))
            points.emplace_back(x, y);
    }
}
