/*
 * Checks a function plot mainly by its geometry: a plot with known bounds and settings builds its
 * axes, labels and curve, and these are compared with worked-out coordinates or with a second,
 * independent sampling of the same function. Rendering serves to show that the right places are
 * coloured and that drawing ends even for extreme ranges. Further tests send the settings through
 * records, clones and comparison, and drag a plot on a board to follow its undo steps. A fake tick
 * is set up before objects whose bytes are compared or whose dragging is tested.
 */
#include "subjects/PenNode_MathsCurve.h"

#include "platform/Tick.h"
#include "subjects/CExpress.h"
#include "tests/board/FigureFixtures.h"
#include "tests/subjects/MathsFixtures.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr QRgb kBlue = 0xFF0000FF;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Bounds (100, 100) 360 x 265: the plot runs from (130, 130) to (430, 330), 300 x 200.
std::unique_ptr<PenNode_MathsCurve> Plot(const MathsCurveSettings& s = PenNode_MathsCurve::DefaultSettings(),
                                         QRect bounds = QRect(100, 100, 360, 265))
{
    auto plot = std::make_unique<PenNode_MathsCurve>();
    plot->SetColor(kBlue);
    // The property takes the right and bottom edges, not a size: 100 + 360 = 460 and 100 + 265 =
    // 365. Extreme bounds in the tests must keep these sums within int; 2147483000 + 600 still
    // fits.
    plot->SetProperty(kPropertyRect,
                      {CRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height())});
    // The settings pass through SetSettings, which replaces constants in the function's text, so
    // GetSettings may return a different text from the one given.
    plot->SetSettings(s);
    return plot;
}

PenNode_MathsCurve::Drawing Built(const PenNode_MathsCurve& plot)
{
    PenNode_MathsCurve::Drawing drawing;
    // For plots that are expected to draw. A failure is recorded and the drawing is still
    // returned, so callers check sizes before they index into it.
    EXPECT_TRUE(plot.BuildDrawing(drawing));
    return drawing;
}

// The curve as the plot should sample it: at XMin, XMin + step, ... below XMax with the step
// of 3 pixels, each value in [YMin, YMax] a point, any other value ending the run; positions
// mapped into the plot (130, 130)-(430, 330) and truncated.
std::vector<QPolygonF> ExpectedRuns(const MathsCurveSettings& s)
{
    // These numbers hold only for Plot's default bounds. A test with other bounds cannot use this
    // function.
    const double left = 130, bottom = 330, width = 300, height = 200;
    // For 0 to 360 the step is 360 * 3 / 300 = 3.6 degrees.
    const double step = (double(s.xMax) - s.xMin) * 3 / width;
    // Starts with one empty run so that back() is valid from the first sample on.
    std::vector<QPolygonF> runs(1);
    const auto at = [&](double x) {
        double v = 0;
        // The value is looked at only after Evaluate succeeds. For sin[X] at 90 it is 1, which
        // maps to x = 130 + 90 * 300 / 360 = 205 and y = 330 - 3 * 200 / 4 = 180.
        if (CExpress().Evaluate(&v, s.function, QStringLiteral("X"), x) && v >= s.yMin && v <= s.yMax) {
            const QPointF p(int(left + (x - s.xMin) * width / (s.xMax - s.xMin)),
                            int(bottom - (v - s.yMin) * height / (s.yMax - s.yMin)));
            // Samples that truncate to the same pixel as the one before add no point.
            if (runs.back().isEmpty() || runs.back().back() != p)
                runs.back() << p;
        } else if (!runs.back().isEmpty()) {
            // Reached only when the current run has points, so a long gap opens a single new run
            // and not one for each failed sample.
            runs.emplace_back();
        }
    };
    // The loop samples XMin again, and the repeated point is dropped as a duplicate. This call
    // matters when the range is empty and the loop does not run at all.
    at(s.xMin);
    // The position is built up by adding the step, so rounding errors accumulate. Computing it as
    // XMin + i * step could land on other pixels, and the runs are compared exactly.
    for (double x = s.xMin; x < s.xMax; x += step)
        at(x);
    // A curve that ends in a gap leaves an empty run behind, and a function without any valid
    // value leaves just the first one. The result then has no runs.
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

std::vector<QString> Texts(const PenNode_MathsCurve::Drawing& d)
{
    std::vector<QString> texts;
    for (const auto& label : d.labels)
        texts.push_back(label.text);
    return texts;
}

} // namespace

