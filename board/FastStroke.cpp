#include "board/FastStroke.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// Far off the image a line is simply not there: every coordinate is held within this
// before it becomes a pixel column or row, so huge widths and points convert safely.
constexpr float kLimit = 1.0e6f;

// The longest side a dashed outline is cut into dashes for, and the length of a whole dashed
// line cut at most: a hundred boards' widths, far beyond any line drawn in a lesson, where a
// damaged document's line would otherwise be cut into millions of dashes.
constexpr double kLongestDashedSide = 1.0e5;
constexpr double kLongestDashedLine = 2.5e5;

// v held within the limit; NaN becomes 0.
inline float Bounded(float v)
{
    return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : (v == v ? v : 0.0f));
}

// Floor and ceiling of a bounded value without a library call.
inline int FloorInt(float v)
{
    v = Bounded(v);
    const int i = int(v);
    return i - (v < float(i) ? 1 : 0);
}

inline int CeilInt(float v)
{
    v = Bounded(v);
    const int i = int(v);
    return i + (v > float(i) ? 1 : 0);
}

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

// One pixel of the picture covered by coverage / 255 of the premultiplied colour.
inline void BlendPixel(uint32_t& pixel, uint32_t premultiplied, uint32_t coverage)
{
    const uint32_t src = coverage == 255 ? premultiplied : ByteMul(premultiplied, coverage);
    pixel = src + ByteMul(pixel, 255 - (src >> 24));
}

// count cells filled up to whole groups of four.
inline size_t WholeGroups(size_t count)
{
    return (count + 3) & ~size_t(3);
}

inline float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// The coverage of one line, kept zero between lines (compositing clears what it reads), and
// the runs of cells of each row that its pieces covered. Consecutive pieces cover much the
// same cells, so each row keeps one open run that grows while new cells touch it; a run
// that does not is set aside and the row opens another.
} // namespace

struct FastLine::Mask {
    struct Span {
        int row; // of the mask
        int first, last;
    };
    std::vector<uint8_t> cells;
    std::vector<Span> spans; // set aside
    std::vector<Span> open;  // one per row; first > last when none
    static constexpr size_t kSlack = 16;
    // How many empty cells may lie between a row's open run and new cover that joins it.
    int joinGap = 0;
    int left = 0, top = 0, width = 0, height = 0;
    const uchar* bits = nullptr;
    int64_t bytesPerLine = 0;

    void Start(int l, int t, int w, int h, const uchar* imageBits, int64_t imageBytesPerLine)
    {
        bits = imageBits;
        bytesPerLine = imageBytesPerLine;
        left = l;
        top = t;
        width = w;
        height = h;
        // Cells past the last row are read and left as they are by groups that run past a run's end.
        if (cells.size() < size_t(w) * size_t(h) + kSlack)
            cells.resize(size_t(w) * size_t(h) + kSlack, 0);
        spans.clear();
        open.assign(size_t(h), Span{0, INT_MAX, INT_MIN});
    }

    void Covered(int row, int first, int last)
    {
        Span& run = open[size_t(row)];
        if (run.first > run.last) {
            run = {row, first, last};
            if (!bits)
                return;
            // Fetched now, the pixels are at hand when the line is composited.
            const uchar* pixels = bits + int64_t(row + top) * bytesPerLine;
            __builtin_prefetch(pixels + int64_t(first) * 4, 1, 3);
            __builtin_prefetch(pixels + int64_t(last) * 4, 1, 3);
            return;
        }
        if (first <= run.last + 1 + joinGap && last >= run.first - 1 - joinGap) {
            if (last > run.last && bits) {
                const uchar* pixels = bits + int64_t(row + top) * bytesPerLine;
                __builtin_prefetch(pixels + int64_t(last) * 4, 1, 3);
            }
            run.first = std::min(run.first, first);
            run.last = std::max(run.last, last);
            return;
        }
        spans.push_back(run);
        run = {row, INT_MAX, INT_MIN};
        Covered(row, first, last);
    }
};

namespace {

using Mask = FastLine::Mask;

// Where along one row a linear measure m(X) = k * X + c(y) lies strictly between lo and
// hi, as bounds on the column that move linearly from row to row. When k is about 0 the
// measure does not change along the row and instead limits the rows.
struct Band {
    bool alongRows = false; // the measure depends on y only
    float from = 0.0f, to = 0.0f, step = 0.0f; // column bounds at row y0 and their change per row
    int firstRow = INT_MIN, lastRow = INT_MAX;

    // m = k * X + j * py with X = x + 0.5 - ax and py = y + 0.5 - ay.
    Band(float k, float j, float lo, float hi, float ax, float ay, int y0)
    {
        if (std::abs(k) < 1e-6f) {
            alongRows = true;
            if (std::abs(j) < 1e-6f) {
                if (!(0.0f > lo && 0.0f < hi))
                    firstRow = INT_MAX, lastRow = INT_MIN;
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

// One piece placed on the picture: its first point moved by the painter's translation and
// its reach along the direction.
struct Placed {
    float ax, ay, ux, uy;
    float start, end; // along the direction, the part that covers fully inside the ramps
    float length;     // round pieces: the capsule's spine, 0 to length
};

#if defined(__SSE2__)
// Four pixels' coverage by a round piece: the reach less the distance to its spine, from the
// along and across measures, within 0 and 1.
inline __m128 RoundCoverage(__m128 along, __m128 across, __m128 length, __m128 reach)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 beyond = _mm_sub_ps(along, _mm_min_ps(length, _mm_max_ps(zero, along)));
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(across, across), _mm_mul_ps(beyond, beyond)));
    return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(zero, _mm_sub_ps(reach, d)));
}

// Four cells keep the larger of their coverage and this one (0 to 1), in 255ths.
inline void KeepLarger(uint8_t* cells, __m128 coverage)
{
    const __m128i values = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(coverage, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(values, values), _mm_setzero_si128());
    int32_t old;
    std::memcpy(&old, cells, 4);
    const int32_t kept = _mm_cvtsi128_si32(_mm_max_epu8(bytes, _mm_cvtsi32_si128(old)));
    std::memcpy(cells, &kept, 4);
}
#endif

// Coverage of the pixels first..last of one row into the mask row, keeping the larger
// value; returns the last column written. a and c: the along and across measures of pixel
// `first`; each pixel to the right adds ux to a and takes uy from c. Round pieces measure
// the distance to their spine, flat ones the rectangle's edges, both anti-aliased over one
// pixel. The measure is exact for any pixel, so groups of four may run past `last` as far
// as the mask row reaches (rowEnd, its last column).
template <bool kRound>
int CoverRow(uint8_t* row, int first, int last, int rowEnd, float a, float c, const Placed& s, float reach)
{
    const auto scalar = [&](int from, int to) {
        float pa = a + float(from - first) * s.ux, pc = c - float(from - first) * s.uy;
        for (int x = from; x <= to; ++x, pa += s.ux, pc -= s.uy) {
            float coverage;
            if constexpr (kRound) {
                const float beyond = pa - std::min(s.length, std::max(0.0f, pa));
                coverage = Clamp01(reach - std::sqrt(pc * pc + beyond * beyond));
            } else {
                coverage = Clamp01(reach - std::abs(pc)) * Clamp01(pa - s.start + 0.5f) * Clamp01(s.end - pa + 0.5f);
            }
            const uint8_t value = uint8_t(int(coverage * 255.0f + 0.5f));
            row[x] = std::max(row[x], value);
        }
        return to;
    };
#if defined(__SSE2__)
    if (rowEnd - first < 3)
        return scalar(first, last);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 steps = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
    const __m128 ux = _mm_set1_ps(s.ux), uy = _mm_set1_ps(s.uy), r = _mm_set1_ps(reach);
    const __m128 length = _mm_set1_ps(s.length), start = _mm_set1_ps(s.start - 0.5f), end = _mm_set1_ps(s.end + 0.5f);
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 a0 = _mm_set1_ps(a), c0 = _mm_set1_ps(c);
    int written = last;
    for (int x = first; x <= last; x += 4) {
        const int at = std::min(x, rowEnd - 3); // the last group stays inside the row
        const __m128 offsets = _mm_add_ps(_mm_set1_ps(float(at - first)), steps);
        const __m128 va = _mm_add_ps(a0, _mm_mul_ps(offsets, ux));
        const __m128 vc = _mm_sub_ps(c0, _mm_mul_ps(offsets, uy));
        __m128 coverage;
        if constexpr (kRound) {
            coverage = RoundCoverage(va, vc, length, r);
        } else {
            const __m128 across = _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(r, _mm_and_ps(vc, signless))));
            const __m128 before = _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(va, start)));
            const __m128 after = _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(end, va)));
            coverage = _mm_mul_ps(_mm_mul_ps(across, before), after);
        }
        KeepLarger(row + at, coverage);
        written = std::max(written, at + 3);
    }
    return written;
