#pragma once
// The lines of one text file of the resource library, each a small card. A card dragged onto
// the board becomes a text object with its line. The file starts as "TextRes/Animals.txt";
// the category menu switches to another text file of "TextRes" or of one of its subfolders.
//
// Files with a byte-order mark are read in its encoding (UTF-16 either way round, UTF-8);
// older files without one are in the Chinese code page (GBK). Lines end with CR LF, LF or CR;
// the end of the last line is no card of its own.

#include "exchange/CBaseRes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The cards of a text file's bytes.
QStringList ReadTextResourceLines(const QByteArray& bytes);

class CTextRes : public ResItems<QString> {
public:
    static constexpr int kCardWidth = 109;
    static inline const QString kDefaultFile = QStringLiteral("TextRes/Animals.txt");

    CTextRes();
    ~CTextRes() override;

    // The base's geometry with cards 109 px wide whatever the screen.
    void SetRect(int left, int top, int right, int bottom) override;
    // ".txt" is added to a path without it; a file that exists replaces the lines, a missing
    // one leaves them. The page stays.
    void Reload() override;
    void DrawItem(QPainter& g, int index) override;
    // The line as a text, its picture in 16-point type.
    void BeginDrag() override;

    void LoadLines(const QString& path);
};
