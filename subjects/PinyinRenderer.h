#pragma once
// A Chinese text drawn with the pinyin of each Chinese character above it. Readings come from
// the character table of the program folder; the word table decides characters that read
// otherwise inside a word (the longest word starting at a character wins). One renderer
// serves one request: SetText, then Render; characters looked up once are kept for the rest
// of its life.
//
// A line is cut into tokens: a run of characters of code 255 or below (its own reading), one
// punctuation mark of kPinyinPunctuation (its own reading, no pinyin drawn), or one other
// character with the reading of its word or of the table (itself when the table has none).

#include "subjects/PinyinTables.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <vector>

// The marks that get no pinyin; the braces are below 256 and so always end up inside runs.
inline constexpr char16_t kPinyinPunctuation[] = u"，。！；‘’”“、（）【】{}？";

class PinyinRenderer {
public:
    struct Token {
        QString text;
        QString reading;
        bool operator==(const Token&) const = default;
    };

    // The tables of the program folder; a table that cannot be read is taken for empty.
    PinyinRenderer();
    explicit PinyinRenderer(const QString& folder);

    // The text cut at every line feed (carriage returns stay in the lines); the text after
    // the last line feed is always the last line. Every line is split once.
    void SetText(const QString& text);
    const QStringList& Lines() const { return lines; }
    // The lines one under the other, each as wide as its tokens: readings in "Arial" at 0.7 x
    // the size in the pinyin colour over the characters in "Tahoma" at the size (pixels) in
    // the character colour. A text without tokens gives a null image.
    QImage Render(QRgb pinyinColor, QRgb characterColor, int fontSize);

    // The tokens of one line with their readings.
    std::vector<Token> SplitLine(const QString& line);
    // The reading of one character: the table's, else the character itself.
    QString GetReading(const QString& character);
    // Whether a token gets its reading drawn above it.
    static bool IsChineseToken(const QString& token);
    static bool IsPunctuation(const QString& character);
    // How many times the character table was scanned.
    int TableScans() const { return scans; }

private:
    QImage RenderLine(const std::vector<Token>& tokens, QRgb pinyinColor, QRgb characterColor, int size) const;

    QByteArray characterTable;
    WordTable wordTable;
    QStringList lines;
    QStringList cacheKeys;
    QStringList cacheReadings;
    int scans = 0;
};

// One request of the board: a renderer made for the text, its picture, the renderer gone.
QImage RenderPinyinText(const QString& text, QRgb pinyinColor, QRgb characterColor, int fontSize);
