// The stroke table's byte layout, its reading of damaged bytes, and the table the program
// ships.
#include "subjects/StrokeTable.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A right-angled triangle with legs 1 and 0.5. Closing it adds a line back to the start, so the
// path has four elements, not three. Its sides are whole numbers of eighths, so with such a start
// point it survives storage exactly.
QPainterPath Triangle(double x, double y)
{
    QPainterPath p;
    p.moveTo(x, y);
    p.lineTo(x + 1, y);
    p.lineTo(x, y + 0.5);
    p.closeSubpath();
    return p;
}

// 一 (4E00) with one triangle stroke at (2, 3), notice "ab".
const char* const kOneStroke =
    "56 53 54 52 4F 4B 45 53 01000000 02000000 6162 01000000 004E0000 1E000000"
    " 0100 0400"
    " 00 1000 1800" // move (2, 3) in eighths
    " 01 1800 1800" // line (3, 3)
    " 01 1000 1C00" // line (2, 3.5)
    " 01 1000 1800"; // back to the start: the figure is closed

} // namespace

TEST(StrokeTable, IsWrittenInItsLayout)
{
    // One character with one stroke, compared byte for byte. Coordinates are 16-bit little-endian
    // eighths: y 3.5 becomes 28, stored as 1C00. The record's offset is 1E000000, that is 30, the
    // number of bytes in front of the record.
    const QByteArray table = WriteStrokeTable(QStringLiteral("ab"), {{U'一', {Triangle(2, 3)}}});
    EXPECT_EQ(table, HexBytes(kOneStroke));
    EXPECT_EQ(ReadStrokeTableNotice(table), QStringLiteral("ab"));
    const std::vector<QPainterPath> strokes = ReadCharacterStrokes(table, U'一');
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].boundingRect(), QRectF(2, 3, 1, 0.5));
    // A character the table does not hold gives an empty list, the same answer as for damaged
    // bytes.
    EXPECT_TRUE(ReadCharacterStrokes(table, U'二').empty());
}

TEST(StrokeTable, CurvesAndManyCharactersComeBackInOrder)
{
    // Qt stores the quadratic piece as a cubic one, so both curves go through the table as cubics.
    QPainterPath curve;
    curve.moveTo(10, 10);
    curve.quadTo(50, 0, 90, 10);
    curve.cubicTo(90, 50, 50, 90, 10, 10);
    std::map<char32_t, std::vector<QPainterPath>> characters;
    // Each character's triangle starts at x equal to its distance from the first one, so a lookup
    // that lands on a neighbour's record shows up as a wrong x.
    for (char32_t c = U'一'; c < U'一' + 50; ++c)
        characters[c] = {Triangle(double(c - U'一'), 1), curve};
    const QByteArray table = WriteStrokeTable(QStringLiteral("notice"), characters);
    // The first, one from the middle and the last of the 50, which covers both ends of the lookup.
    for (char32_t c : {U'一', char32_t(U'一' + 17), char32_t(U'一' + 49)}) {
        const std::vector<QPainterPath> strokes = ReadCharacterStrokes(table, c);
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes[0].boundingRect().x(), double(c - U'一'));
        EXPECT_TRUE(strokes[1].contains(QPointF(50, 20)));
        // A tolerance is needed because the quadratic's control points turn into thirds, such as
        // 36.67, which eighths cannot hold exactly.
        EXPECT_NEAR(strokes[1].boundingRect().width(), curve.boundingRect().width(), 0.2);
    }
}

TEST(StrokeTable, DamagedBytesGiveNoStrokes)
{
    const QByteArray good = HexBytes(kOneStroke);
    struct Case { const char* what; QByteArray bytes; };
    QByteArray badKind = good;
    // Each of the four elements takes 5 bytes, a kind and two 16-bit numbers, so 20 bytes from the
    // end is the first element's kind.
    badKind[good.size() - 5 * 4] = '\x07';
    QByteArray pastEnd = good;
    // The four offset bytes end at byte 30, so this is the lowest of them: 30 becomes 127, while
    // the whole table has 54 bytes.
    pastEnd[30 - 4] = '\x7F'; // the record's offset far past the end
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';
    const Case cases[] = {
        {"cut inside the record", good.left(good.size() - 3)},
        {"an element of no kind", badKind},
        {"an offset past the end", pastEnd},
        {"no table", otherMagic},
        {"nothing", QByteArray()},
    };
    // The answer is all or nothing: the cut case still holds three whole elements, yet no partial
    // stroke may come back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ReadCharacterStrokes(c.bytes, U'一').empty());
    }
}

TEST(StrokeTable, TheShippedTableHoldsTheKaiStrokesAndSaysWhereTheyCameFrom)
{
    QFile file(JoinPath(GetProgramFolder(), QString::fromLatin1(kStrokeTableName)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray table = file.readAll();
    // The notice inside the table and the licence text beside the program are both required, so
    // dropping either from the installed files fails here.
    EXPECT_TRUE(ReadStrokeTableNotice(table).contains(QStringLiteral("Arphic Public License")));
    EXPECT_TRUE(QFile::exists(JoinPath(GetProgramFolder(), QStringLiteral("ARPHICPL.TXT"))));
    for (char32_t c : {U'我', U'国', U'回', U'永', U'一'}) {
        // The lookup the program uses must agree with a direct read of the shipped file's bytes.
        const std::vector<QPainterPath> strokes = FindCharacterStrokes(c);
        EXPECT_EQ(strokes.size(), ReadCharacterStrokes(table, c).size());
        ASSERT_FALSE(strokes.empty());
        for (const QPainterPath& s : strokes) {
            const QRectF box = s.boundingRect();
            EXPECT_TRUE(QRectF(0, 0, kStrokeBox, kStrokeBox).contains(box)) << "inside the character's box";
        }
    }
    // 国 and 回: the enclosing strokes are strokes of their own, not one block.
    const std::vector<QPainterPath> hui = FindCharacterStrokes(U'回');
    // A point at mid height, 150 units left of the centre. A stroke filled as a solid block would
    // contain it. The loop above has already made sure that this character has strokes, so the
    // check below cannot pass on an empty list.
    const QPointF between(kStrokeBox / 2.0 - 150, kStrokeBox / 2.0);
    for (const QPainterPath& s : hui)
        EXPECT_FALSE(s.contains(between)) << "the space between the two squares stays open";
}
