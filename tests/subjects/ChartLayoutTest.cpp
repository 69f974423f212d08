// Where a chart puts its bars, scale, slices and labels, against values worked out by hand.
#include "subjects/ChartLayout.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

ChartData Chart(int kind, std::initializer_list<float> values, const char* title = "Votes")
{
    ChartData data;
    data.SetTitle(QString::fromUtf8(title));
    data.SetKind(kind);
    int n = 0;
    for (float v : values) {
        ++n;
        data.AddItem(QStringLiteral("Item %1").arg(n), v, 0xFF000000u | uint32_t(n));
    }
    return data;
}

QStringList Texts(const std::vector<ChartLabel>& labels)
{
    QStringList texts;
    for (const ChartLabel& l : labels)
        texts << l.text;
    return texts;
}

std::vector<int> Tops(const ChartLayout& layout)
{
    std::vector<int> tops;
    for (const ChartBar& b : layout.bars)
        tops.push_back(b.rect.top);
    return tops;
}

// Bounds of 350 x 350 at the origin give the histograms the plot (45, 25) 300 x 300: inset 5,
// 40 for the scale, 20 above for the title and 20 below for the captions; its base line is
// y 325 and its grid lines are 60 apart.
const QRect kSquare(0, 0, 350, 350);

TEST(ChartLayout, HistogramScalesAndBarHeights)
{
    struct Case {
        const char* what;
        std::initializer_list<float> values;
        QStringList scale;
        std::vector<int> tops;
        QStringList labels;
    };
    const Case cases[] = {
        // k = (12 + 2) / 5 = 2.8: step 3; 300 px for 15 units, 20 px a unit.
        {"largest 12", {12, 6, 3}, {"0", "3", "6", "9", "12", "15"}, {325 - 240, 325 - 120, 325 - 60}, {"12", "6", "3"}},
        // k = (5 + 5/6) / 5 = 1.17: step 2; 30 px a unit.
        {"largest exactly 5", {5, 1}, {"0", "2", "4", "6", "8", "10"}, {325 - 150, 325 - 30}, {"5", "1"}},
        // k = 1.69: step 2; 7.25 units are 217.5 px, truncated.
        {"labels without a point", {7.25f, 3}, {"0", "2", "4", "6", "8", "10"}, {325 - 217, 325 - 90}, {"7.25", "3"}},
        // At most 1: fifths of one unit, which spans the plot.
        {"largest 1", {0.5f, 1}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, {325 - 150, 25}, {"0.5", "1"}},
        // Below the base line there is no bar: its label stands on the line.
        {"all negative", {-2, -1}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, {325, 325}, {"-2", "-1"}},
        {"a zero and a negative beside a bar", {4, 0, -3}, {"0", "1", "2", "3", "4", "5"}, {325 - 240, 325, 325}, {"4", "0", "-3"}},
        {"no items", {}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartLayout layout = LayoutChart(Chart(ChartData::kHistogram2D, c.values), kSquare);
        EXPECT_EQ(layout.plot, QRect(45, 25, 300, 300));
        EXPECT_EQ(Texts(layout.scale), c.scale);
        EXPECT_EQ(layout.gridY, std::vector<int>({325, 265, 205, 145, 85, 25}));
        EXPECT_EQ(Tops(layout), c.tops);
        EXPECT_EQ(Texts(layout.values), c.labels);
        for (size_t i = 0; i < layout.bars.size(); ++i) {
            EXPECT_EQ(layout.bars[i].rect.bottom, 325);
            EXPECT_EQ(layout.values[i].box.bottom, layout.bars[i].rect.top);
            EXPECT_EQ(layout.values[i].box.top, layout.bars[i].rect.top - 20);
        }
    }
}

TEST(ChartLayout, HistogramSlotsCaptionsTitleAndScaleBoxes)
{
    const ChartLayout flat = LayoutChart(Chart(ChartData::kHistogram2D, {12, 6, 3}), kSquare);
    EXPECT_EQ(flat.title, (ChartLabel{QStringLiteral("Votes"), CRect(5, 5, 345, 25), 12.0f}));
    // Three items in a plot 300 px wide: slots of 100 px, bars of 60 px in the middle.
    ASSERT_EQ(flat.bars.size(), 3u);
    EXPECT_EQ(flat.bars[0].rect, CRect(65, 85, 125, 325));
    EXPECT_EQ(flat.bars[1].rect, CRect(165, 205, 225, 325));
    EXPECT_EQ(flat.bars[2].rect, CRect(265, 265, 325, 325));
    EXPECT_EQ(flat.bars[1].color, Chart(0, {12, 6, 3}).Items()[1].color);
    EXPECT_EQ(flat.captions[0], (ChartLabel{QStringLiteral("Item 1"), CRect(45, 325, 145, 345), 10.0f}));
    EXPECT_EQ(flat.values[0], (ChartLabel{QStringLiteral("12"), CRect(45, 65, 145, 85), 10.0f}));
    EXPECT_EQ(flat.scale[0].box, CRect(5, 315, 45, 335));
    EXPECT_EQ(flat.scale[5].box, CRect(5, 15, 45, 35));
    EXPECT_EQ(flat.scale[5].size, 10.0f);

    // The 3-D floor pushes the captions 10 px lower.
    const ChartLayout solid = LayoutChart(Chart(ChartData::kHistogram3D, {12, 6, 3}), kSquare);
    EXPECT_EQ(solid.bars[0].rect, flat.bars[0].rect);
    EXPECT_EQ(solid.captions[2].box, CRect(245, 335, 345, 355));
}

TEST(ChartLayout, PieSlicesAndLabels)
{
    // Bounds 410 x 330: the area (5, 25) 400 x 300, its middle square (55, 25) 300 wide, the
    // circle 20 inside it: (75, 45), 260 across, centred at (205, 175).
    const QRect wide(0, 0, 410, 330);
    const ChartLayout layout = LayoutChart(Chart(ChartData::kPieChart, {1, 2, 1}), wide);
    EXPECT_EQ(layout.plot, QRect(5, 25, 400, 300));
    EXPECT_EQ(layout.title.box, CRect(5, 5, 405, 25));
    EXPECT_EQ(layout.circle, QRectF(75, 45, 260, 260));
    ASSERT_EQ(layout.slices.size(), 3u);
    // Quarter, half, quarter, from pointing right, clockwise.
    const float starts[] = {0, 90, 270}, sweeps[] = {90, 180, 90};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layout.slices[size_t(i)].start, starts[i]);
        EXPECT_FLOAT_EQ(layout.slices[size_t(i)].sweep, sweeps[i]);
    }
    // The first and third labels right of the circle, the second left of it: each out of
    // the middle of its arc (45, 180 and 315 degrees), 60 px along a leader and 10 down.
    const double r = 130 * 0.70710678;
    ASSERT_EQ(layout.leaders.size(), 6u);
    EXPECT_NEAR(layout.leaders[0].x1(), 205 + r, 0.01);
    EXPECT_NEAR(layout.leaders[0].y1(), 175 + r, 0.01);
    EXPECT_NEAR(layout.leaders[0].x2(), 205 + r + 60, 0.01);
    EXPECT_NEAR(layout.leaders[1].y2(), 175 + r + 10, 0.01);
    EXPECT_NEAR(layout.leaders[2].x1(), 75 - 60, 0.01);
    EXPECT_NEAR(layout.leaders[2].x2(), 75, 0.01);
    EXPECT_NEAR(layout.leaders[3].x2(), 15, 0.01);
    EXPECT_EQ(Texts(layout.sliceLabels), QStringList({"Item 1 : 1", "Item 2 : 2", "Item 3 : 1"}));
    EXPECT_EQ(layout.sliceLabels[0].box, CRect(316, 276, 446, 296));
    EXPECT_EQ(layout.sliceLabels[1].box, CRect(-75, 185, 55, 205));
    EXPECT_EQ(layout.sliceLabels[2].box, CRect(316, 93, 446, 113));

    // A tall area puts the square in the middle of its height.
    EXPECT_EQ(LayoutChart(Chart(ChartData::kPieChart, {1}), QRect(0, 0, 310, 430)).circle, QRectF(25, 95, 260, 260));
}