TEST(PenNode_MathsCurve, DefaultPlotHasAxesTicksAndLabelsWhereTheyBelong)
{
    const auto plot = Plot();
    EXPECT_EQ(plot->GetType(), kTypeMathsCurve);
    // The initialiser follows the order of the fields: function, then min, max, step and zero for
    // x, and the same four for y.
    EXPECT_EQ(plot->GetSettings(), (MathsCurveSettings{QStringLiteral("sin[X]"), 0, 360, 90, 0, -2, 2, 1, 0}));
    EXPECT_EQ(plot->GetPlotRect(), CRect(130, 130, 430, 330));
    const PenNode_MathsCurve::Drawing d = Built(*plot);
    const std::vector<QLineF> axes = Pieces(d.axes);
    // The x axis along y = 0 (y 230) past x = 360 (430) with its arrowhead, the y axis along
    // x = 0 from below -2 up past 2.
    EXPECT_TRUE(HasPiece(axes, {130, 230}, {450, 230}));
    EXPECT_TRUE(HasPiece(axes, {450, 230}, {445, 225}));
    EXPECT_TRUE(HasPiece(axes, {450, 230}, {445, 235}));
    EXPECT_TRUE(HasPiece(axes, {130, 340}, {130, 110}));
    EXPECT_TRUE(HasPiece(axes, {130, 110}, {125, 115}));
    // X ticks every 75 px above the axis, Y ticks every 50 px right of it.
    for (int px : {130, 205, 280, 355, 430})
        EXPECT_TRUE(HasPiece(axes, QPointF(px, 230), QPointF(px, 225))) << px;
    for (int py : {330, 280, 230, 180, 130})
        EXPECT_TRUE(HasPiece(axes, QPointF(130, py), QPointF(135, py))) << py;
    // Six pieces are the two axis lines with two arrowhead strokes each, then five ticks per axis.
    // The exact total rules out extra lines that HasPiece would not notice.
    EXPECT_EQ(axes.size(), 6u + 5u + 5u);

    const std::vector<QString> want = {"X", "Y", "0", "90", "180", "270", "360", "-2", "-1", "0", "1", "2", "sin[X]"};
    // The order is fixed: the two axis names, five x labels, five y labels, then the function. The
    // indexes below depend on it, hence ASSERT.
    ASSERT_EQ(Texts(d), want);
    EXPECT_EQ(d.labels[0].rect, CRect(440, 230, 460, 250));      // "X" beyond the arrow
    EXPECT_EQ(d.labels[1].rect, CRect(95, 100, 130, 120));       // "Y" above its arrow
    EXPECT_EQ(d.labels[3].rect, CRect(185, 232, 225, 245));      // "90" under its tick
    EXPECT_EQ(d.labels[7].rect, CRect(95, 320, 130, 340));       // "-2" left of its tick
    EXPECT_EQ(d.labels[12].rect, CRect(105, 345, 455, 360));     // the function under the plot
    EXPECT_EQ(d.labels[12].size, 11.0f);

    // Drawn: the outlines in the plot's colour, the top of the sine wave among them.
    const QImage image = Rendered(*plot, QSize(500, 400));
    // The wave's top lies at 90 degrees, pixel (205, 180), inside this area. The second area
    // covers about 204 to 227 degrees, where the sine is negative and the curve runs below the
    // axis.
    EXPECT_GT(ColorShare(image, QRect(190, 176, 30, 8), kBlue, 120), 0.0);
    EXPECT_EQ(ColorShare(image, QRect(300, 140, 20, 20), kBlue, 120), 0.0);
}

