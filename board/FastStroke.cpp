#include "board/FastStroke.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each channel of x times a / 255, rounded.
inline uint32_t ByteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

inline float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v)); // branch-free min and max
}

// The coverage of one stroke and the cells it touched, kept zero between strokes:
// compositing clears what it reads.
struct Mask {
    struct Touch {
        uint32_t cell;
        uint32_t pixel; // index into the image, so compositing needs no division
    };
    std::vector<uint8_t> cells;
    std::vector<Touch> touched;
    const uint32_t* bits = nullptr;
    int64_t stride = 0; // image pixels per row
    int left = 0, top = 0, width = 0;

    void Start(int l, int t, int w, int h, const uint32_t* imageBits, int64_t imageStride)
    {
        left = l;
        top = t;
        width = w;
        bits = imageBits;
        stride = imageStride;
        if (cells.size() < size_t(w) * size_t(h))
            cells.resize(size_t(w) * size_t(h), 0);
        touched.clear();
    }
};

// One piece of the line as a rectangle in its own frame: along the unit direction from
// `start` to `end` (beyond the points at a join, flush with them at a flat end), across it
// up to the half width. Its edges are anti-aliased over one pixel.
struct Segment {
    float ax, ay; // first point
    float ux, uy; // unit direction
    float start, end;
    float length; // round pieces: a capsule around the points, from 0 to length along
    bool round;
};

// Pixel columns and rows are far inside this; a stroke of a damaged document may reach
// 1e38 px (or be NaN), beyond what an int holds.
constexpr float kPixelReach = 1.0e9f;

inline float ClampPixel(float v)
{
    return v < kPixelReach ? (v > -kPixelReach ? v : -kPixelReach) : kPixelReach; // NaN: +reach
}

// Floor and ceiling without a library call, clamped on both sides before the conversion.
inline int FloorInt(float v)
{
    v = ClampPixel(v);
    const int i = int(v);
    return i - (v < float(i) ? 1 : 0);
}

inline int CeilInt(float v)
{
    v = ClampPixel(v);
    const int i = int(v);
    return i + (v > float(i) ? 1 : 0);
}

// Where along one row a linear measure m(X) = k * X + c(y) lies strictly between lo and
// hi, as bounds on the column that move linearly from row to row. When k is about 0 the
// measure does not change along the row and instead limits the rows.
struct Band {
    bool alongRows = false; // the measure depends on y only
    float from = 0.0f, to = 0.0f, step = 0.0f; // column bounds at row y0 and their change per row
    int firstRow = INT32_MIN, lastRow = INT32_MAX;

    // m = k * X + j * py with X = x + 0.5 - ax and py = y + 0.5 - ay.
    Band(float k, float j, float lo, float hi, float ax, float ay, int y0)
    {
        if (std::abs(k) < 1e-6f) {
            alongRows = true;
            if (std::abs(j) < 1e-6f) {
                if (!(0.0f > lo && 0.0f < hi))
                    firstRow = INT32_MAX, lastRow = INT32_MIN;
                return;
            }
            float a = lo / j, b = hi / j; // py range
            if (a > b)
                std::swap(a, b);
            firstRow = CeilInt(a + ay - 0.5f);
            lastRow = FloorInt(b + ay - 0.5f);
            return;
        }
        const float py0 = float(y0) + 0.5f - ay;
        float a = (lo - j * py0) / k, b = (hi - j * py0) / k;
        if (a > b)
            std::swap(a, b);
        from = a + ax - 0.5f;
        to = b + ax - 0.5f;
        step = -j / k;
    }
};

void CoverSegment(Mask& mask, const Segment& s, float halfWidth, int x0, int y0, int x1, int y1)
{
    const float reach = halfWidth + 0.5f;
    // along = X * ux + py * uy, across = py * ux - X * uy
    Band along(s.ux, s.uy, s.start - 0.5f, s.end + 0.5f, s.ax, s.ay, y0);
    Band across(-s.uy, s.ux, -reach, reach, s.ax, s.ay, y0);
    const int rowFrom = std::max({y0, along.firstRow, across.firstRow});
    const int rowTo = std::min({y1, along.lastRow, across.lastRow});
    uint8_t* cells = mask.cells.data();
    const float shift = 0.5f - s.ax;
    for (int y = rowFrom; y <= rowTo; ++y) {
        const float rows = float(y - y0);
        float from = float(x0), to = float(x1);
        if (!along.alongRows) {
            from = std::max(from, along.from + rows * along.step);
            to = std::min(to, along.to + rows * along.step);
        }
        if (!across.alongRows) {
            from = std::max(from, across.from + rows * across.step);
            to = std::min(to, across.to + rows * across.step);
        }
        if (from > to)
            continue;
        const int first = CeilInt(from), last = FloorInt(to);
        const float py = float(y) + 0.5f - s.ay;
        const int64_t rowStart = int64_t(y - mask.top) * mask.width - mask.left;
        const int64_t pixelRow = int64_t(y) * mask.stride;
        float px = float(first) + shift;
        float a = px * s.ux + py * s.uy, c = py * s.ux - px * s.uy;
        for (int x = first; x <= last; ++x, a += s.ux, c -= s.uy) {
            float coverage;
            if (s.round) {
                const float beyond = a - std::min(s.length, std::max(0.0f, a));
                coverage = Clamp01(reach - std::sqrt(c * c + beyond * beyond));
            } else {
                coverage = Clamp01(reach - std::abs(c)) * Clamp01(a - s.start + 0.5f) * Clamp01(s.end - a + 0.5f);
            }
            const int value = int(coverage * 255.0f + 0.5f);
            uint8_t& cell = cells[rowStart + x];
            if (value <= cell)
                continue;
            if (!cell) {
                mask.touched.push_back({uint32_t(rowStart + x), uint32_t(pixelRow + x)});
                // Fetched now, the pixel is at hand when the stroke is composited.
                __builtin_prefetch(mask.bits + pixelRow + x, 1, 3);
            }
            cell = uint8_t(value);
        }
    }
}