#else
    (void)rowEnd;
    return scalar(first, last);
#endif
}

#if defined(__SSE2__)
// The pixels a round piece may cover: its spine widened by the reach, within the given box.
// The centres of the box's outer rows and columns lie a whole reach or more from the spine,
// so nothing of them is covered: covered holds the pixels between, within the given box.
struct CoveredBox {
    int left, top, right, bottom;
};
inline void SmallPieceBox(const Placed& s, float reach, int& x0, int& y0, int& x1, int& y1, CoveredBox& covered)
{
    const float bx = s.ax + s.ux * s.length, by = s.ay + s.uy * s.length;
    const int left = FloorInt(std::min(s.ax, bx) - reach - 0.5f), right = CeilInt(std::max(s.ax, bx) + reach - 0.5f);
    const int top = FloorInt(std::min(s.ay, by) - reach - 0.5f), bottom = CeilInt(std::max(s.ay, by) + reach - 0.5f);
    covered = {std::max(x0, left + 1), std::max(y0, top + 1), std::min(x1, right - 1), std::min(y1, bottom - 1)};
    x0 = std::max(x0, left);
    x1 = std::min(x1, right);
    y0 = std::max(y0, top);
    y1 = std::min(y1, bottom);
}

// CoverSmallRoundPiece (below) eight pixels at a time, on processors that can: most boxes
// then take one group a row.
__attribute__((target("avx2"))) bool CoverSmallRoundPieceWide(Mask& mask, const Placed& s, float reach, int x0,
                                                              int y0, int x1, int y1)
{
    constexpr int kWidestBox = 16;
    CoveredBox covered;
    SmallPieceBox(s, reach, x0, y0, x1, y1, covered);
    if (x1 - x0 >= kWidestBox || mask.width < 8)
        return false;
    if (x0 > x1 || y0 > y1)
        return true;
    const int rowEnd = mask.left + mask.width - 1;
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 full = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f);
    const __m256 ux = _mm256_set1_ps(s.ux), uy = _mm256_set1_ps(s.uy), r = _mm256_set1_ps(reach);
    const __m256 length = _mm256_set1_ps(s.length);
    const __m256 steps = _mm256_set_ps(7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f);
    const int firstGroup = std::min(x0, rowEnd - 7);
    // A second group that would hold only columns left uncovered is left out, unless it
    // overlaps the first at the row's end (where both measure the same cells).
    int groups = (std::max(x1, firstGroup + 7) - firstGroup) / 8 + 1;
    if (groups == 2 && covered.right <= firstGroup + 7 && firstGroup + 15 <= rowEnd)
        groups = 1;
    __m256 alongX[2], acrossX[2];
    int ats[2];
    for (int k = 0; k < groups; ++k) {
        ats[k] = std::min(firstGroup + 8 * k, rowEnd - 7);
        const __m256 px = _mm256_add_ps(_mm256_set1_ps(float(ats[k]) + 0.5f - s.ax), steps);
        alongX[k] = _mm256_mul_ps(px, ux);
        acrossX[k] = _mm256_mul_ps(px, uy);
    }
    const int written = std::max(x1, ats[groups - 1] + 7);
    for (int y = covered.top; y <= covered.bottom; ++y) {
        const float py = float(y) + 0.5f - s.ay;
        const __m256 alongY = _mm256_set1_ps(py * s.uy), acrossY = _mm256_set1_ps(py * s.ux);
        const int maskRow = y - mask.top;
        uint8_t* row = mask.cells.data() + int64_t(maskRow) * mask.width - mask.left;
        for (int k = 0; k < groups; ++k) {
            const __m256 va = _mm256_add_ps(alongX[k], alongY);
            const __m256 vc = _mm256_sub_ps(acrossY, acrossX[k]);
            const __m256 beyond = _mm256_sub_ps(va, _mm256_min_ps(length, _mm256_max_ps(zero, va)));
            const __m256 d = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(vc, vc), _mm256_mul_ps(beyond, beyond)));
            const __m256 coverage = _mm256_min_ps(one, _mm256_max_ps(zero, _mm256_sub_ps(r, d)));
            const __m256i values = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(coverage, full), half));
            const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(values), _mm256_extracti128_si256(values, 1));
            const __m128i bytes = _mm_packus_epi16(words, _mm_setzero_si128());
            uint8_t* cells = row + ats[k];
            const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cells));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(cells), _mm_max_epu8(bytes, old));
        }
        mask.Covered(maskRow, std::min(x0, firstGroup), written);
    }
    return true;
}

