/*
 * Draws a function of X as a graph with axes, ticks and labels, rebuilt from the settings and the
 * bounds for each drawing. BuildDrawing tries the curve first and adds the axes when it succeeds;
 * BuildPath then merges everything into one path, which Draw strokes. MapX and MapY are the shared
 * step from values to pixels, so curve, ticks and axes stay aligned. The function text passes
 * through the constant check whenever it is set or loaded, before anything evaluates it.
 */
#include "subjects/PenNode_MathsCurve.h"

#include "board/Geometry.h"
#include "board/TypeTable.h"
#include "subjects/CExpress.h"
#include "subjects/FigureEdges.h"
#include "subjects/ParsedExpression.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr float kLabelSize = 10.0f;
constexpr float kFunctionSize = 11.0f;
// Ranges narrower than this map every value to the plot's edge.
constexpr double kNarrowest = 1e-6;

// Calls tick(v) for v = from, from + step, ... while v <= to, in double precision as the
// labels are made; nothing when the axis would have more than most ticks or the step makes
// no progress (0, negative, not a number, or too small to change the running value).
template <class Tick>
void ForEachTick(double from, double to, double step, int most, Tick tick)
{
    // Both tests are negated so that a NaN fails them and stops the axis. For 0 to 360 by 90 the
    // quotient is 4, and the ticks are 0, 90, 180, 270 and 360. A range that runs backwards gives
    // a negative quotient, passes, and ends at the loop's first test.
    if (!(step > 0) || !((to - from) / step < most))
        return;
    double v = from;
    for (int n = 0; n <= most && v <= to; ++n) {
        tick(v);
        const double next = v + step;
        if (!(next > v))
            break;
        v = next;
    }
}

// This order is the order of the values in the record, so changing it would misread stored
// documents. The pointers lead into the settings passed, which must outlive them.
std::array<float*, 8> Values(MathsCurveSettings& s)
{
    return {&s.xMin, &s.xMax, &s.xStep, &s.xZero, &s.yMin, &s.yMax, &s.yStep, &s.yZero};
}

// The check of the text; on success its constants are replaced ("PI" becomes "3.1415926").
void TakeConstants(QString& text)
{
    CExpress().Check(text);
}

} // namespace

QString PenNode_MathsCurve::TickLabel(double value, float step)
{
    // The step alone picks the format, so one axis never mixes styles: with a step of 0.5 the
    // value 1 reads "1.0", with a step of 90 the value 270 reads "270".
    if (std::fabs(double(step) - std::trunc(double(step))) > kNarrowest)
        return QString::asprintf("%.1f", value);
    // Held before the conversion because turning a double beyond int's range into an int is
    // undefined.
    return QString::asprintf("%d", int(HeldOnBoard(value)));
}

MathsCurveSettings PenNode_MathsCurve::DefaultSettings()
{
    return {QStringLiteral("sin[X]"), 0, 360, 90, 0, -2, 2, 1, 0};
}

PenNode_MathsCurve::PenNode_MathsCurve() : settings(DefaultSettings())
{
    type = kTypeMathsCurve;
}

PenNode_MathsCurve::PenNode_MathsCurve(const PenNode_MathsCurve& other) = default;

PenNode_MathsCurve::~PenNode_MathsCurve() = default;

std::unique_ptr<PenNode> PenNode_MathsCurve::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_MathsCurve(*this));
}

bool PenNode_MathsCurve::IsEqual(const PenNode& other) const
{
    const auto* curve = dynamic_cast<const PenNode_MathsCurve*>(&other);
    // Values compared by their bits: a NaN read from a document equals itself.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!curve || curve->settings.function != settings.function || curve->bounds != bounds || curve->kind != kind)
        return false;
    // Values hands out writable pointers, so this const method compares copies. By bits, 0 and -0
    // count as different.
    MathsCurveSettings mine = settings, theirs = curve->settings;
    const auto a = Values(mine), b = Values(theirs);
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(*a[i], *b[i]))
            return false;
    return PenNode::IsEqual(other);
}

void PenNode_MathsCurve::SetSettings(const MathsCurveSettings& s)
{
    MarkChanged();
    settings = s;
    // The stored text can therefore differ from the text passed in.
    TakeConstants(settings.function);
}

void PenNode_MathsCurve::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    PenNode::SetRect(left, top, right, bottom);
    // Has to follow the base call, which sets the bounds that this adjusts.
    KeepSmallestSize(bounds);
}

// ---- mapping ----