TEST(PenNode_MathsCurve, TickLabelsHaveADecimalOnlyWhenTheStepHasAFraction)
{
    struct Case { double value; float step; const char* text; };
    const Case cases[] = {
        {0, 0.5f, "0.0"}, {1.5, 0.5f, "1.5"}, {-0.5, 0.25f, "-0.5"}, {90, 90, "90"}, {-2, 1, "-2"},
        {2.7, 2, "2"}, {-2.7, 2, "-2"}, {1e30, 1, "1000000000"},
    };
    // The step decides the format, not the value: 0 with step 0.5 becomes "0.0". Without decimals
    // the value is cut towards zero, so 2.7 gives "2" and -2.7 gives "-2", and 1e30 is held at
    // 1000000000.
    for (const Case& c : cases)
        EXPECT_EQ(PenNode_MathsCurve::TickLabel(c.value, c.step), QString::fromLatin1(c.text)) << c.value;
    MathsCurveSettings s = PenNode_MathsCurve::DefaultSettings();
    s.xMin = -1;
    s.xMax = 1;
    s.xStep = 0.5f;
    const std::vector<QString> texts = Texts(Built(*Plot(s)));
    // Skips the axis names "X" and "Y" and takes the five x labels, from -1 to 1 in steps of 0.5.
    EXPECT_EQ(std::vector<QString>(texts.begin() + 2, texts.begin() + 7),
              (std::vector<QString>{"-1.0", "-0.5", "0.0", "0.5", "1.0"}));
}

