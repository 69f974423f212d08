/*
 * Checks the chart's data without drawing it: defaults, total and maximum, comparison, and the
 * stored form. A helper builds charts from a title, a kind and a list of values; the storage tests
 * also spell out the expected bytes by hand, so a change of the format shows up even if Save and
 * Load still agree with each other. The last test feeds Load damaged streams and checks both the
 * failure and the items left behind.
 */
#include "board/SubjectObjects.h"

#include "board/DataStream.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

ChartData Chart(const char* title, int kind, std::initializer_list<float> values, QRgb color = 0xFF102030)
{
    ChartData data;
    data.SetTitle(QString::fromUtf8(title));
    data.SetKind(kind);
    int i = 0;
    // Captions are numbered from 1, so two charts built with the same number of values also have
    // the same captions.
    for (float v : values)
        data.AddItem(QStringLiteral("Item %1").arg(++i), v, color);
    return data;
}

TEST(ChartData, ANewChartAndANewItemHoldTheirDefaults)
{
    const ChartData data;
    EXPECT_TRUE(data.GetTitle().isEmpty());
    EXPECT_EQ(data.GetKind(), ChartData::kHistogram2D);
    EXPECT_TRUE(data.Items().empty());
    const DataItem item;
    EXPECT_TRUE(item.caption.isEmpty());
    EXPECT_EQ(item.value, 0.0f);
    EXPECT_EQ(item.color, 0xFFFF0000u) << "opaque red";
}

// The maximum starts from -10000, not from the first value. An empty chart therefore answers
// -10000, and so does one whose values all lie at or below it. The sums are exact in float, which
// is why they can be compared without a tolerance.
TEST(ChartData, TotalAndMaximumOfTheValues)
{
    struct Case { const char* what; std::initializer_list<float> values; float total; float max; };
    const Case cases[] = {
        {"no items", {}, 0.0f, -10000.0f},
        {"one item", {2.5f}, 2.5f, 2.5f},
        {"in order", {1.0f, 2.0f, 1.0f}, 4.0f, 2.0f},
        {"negative and zero values count as they are", {-3.0f, 0.0f, 1.5f}, -1.5f, 1.5f},
        {"all negative", {-4.0f, -2.0f}, -6.0f, -2.0f},
        {"every value at or below -10000", {-20000.0f, -10000.0f}, -30000.0f, -10000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartData data = Chart("", 0, c.values);
        EXPECT_EQ(data.GetTotal(), c.total);
        EXPECT_EQ(data.GetMax(), c.max);
    }
}

// Values and colours do not count, so two charts found equal may still draw differently. Both
// directions are checked because the comparison must be symmetric.
TEST(ChartData, ComparesTitleKindAndItemCountOnly)
{
    const ChartData base = Chart("Fruit", ChartData::kHistogram2D, {1.0f, 2.0f});
    struct Case { const char* what; ChartData other; bool equal; };
    const Case cases[] = {
        {"the same", Chart("Fruit", ChartData::kHistogram2D, {1.0f, 2.0f}), true},
        {"other values", Chart("Fruit", ChartData::kHistogram2D, {7.0f, -2.0f}), true},
        {"other colours", Chart("Fruit", ChartData::kHistogram2D, {1.0f, 2.0f}, 0xFF00FF00), true},
        {"another kind", Chart("Fruit", ChartData::kPieChart, {1.0f, 2.0f}), false},
        {"another title", Chart("Pears", ChartData::kHistogram2D, {1.0f, 2.0f}), false},
        {"an item more", Chart("Fruit", ChartData::kHistogram2D, {1.0f, 2.0f, 3.0f}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base.IsEqual(c.other), c.equal);
        EXPECT_EQ(c.other.IsEqual(base), c.equal);
    }
}

TEST(ChartData, IsStoredAsTitleKindCountAndItems)
{
    ChartData data;
    data.SetTitle(QStringLiteral("Ab"));
    data.SetKind(ChartData::kPieChart);
    data.AddItem(QStringLiteral("X"), 1.5f, 0xFF102030);
    data.AddItem(QString(), -2.0f, 0x80FFFFFF);
    DataStream s;
    data.Save(s);
    // After the title come the kind and the item count, both 2 here, as four bytes with the low
    // byte first. An item is its caption, its value as text with six decimals, and its colour with
    // alpha first: 0xFF102030 is stored as FF 10 20 30, the opposite byte order to the integers.
    // An empty caption takes four zero bytes.
    const QByteArray expected = StreamText("Ab") + HexBytes("02 00 00 00  02 00 00 00")
        + StreamText("X") + StreamText("1.500000") + HexBytes("FF 10 20 30")
        + HexBytes("00 00 00 00") + StreamText("-2.000000") + HexBytes("80 FF FF FF");
    EXPECT_EQ(s.ToByteArray(), expected);

    DataStream in(expected.constData(), uint32_t(expected.size()));
    ChartData read;
    ASSERT_TRUE(read.Load(in));
    EXPECT_EQ(read, data);
    // Nothing may be left over, or whatever is stored after a chart would be read from the wrong
    // place.
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(ChartData, LoadingReplacesTheItemsAndKeepsSixDecimals)
{
    ChartData data = Chart("t", 1, {1.5f, 1.23456789f});
    DataStream s;
    data.Save(s);
    ChartData read = Chart("old", 2, {9.0f, 9.0f, 9.0f});
    ASSERT_TRUE(read.Load(s));
    ASSERT_EQ(read.Items().size(), 2u) << "replaced, not added to";
    EXPECT_EQ(read.Items()[0].value, 1.5f);
    // The value passes through the text "1.234568", so the digits beyond the sixth decimal are
    // lost on the first save.
    EXPECT_EQ(read.Items()[1].value, 1.234568f);

    DataStream empty;
    Chart("none", 0, {}).Save(empty);
    ASSERT_TRUE(read.Load(empty));
    EXPECT_TRUE(read.Items().empty());
    EXPECT_EQ(read.GetTitle(), QStringLiteral("none"));
}

// Load weighs the count against the bytes that are left before it reads items. The bytes 00 CA 9A
// 3B are 0x3B9ACA00, a billion, and FF FF FF FF is -1: both fail with no item read, although a
// whole one follows.
TEST(ChartData, ACountTheRestOfTheStreamCannotHoldFailsAtOnce)
{
    const QByteArray head = StreamText("t") + HexBytes("00 00 00 00");
    const QByteArray oneItem = StreamText("a") + StreamText("1.000000") + HexBytes("FF 00 00 00");
    struct Case { const char* what; QByteArray bytes; bool loads; size_t items; };
    const Case cases[] = {
        {"one item as counted", head + HexBytes("01 00 00 00") + oneItem, true, 1},
        {"a negative count", head + HexBytes("FF FF FF FF") + oneItem, false, 0},
        {"a billion items in a few bytes", head + HexBytes("00 CA 9A 3B") + oneItem, false, 0},
        {"two items counted, one there", head + HexBytes("02 00 00 00") + oneItem, false, 1},
        {"cut in the count", head + HexBytes("01 00"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataStream s(c.bytes.constData(), uint32_t(c.bytes.size()));
        // Starts with one old item, so a count of 0 afterwards shows that a failed load drops the
        // former items too. With two counted and one there, the item that could be read stays.
        ChartData read = Chart("old", 0, {4.0f});
        EXPECT_EQ(read.Load(s), c.loads);
        EXPECT_EQ(s.Failed(), !c.loads);
        EXPECT_EQ(read.Items().size(), c.items);
    }
}

} // namespace
