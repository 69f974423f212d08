/*
 * Turns a text into one image by cutting each line into tokens, measuring a column for each token,
 * painting the columns and stacking the line images. SetText has to come before Render: it stores
 * the lines and splits each once, which fills the reading cache. Render splits the lines again and
 * then finds its single characters in that cache. Splitting asks the word table first and scans
 * the character table just for a character that is not cached yet.
 */
#include "subjects/PinyinRenderer.h"

#include "platform/Gfx.h"
#include "platform/Paths.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QByteArray ReadTable(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A font of a size in pixels that may be fractional.
QFont PixelFont(const QString& family, double pixels)
{
    // Goes through points because QFont takes its pixel size as a whole number, while a point size
    // may carry a fraction.
    return PointFont(family, pixels * 72.0 / kFontDpi);
}

const QString& CharacterFamily()
{
    static const QString family = QStringLiteral("Tahoma");
    return family;
}

const QString& ReadingFamily()
{
    static const QString family = QStringLiteral("Arial");
    return family;
}

// Tests for the Latin-1 range, so spaces, digits and a carriage return left at the end of a line
// join runs too.
bool IsRunCharacter(QChar c)
{
    return c.unicode() <= 0xFF;
}

// The space one token needs; reading holds the measured size, before the widening that goes into
// width.
struct Column {
    QSizeF reading;
    QSizeF token;
    double width = 0;
};

// The wider of the two texts decides the column, with a fifth added to the reading so that
// neighbouring readings keep apart: a reading 30 px wide over a token of 32 gives max(36, 32) =
// 36. The reading is measured at a whole pixel size, 16 for a size of 24.
Column Measure(const PinyinRenderer::Token& token, int size)
{
    Column c;
    c.reading = MeasureText(PixelFont(ReadingFamily(), std::floor(0.7 * size)), token.reading);
    c.token = MeasureText(PixelFont(CharacterFamily(), size), token.text);
    c.width = std::max(1.2 * c.reading.width(), c.token.width());
    return c;
}

} // namespace

PinyinRenderer::PinyinRenderer() : PinyinRenderer(GetProgramFolder()) {}

// The character table stays as raw bytes that each lookup scans, while the word table is parsed
// once here.
PinyinRenderer::PinyinRenderer(const QString& folder)
    : characterTable(ReadTable(JoinPath(folder, QString::fromLatin1(kCharacterTableName)))),
      wordTable(ParseWordTable(ReadTable(JoinPath(folder, QString::fromLatin1(kWordTableName)))))
{
}

void PinyinRenderer::SetText(const QString& text)
{
    lines = text.split(u'\n');
    // The tokens are dropped; the call is made for the readings it caches.
    for (const QString& line : lines)
        SplitLine(line);
}

bool PinyinRenderer::IsPunctuation(const QString& character)
{
    return character.size() == 1 && std::u16string_view(kPinyinPunctuation).find(character[0].unicode()) != std::u16string_view::npos;
}

bool PinyinRenderer::IsChineseToken(const QString& token)
{
    // A longer run fails the count and a single Latin letter fails the second test. Any other lone
    // character passes, even one that the tables do not know.
    return SplitCharacters(token).size() == 1 && !IsRunCharacter(token[0]) && !IsPunctuation(token);
}

QString PinyinRenderer::GetReading(const QString& character)
{
    if (SplitCharacters(character).size() != 1)
        return {};
    ++scans;
    // A missing entry and an empty one both fall back to the character. The cache is not consulted
    // here, so each call with one character adds a scan.
    const std::optional<QString> found = FindInCharacterTable(characterTable, character);
    return found && !found->isEmpty() ? *found : character;
}