// A short round piece (a thin line's piece of a flattened curve) covers a few rows of a few
// pixels: every pixel of its box is measured, in groups of four, which costs less than
// working out where each row's cover begins and ends. Returns false, covering nothing, for
// boxes too wide for that or masks narrower than a group.
bool CoverSmallRoundPiece(Mask& mask, const Placed& s, float reach, int x0, int y0, int x1, int y1)
{
    constexpr int kWidestBox = 12;
    CoveredBox covered;
    SmallPieceBox(s, reach, x0, y0, x1, y1, covered);
    if (x1 - x0 >= kWidestBox || mask.width < 4)
        return false;
    if (x0 > x1 || y0 > y1)
        return true;
    const int rowEnd = mask.left + mask.width - 1;
    const __m128 ux = _mm_set1_ps(s.ux), uy = _mm_set1_ps(s.uy), r = _mm_set1_ps(reach), length = _mm_set1_ps(s.length);
    const __m128 steps = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
    int firstGroup = std::min(x0, rowEnd - 3);
    const int groups = (std::max(x1, firstGroup + 3) - firstGroup) / 4 + 1;
    __m128 pxs[3], alongX[3], acrossX[3];
    for (int k = 0; k < groups; ++k) {
        const int at = std::min(firstGroup + 4 * k, rowEnd - 3);
        pxs[k] = _mm_add_ps(_mm_set1_ps(float(at) + 0.5f - s.ax), steps);
        alongX[k] = _mm_mul_ps(pxs[k], ux);
        acrossX[k] = _mm_mul_ps(pxs[k], uy);
    }
    for (int y = covered.top; y <= covered.bottom; ++y) {
        const float py = float(y) + 0.5f - s.ay;
        const __m128 alongY = _mm_set1_ps(py * s.uy), acrossY = _mm_set1_ps(py * s.ux);
        const int maskRow = y - mask.top;
        uint8_t* row = mask.cells.data() + int64_t(maskRow) * mask.width - mask.left;
        int written = x1;
        for (int k = 0; k < groups; ++k) {
            const int at = std::min(firstGroup + 4 * k, rowEnd - 3);
            const __m128 va = _mm_add_ps(alongX[k], alongY);
            const __m128 vc = _mm_sub_ps(acrossY, acrossX[k]);
            KeepLarger(row + at, RoundCoverage(va, vc, length, r));
            written = std::max(written, at + 3);
        }
        mask.Covered(maskRow, std::min(x0, firstGroup), written);
    }
    return true;
}
#endif

template <bool kRound>
void CoverPiece(Mask& mask, const Placed& s, float halfWidth, int x0, int y0, int x1, int y1)
{
    const float reach = halfWidth + 0.5f;
#if defined(__SSE2__)
    if constexpr (kRound) {
        static const bool wide = __builtin_cpu_supports("avx2");
        if ((wide && CoverSmallRoundPieceWide(mask, s, reach, x0, y0, x1, y1))
            || CoverSmallRoundPiece(mask, s, reach, x0, y0, x1, y1))
            return;
    }
#endif
    // along = X * ux + py * uy, across = py * ux - X * uy
    Band along(s.ux, s.uy, s.start - 0.5f, s.end + 0.5f, s.ax, s.ay, y0);
    Band across(-s.uy, s.ux, -reach, reach, s.ax, s.ay, y0);
    const int rowFrom = std::max({y0, along.firstRow, across.firstRow});
    const int rowTo = std::min({y1, along.lastRow, across.lastRow});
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
        if (!(from <= to))
            continue;
        // from and to lie within the piece's columns, so they convert without bounding.
        const int first = int(from) + (from > float(int(from)) ? 1 : 0);
        int last = int(to);
        if (first > last)
            continue;
        const float py = float(y) + 0.5f - s.ay;
        const float px = float(first) + shift;
        const int maskRow = y - mask.top;
        uint8_t* row = mask.cells.data() + int64_t(maskRow) * mask.width - mask.left;
        const int rowEnd = mask.left + mask.width - 1;
        last = CoverRow<kRound>(row, first, last, rowEnd, px * s.ux + py * s.uy, py * s.ux - px * s.uy, s, reach);
        mask.Covered(maskRow, first, last);
    }
}

#if defined(__SSE2__)
// x / 255 for each 16-bit lane, rounded as ByteMul rounds.
inline __m128i Div255(__m128i t)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at once: the colour times each coverage, over what is there. The same
// arithmetic as one pixel at a time, so the result is the same to the bit; a coverage of 0
// leaves its pixel as it is.
inline void BlendFour(int32_t coverage, uint32_t* pixels, __m128i colour)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i m = _mm_cvtsi32_si128(coverage);
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m); // each pixel's coverage in all four of its bytes
    const __m128i srcLow = Div255(_mm_mullo_epi16(colour, _mm_unpacklo_epi8(m, zero)));
    const __m128i srcHigh = Div255(_mm_mullo_epi16(colour, _mm_unpackhi_epi8(m, zero)));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i keepLow = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcLow, 0xFF), 0xFF));
    const __m128i keepHigh = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcHigh, 0xFF), 0xFF));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_add_epi16(srcLow, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), keepLow)));
    const __m128i high = _mm_add_epi16(srcHigh, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), keepHigh)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}

inline void CompositeFour(uint8_t* cells, uint32_t* pixels, __m128i colour)
{
    int32_t coverage;
    std::memcpy(&coverage, cells, 4);
    if (!coverage)
        return;
    std::memset(cells, 0, 4);
    BlendFour(coverage, pixels, colour);
}
#endif

#if defined(__SSE2__)
// Eight pixels at once, on processors that can: BlendFour's arithmetic, each half of the
// register on four pixels, so the result is the same to the bit.
__attribute__((target("avx2"))) inline __m256i Div255Wide(__m256i t)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

__attribute__((target("avx2"))) inline void BlendEight(uint64_t coverage, uint32_t* pixels, uint32_t premultiplied)
{
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i colour = _mm256_unpacklo_epi8(_mm256_set1_epi32(int32_t(premultiplied)), zero);
    // Each pixel's coverage in all four of its bytes.
    const __m256i m = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(coverage))),
                                         _mm256_set1_epi32(0x01010101));
    const __m256i srcLow = Div255Wide(_mm256_mullo_epi16(colour, _mm256_unpacklo_epi8(m, zero)));
    const __m256i srcHigh = Div255Wide(_mm256_mullo_epi16(colour, _mm256_unpackhi_epi8(m, zero)));
    const __m256i keepLow = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(srcLow, 0xFF), 0xFF));
    const __m256i keepHigh = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(srcHigh, 0xFF), 0xFF));
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    const __m256i low = _mm256_add_epi16(srcLow, Div255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(under, zero), keepLow)));
    const __m256i high = _mm256_add_epi16(srcHigh, Div255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(under, zero), keepHigh)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_packus_epi16(low, high));
}

// BlendKeptCells' groups of eight.
__attribute__((target("avx2"))) inline int BlendKeptEights(const uint8_t* cells, uint32_t* pixels, int count, int reach,
                                                    uint32_t premultiplied)
{
    int x = 0;
    for (; x < count && x + 8 <= reach; x += 8) {
        uint64_t coverage;
        std::memcpy(&coverage, cells + x, 8);
        if (coverage)
            BlendEight(coverage, pixels + x, premultiplied);
    }
    return x;
}
#endif

// Blends count pixels by the kept coverage cells, which stay as they are. Up to reach
// (count or more) the cells may be read and the pixels rewritten in groups: the cells past
// count hold nothing, and a coverage of 0 leaves its pixel as it is. kWide: eight at a
// time, inside code made for processors that can.
template <bool kWide>
__attribute__((always_inline)) inline void BlendKeptCells(const uint8_t* cells, uint32_t* pixels, int count,
                                                          uint32_t premultiplied, int reach)
{
    int x = 0;
#if defined(__SSE2__)
    if constexpr (kWide)
        x = BlendKeptEights(cells, pixels, count, reach, premultiplied);
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(premultiplied)), _mm_setzero_si128());
    for (; x < count && x + 4 <= reach; x += 4) {
        int32_t coverage;
        std::memcpy(&coverage, cells + x, 4);
        if (coverage)
            BlendFour(coverage, pixels + x, colour);
    }
