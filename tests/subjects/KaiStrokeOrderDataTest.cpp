// Stroke-order data: strokes from the table (the font's figures for a character it lacks),
// the teacher's numbering by clicks, the order check, the pictures and the record.
#include "subjects/KaiStrokeOrderData.h"

#include "board/DataStream.h"
#include "subjects/StrokeTable.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Opaque ARGB values: green is the colour a new object starts with, red the one a numbered stroke
// is shown in.
constexpr QRgb kGreen = 0xFF00FF00, kRed = 0xFFFF0000;

// Expected counts come from the table itself, so the tests hold when its strokes change. A
// character it lacks gives 0.
int TableStrokes(char32_t c)
{
    return int(FindCharacterStrokes(c).size());
}

// A point of stroke i that no other stroke covers.
QPoint InsideOnly(const KaiStrokeOrderData& data, int i)
{
    const auto& strokes = data.Strokes();
    for (int y = 0; y < KaiStrokeOrderData::kPictureSize; ++y)
        for (int x = 0; x < KaiStrokeOrderData::kPictureSize; ++x) {
            // Scans row by row and takes the first pixel that lies in stroke i alone. Strokes
            // cross, and a click on a crossing could number a different one than the test means.
            if (!strokes[size_t(i)].contains(QPointF(x, y)))
                continue;
            bool alone = true;
            for (size_t k = 0; k < strokes.size(); ++k)
                alone = alone && (int(k) == i || !strokes[k].contains(QPointF(x, y)));
            if (alone)
                return QPoint(x, y);
        }
    // Reached when other strokes cover all of stroke i, or when no whole pixel lies inside it.
    return QPoint(-1, -1);
}

// Counts pixels more than half opaque, so the faint edge of a smoothed stroke is left out. The
// background is transparent and adds nothing, and a null picture gives 0.
int Inked(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

QByteArray Saved(const KaiStrokeOrderData& data)
{
    DataStream s;
    data.Save(s);
    return s.ToByteArray();
}

} // namespace

TEST(KaiStrokeOrderData, ANewOneIsWoWithTheTablesStrokesAndNoOrder)
{
    const KaiStrokeOrderData data;
    EXPECT_EQ(data.GetCharacter(), QStringLiteral("我"));
    EXPECT_EQ(data.CountStrokes(), TableStrokes(U'我'));
    EXPECT_GT(data.CountStrokes(), 0);
    EXPECT_TRUE(data.GetOrder().empty());
    EXPECT_EQ(data.GetColor(), kGreen);
    // The argument is a position in the order, not a stroke number, so an empty order has nothing
    // to draw even though the strokes exist.
    EXPECT_TRUE(data.RenderFirstStrokes(0).isNull()) << "no order entry yet";
    const QImage all = data.RenderAll();
    EXPECT_EQ(all.size(), QSize(200, 200));
    EXPECT_GT(ColorShare(all, all.rect(), kGreen, 10), 0.1);
}

TEST(KaiStrokeOrderData, KeepsOnlyTheFirstCharacter)
{
    KaiStrokeOrderData data;
    data.SetCharacter(QStringLiteral("国们"));
    EXPECT_EQ(data.GetCharacter(), QStringLiteral("国"));
    EXPECT_EQ(data.CountStrokes(), TableStrokes(U'国'));
}

TEST(KaiStrokeOrderData, ACharacterTheTableLacksTakesTheFontsFigures)
{
    KaiStrokeOrderData data;
    // Guards the premise: if the table ever gets strokes for O, the test stops here instead of
    // failing on the count below.
    ASSERT_TRUE(FindCharacterStrokes(U'O').empty());
    data.SetCharacter(QStringLiteral("O"));
    EXPECT_EQ(data.CountStrokes(), 2) << "the outline's outer and inner figure";
    data.SetCharacter(QStringLiteral(" "));
    EXPECT_EQ(data.CountStrokes(), 0);
    EXPECT_EQ(Inked(data.RenderAll()), 0);
    EXPECT_TRUE(data.NumberStrokeAt(100, 100).isNull());
    EXPECT_TRUE(data.CheckOrder()) << "no strokes: the empty order is complete";
    EXPECT_TRUE(data.RenderFirstStrokes(0).isNull());
}