TEST(PenNode_MathsCurve, SamplesEveryThreePixelsAndBreaksWhereTheFunctionLeavesTheRange)
{
    struct Case {
        MathsCurveSettings settings;
        size_t runs;
    };
    // The logarithm must stay last, as it is picked out again by its index 4 below.
    const Case cases[] = {
        {PenNode_MathsCurve::DefaultSettings(), 1},
        {{QStringLiteral("X*X*X/100-X"), -10, 10, 5, 0, -10, 10, 5, 0}, 1},
        // Past 63.4 degrees tan leaves [-2, 2] and comes back after 116.6: two runs.
        {{QStringLiteral("tan[X]"), 0, 180, 45, 0, -2, 2, 1, 0}, 2},
        // Across the whole period: rising out at 63.4 and 243.4, in again at 116.6 and 296.6.
        {{QStringLiteral("tan[X]"), 0, 360, 90, 0, -2, 2, 1, 0}, 3},
        // No logarithm of a negative number or of 0: the curve starts right of the y axis.
        {{QStringLiteral("log[10,X]"), -10, 10, 5, 0, -2, 2, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.function.toStdString());
        const auto plot = Plot(c.settings);
        const std::vector<QPolygonF> runs = Figures(Built(*plot).curve);
        const std::vector<QPolygonF> want = ExpectedRuns(c.settings);
        // Exact comparison works because both sides truncate to whole pixels. The number of runs
        // is checked separately, so a mistake shared by both samplings would still show there.
        EXPECT_EQ(runs, want);
        EXPECT_EQ(runs.size(), c.runs);
        size_t samples = 0;
        for (const QPolygonF& run : runs) {
            samples += size_t(run.size());
            // Three pixels between samples can come out as 4 once rounding error meets truncation.
            // A larger distance would mean a line drawn across missing samples.
            for (int i = 1; i < run.size(); ++i) {
                // Neighbours only: never a line across a gap, or down through the plot.
                EXPECT_LE(run[i].x() - run[i - 1].x(), 4.0);
                EXPECT_GE(run[i].x(), run[i - 1].x());
            }
        }
        // Keeps the loop above from passing on a curve with hardly any points.
        EXPECT_GT(samples, 20u);
    }
    // The log's first point lies right of x = 0 (x 280), where log[10,X] reaches -2.
    const std::vector<QPolygonF> log = Figures(Built(*Plot(cases[4].settings)).curve);
    // X = 0 maps to 130 + 10 * 300 / 20 = 280. If the added-up steps miss 0 by a tiny positive
    // amount, the logarithm is far below -2 and still gives no point.
    EXPECT_GT(log.front().front().x(), 280);
}

TEST(PenNode_MathsCurve, AConstantIsOneLineAndATextThatFailsDrawsNothingAtAll)
{
    const auto constant = Plot({QStringLiteral("1"), 0, 360, 90, 0, -2, 2, 1, 0});
    const std::vector<QPolygonF> line = Figures(Built(*constant).curve);
    ASSERT_EQ(line.size(), 1u);
    // A constant is two points across the full width and not a row of samples: 1 maps to 330 - 3 *
    // 50 = 180. It is also not cut at the range, so 3 maps to 330 - 5 * 50 = 80, above the plot's
    // top at 130.
    EXPECT_EQ(line[0], QPolygonF({QPointF(130, 180), QPointF(430, 180)}));
    // Outside [YMin, YMax] the line is still drawn where its value maps.
    EXPECT_EQ(Figures(Built(*Plot({QStringLiteral("3"), 0, 360, 90, 0, -2, 2, 1, 0})).curve)[0][0], QPointF(130, 80));

    // An open bracket, a division by zero, an empty text and a missing argument all have to be
    // refused in the same way.
    for (const char* text : {"sin[X", "1/0", "", "pow[2]"}) {
        SCOPED_TRACE(text);
        const auto broken = Plot({QString::fromLatin1(text), 0, 360, 90, 0, -2, 2, 1, 0});
        PenNode_MathsCurve::Drawing d;
        EXPECT_FALSE(broken->BuildDrawing(d));
        // A refused text leaves no axes or labels either, so the caller never gets half a drawing.
        EXPECT_TRUE(d.axes.isEmpty() && d.labels.empty() && d.curve.isEmpty());
        QPainterPath path;
        broken->BuildPath(path);
        EXPECT_TRUE(path.isEmpty());
        EXPECT_EQ(ColorShare(Rendered(*broken), QRect(0, 0, 500, 400), kBlue, 120), 0.0);
        // Still selectable by its bounds, and selected it shows its frame and handles.
        EXPECT_EQ(broken->HitTest(250, 250), kHandleInside);
        // The state changes only after the plot was found to render without its colour, so the
        // blue seen next belongs to the selection.
        broken->SetState(kStateSelected);
        EXPECT_GT(ColorShare(Rendered(*broken), QRect(0, 0, 500, 400), kBlue, 60), 0.0);
    }
}

TEST(PenNode_MathsCurve, SettingsTakeTheConstantsOfATextThatPassesTheCheck)
{
    const auto plot = Plot({QStringLiteral("sin[X*PI/180]+E"), 0, 360, 90, 0, -2, 2, 1, 0});
    // The constants are replaced when the settings are taken, so the label under the plot shows
    // the numbers too.
    EXPECT_EQ(plot->GetSettings().function, QStringLiteral("sin[X*3.1415926/180]+2.71828"));
    EXPECT_EQ(Texts(Built(*plot)).back(), QStringLiteral("sin[X*3.1415926/180]+2.71828"));
    const auto broken = Plot({QStringLiteral("sin[PI"), 0, 360, 90, 0, -2, 2, 1, 0});
    // The missing bracket fails the check, and the text is kept exactly as entered with PI still
    // in it.
    EXPECT_EQ(broken->GetSettings().function, QStringLiteral("sin[PI"));
}

TEST(PenNode_MathsCurve, RangesWithoutProgressDrawWhatIsSensibleAndEnd)
{
    const float huge = 1e30f, inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        MathsCurveSettings settings;
        QRect bounds;
        size_t xTicks, yTicks; // ticks on each axis
    };
    const QRect plain(100, 100, 360, 265);
    // Adding 1 to 1e30 changes nothing even in double, so a loop that only added the step would
    // never end; one tick is expected there. A range of 360 with step 1e-7 would ask for 3.6
    // billion ticks, and none are drawn.
    const Case cases[] = {
        {"a step of 0", {QStringLiteral("sin[X]"), 0, 360, 0, 0, -2, 2, 0, 0}, plain, 0, 0},
        {"negative steps", {QStringLiteral("sin[X]"), 0, 360, -90, 0, -2, 2, -1, 0}, plain, 0, 0},
        {"steps that are no numbers", {QStringLiteral("sin[X]"), 0, 360, kNaN, 0, -2, 2, kNaN, 0}, plain, 0, 0},
        {"a billion ticks", {QStringLiteral("sin[X]"), 0, 360, 1e-7f, 0, -2, 2, 1e-9f, 0}, plain, 0, 0},
        {"a step lost against its values", {QStringLiteral("X"), huge, huge, 1, 0, huge, huge, 1, 0}, plain, 1, 1},
        {"max below min", {QStringLiteral("sin[X]"), 360, 0, 90, 0, 2, -2, 1, 0}, plain, 0, 0},
        {"infinite ranges", {QStringLiteral("sin[X]"), -inf, inf, 90, 0, -inf, inf, 1, 0}, plain, 0, 0},
        {"ranges that are no numbers", {QStringLiteral("X"), kNaN, kNaN, 1, kNaN, kNaN, kNaN, 1, kNaN}, plain, 0, 0},
        {"bounds wider than any screen", PenNode_MathsCurve::DefaultSettings(), QRect(0, 0, 2000000000, 300), 5, 5},
        {"bounds at the end of the integers", PenNode_MathsCurve::DefaultSettings(),
         QRect(2147483000, -2147483000, 600, 300), 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a document would hold them: read from the record, past the dialog.
        const auto read = ReadRecord<PenNode_MathsCurve>(Saved(*Plot(c.settings, c.bounds)));
        ASSERT_TRUE(read);
        PenNode_MathsCurve::Drawing d;
        // The result is ignored on purpose, since the cases differ in whether there is anything to
        // draw. Only what ends up in the drawing is judged.
        read->BuildDrawing(d);
        size_t xTicks = 0, yTicks = 0;
        for (const QLineF& piece : Pieces(d.axes)) {
            // Each comparison adds 0 or 1. Ticks are exactly 5 pixels long and straight, while
            // arrowhead strokes run diagonally and match neither test.
            xTicks += piece.dx() == 0 && std::fabs(piece.dy()) == 5;
            yTicks += piece.dy() == 0 && std::fabs(piece.dx()) == 5 && piece.x2() > piece.x1();
        }
        EXPECT_EQ(xTicks, c.xTicks);
        EXPECT_EQ(yTicks, c.yTicks);
        // At 3 pixels a sample, bounds 2000000000 wide would need over 600 million samples, so the
        // plot has to cap their number.
        EXPECT_LE(size_t(d.curve.elementCount()), size_t(PenNode_MathsCurve::kMostSamples) + 2);
        QPainterPath path;
        read->BuildPath(path);
        // Infinite or undefined settings must not reach the path as coordinates.
        EXPECT_TRUE(AllFinite(path));
        Rendered(*read); // draws, and ends
    }
}

TEST(PenNode_MathsCurve, RecordMatchesTheHandMadeBytes)
{
    // Integers are stored with the low byte first: 0A, 14, 2C 01 and C8 are 10, 20, 300 and 200,
    // the position and size. The ranges follow the function as text with six decimals, in the
    // order of the settings' fields.
    const QByteArray bytes = CommonRecord("23 00 00 00", "0A 00 00 00 14 00 00 00 2C 01 00 00 C8 00 00 00",
                                          "FF 00 00 FF", "2.000000", {})
        + HexBytes("00 00 00 00 00 00 00 00 00") + StreamText("pow[X,2]/10") + StreamText("-5.500000")
        + StreamText("5.000000") + StreamText("0.500000") + StreamText("0.000000") + StreamText("-1.000000")
        + StreamText("3.000000") + StreamText("1.000000") + StreamText("0.250000");
    // The fractions .5 and .25 are exact in binary, so reading the text and writing it again
    // returns the same digits.
    const MathsCurveSettings settings{QStringLiteral("pow[X,2]/10"), -5.5f, 5, 0.5f, 0, -1, 3, 1, 0.25f};
    const auto read = ReadRecord<PenNode_MathsCurve>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetSettings(), settings);
    EXPECT_EQ(read->GetBounds(), QRect(10, 20, 300, 200));
    EXPECT_EQ(Saved(*read), bytes);

    // The tick is fixed before the plot is made, so that whatever the record takes from the clock
    // matches the bytes written by hand.
    ScopedFakeTick tick(1000);
    const auto made = Plot(settings, QRect(10, 20, 300, 200));
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);
    EXPECT_TRUE(made->IsEqual(*read));
    // A record one byte short has to be refused, even though only the end of the last value is
    // missing.
    EXPECT_FALSE(ReadRecord<PenNode_MathsCurve>(bytes.left(bytes.size() - 1)));
}