#endif
    for (; x < count; ++x)
        if (const uint32_t m = cells[x])
            BlendPixel(pixels[x], premultiplied, m);
}

// Where a line's kept runs land in the picture, and from which run on.
struct KeptPlace {
    const uint8_t* cells;
    size_t at, offset;     // the first run to draw and where its cells start
    int64_t dx, dy;        // a run's columns and rows to the picture's
    int64_t lastRow;       // the last row, in the runs' rows, inside the picture
    uchar* bits;
    int64_t stride;
    int width, height;
    uint32_t premultiplied;
};

// Blends the runs from place.at down to the picture's last row. The rows of a line lie
// apart in the picture: each run's pixels are fetched a few runs ahead, so that they are at
// hand when blended.
template <bool kWide, class Run>
__attribute__((always_inline)) inline void BlendKeptRuns(const std::vector<Run>& runs, const KeptPlace& place)
{
    constexpr size_t kAhead = 8;
    const auto fetch = [&](const Run& r) {
        const int64_t column = std::clamp<int64_t>(int64_t(r.first) + place.dx, 0, place.width - 1);
        const int64_t row = std::clamp<int64_t>(int64_t(r.row) + place.dy, 0, place.height - 1);
        __builtin_prefetch(place.bits + row * place.stride + column * 4, 1, 3);
    };
    size_t at = place.at, offset = place.offset;
    for (size_t ahead = at; ahead < runs.size() && ahead - at < kAhead; ++ahead)
        fetch(runs[ahead]);
    for (; at < runs.size() && runs[at].row <= place.lastRow; offset += WholeGroups(runs[at].count), ++at) {
        const Run& run = runs[at];
        if (at + kAhead < runs.size())
            fetch(runs[at + kAhead]);
        const int64_t first = int64_t(run.first) + place.dx, last = first + run.count - 1;
        const int64_t from = std::max<int64_t>(first, 0);
        const int64_t to = std::min<int64_t>(last, place.width - 1);
        if (from > to)
            continue;
        auto* pixels = reinterpret_cast<uint32_t*>(place.bits + (int64_t(run.row) + place.dy) * place.stride);
        const uint8_t* cells = place.cells + offset + (from - first);
        // A whole run's cells are filled up to groups of four with empty ones: its last group
        // is blended whole where the row's pixels reach that far.
        const int count = int(to - from + 1), whole = int(WholeGroups(count));
        const bool padded = from == first && to == last && from + whole <= place.width;
        BlendKeptCells<kWide>(cells, pixels + from, count, place.premultiplied, padded ? whole : count);
    }
}

#if defined(__SSE2__)
template <class Run>
__attribute__((target("avx2"))) void BlendKeptRunsWide(const std::vector<Run>& runs, const KeptPlace& place)
{
    BlendKeptRuns<true>(runs, place);
}
#endif

// Blends every covered pixel of the mask onto the picture, once, and clears the mask.
void Composite(Mask& mask, uchar* bits, int64_t bytesPerLine, uint32_t premultiplied)
{
    for (const Mask::Span& run : mask.open)
        if (run.first <= run.last)
            mask.spans.push_back(run);
#if defined(__SSE2__)
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(premultiplied)), _mm_setzero_si128());
    const int rowEnd = mask.left + mask.width - 1;
#endif
    for (const Mask::Span& span : mask.spans) {
        uint8_t* cells = mask.cells.data() + int64_t(span.row) * mask.width - mask.left;
        auto* pixels = reinterpret_cast<uint32_t*>(bits + int64_t(span.row + mask.top) * bytesPerLine);
        int from = span.first;
#if defined(__SSE2__)
        // Groups of four stay inside the mask row (and so inside the picture): the last one
        // steps back over pixels already done, whose coverage is 0 by then.
        if (rowEnd - mask.left >= 3) {
            for (int x = span.first; x <= span.last; x += 4) {
                const int at = std::min(x, rowEnd - 3);
                CompositeFour(cells + at, pixels + at, colour);
            }
            from = span.last + 1;
        }
#endif
        for (int x = from; x <= span.last; ++x) {
            const uint32_t m = cells[x];
            if (!m)
                continue;
            cells[x] = 0;
            const uint32_t src = m == 255 ? premultiplied : ByteMul(premultiplied, m);
            const uint32_t srcAlpha = src >> 24;
            if (srcAlpha == 255) // covers the pixel whole: no need to read it
                pixels[x] = src;
            else
                pixels[x] = src + ByteMul(pixels[x], 255 - srcAlpha);
        }
    }
}


// Half coverage of the premultiplied colour on a run of pixels along one row (alongRow) or
// column `line`, starting at `from` and stepping by `step` (1 or -1) for `count` pixels,
// clipped to the picture: pixel i of the run is covered when dash[(phase + i) % size] is on.
void HalfRun(QImage& image, bool alongRow, int line, int from, int step, int64_t count, int64_t phase,
             const std::vector<uint8_t>& dash, uint32_t premultiplied)
{
    const int across = alongRow ? image.height() : image.width();
    const int along = alongRow ? image.width() : image.height();
    if (line < 0 || line >= across || count <= 0 || dash.empty())
        return;
    // The part of the run inside the picture: from + i * step within 0 .. along - 1.
    int64_t first = 0, last = count - 1;
    if (step > 0) {
        first = std::max<int64_t>(first, -int64_t(from));
        last = std::min<int64_t>(last, int64_t(along) - 1 - from);
    } else {
        first = std::max<int64_t>(first, int64_t(from) - (along - 1));
        last = std::min<int64_t>(last, int64_t(from));
    }
    if (first > last)
        return;
    uchar* bits = image.bits();
    const int64_t stride = image.bytesPerLine();
    if (!alongRow) // a pixel per row: all are fetched at once first
        for (int64_t i = first; i <= last; ++i)
            __builtin_prefetch(bits + int64_t(from + i * step) * stride + int64_t(line) * 4, 1, 3);
    const size_t period = dash.size();
    size_t at = size_t((phase + first) % int64_t(period));
    int position = int(from + first * step);
    for (int64_t i = first; i <= last; ++i, position += step) {
        if (dash[at]) {
            const int x = alongRow ? position : line, y = alongRow ? line : position;
            BlendPixel(reinterpret_cast<uint32_t*>(bits + int64_t(y) * stride)[x], premultiplied, 128);
        }
        if (++at == period)
            at = 0;
    }
}