TEST(KaiStrokeOrderData, ClicksNumberTheStrokesOnceEachInTheirOrder)
{
    KaiStrokeOrderData data;
    data.SetCharacter(QStringLiteral("人"));
    ASSERT_EQ(data.CountStrokes(), TableStrokes(U'人'));
    ASSERT_GE(data.CountStrokes(), 2);
    // Stroke index 1 is clicked first and index 0 after it, so the order below must be 2, 1 and
    // cannot be mistaken for the natural one.
    const QPoint second = InsideOnly(data, 1), first = InsideOnly(data, 0);
    const QImage numbered = data.NumberStrokeAt(second.x(), second.y());
    ASSERT_FALSE(numbered.isNull());
    EXPECT_GT(ColorShare(numbered, numbered.rect(), kRed, 10), 0.01) << "the stroke in red";
    // The returned picture holds the clicked stroke on a transparent ground, so a point of the
    // other stroke has alpha 0.
    EXPECT_EQ(qAlpha(numbered.pixel(first)), 0) << "only that stroke";
    // A refused click, whether on a numbered stroke or on empty ground, returns a null picture and
    // adds no entry; the order below still has just two.
    EXPECT_TRUE(data.NumberStrokeAt(second.x(), second.y()).isNull()) << "numbered once";
    EXPECT_TRUE(data.NumberStrokeAt(0, 0).isNull()) << "no stroke there";
    EXPECT_FALSE(data.NumberStrokeAt(first.x(), first.y()).isNull());
    EXPECT_EQ(data.GetOrder(), std::vector<int32_t>({2, 1}));
    EXPECT_TRUE(data.CheckOrder());

    // A copy goes on numbering where the original was; Reset starts again.
    data.Reset();
    EXPECT_TRUE(data.GetOrder().empty());
    EXPECT_FALSE(data.NumberStrokeAt(first.x(), first.y()).isNull());
    // Copied after one click. The copy's next click gives 1, 2 while the original stays at 1, so
    // the two do not share their order.
    KaiStrokeOrderData copy(data);
    EXPECT_FALSE(copy.NumberStrokeAt(second.x(), second.y()).isNull());
    EXPECT_EQ(copy.GetOrder(), std::vector<int32_t>({1, 2}));
    EXPECT_EQ(data.GetOrder(), std::vector<int32_t>({1}));
}

TEST(KaiStrokeOrderData, CheckOrderCompletesAShortOrderWithTheNaturalOne)
{
    KaiStrokeOrderData data; // 我
    const int n = data.CountStrokes();
    DataStream s;
    // The leading count may be 0 here because loading counts the strokes again. The order has
    // three entries, fewer than the character has strokes.
    s.WriteUInt(0).WriteString(QStringLiteral("我")).WriteColor(kGreen).WriteIntArray({3, 1, 2});
    DataStream in(s.GetData(), s.GetSize());
    ASSERT_TRUE(data.Load(in));
    // False reports that the order was incomplete when asked. The call also changes the object: 3,
    // 1, 2 is not extended but replaced by 1 to n.
    EXPECT_FALSE(data.CheckOrder());
    std::vector<int32_t> natural;
    for (int i = 1; i <= n; ++i)
        natural.push_back(i);
    EXPECT_EQ(data.GetOrder(), natural);

    // As many entries as strokes, all naming stroke 1. The order passes and is left as it is, so
    // code that uses an order cannot count on each stroke being in it once.
    std::vector<int32_t> repeated(size_t(n), 1);
    DataStream r;
    r.WriteUInt(0).WriteString(QStringLiteral("我")).WriteColor(kGreen).WriteIntArray(repeated);
    DataStream in2(r.GetData(), r.GetSize());
    ASSERT_TRUE(data.Load(in2));
    EXPECT_TRUE(data.CheckOrder()) << "only the length counts";
    EXPECT_EQ(data.GetOrder(), repeated);
}