void Composite(Mask& mask, uint32_t* bits, uint32_t premultiplied)
{
    for (const Mask::Touch& t : mask.touched) {
        const uint32_t m = mask.cells[t.cell];
        mask.cells[t.cell] = 0;
        const uint32_t src = m == 255 ? premultiplied : ByteMul(premultiplied, m);
        const uint32_t srcAlpha = src >> 24;
        if (srcAlpha == 255) // covers the pixel whole: no need to read it
            bits[t.pixel] = src;
        else
            bits[t.pixel] = src + ByteMul(bits[t.pixel], 255 - srcAlpha);
    }
}

} // namespace

bool PaintsPlainImage(QPainter& g)
{
    const QPaintDevice* device = g.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    const QImage::Format f = image->format();
    return (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32) && !g.hasClipping()
        && g.compositionMode() == QPainter::CompositionMode_SourceOver && g.opacity() == 1.0
        && g.transform().type() <= QTransform::TxTranslate && image->devicePixelRatio() == 1.0;
}

bool DrawPolylineFast(QPainter& g, const QPolygonF& points, float width, uint32_t argb, StrokeEnds ends)
{
    if (width < 1.0f || !std::isfinite(width) || !PaintsPlainImage(g))
        return false;
    if (points.size() < 2 || qAlpha(argb) == 0)
        return true;
    auto& image = *static_cast<QImage*>(g.device());
    const float tx = float(g.transform().dx()), ty = float(g.transform().dy());
    const float halfWidth = width / 2.0f;
    const float margin = width + 1.0f; // the half width past a join, the half width across, the ramps

    // The pieces that have a length, each a rectangle along its direction.
    std::vector<Segment> segments;
    segments.reserve(size_t(points.size()));
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const float ax = float(points[i].x()) + tx, ay = float(points[i].y()) + ty;
        const float dx = float(points[i + 1].x()) + tx - ax, dy = float(points[i + 1].y()) + ty - ay;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f) || !std::isfinite(length))
            continue;
        segments.push_back({ax, ay, dx / length, dy / length, 0.0f, length, length, ends == StrokeEnds::Round});
        minX = std::min({minX, ax, ax + dx});
        minY = std::min({minY, ay, ay + dy});
        maxX = std::max({maxX, ax, ax + dx});
        maxY = std::max({maxY, ay, ay + dy});
    }
    if (segments.empty())
        return true;
    if (ends == StrokeEnds::Round) {
        // Each piece is a capsule: round ends and round joins, reaching half the width out.
        for (Segment& piece : segments) {
            piece.start = -halfWidth;
            piece.end = piece.length + halfWidth;
        }
    }
    // At each turn both pieces reach past the shared point by the mitre's length, half the
    // width times tan(turn / 2), so together they fill the mitred corner; past a right angle
    // the corner is cut at half the width. The two ends stay flush with the end points.
    for (size_t i = 1; ends == StrokeEnds::Flat && i < segments.size(); ++i) {
        Segment& before = segments[i - 1];
        Segment& after = segments[i];
        const float cosine = std::clamp(before.ux * after.ux + before.uy * after.uy, -1.0f, 1.0f);
        const float tanHalf = cosine <= 0.0f ? 1.0f : std::min(1.0f, std::sqrt((1.0f - cosine) / (1.0f + cosine)));
        const float reachPast = halfWidth * tanHalf;
        before.end += reachPast;
        after.start -= reachPast;
    }

    // Far off the image a stroke is simply not there; clamping first keeps the int conversions sane.
    const float limit = 1.0e6f;
    if (minX > limit || minY > limit || maxX < -limit || maxY < -limit)
        return true;
    const int left = std::max(0, FloorInt(std::max(minX, -limit) - margin));
    const int top = std::max(0, FloorInt(std::max(minY, -limit) - margin));
    const int right = std::min(image.width() - 1, CeilInt(std::min(maxX, limit) + margin));
    const int bottom = std::min(image.height() - 1, CeilInt(std::min(maxY, limit) + margin));
    if (left > right || top > bottom)
        return true;

    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    thread_local Mask mask;
    mask.Start(left, top, right - left + 1, bottom - top + 1, bits, image.bytesPerLine() / 4);
    for (const Segment& s : segments) {
        const float bx = s.ax + s.ux * s.start, by = s.ay + s.uy * s.start;
        const float ex = s.ax + s.ux * s.end, ey = s.ay + s.uy * s.end;
        const float across = halfWidth + 1.0f;
        const int x0 = std::max(left, FloorInt(std::max(std::min(bx, ex), -limit) - across));
        const int y0 = std::max(top, FloorInt(std::max(std::min(by, ey), -limit) - across));
        const int x1 = std::min(right, CeilInt(std::min(std::max(bx, ex), limit) + across));
        const int y1 = std::min(bottom, CeilInt(std::min(std::max(by, ey), limit) + across));
        if (x0 > x1 || y0 > y1)
            continue;
        CoverSegment(mask, s, halfWidth, x0, y0, x1, y1);
    }
    Composite(mask, bits, qPremultiply(argb));
    return true;
}