// A dashed rectangle of whole-pixel edges left < right, top < bottom in the picture's
// pixels (the painter's translation applied). dash[s % size] tells whether the stretch
// from s to s + 1 along the outline (clockwise from the top-left corner) is on; each stretch
// on covers the pixels on both sides of the edge by half, the pixels inside the corners once.
void DashedRectangle(QImage& image, int left, int top, int right, int bottom, const std::vector<uint8_t>& dash,
                     uint32_t premultiplied)
{
    const int64_t period = int64_t(dash.size());
    const int64_t w = int64_t(right) - left, h = int64_t(bottom) - top;
    const auto on = [&](int64_t s) { return dash[size_t(s % period)] != 0; };
    // Where an edge's first stretch covers a corner pixel inside the frame that the edge
    // before covered already, its inner run starts one pixel later.
    const int64_t skipRight = on(w - 1) ? 1 : 0, skipBottom = on(w + h - 1) ? 1 : 0;
    const int64_t skipLeftStart = on(2 * w + h - 1) ? 1 : 0, skipLeftEnd = on(0) ? 1 : 0;
    // Top edge, left to right, from stretch 0.
    HalfRun(image, true, top - 1, left, 1, w, 0, dash, premultiplied);
    HalfRun(image, true, top, left, 1, w, 0, dash, premultiplied);
    // Right edge, downwards, from stretch w.
    HalfRun(image, false, right, top, 1, h, w, dash, premultiplied);
    HalfRun(image, false, right - 1, top + int(skipRight), 1, h - skipRight, w + skipRight, dash, premultiplied);
    // Bottom edge, right to left, from stretch w + h.
    HalfRun(image, true, bottom, right - 1, -1, w, w + h, dash, premultiplied);
    HalfRun(image, true, bottom - 1, right - 1 - int(skipBottom), -1, w - skipBottom, w + h + skipBottom, dash,
            premultiplied);
    // Left edge, upwards, from stretch 2w + h; its last pixel inside is the top edge's.
    HalfRun(image, false, left - 1, bottom - 1, -1, h, 2 * w + h, dash, premultiplied);
    HalfRun(image, false, left, bottom - 1 - int(skipLeftStart), -1, h - skipLeftStart - skipLeftEnd,
            2 * w + h + skipLeftStart, dash, premultiplied);
}

// The first and the last cell from first to last that hold coverage, sixteen cells at a
// time (a run has many empty ones at its ends); past last, or before first, when none does.
// The cells may be read up to kCellSlack past last.
constexpr int kCellSlack = int(Mask::kSlack);

#if defined(__SSE2__)
// Bit i set for each of the sixteen cells from `at` that holds coverage.
inline uint32_t CoveredBits(const uint8_t* cells, int at)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at));
    return ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & 0xffffu;
}

// Bits 0 .. count - 1 (count 0 to 16).
inline uint32_t LowBits(int count)
{
    return (1u << count) - 1u;
}
#endif

int FirstCovered(const uint8_t* cells, int first, int last)
{
#if defined(__SSE2__)
    for (; first <= last; first += 16)
        if (const uint32_t bits = CoveredBits(cells, first) & LowBits(std::min(16, last - first + 1)))
            return first + __builtin_ctz(bits);
    return first;
#else
    while (first <= last && !cells[first])
        ++first;
    return first;
#endif
}

int LastCovered(const uint8_t* cells, int first, int last)
{
#if defined(__SSE2__)
    while (last >= first) {
        const int from = std::max(first, last - 15);
        if (const uint32_t bits = CoveredBits(cells, from) & LowBits(last - from + 1))
            return from + 31 - __builtin_clz(bits);
        last = from - 1;
    }
    return last;
#else
    while (last >= first && !cells[last])
        --last;
    return last;
#endif
}

// count cells copied to `to` and cleared at `from`, sixteen at a time. Both may be written
// up to kCellSlack past count: `to` gets empty cells there, `from` keeps what it holds.
inline void MoveCells(uint8_t* to, uint8_t* from, size_t count)
{
#if defined(__SSE2__)
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (size_t at = 0; at < count; at += 16) {
        const int left = int(std::min<size_t>(16, count - at));
        const __m128i taken = _mm_cmpgt_epi8(_mm_set1_epi8(char(left)), lanes);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_and_si128(v, taken));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(from + at), _mm_andnot_si128(taken, v));
    }
#else
    std::memcpy(to, from, count);
    std::memset(from, 0, count);
#endif
}

// Whether v is a whole number that fits the picture's coordinates comfortably.
bool WholePixel(double v)
{
    return std::abs(v) < 1.0e6 && v == std::floor(v);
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

bool FastLineWidth(float width)
{
    return width >= 1.0f && std::isfinite(width);
}

FastLine::FastLine(const QPolygonF& points, float width, StrokeEnds ends)
    : halfWidth(width / 2.0f), round(ends == StrokeEnds::Round)
{
    pieces.reserve(size_t(points.size()));
    AddPieces(points);
    FinishBatches();
}

FastLine::FastLine(const std::vector<QPolygonF>& polylines, float width, StrokeEnds ends)
    : halfWidth(width / 2.0f), round(ends == StrokeEnds::Round)
{
    size_t count = 0;
    for (const QPolygonF& points : polylines)
        count += size_t(points.size());
    pieces.reserve(count);
    for (const QPolygonF& points : polylines)
        AddPieces(points);
    FinishBatches();
}

void FastLine::AddPieces(const QPolygonF& points)
{
    if (pieces.empty()) {
        minX = minY = INFINITY;
        maxX = maxY = -INFINITY;
    }
    // The pieces that have a length.
    const size_t first = pieces.size();
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const float ax = float(points[i].x()), ay = float(points[i].y());
        const float dx = float(points[i + 1].x()) - ax, dy = float(points[i + 1].y()) - ay;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f) || !std::isfinite(length))
            continue;
        pieces.push_back({ax, ay, dx / length, dy / length, length});
        minX = std::min({minX, ax, ax + dx});
        minY = std::min({minY, ay, ay + dy});
        maxX = std::max({maxX, ax, ax + dx});
        maxY = std::max({maxY, ay, ay + dy});
    }
    if (round)
        return;
    // At each turn both pieces reach past the shared point by the mitre's length, half the
    // width times tan(turn / 2), so together they fill the mitred corner; past a right angle
    // the corner is cut at half the width. The two ends stay flush with the end points.
    reaches.resize(pieces.size(), {0.0f, 0.0f});
    for (size_t i = first + 1; i < pieces.size(); ++i) {
        const Piece& before = pieces[i - 1];
        const Piece& after = pieces[i];
        const float cosine = std::clamp(before.ux * after.ux + before.uy * after.uy, -1.0f, 1.0f);
        const float tanHalf = cosine <= 0.0f ? 1.0f : std::min(1.0f, std::sqrt((1.0f - cosine) / (1.0f + cosine)));
        const float reachPast = halfWidth * tanHalf;
        reaches[i - 1].second = reachPast;
        reaches[i].first = reachPast;
    }
}

void FastLine::FinishBatches()
{
    batchBoxes.reserve((pieces.size() + kBatch - 1) / kBatch);
    for (size_t i = 0; i < pieces.size(); i += kBatch) {
        BatchBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t j = i; j < std::min(pieces.size(), i + kBatch); ++j) {
            const Piece& p = pieces[j];
            box.left = std::min({box.left, p.ax, p.ax + p.ux * p.length});
            box.right = std::max({box.right, p.ax, p.ax + p.ux * p.length});
            box.top = std::min({box.top, p.ay, p.ay + p.uy * p.length});
            box.bottom = std::max({box.bottom, p.ay, p.ay + p.uy * p.length});
            longestPiece = std::max(longestPiece, p.length);
        }
        batchBoxes.push_back(box);
    }
}