TEST(KaiStrokeOrderData, TheFirstStrokesFollowTheOrderAndSkipEntriesNamingNoStroke)
{
    KaiStrokeOrderData data;
    // Called for its side effect: the empty order of a new object becomes 1 to n, without which
    // there would be no steps to draw.
    data.CheckOrder();
    const int n = data.CountStrokes();
    int before = 0;
    for (int k = 0; k < n; ++k) {
        // Step k draws the entries 0 to k together, so the inked area has to grow with each step.
        const int now = Inked(data.RenderFirstStrokes(k));
        EXPECT_GT(now, before) << "step " << k << " adds a stroke";
        before = now;
    }
    EXPECT_TRUE(data.RenderFirstStrokes(n).isNull());
    EXPECT_TRUE(data.RenderFirstStrokes(-1).isNull());

    // A record naming strokes 0, 99 and -5 beside stroke 1: only stroke 1 is drawn.
    DataStream s;
    s.WriteUInt(0).WriteString(QStringLiteral("我")).WriteColor(kGreen).WriteIntArray({0, 99, 1, -5});
    DataStream in(s.GetData(), s.GetSize());
    KaiStrokeOrderData damaged;
    ASSERT_TRUE(damaged.Load(in));
    // Position 3 is the last of the four entries, so all of them are gone through. 0, 99 and -5
    // name no stroke and are passed over, which leaves the same picture as the natural order's
    // first step.
    EXPECT_EQ(damaged.RenderFirstStrokes(3), data.RenderFirstStrokes(0));
}

TEST(KaiStrokeOrderData, ItsRecordIsCountCharacterColourAndOrder)
{
    KaiStrokeOrderData data;
    data.SetColor(0xFF102030);
    data.CheckOrder();
    const int n = data.CountStrokes();
    // Numbers are stored low byte first in four bytes, so a small count is one byte and three
    // zeros. The character's code unit 6211 is therefore stored as 11 62.
    const QByteArray head = QByteArray(1, char(n)) + QByteArray(3, '\0') // the count
                            + HexBytes("01000000 1162")                 // 我 (U+6211), one unit
                            + HexBytes("FF 10 20 30");                  // A, R, G, B
    // The order is its length followed by its entries, four bytes each.
    QByteArray expected = head + char(n) + QByteArray(3, '\0');
    for (int i = 1; i <= n; ++i)
        expected += char(i) + QByteArray(3, '\0');
    EXPECT_EQ(Saved(data), expected);

    DataStream in(expected.constData(), uint32_t(expected.size()));
    KaiStrokeOrderData back;
    // Starts from another character, because a new object already holds 我 and would look right
    // even if loading left the character alone.
    back.SetCharacter(QStringLiteral("人"));
    ASSERT_TRUE(back.Load(in));
    EXPECT_TRUE(back.IsEqual(data));
    EXPECT_EQ(back.CountStrokes(), n);

    // A stored count is not believed: the strokes are counted again.
    QByteArray wrongCount = expected;
    // Byte 0 is the low byte of the count, which makes the stored count 99.
    wrongCount[0] = char(99);
    DataStream in2(wrongCount.constData(), uint32_t(wrongCount.size()));
    ASSERT_TRUE(back.Load(in2));
    EXPECT_EQ(back.CountStrokes(), n);

    // An order longer than the record fails instead of making room for it.
    const QByteArray cut = head + HexBytes("FFFFFF7F 01000000");
    DataStream in3(cut.constData(), uint32_t(cut.size()));
    EXPECT_FALSE(back.Load(in3));
}