CRect PenNode_MathsCurve::GetPlotRect() const
{
    // Widened to 64 bits so the sums cannot overflow. Bounds at (100, 100) of 300 × 265 give a
    // plot from (130, 130) to (370, 330); the margins leave room for tick labels and the function
    // text.
    const int64_t x = bounds.x(), y = bounds.y();
    const auto held = [](int64_t v) { return int(HeldCoordinate(double(v))); };
    return CRect(held(x + 30), held(y + 30), held(x + bounds.width() - 30), held(y + bounds.height() - 35));
}

int PenNode_MathsCurve::MapX(const CRect& plot, double x) const
{
    const double range = double(settings.xMax) - double(settings.xMin);
    // Written as a negation so that a NaN range also ends here, as do reversed limits, and the
    // division below never sees a zero.
    if (!(range >= kNarrowest))
        return plot.left;
    // With the plot from 130 to 370 and X from 0 to 360, the value 90 lands at 130 + 90 * 240 /
    // 360 = 190.
    return int(HeldOnBoard(double(plot.left) + (x - settings.xMin) * plot.Width() / range));
}

int PenNode_MathsCurve::MapY(const CRect& plot, double y) const
{
    const double range = double(settings.yMax) - double(settings.yMin);
    if (!(range >= kNarrowest))
        return plot.bottom;
    // Screen y grows downwards, so the distance is taken from the bottom: with the bottom at 330,
    // a height of 200 and Y from -2 to 2, the value 1 lands at 330 - 3 * 200 / 4 = 180.
    return int(HeldOnBoard(double(plot.bottom) - (y - settings.yMin) * plot.Height() / range));
}

// ---- outline ----

void PenNode_MathsCurve::BuildAxes(const CRect& plot, Drawing& drawing) const
{
    const MathsCurveSettings& s = settings;
    QPainterPath& axes = drawing.axes;
    const auto label = [&drawing](QString text, float size, int64_t left, int64_t top, int64_t right, int64_t bottom) {
        drawing.labels.push_back({std::move(text), size, HeldRect(left, top, right, bottom)});
    };
    // In 64 bits: a mapped value may lie a billion pixels off, and the arrows go beyond it.
    const int64_t a = MapX(plot, s.xMax), w = MapY(plot, s.yZero);
    // The X axis lies at the height of yZero, not at the plot's bottom, and runs 20 px past xMax
    // to its arrowhead.
    AddPiece(axes, MapX(plot, s.xMin), w, a + 20, w);
    AddPiece(axes, a + 20, w, a + 15, w - 5);
    AddPiece(axes, a + 20, w, a + 15, w + 5);
    label(QStringLiteral("X"), kLabelSize, a + 10, w, a + 30, w + 20);

    // The Y axis stands at xZero in the same way, from 10 px below yMin to 20 px above yMax.
    const int64_t u = MapX(plot, s.xZero), t = MapY(plot, s.yMax);
    AddPiece(axes, u, int64_t(MapY(plot, s.yMin)) + 10, u, t - 20);
    AddPiece(axes, u, t - 20, u - 5, t - 15);
    AddPiece(axes, u, t - 20, u + 5, t - 15);
    label(QStringLiteral("Y"), kLabelSize, u - 35, t - 30, u, t - 10);

    // The mark rises from the axis while the label hangs below it, in a box 40 px wide centred on
    // the tick.
    ForEachTick(s.xMin, s.xMax, s.xStep, kMostTicks, [&](double x) {
        const int64_t px = MapX(plot, x);
        AddPiece(axes, px, w, px, w - 5);
        label(TickLabel(x, s.xStep), kLabelSize, px - 20, w + 2, px + 20, w + 15);
    });
    ForEachTick(s.yMin, s.yMax, s.yStep, kMostTicks, [&](double y) {
        const int64_t py = MapY(plot, y);
        AddPiece(axes, u, py, u + 5, py);
        label(TickLabel(y, s.yStep), kLabelSize, u - 35, py - 10, u, py + 10);
    });

    const int64_t x = bounds.x(), y = bounds.y();
    label(s.function, kFunctionSize, x + 5, y + bounds.height() - 20, x + bounds.width() - 5,
             y + bounds.height() - 5);
}