std::vector<PinyinRenderer::Token> PinyinRenderer::SplitLine(const QString& line)
{
    std::vector<Token> tokens;
    const QStringList characters = SplitCharacters(line);
    const auto isWordCharacter = [&](qsizetype i) {
        return !IsRunCharacter(characters[i][0]) && !IsPunctuation(characters[i]);
    };
    for (qsizetype i = 0; i < characters.size();) {
        if (IsRunCharacter(characters[i][0])) {
            QString run;
            while (i < characters.size() && IsRunCharacter(characters[i][0]))
                run += characters[i++];
            tokens.push_back({run, run});
            continue;
        }
        if (IsPunctuation(characters[i])) {
            tokens.push_back({characters[i], characters[i]});
            ++i;
            continue;
        }
        // The longest word of the word table that starts here.
        qsizetype length = 0;
        // The candidate ends at the first run character or mark, or at the longest word's length:
        // with a longest word of 4 and a mark after three characters, lengths 3 and 2 are tried.
        while (i + length < characters.size() && length < wordTable.longest && isWordCharacter(i + length))
            ++length;
        bool inWord = false;
        for (; length >= 2; --length) {
            const auto word = wordTable.words.constFind(characters.mid(i, length).join(QString()));
            if (word == wordTable.words.constEnd())
                continue;
            // The entry must hold a reading for each of its characters. These readings are not
            // cached, because they apply just inside this word.
            for (qsizetype k = 0; k < length; ++k)
                tokens.push_back({characters[i + k], (*word)[k]});
            i += length;
            inWord = true;
            break;
        }
        if (inWord)
            continue;
        const QString& character = characters[i++];
        const qsizetype cached = cacheKeys.indexOf(character);
        if (cached >= 0) {
            tokens.push_back({character, cacheReadings[cached]});
            continue;
        }
        const QString reading = GetReading(character);
        tokens.push_back({character, reading});
        // Both lists grow together, since a key's index finds its reading. Characters without a
        // table entry are cached as well, which spares a second scan.
        cacheKeys.append(character);
        cacheReadings.append(reading);
    }
    return tokens;
}

QImage PinyinRenderer::RenderLine(const std::vector<Token>& tokens, QRgb pinyinColor, QRgb characterColor, int size) const
{
    if (tokens.empty())
        return {};
    double pinyinHeight = 0, characterHeight = 0, width = 0, widest = 0;
    std::vector<Column> columns;
    columns.reserve(tokens.size());
    for (const Token& t : tokens) {
        columns.push_back(Measure(t, size));
        pinyinHeight += columns.back().reading.height();
        characterHeight += columns.back().token.height();
        width += columns.back().width;
        widest = std::max(widest, columns.back().width);
    }
    // The heights become averages, so the whole line shares one row height: readings of 20 and 30
    // px give 25.
    pinyinHeight /= double(tokens.size());
    characterHeight /= double(tokens.size());
    const int w = int(width), h = int(characterHeight + pinyinHeight);
    if (w <= 0 || h <= 0)
        return {};
    QImage line(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    line.fill(Qt::transparent);
    QPainter g(&line);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont characterFont = FontForDevice(PixelFont(CharacterFamily(), size), &line);
    const QFont readingFont = FontForDevice(PixelFont(ReadingFamily(), 0.7 * size), &line);
    double x = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Column& c = columns[i];
        const QRectF pinyinCell(x, 0, c.width, c.reading.height());
        // Starts at the average reading height instead of this token's own, which keeps the tops
        // of the characters level.
        const QRectF characterCell(x, pinyinHeight, c.width, c.token.height());
        if (IsChineseToken(tokens[i].text)) {
            g.setFont(readingFont);
            // fromRgba keeps the colour's alpha, which QColor's constructor from a QRgb would
            // ignore.
            g.setPen(QColor::fromRgba(pinyinColor));
            g.drawText(pinyinCell, Qt::AlignCenter, tokens[i].reading);
            x += c.width - 0.08 * widest;
        } else {
            x += 0.5 * c.width;
        }
        g.setFont(characterFont);
        g.setPen(QColor::fromRgba(characterColor));
        g.drawText(characterCell, Qt::AlignCenter, tokens[i].text);
    }
    return line;
}

QImage PinyinRenderer::Render(QRgb pinyinColor, QRgb characterColor, int fontSize)
{
    std::vector<QImage> images;
    int widest = 0, total = 0;
    for (const QString& line : lines) {
        QImage image = RenderLine(SplitLine(line), pinyinColor, characterColor, fontSize);
        widest = std::max(widest, image.width());
        // An empty line gives a null image of height 0, so it takes no space: heights 60, 0 and 60
        // make a picture of 120.
        total += image.height();
        images.push_back(std::move(image));
    }
    if (widest <= 0 || total <= 0)
        return {};
    // As large as the lines: a long line is never cut off.
    QImage picture(widest, total, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    int y = 0;
    for (const QImage& image : images) {
        if (!image.isNull())
            g.drawImage(0, y, image);
        y += image.height();
    }
    return picture;
}

// Both tables are read from disk on each call, and the cache ends with the renderer.
QImage RenderPinyinText(const QString& text, QRgb pinyinColor, QRgb characterColor, int fontSize)
{
    PinyinRenderer renderer;
    renderer.SetText(text);
    return renderer.Render(pinyinColor, characterColor, fontSize);
}