TEST(ChartLayout, APieCountsOnlyWhatIsAboveZero)
{
    struct Case { const char* what; std::initializer_list<float> values; std::vector<float> sweeps; };
    const Case cases[] = {
        {"a negative value takes no room", {3, -1, 1}, {270, 0, 90}},
        {"a zero takes none either", {1, 0, 1}, {180, 0, 180}},
        {"one item is the whole circle", {5}, {360}},
        {"a zero total has no slices", {0, 0}, {}},
        {"nor has an all-negative pie", {-1, -2}, {}},
        {"nor one without items", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartLayout layout = LayoutChart(Chart(ChartData::kPieChart, c.values), QRect(0, 0, 410, 330));
        EXPECT_EQ(layout.title.text, QStringLiteral("Votes")) << "the title is always there";
        std::vector<float> sweeps;
        for (const ChartSlice& s : layout.slices) {
            EXPECT_GE(s.sweep, 0.0f);
            sweeps.push_back(s.sweep);
        }
        EXPECT_EQ(sweeps, c.sweeps);
        EXPECT_EQ(layout.circle.isEmpty(), c.sweeps.empty());
        EXPECT_EQ(layout.sliceLabels.size(), c.sweeps.size());
    }
    const ChartLayout negative = LayoutChart(Chart(ChartData::kPieChart, {3, -1, 1}), QRect(0, 0, 410, 330));
    EXPECT_EQ(negative.sliceLabels[1].text, QStringLiteral("Item 2 : -1")) << "labelled with its own value";
}

TEST(ChartLayout, OddKindsAndBoundsLayOutNothingUndefined)
{
    EXPECT_TRUE(LayoutChart(Chart(7, {1, 2}), kSquare).title.text.isEmpty()) << "an unknown kind shows nothing";
    EXPECT_TRUE(LayoutChart(Chart(-1, {1, 2}), kSquare).bars.empty());
    // Bounds too small for a plot or a circle: the title alone.
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const ChartLayout tiny = LayoutChart(Chart(kind, {1, 2}), QRect(10, 10, 30, 30));
        EXPECT_EQ(tiny.title.text, QStringLiteral("Votes"));
        EXPECT_TRUE(tiny.bars.empty());
        EXPECT_TRUE(tiny.slices.empty());
        EXPECT_TRUE(tiny.scale.empty());
    }
    // Values no bar can reach stay within what a rectangle holds.
    const ChartLayout huge = LayoutChart(Chart(0, {3.0e38f, 1.0e-30f, -3.0e38f}), QRect(-2000000000, 0, 2100000000, 400));
    ASSERT_EQ(huge.bars.size(), 3u);
    for (const ChartBar& b : huge.bars)
        EXPECT_GE(b.rect.Height(), 0);
}

} // namespace
