#include "subjects/PinyinTables.h"

#include "platform/CodePage.h"

namespace {

bool IsGbkTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The bytes of one reading, from its first byte: up to the colon, at most the most a reading
// may hold, never ending inside a two-byte character.
QByteArray ReadingAt(const QByteArray& table, qsizetype from)
{
    QByteArray reading;
    for (qsizetype i = from; i < table.size() && reading.size() < kMaxReadingBytes; ++i) {
        if (table[i] == kReadingEnd)
            return reading;
        reading.append(table[i]);
    }
    // Cut short: a lead byte whose trail was cut off would decode as nothing readable.
    qsizetype whole = 0;
    while (whole < reading.size()) {
        const int step = IsGbkLeadByte(uchar(reading[whole])) ? 2 : 1;
        if (whole + step > reading.size())
            break;
        whole += step;
    }
    return reading.left(whole);
}

// Where the reading that starts at `from` ends (after its colon, or after the longest a
// reading may be).
qsizetype AfterReading(const QByteArray& table, qsizetype from)
{
    const qsizetype colon = table.indexOf(kReadingEnd, from);
    if (colon >= 0 && colon - from <= kMaxReadingBytes)
        return colon + 1;
    return from + kMaxReadingBytes;
}

std::optional<QByteArray> TwoByteCode(const QString& character)
{
    const std::optional<QByteArray> code = EncodeGbk(character);
    if (!code || code->size() != 2)
        return std::nullopt;
    return code;
}

} // namespace

QByteArray CharacterEntry(const QString& character, const QString& reading)
{
    const std::optional<QByteArray> code = TwoByteCode(character);
    const std::optional<QByteArray> text = EncodeGbk(reading);
    if (!code || !text || text->size() > kMaxReadingBytes || text->contains(kReadingEnd))
        return {};
    return *code + kEntrySeparator + *text + kReadingEnd + '\n';
}

std::optional<QString> FindInCharacterTable(const QByteArray& table, const QString& character)
{
    const std::optional<QByteArray> code = TwoByteCode(character);
    if (!code)
        return std::nullopt;
    const qsizetype n = table.size();
    qsizetype at = 0;
    while (at + 1 < n) {
        const uchar lead = uchar(table[at]), trail = uchar(table[at + 1]);
        if (!IsGbkLeadByte(lead) || !IsGbkTrailByte(trail)) {
            ++at; // a byte between entries
            continue;
        }
        // An entry starts here: its code, its separator, its reading.
        if (lead == uchar((*code)[0]) && trail == uchar((*code)[1]))
            return DecodeGbk(ReadingAt(table, at + 3));
        at = AfterReading(table, at + 3);
    }
    return std::nullopt;
}

QByteArray WordEntry(const QString& word, const QStringList& readings)
{
    if (SplitCharacters(word).size() != readings.size() || readings.size() < 2)
        return {};
    const std::optional<QByteArray> text = EncodeGbk(word);
    const std::optional<QByteArray> read = EncodeGbk(readings.join(u' '));
    if (!text || !read || text->contains('\t') || text->contains('\n') || read->contains('\n'))
        return {};
    return *text + '\t' + *read + '\n';
}

WordTable ParseWordTable(const QByteArray& bytes)
{
    WordTable table;
    for (const QString& line : DecodeGbk(bytes).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        const QString word = line.left(tab);
        const QStringList readings = line.mid(tab + 1).trimmed().split(u' ', Qt::SkipEmptyParts);
        const qsizetype characters = SplitCharacters(word).size();
        if (characters < 2 || characters != readings.size() || table.words.contains(word))
            continue;
        table.words.insert(word, readings);
        table.longest = std::max(table.longest, int(characters));
    }
    return table;
}

QStringList SplitCharacters(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return characters;
}