TEST(PenNode_MathsCurve, ComparesItsOwnFieldsSoThatEveryEditIsSeen)
{
    const auto plot = Plot();
    EXPECT_TRUE(plot->IsEqual(*plot->Clone()));
    MathsCurveSettings s = plot->GetSettings();
    // Pointers to members let one loop change each float in turn. A field added to the settings
    // has to be added here as well, or its comparison goes untested.
    for (float MathsCurveSettings::*field : {&MathsCurveSettings::xMin, &MathsCurveSettings::xMax,
                                             &MathsCurveSettings::xStep, &MathsCurveSettings::xZero,
                                             &MathsCurveSettings::yMin, &MathsCurveSettings::yMax,
                                             &MathsCurveSettings::yStep, &MathsCurveSettings::yZero}) {
        auto other = plot->Clone();
        // Each round starts from the unchanged settings and a new clone, so exactly one field
        // differs.
        MathsCurveSettings changed = s;
        changed.*field += 1;
        dynamic_cast<PenNode_MathsCurve&>(*other).SetSettings(changed);
        EXPECT_FALSE(plot->IsEqual(*other));
    }
    auto text = plot->Clone();
    s.function = QStringLiteral("cos[X]");
    dynamic_cast<PenNode_MathsCurve&>(*text).SetSettings(s);
    EXPECT_FALSE(plot->IsEqual(*text));
    auto moved = plot->Clone();
    // Only the right edge moves, from 460 to 500, while the settings stay equal. This tests the
    // comparison of the bounds by itself.
    moved->SetProperty(kPropertyRect, {CRect(100, 100, 500, 365)});
    EXPECT_FALSE(plot->IsEqual(*moved));
}