bool FastLine::BatchReaches(size_t batch, float tx, float ty, float left, float top, float right, float bottom) const
{
    // A piece reaches past its points by half the width along and across, and its pixels' ramps a pixel further.
    const float margin = halfWidth * 2.0f + 1.0f;
    const BatchBox& b = batchBoxes[batch];
    return !(b.bottom + ty + margin < top || b.top + ty - margin > bottom || b.right + tx + margin < left
             || b.left + tx - margin > right);
}

void FastLine::Cover(Mask& mask, float tx, float ty, int left, int top, int right, int bottom,
                     const Box* reaching) const
{
    const float across = halfWidth + 1.0f;
    const float firstRow = float(reaching ? std::max(top, reaching->top) : top);
    const float lastRow = float(reaching ? std::min(bottom, reaching->bottom) : bottom);
    const float firstColumn = float(reaching ? std::max(left, reaching->left) : left);
    const float lastColumn = float(reaching ? std::min(right, reaching->right) : right);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % kBatch == 0 && !BatchReaches(i / kBatch, tx, ty, firstColumn, firstRow, lastColumn, lastRow)) {
            i += kBatch - 1;
            continue;
        }
        const Piece& p = pieces[i];
        Placed s{p.ax + tx, p.ay + ty, p.ux, p.uy, 0.0f, p.length, p.length};
        if (round) {
            s.start = -halfWidth;
            s.end = p.length + halfWidth;
        } else {
            s.start = -reaches[i].first;
            s.end = p.length + reaches[i].second;
        }
        const float bx = s.ax + s.ux * s.start, by = s.ay + s.uy * s.start;
        const float ex = s.ax + s.ux * s.end, ey = s.ay + s.uy * s.end;
        const int y0 = std::max(top, FloorInt(std::min(by, ey) - across));
        const int y1 = std::min(bottom, CeilInt(std::max(by, ey) + across));
        if (y0 > y1)
            continue;
        const int x0 = std::max(left, FloorInt(std::min(bx, ex) - across));
        const int x1 = std::min(right, CeilInt(std::max(bx, ex) + across));
        if (x0 > x1)
            continue;
        // Pieces are covered whole or not at all: where a piece starts decides the rounding
        // of its every pixel.
        if (reaching && (x1 < reaching->left || x0 > reaching->right || y1 < reaching->top || y0 > reaching->bottom))
            continue;
        if (round)
            CoverPiece<true>(mask, s, halfWidth, x0, y0, x1, y1);
        else
            CoverPiece<false>(mask, s, halfWidth, x0, y0, x1, y1);
    }
}

bool FastLine::CoverageBox(Box& box) const
{
    // Larger than this the line is drawn afresh each time, within the picture only.
    constexpr int64_t kLargestSide = 16384, kMostCells = int64_t(1) << 24;
    if (pieces.empty())
        return false;
    const float margin = halfWidth * 2.0f + 1.0f;
    box = {FloorInt(minX - margin), FloorInt(minY - margin), CeilInt(maxX + margin), CeilInt(maxY + margin)};
    const int64_t width = int64_t(box.right) - box.left + 1, height = int64_t(box.bottom) - box.top + 1;
    return width <= kLargestSide && height <= kLargestSide && width * height <= kMostCells;
}

void FastLine::KeepCoverage()
{
    Box box;
    if (kept || !CoverageBox(box))
        return;
    const int left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    const int64_t width = int64_t(right) - left + 1, height = int64_t(bottom) - top + 1;
    // Runs of a row that nearly touch become one (their few empty cells between cost less
    // than another run): joined as the pieces are covered, and once more when sorted.
    constexpr int kJoinedGap = 16;
    thread_local Mask mask;
    mask.Start(left, top, int(width), int(height), nullptr, 0);
    mask.joinGap = kJoinedGap - 1;
    Cover(mask, 0.0f, 0.0f, left, top, right, bottom);
    for (const Mask::Span& run : mask.open)
        if (run.first <= run.last)
            mask.spans.push_back(run);
    // The spans in order of rows (counted out, row by row), each row's by their first cell
    // (a row holds a few: sorted by insertion).
    thread_local std::vector<uint32_t> rowStarts;
    thread_local std::vector<Mask::Span> sorted;
    rowStarts.assign(size_t(height) + 1, 0);
    for (const Mask::Span& span : mask.spans)
        ++rowStarts[size_t(span.row) + 1];
    for (size_t row = 0; row < size_t(height); ++row)
        rowStarts[row + 1] += rowStarts[row];
    sorted.resize(mask.spans.size());
    for (const Mask::Span& span : mask.spans)
        sorted[rowStarts[size_t(span.row)]++] = span;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const Mask::Span span = sorted[i];
        size_t at = i;
        for (; at > 0 && sorted[at - 1].row == span.row && sorted[at - 1].first > span.first; --at)
            sorted[at] = sorted[at - 1];
        sorted[at] = span;
    }
    // The runs, each without the empty cells at its ends and filled up with empty cells to
    // whole groups of four. Found first, then copied into storage of their size.
    keptRuns.reserve(sorted.size());
    size_t cellCount = 0;
    for (size_t i = 0; i < sorted.size();) {
        const int row = sorted[i].row;
        int from = sorted[i].first, to = sorted[i].last;
        size_t next = i + 1;
        while (next < sorted.size() && sorted[next].row == row && sorted[next].first <= to + kJoinedGap)
            to = std::max(to, sorted[next++].last);
        i = next;
        const uint8_t* cells = mask.cells.data() + int64_t(row) * mask.width - mask.left;
        from = std::max(from, left);
        to = std::min(to, right);
        const int first = FirstCovered(cells, from, to), last = LastCovered(cells, first, to);
        if (first <= last) {
            // The box is at most kLargestSide a side, so its rows and columns fit.
            keptRuns.push_back({uint16_t(row), uint16_t(first - left), uint16_t(last - first + 1)});
            cellCount += WholeGroups(last - first + 1);
        }
    }
    // Every cell the pieces covered lies within the spans, and those within the spans but
    // outside the runs hold nothing: clearing the runs' cells as they are taken leaves the
    // mask clear.
    keptCells.assign(cellCount + size_t(kCellSlack), 0);
    size_t offset = 0;
    for (const KeptRun& run : keptRuns) {
        uint8_t* cells = mask.cells.data() + int64_t(run.row) * mask.width + run.first;
        MoveCells(keptCells.data() + offset, cells, run.count);
        offset += WholeGroups(run.count);
    }
    keptLeft = left;
    keptTop = top;
    if (!keptRuns.empty()) {
        keptFirstRow = top + keptRuns.front().row;
        keptLastRow = top + keptRuns.back().row;
        keptRowBlocks.resize(size_t((keptLastRow - keptFirstRow) / kRowBlock + 1));
        size_t at = 0;
        offset = 0;
        for (size_t block = 0; block < keptRowBlocks.size(); ++block) {
            for (; top + keptRuns[at].row < keptFirstRow + int32_t(block) * kRowBlock; ++at)
                offset += WholeGroups(keptRuns[at].count);
            keptRowBlocks[block] = {uint32_t(at), uint32_t(offset)};
        }
    }
    kept = true;
}

