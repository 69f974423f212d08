#include "subjects/ChartLayout.h"

#include "platform/NumberText.h"
#include "platform/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kInset = 5;       // the chart keeps this far inside its bounds
constexpr int64_t kScaleWidth = 40; // the histograms' value scale, left of the plot
constexpr int64_t kTitleHeight = 20;
constexpr int64_t kCaptionHeight = 20;
constexpr int kGridSteps = 5;
constexpr int64_t kPieMargin = 20; // between the pie's square and its circle
constexpr float kTitleSize = 12.0f;
constexpr float kLabelSize = 10.0f;

// Coordinates of a chart far larger than any board (a damaged document) are held where a
// rectangle can still take their differences.
constexpr int64_t kFar = int64_t(1) << 29;

int Held(int64_t v)
{
    return int(std::clamp(v, -kFar, kFar));
}

// Truncated toward zero; not a number counts as 0.
int Held(double v)
{
    return std::isnan(v) ? 0 : int(std::clamp(std::trunc(v), double(-kFar), double(kFar)));
}

CRect Box(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return CRect(Held(left), Held(top), Held(right), Held(bottom));
}

QRect Area(int64_t x, int64_t y, int64_t w, int64_t h)
{
    return QRect(Held(x), Held(y), Held(w), Held(h));
}

// "%d" text of a whole number, however large.
QString WholeText(double v)
{
    return std::abs(v) < 9.0e18 ? FormatIntQ(static_cast<long long>(v)) : QString::number(v, 'f', 0);
}

// What a value gives a pie: a share has to be a positive number.
float Share(float value)
{
    return value > 0.0f && std::isfinite(value) ? value : 0.0f;
}

// X, Y, W, H: the plot rectangle; its bottom is the base line of the bars.
void LayoutHistogram(const ChartData& data, int64_t X, int64_t Y, int64_t W, int64_t H, ChartLayout& out)
{
    out.title = {data.GetTitle(), Box(X - kScaleWidth, Y - kTitleHeight, X + W, Y), kTitleSize};
    if (W <= 0 || H <= 0)
        return;
    const int64_t base = Y + H;
    const int64_t gridStep = H / kGridSteps;
    const float max = data.GetMax();
    float scale = 0.0f; // pixels per unit
    if (max > 1.0f) {
        // The step is a fifth of the largest value and a sixth more, rounded up, so the
        // largest bar ends below the top line.
        float k = (max + max / 6.0f) / 5.0f;
        const double wide = std::isfinite(k) ? double(k) : (double(max) + double(max) / 6.0) / 5.0;
        double step = std::trunc(wide);
        if (wide > step)
            step += 1.0;
        for (int i = 0; i <= kGridSteps; ++i) {
            const int64_t y = base - i * gridStep;
            out.scale.push_back({WholeText(step * i), Box(X - kScaleWidth, y - 10, X, y + 10), kLabelSize});
            out.gridY.push_back(Held(y));
        }
        scale = float(double(H) / (kGridSteps * step));
    } else {
        for (int i = 0; i <= kGridSteps; ++i) {
            const int64_t y = base - i * gridStep;
            out.scale.push_back({FormatFloat(float(i) * 0.2f), Box(X - kScaleWidth, y - 10, X, y + 10), kLabelSize});
            out.gridY.push_back(Held(y));
        }
        scale = float(H) / (0.2f * kGridSteps);
    }
    const std::vector<DataItem>& items = data.Items();
    if (items.empty())
        return;
    const int64_t slot = W / int64_t(items.size());
    const int64_t captionTop = data.GetKind() == ChartData::kHistogram3D ? base + 10 : base;
    int64_t x = X;
    for (const DataItem& item : items) {
        // A bar at or below zero has no body: its label stands on the base line.
        const int64_t top = std::min<int64_t>(base - Held(double(scale * item.value)), base);
        out.bars.push_back({Box(x + slot / 5, top, x + slot - slot / 5, base), item.color});
        out.captions.push_back({item.caption, Box(x, captionTop, x + slot, captionTop + kCaptionHeight), kLabelSize});
        out.values.push_back({FormatFloat(item.value), Box(x, top - 20, x + slot, top), kLabelSize});
        x += slot;
    }
}

// X, Y, W, H: the pie's area, the title above it.
void LayoutPie(const ChartData& data, int64_t X, int64_t Y, int64_t W, int64_t H, ChartLayout& out)
{
    out.title = {data.GetTitle(), Box(X, Y - kTitleHeight, X + W, Y), kTitleSize};
    if (W <= 0 || H <= 0)
        return;
    // The largest square in the middle of the area, the circle inside it.
    const int64_t side = std::min(W, H), spare = (std::max(W, H) - side) / 2;
    const int64_t left = (W >= H ? X + spare : X) + kPieMargin, top = (W >= H ? Y : Y + spare) + kPieMargin;
    const int64_t diameter = side - 2 * kPieMargin;
    float total = 0.0f;
    for (const DataItem& item : data.Items())
        total += Share(item.value);
    if (diameter <= 0 || !(total > 0.0f) || !std::isfinite(total))
        return;
    out.circle = QRectF(double(left), double(top), double(diameter), double(diameter));
    const float rad = float(diameter) / 2.0f;
    const float cx = float(left) + rad, cy = float(top) + rad;
    float angle = 0.0f;
    for (const DataItem& item : data.Items()) {
        const float sweep = Share(item.value) / total * 360.0f;
        out.slices.push_back({angle, sweep, item.color});
        // The label hangs from a leader line out of the middle of the slice's arc, on the
        // side of the circle the arc is on.
        const float middle = (sweep / 2.0f + angle) * 3.14159f / 180.0f;
        const float px = std::cos(middle) * rad + cx, py = std::sin(middle) * rad + cy;
        CRect box;
        if (px >= cx) {
            out.leaders.emplace_back(px, py, px + 60, py);
            out.leaders.emplace_back(px + 60, py, px + 60, py + 10);
            box = CRect(Held(double(px + 20)), Held(double(py + 10)), Held(double(px + 150)), Held(double(py + 30)));
        } else {
            out.leaders.emplace_back(px - 60, py, px, py);
            out.leaders.emplace_back(px - 60, py, px - 60, py + 10);
            box = CRect(Held(double(px - 150)), Held(double(py + 10)), Held(double(px - 20)), Held(double(py + 30)));
        }
        out.sliceLabels.push_back({item.caption + QStringLiteral(" : ") + FormatFloat(item.value), box, kLabelSize});
        angle += sweep;
    }
}

} // namespace

ChartLayout LayoutChart(const ChartData& data, const QRect& bounds)
{
    ChartLayout out;
    out.kind = data.GetKind();
    const int64_t L = int64_t(bounds.x()) + kInset, T = int64_t(bounds.y()) + kInset;
    const int64_t R = L + (int64_t(bounds.width()) - 2 * kInset), B = T + (int64_t(bounds.height()) - 2 * kInset);
    switch (out.kind) {
    case ChartData::kHistogram2D:
    case ChartData::kHistogram3D: {
        const int64_t X = L + kScaleWidth, Y = T + kTitleHeight, W = R - X, H = B - kCaptionHeight - Y;
        out.plot = Area(X, Y, W, H);
        LayoutHistogram(data, X, Y, W, H, out);
        break;
    }
    case ChartData::kPieChart: {
        const int64_t X = L, Y = T + kTitleHeight, W = R - X, H = B - Y;
        out.plot = Area(X, Y, W, H);
        LayoutPie(data, X, Y, W, H, out);
        break;
    }
    default: break;
    }
    return out;
}