TEST(PenNode_MathsCurve, IsDraggedOutByItsToolAndResizedByItsEdgesAsUndoSteps)
{
    ScopedFakeTick tick;
    MathsBoard b;
    b.board.SetColor(kBlue);
    b.Drag(kTypeMathsCurve, {100, 100}, {400, 300});
    // The object is asked for again after each drag, because an edit may put another object in its
    // place.
    const auto* plot = dynamic_cast<const PenNode_MathsCurve*>(b.First());
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetBounds(), QRect(100, 100, 300, 200));
    EXPECT_EQ(plot->GetColor(), kBlue);
    EXPECT_EQ(plot->GetSettings(), PenNode_MathsCurve::DefaultSettings());
    EXPECT_EQ(plot->GetState(), kStateSelected);
    EXPECT_EQ(b.board.GetTool(), kToolSelect);

    // The right edge's handle sits on the middle of the right side.
    EXPECT_EQ(plot->HitTest(400, 200), kHandleRightEdge);
    EXPECT_EQ(plot->HitTest(250, 100), kHandleTopEdge);
    EXPECT_EQ(plot->HitTest(100, 200), kHandleLeftEdge);
    EXPECT_EQ(plot->HitTest(250, 300), kHandleBottomEdge);
    const int64_t steps = b.board.GetUndoRing().GetPos();
    // The pointer also moves 10 pixels down, but a side handle follows only its own direction: the
    // width goes from 300 to 200 and the height stays 200.
    b.Drag(kToolSelect, {400, 200}, {300, 210});
    plot = dynamic_cast<const PenNode_MathsCurve*>(b.First());
    EXPECT_EQ(plot->GetBounds(), QRect(100, 100, 200, 200));
    EXPECT_EQ(b.board.GetUndoRing().GetPos(), steps + 1);
    // Past the smallest width the edge stops.
    b.Drag(kToolSelect, {300, 200}, {150, 200});
    plot = dynamic_cast<const PenNode_MathsCurve*>(b.First());
    // The pointer at 150 would leave a width of 50, and the edge stops at 125.
    EXPECT_EQ(plot->GetBounds(), QRect(100, 100, 125, 200));
    // The two calls take back the two resizes, 125 to 200 and 200 to 300, and leave the plot
    // itself on the board.
    b.board.Undo();
    b.board.Undo();
    EXPECT_EQ(b.First()->GetBounds(), QRect(100, 100, 300, 200));
}