bool PenNode_MathsCurve::BuildCurve(const CRect& plot, QPainterPath& curve) const
{
    const MathsCurveSettings& s = settings;
    // Without a capital X the text is a constant: it is calculated once and drawn as a level line,
    // so "2+3" gives a line at 5. The search is case-sensitive.
    if (!s.function.contains(u'X')) {
        double value = 0;
        if (!ParsedExpression(s.function).Calc(value))
            return false;
        const double py = MapY(plot, value);
        curve.moveTo(MapX(plot, s.xMin), py);
        curve.lineTo(MapX(plot, s.xMax), py);
        return true;
    }
    const ParsedExpression function(s.function, QStringLiteral("X"));
    if (!function.IsValid())
        return false;
    // Runs of samples in range are polylines; any other sample ends the run.
    bool joined = false;
    const auto sample = [&](double x) {
        double value = 0;
        // The range test is negated so that a NaN result breaks the line as an out-of-range one
        // does; the next good sample then starts a new piece.
        if (!function.Evaluate(x, value) || !(s.yMin <= value && value <= s.yMax)) {
            joined = false;
            return;
        }
        const QPointF p(MapX(plot, x), MapY(plot, value));
        if (joined)
            curve.lineTo(p);
        else
            curve.moveTo(p);
        joined = true;
    };
    // The left end is sampled ahead of the width test, because the step below divides by the
    // width.
    sample(s.xMin);
    const double range = double(s.xMax) - double(s.xMin);
    if (plot.Width() <= 0 || !(range > 0))
        return true;
    // Every 3 pixels; a plot wider than a screen spreads its samples wider.
    const double step = plot.Width() > kSampleSpacing * kMostSamples ? range / kMostSamples
                                                                     : range * kSampleSpacing / plot.Width();
    // Over a plot 240 px wide, a range of 360 gives a step of 360 * 3 / 240 = 4.5. The loop stops
    // short of xMax, so the right end itself is not sampled.
    double x = double(s.xMin) + step;
    for (int n = 0; n <= kMostSamples && x < s.xMax; ++n) {
        sample(x);
        // With large X values a tiny step can vanish in rounding; the loop then ends instead of
        // sampling the same spot again.
        const double next = x + step;
        if (!(next > x))
            break;
        x = next;
    }
    return true;
}

bool PenNode_MathsCurve::BuildDrawing(Drawing& drawing) const
{
    // Cleared first, so a drawing used before keeps no old labels or pieces.
    drawing = Drawing();
    const CRect plot = GetPlotRect();
    // A function that cannot be drawn draws nothing at all, not even its axes.
    if (!BuildCurve(plot, drawing.curve)) {
        drawing.curve = QPainterPath();
        return false;
    }
    BuildAxes(plot, drawing);
    return true;
}

void PenNode_MathsCurve::BuildPath(QPainterPath& path) const
{
    Drawing drawing;
    path = QPainterPath();
    if (!BuildDrawing(drawing))
        return;
    // Labels are added to the path alongside the lines, so the whole graph is one outline with one
    // colour and width.
    path = drawing.axes;
    for (const Label& label : drawing.labels)
        AddLabel(path, label.text, label.size, label.rect);
    path.addPath(drawing.curve);
}

// ---- drawing ----

void PenNode_MathsCurve::Draw(QPainter& g) const
{
    QPainterPath path;
    BuildPath(path);
    StrokeFigurePath(g, *this, path, 1.0f);
}

void PenNode_MathsCurve::DrawOnDevice(QPainter& dc) const
{
    DrawFigureOnDevice(dc, *this);
}

void PenNode_MathsCurve::DrawSelection(QPainter& dc) const
{
    PenNode::DrawSelection(dc);
    if (!locked)
        DrawEdgeHandles(dc, *this);
}

// ---- handles ----

int PenNode_MathsCurve::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // Edge handles are asked before the frame's, so they win where the two overlap; a locked graph
    // offers just what the base finds.
    if (!locked)
        if (const int edge = EdgeHandleAt(*this, x, y))
            return edge;
    return PenNode_FixFigure::HitTest(x, y);
}

void PenNode_MathsCurve::DragHandle(int x0, int y0, int x1, int y1)
{
    if (!locked && MoveEdge(bounds, mode, x1 - x0, y1 - y0))
        MarkChanged();
    // The base gets the same drag whether or not an edge was moved.
    PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
}

// ---- record ----

void PenNode_MathsCurve::Save(DataStream& s) const
{
    PenNode_FixFigure::Save(s);
    s.WriteString(settings.function);
    // Copied because Values needs settings it may point into for writing, and this method is
    // const.
    MathsCurveSettings copy = settings;
    for (const float* v : Values(copy))
        s.WriteFloat(*v);
}

bool PenNode_MathsCurve::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    s.ReadString(settings.function);
    for (float* v : Values(settings))
        s.ReadFloat(*v);
    // Checked before the text is used, so a record cut short never reaches the constant check.
    if (s.Failed())
        return false;
    TakeConstants(settings.function);
    return true;
}