bool FastLine::DrawKept(QImage& image, int tx, int ty, uint32_t argb) const
{
    if (keptRuns.empty() || image.width() <= 0 || image.height() <= 0)
        return true;
    // A line beside the picture: nothing to look through.
    const int64_t boxLeft = int64_t(FloorInt(minX - halfWidth * 2.0f - 1.0f)) + tx;
    const int64_t boxRight = int64_t(CeilInt(maxX + halfWidth * 2.0f + 1.0f)) + tx;
    if (boxRight < 0 || boxLeft >= image.width() || int64_t(keptLastRow) + ty < 0
        || int64_t(keptFirstRow) + ty >= image.height())
        return true;
    // Rows and columns of the runs, from the kept box's corner, to the picture's.
    const int64_t dx = int64_t(keptLeft) + tx, dy = int64_t(keptTop) + ty;
    const int64_t firstRow = -dy, lastRow = int64_t(image.height()) - 1 - dy;
    size_t at = 0;
    size_t offset = 0;
    if (const int64_t firstRun = int64_t(keptFirstRow) - keptTop; firstRow > firstRun) {
        // firstRow lies at or above the last run here.
        const RowBlock& block = keptRowBlocks[size_t((firstRow - firstRun) / kRowBlock)];
        at = block.run;
        offset = block.offset;
        for (; keptRuns[at].row < firstRow; ++at)
            offset += WholeGroups(keptRuns[at].count);
    }
    const KeptPlace place{keptCells.data(),     at,           offset,        dx,
                          dy,                   lastRow,      image.bits(),  image.bytesPerLine(),
                          image.width(),        image.height(), qPremultiply(argb)};
#if defined(__SSE2__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        BlendKeptRunsWide(keptRuns, place);
        return true;
    }
#endif
    BlendKeptRuns<false>(keptRuns, place);
    return true;
}

bool FastLine::DrawReaching(QImage& image, int tx, int ty, uint32_t argb) const
{
    Box box;
    if (!CoverageBox(box))
        return false;
    // The picture in page pixels.
    const Box picture{-tx, -ty, image.width() - 1 - tx, image.height() - 1 - ty};
    if (picture.right < box.left || picture.left > box.right || picture.bottom < box.top || picture.top > box.bottom)
        return true;
    bool reaches = false;
    for (size_t batch = 0; batch < batchBoxes.size() && !reaches; ++batch)
        reaches = BatchReaches(batch, 0.0f, 0.0f, float(picture.left), float(picture.top), float(picture.right),
                               float(picture.bottom));
    if (!reaches)
        return true;
    // The pieces that reach the picture are covered whole, as KeepCoverage covers them: the
    // mask needs the line's kept box only as far as such a piece reaches past the picture.
    const int around = CeilInt(longestPiece + halfWidth * 4.0f + 4.0f);
    const auto within = [](int64_t v, int least, int most) { return int(std::clamp<int64_t>(v, least, most)); };
    const Box area{within(int64_t(picture.left) - around, box.left, box.right),
                   within(int64_t(picture.top) - around, box.top, box.bottom),
                   within(int64_t(picture.right) + around, box.left, box.right),
                   within(int64_t(picture.bottom) + around, box.top, box.bottom)};
    thread_local Mask mask;
    mask.Start(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1, nullptr, 0);
    Cover(mask, 0.0f, 0.0f, area.left, area.top, area.right, area.bottom, &picture);
    for (const Mask::Span& run : mask.open)
        if (run.first <= run.last)
            mask.spans.push_back(run);
    uchar* bits = image.bits();
    const int64_t stride = image.bytesPerLine();
    const uint32_t premultiplied = qPremultiply(argb);
    for (const Mask::Span& span : mask.spans) {
        uint8_t* cells = mask.cells.data() + int64_t(span.row) * mask.width - mask.left;
        const int row = span.row + mask.top;
        const int from = std::max(span.first, picture.left), to = std::min(span.last, picture.right);
        if (row >= picture.top && row <= picture.bottom && from <= to) {
            auto* pixels = reinterpret_cast<uint32_t*>(bits + int64_t(row + ty) * stride);
            BlendKeptCells<false>(cells + from, pixels + (from + tx), to - from + 1, premultiplied, to - from + 1);
        }
        std::memset(cells + span.first, 0, size_t(span.last - span.first + 1)); // the mask stays clear
    }
    return true;
}

bool FastLine::Draw(QPainter& g, uint32_t argb, QPoint shift) const
{
    if (!PaintsPlainImage(g))
        return false;
    if (pieces.empty() || qAlpha(argb) == 0)
        return true;
    auto& image = *static_cast<QImage*>(g.device());
    const double dx = g.transform().dx() + shift.x(), dy = g.transform().dy() + shift.y();
    if (WholePixel(dx) && WholePixel(dy)) {
        if (kept)
            return DrawKept(image, int(dx), int(dy), argb);
        if (DrawReaching(image, int(dx), int(dy), argb))
            return true;
    }
    const float tx = float(dx), ty = float(dy);
    const float margin = halfWidth * 2.0f + 1.0f; // the half width past a join, the half width across, the ramps
    const int left = std::max(0, FloorInt(minX + tx - margin));
    const int top = std::max(0, FloorInt(minY + ty - margin));
    const int right = std::min(image.width() - 1, CeilInt(maxX + tx + margin));
    const int bottom = std::min(image.height() - 1, CeilInt(maxY + ty + margin));
    if (left > right || top > bottom)
        return true;

    thread_local Mask mask;
    uchar* bits = image.bits();
    mask.Start(left, top, right - left + 1, bottom - top + 1, bits, image.bytesPerLine());
    Cover(mask, tx, ty, left, top, right, bottom);
    Composite(mask, bits, image.bytesPerLine(), qPremultiply(argb));
    return true;
}

bool DrawPolylineFast(QPainter& g, const QPolygonF& points, float width, uint32_t argb, StrokeEnds ends)
{
    if (!FastLineWidth(width) || !PaintsPlainImage(g))
        return false;
    if (points.size() < 2 || qAlpha(argb) == 0)
        return true;
    // A one-pixel line between two whole points along a pixel row or column covers the
    // pixels on its both sides by half: written straight in, as the rasteriser would.
    const double tx = g.transform().dx(), ty = g.transform().dy();
    if (points.size() == 2 && width == 1.0f && ends == StrokeEnds::Flat && WholePixel(tx) && WholePixel(ty)
        && WholePixel(points[0].x()) && WholePixel(points[0].y()) && WholePixel(points[1].x())
        && WholePixel(points[1].y()) && (points[0].x() == points[1].x()) != (points[0].y() == points[1].y())) {
        auto& image = *static_cast<QImage*>(g.device());
        const int x0 = int(points[0].x() + tx), y0 = int(points[0].y() + ty);
        const int x1 = int(points[1].x() + tx), y1 = int(points[1].y() + ty);
        const uint32_t premultiplied = qPremultiply(argb);
        static const std::vector<uint8_t> solid{1};
        const bool column = x0 == x1;
        const int line = column ? x0 : y0;
        const int from = column ? std::min(y0, y1) : std::min(x0, x1);
        const int64_t count = column ? std::abs(int64_t(y1) - y0) : std::abs(int64_t(x1) - x0);
        HalfRun(image, !column, line - 1, from, 1, count, 0, solid, premultiplied);
        HalfRun(image, !column, line, from, 1, count, 0, solid, premultiplied);
        return true;
    }
    return FastLine(points, width, ends).Draw(g, argb);
}

std::vector<QPolygonF> DashesOfPolyline(const QPolygonF& points, const std::vector<float>& pattern, float offset)
{
    std::vector<QPolygonF> dashes;
    float period = 0.0f;
    for (float part : pattern)
        period += std::max(part, 0.0f);
    if (points.size() < 2 || !(period > 0.0f) || !std::isfinite(period) || !std::isfinite(offset))
        return dashes;
    // Where in the pattern the walk starts.
    size_t part = 0;                         // the part of the pattern at the walk's place
    float left = std::max(pattern[0], 0.0f); // of that part
    for (float skip = std::fmod(std::fmod(offset, period) + period, period); skip > 0.0f;) {
        const float step = std::min(left, skip);
        skip -= step;
        left -= step;
        if (left <= 0.0f) {
            part = (part + 1) % pattern.size();
            left = std::max(pattern[part], 0.0f);
        }
    }
    QPolygonF dash;
    double cut = 0.0;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points[i], b = points[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0.0) || !std::isfinite(length))
            continue;
        // Far points are no reason to cut millions of dashes.
        if (length > kLongestDashedSide)
            return {};
        cut += length;
        if (cut > kLongestDashedLine)
            break;
        double done = 0.0;
        while (done < length) {
            const double step = std::min<double>(left, length - done);
            const bool on = part % 2 == 0;
            if (on) {
                if (dash.isEmpty())
                    dash << a + (b - a) * (done / length);
                dash << a + (b - a) * ((done + step) / length);
            }
            done += step;
            left -= float(step);
            if (left <= 0.0f) {
                if (on && dash.size() >= 2)
                    dashes.push_back(dash);
                dash.clear();
                part = (part + 1) % pattern.size();
                left = std::max(pattern[part], 0.0f);
            }
        }
    }
    if (dash.size() >= 2)
        dashes.push_back(dash);
    return dashes;
}

std::vector<QPolygonF> DashesOfPolygon(const QPolygonF& closed, const std::vector<float>& pattern)
{
    if (closed.size() < 2)
        return {};
    QPolygonF round = closed;
    round << closed.front();
    return DashesOfPolyline(round, pattern);
}


bool DrawDashedPolygonFast(QPainter& g, const QPolygonF& closed, const std::vector<float>& pattern, uint32_t argb)
{
    if (!PaintsPlainImage(g))
        return false;
    if (closed.size() < 2 || pattern.empty() || qAlpha(argb) == 0)
        return true;
    const double tx = g.transform().dx(), ty = g.transform().dy();
    // A rectangle along the pixel grid, corners clockwise from the top-left, and a short
    // pattern of whole pixels: straight into the picture.
    constexpr int kLongestPeriod = 64;
    thread_local std::vector<uint8_t> dash;
    dash.clear();
    for (size_t part = 0; part < pattern.size() && dash.size() <= size_t(kLongestPeriod); ++part) {
        const float length = pattern[part];
        if (!(length >= 0.0f && length <= float(kLongestPeriod) && length == std::floor(length))) {
            dash.assign(size_t(kLongestPeriod) + 1, 0); // not whole pixels: the general way
            break;
        }
        dash.insert(dash.end(), size_t(length), uint8_t(part % 2 == 0));
    }
    if (closed.size() == 4 && !dash.empty() && dash.size() <= size_t(kLongestPeriod) && WholePixel(tx)
        && WholePixel(ty)) {
        const QPointF p0 = closed[0], p1 = closed[1], p2 = closed[2], p3 = closed[3];
        const bool grid = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x()
            && p0.x() + 1 < p1.x() && p0.y() + 1 < p3.y();
        if (grid && WholePixel(p0.x()) && WholePixel(p0.y()) && WholePixel(p2.x()) && WholePixel(p2.y())) {
            auto& image = *static_cast<QImage*>(g.device());
            DashedRectangle(image, int(p0.x() + tx), int(p0.y() + ty), int(p2.x() + tx), int(p2.y() + ty), dash,
                            qPremultiply(argb));
            return true;
        }
    }
    // Sides of a far larger outline than any board are left to the painter, which clips
    // them before it cuts dashes.
    for (qsizetype i = 0; i < closed.size(); ++i) {
        const QPointF d = closed[(i + 1) % closed.size()] - closed[i];
        if (!(std::abs(d.x()) + std::abs(d.y()) <= kLongestDashedSide))
            return false;
    }
    const std::vector<QPolygonF> dashes = DashesOfPolygon(closed, pattern);
    if (!dashes.empty())
        FastLine(dashes, 1.0f, StrokeEnds::Flat).Draw(g, argb);
    return true;
}

bool DrawImageFast(QPainter& g, const QImage& image, QPoint topLeft)
{
    if (!PaintsPlainImage(g) || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const double tx = g.transform().dx(), ty = g.transform().dy();
    if (!WholePixel(tx) || !WholePixel(ty))
        return false;
    auto& target = *static_cast<QImage*>(g.device());
    const QRect placed = QRect(topLeft + QPoint(int(tx), int(ty)), image.size()).intersected(target.rect());
    const int dx = int(tx) + topLeft.x(), dy = int(ty) + topLeft.y();
    if (placed.isEmpty())
        return true;
    uchar* bits = target.bits();
    const int64_t stride = target.bytesPerLine();
    // Small pictures land anywhere on a large one: every row is fetched at once first, so
    // that the rows arrive together instead of one after the other.
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const uchar* row = bits + int64_t(y) * stride;
        __builtin_prefetch(row + int64_t(placed.left()) * 4, 1, 3);
        __builtin_prefetch(row + int64_t(placed.right()) * 4, 1, 3);
    }
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(image.constScanLine(y - dy)) - dx;
        auto* pixels = reinterpret_cast<uint32_t*>(bits + int64_t(y) * stride);
        int x = placed.left();
#if defined(__SSE2__)
        // Four at a time: groups wholly clear are passed over, wholly opaque ones copied.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        for (; x + 3 <= placed.right(); x += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            const int alphaBits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(src, 24), zero)) & 0x1111;
            if (alphaBits == 0x1111)
                continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), _mm_set1_epi32(255))) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), src);
                continue;
            }
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
            const __m128i srcLow = _mm_unpacklo_epi8(src, zero), srcHigh = _mm_unpackhi_epi8(src, zero);
            const __m128i keepLow = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcLow, 0xFF), 0xFF));
            const __m128i keepHigh = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcHigh, 0xFF), 0xFF));
            const __m128i low = _mm_add_epi16(srcLow, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), keepLow)));
            const __m128i high = _mm_add_epi16(srcHigh, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), keepHigh)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), _mm_packus_epi16(low, high));
        }
#endif
        for (; x <= placed.right(); ++x) {
            const uint32_t src = source[x];
            const uint32_t alpha = src >> 24;
            if (alpha == 255)
                pixels[x] = src;
            else if (src)
                pixels[x] = src + ByteMul(pixels[x], 255 - alpha);
        }
    }
    return true;
}
