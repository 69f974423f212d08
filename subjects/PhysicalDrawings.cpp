#include "subjects/PhysicalDrawings.h"

#include "board/Geometry.h"
#include "platform/CRect.h"
#include "platform/Utilities.h"

#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// ---- notation of the tables ----------------------------------------------------------------
// A coordinate is a sum of named values of the drawing (L, T, R, B, W, H and the kind's own,
// each worked out in whole pixels before the pieces are added) and pixels: `yc - 3` is 3 px
// above the coil's axis, `L + H5` is H div 5 right of L.

constexpr int kSlotCount = 24;
enum Slot : uint8_t { kL, kT, kR, kB, kW, kH, kOwn };

struct X {
    std::array<int8_t, kSlotCount> n{};
    int32_t px = 0;

    constexpr X() = default;
    constexpr X(int pixels) : px(pixels) {}
};

constexpr X SlotX(int slot)
{
    X x;
    x.n[size_t(slot)] = 1;
    return x;
}

constexpr X operator+(X a, const X& b)
{
    for (size_t i = 0; i < a.n.size(); ++i)
        a.n[i] = int8_t(a.n[i] + b.n[i]);
    a.px += b.px;
    return a;
}

constexpr X operator*(int k, X a)
{
    for (auto& n : a.n)
        n = int8_t(n * k);
    a.px *= k;
    return a;
}

constexpr X operator-(const X& a, const X& b)
{
    return a + -1 * b;
}

constexpr X L = SlotX(kL), T = SlotX(kT), R = SlotX(kR), B = SlotX(kB), W = SlotX(kW), H = SlotX(kH);
constexpr X Own(int i)
{
    return SlotX(kOwn + i);
}

struct Pt {
    X x, y;
};

enum class Op : uint8_t {
    Line,    // joined to the figure being drawn
    Segment, // a line as a closed figure of its own
    Bezier,
    Rect,    // at p[0], of the size p[1]: a figure of its own
    Ellipse, // in the box at p[0] of the size p[1]: a figure of its own
    Close,
};

struct Piece {
    Op op = Op::Close;
    Pt p[4] = {};
};

constexpr Piece Line(Pt from, Pt to) { return {Op::Line, {from, to}}; }
constexpr Piece Seg(Pt from, Pt to) { return {Op::Segment, {from, to}}; }
constexpr Piece Bezier(Pt from, Pt c1, Pt c2, Pt to) { return {Op::Bezier, {from, c1, c2, to}}; }
constexpr Piece Rect(Pt at, Pt size) { return {Op::Rect, {at, size}}; }
constexpr Piece Ellipse(Pt at, Pt size) { return {Op::Ellipse, {at, size}}; }
constexpr Piece Close() { return {Op::Close}; }

using Values = std::array<int64_t, kSlotCount>;

// A scale of a damaged document's figure a million pixels long would take minutes to lay
// out: beyond this many ticks a scale stops.
constexpr int64_t kMostTicks = 4000;

// The path as figures are added to it: a piece that continues the open figure from another
// point is joined to it by a straight piece.
class Outline {
public:
    Outline(QPainterPath& path, const Values& v) : path(path), v(v) {}

    int64_t Of(const X& x) const
    {
        int64_t sum = x.px;
        for (size_t i = 0; i < x.n.size(); ++i)
            sum += x.n[i] * v[i];
        return sum;
    }
    QPointF At(const Pt& p) const { return Point(Of(p.x), Of(p.y)); }
    static QPointF Point(int64_t x, int64_t y) { return QPointF(double(x), double(y)); }

    void Add(std::span<const Piece> pieces)
    {
        for (const Piece& piece : pieces)
            Add(piece);
    }
    void Add(const Piece& piece)
    {
        switch (piece.op) {
        case Op::Line:
            LineTo(At(piece.p[0]), At(piece.p[1]));
            break;
        case Op::Segment:
            Segment(At(piece.p[0]), At(piece.p[1]));
            break;
        case Op::Bezier:
            Continue(At(piece.p[0]));
            path.cubicTo(At(piece.p[1]), At(piece.p[2]), At(piece.p[3]));
            break;
        case Op::Rect:
            path.addRect(QRectF(At(piece.p[0]), QSizeF(double(Of(piece.p[1].x)), double(Of(piece.p[1].y)))));
            open = false;
            break;
        case Op::Ellipse:
            path.addEllipse(QRectF(At(piece.p[0]), QSizeF(double(Of(piece.p[1].x)), double(Of(piece.p[1].y)))));
            open = false;
            break;
        case Op::Close:
            Close();
            break;
        }
    }
    void LineTo(QPointF from, QPointF to)
    {
        Continue(from);
        path.lineTo(to);
    }
    void Segment(QPointF from, QPointF to)
    {
        LineTo(from, to);
        Close();
    }
    void Close()
    {
        if (open)
            path.closeSubpath();
        open = false;
    }
    // The number in "Times New Roman" of that size, placed in the box as labels are.
    void Label(int64_t value, int64_t left, int64_t top, int64_t right, int64_t bottom, float size, bool centred)
    {
        const auto held = [](int64_t c) { return int(HeldOnBoard(double(c))); };
        AddTextToPath(path, QString::number(value), size, CRect(held(left), held(top), held(right), held(bottom)),
                      centred);
        open = false;
    }

private:
    void Continue(QPointF from)
    {
        if (!open)
            path.moveTo(from);
        else if (path.currentPosition() != from)
            path.lineTo(from);
        open = true;
    }

    QPainterPath& path;
    const Values& v;
    bool open = false;
};

Values CommonValues(const PhysicalRect& r)
{
    Values v{};
    v[kL] = r.L;
    v[kT] = r.T;
    v[kR] = r.R;
    v[kB] = r.B;
    v[kW] = r.W();
    v[kH] = r.H();
    return v;
}

// A float held to the range a tick count or a pixel step can take.
int64_t Trunc(double value)
{
    return std::isfinite(value) ? int64_t(std::clamp(value, -1.0e12, 1.0e12)) : 0;
}

// ---- kind 0: slide rheostat ------------------------------------------------------------------
// The coil between two terminals along the bottom, the bar with its terminals along the top,
// the slider from the bar down to its arrow on the coil.
namespace rheostat {
constexpr X a = Own(0);  // H div 6: the coil's half height
constexpr X yc = Own(1); // the coil's axis
constexpr X c0 = Own(2); // where the coil starts and ends: the spare (W - 12) mod 10 split
constexpr X c1 = Own(3);
constexpr X xp = Own(4); // the slider
constexpr X yb = Own(5); // the slider's tip

constexpr Piece kCoilStart[] = {
    Ellipse({L, yc - 3}, {6, 6}), Line({L + 6, yc}, {c0, yc}),
};
constexpr Piece kCoilEndAndSlider[] = {
    Line({c1, yc}, {R - 6, yc}), Ellipse({R - 6, yc - 3}, {6, 6}), Close(),
    Ellipse({L, T + 9}, {6, 6}), Line({L + 6, T + 12}, {R - 6, T + 12}), Ellipse({R - 6, T + 9}, {6, 6}), Close(),
    Line({xp, T + 12}, {xp, yb}), Close(),
    Seg({xp - 8, yb - 8}, {xp, yb}), Seg({xp + 8, yb - 8}, {xp, yb}),
};

void Add(Values& v, QPoint first, QPainterPath& path)
{
    const int64_t H = v[kH], m = (v[kW] - 12) % 10;
    const int64_t a = H / 6, yc = v[kB] - a;
    v[kOwn + 0] = a;
    v[kOwn + 1] = yc;
    v[kOwn + 2] = v[kL] + 6 + m / 2;
    v[kOwn + 3] = v[kR] - 6 - m / 2;
    v[kOwn + 4] = first.x();
    v[kOwn + 5] = v[kB] - H / 3;
    Outline o(path, v);
    o.Add(kCoilStart);
    // Turns of 10 px, the first one downward.
    int64_t n = 0;
    for (int64_t x = v[kOwn + 2]; x <= v[kR] - m / 2 - 16 && n < kMostTicks; x += 10, ++n) {
        const int64_t peak = n % 2 == 0 ? yc + a : yc - a;
        o.LineTo(Outline::Point(x, yc), Outline::Point(x + 5, peak));
        o.LineTo(Outline::Point(x + 5, peak), Outline::Point(x + 10, yc));
    }
    o.Add(kCoilEndAndSlider);
}
} // namespace rheostat

// ---- kind 1: micrometer ------------------------------------------------------------------------
// The frame block at the left, the sleeve with its fixed scale (2 px a tick, half millimetres
// below), the thimble with its turning scale of 50 divisions, and the index line.
namespace micrometer {
constexpr X u = Own(0);   // H div 10
constexpr X ym = Own(1);  // the sleeve's axis
constexpr X h5 = Own(2);  // H div 5
constexpr X x0 = Own(3);  // the thimble's left edge
constexpr X h25 = Own(4); // 2H div 5
constexpr X h3 = Own(5);  // H div 3
constexpr X xp = Own(6);  // the index
constexpr X yp = Own(7);  // the thimble setting

constexpr Piece kFrameAndSleeve[] = {
    Rect({L, T + u}, {h5, H - 2 * u}), Close(),
    Seg({L + h5, T + 2 * u}, {x0, T + 2 * u}), Seg({L + h5, ym}, {x0, ym}), Seg({L + h5, B - 2 * u}, {x0, B - 2 * u}),
};
constexpr Piece kThimble[] = {
    Line({x0, T + u}, {x0, B - u}), Line({x0, B - u}, {x0 + h5, B}), Line({x0 + h5, B}, {x0 + h5, T}), Close(),
    Rect({x0 + h5, T}, {h25, H}), Rect({x0 + h5 + h25, T + h3}, {h5, h3}), Close(),
};
constexpr Piece kIndex[] = {
    Seg({xp, T}, {xp, B}), Seg({xp - 4, yp}, {xp + 4, yp}),
};

void Add(Values& v, QPoint first, QPainterPath& path)
{
    const int64_t Lv = v[kL], Tv = v[kT], Rv = v[kR], H = v[kH];
    const int64_t u = H / 10, ym = (Tv + v[kB]) / 2;
    v[kOwn + 0] = u;
    v[kOwn + 1] = ym;
    v[kOwn + 2] = H / 5;
    v[kOwn + 3] = Rv - 4 * H / 5 - 1;
    v[kOwn + 4] = 2 * H / 5;
    v[kOwn + 5] = H / 3;
    v[kOwn + 6] = first.x();
    v[kOwn + 7] = first.y();
    Outline o(path, v);
    o.Add(kFrameAndSleeve);

    // The sleeve: whole divisions above the axis, labelled every fifth, halves below.
    const int64_t ticks = std::min((v[kW] - H - 3) / 2, kMostTicks);
    for (int64_t i = 0; i < ticks; ++i) {
        const int64_t x = Lv + H / 5 + 3 + 2 * (i + 1);
        if (i % 2 == 0) {
            if (i % 10 == 0) {
                o.Segment(Outline::Point(x, ym - 2), Outline::Point(x, ym - 16));
                o.Label(i / 2, x - 10, ym - 36, x + 15, ym - 16, 10, true);
            } else {
                o.Segment(Outline::Point(x, ym - 2), Outline::Point(x, ym - 8));
            }
        } else {
            o.Segment(Outline::Point(x, ym + 2), Outline::Point(x, ym + 8));
        }
    }

    o.Add(kThimble);
    // The thimble: fifteen of its fifty divisions show, from the one its setting turned to.
    const int64_t k = Trunc(double(first.y() - Tv) / (double(H) / 50.0));
    const int64_t step = (H - 2 * u) / 15, xt = Rv - 4 * H / 5, xl = Rv - 3 * H / 5;
    for (int64_t j = 0; j < 15; ++j) {
        const int64_t y = Tv + u + (j + 1) * step;
        int64_t reading = j + k;
        if (reading >= 50)
            reading -= 50;
        if (reading % 5 == 0) {
            o.Segment(Outline::Point(xt + 2, y), Outline::Point(xt + 16, y));
            o.Label(reading, xl, y - 10, xl + 20, y + 10, 10, true);
        } else {
            o.Segment(Outline::Point(xt + 2, y), Outline::Point(xt + 8, y));
        }
    }
    o.Add(kIndex);
}
} // namespace micrometer

// ---- kind 2: vernier caliper -----------------------------------------------------------------
// The beam with its main scale, the slider with the vernier scale and the lower jaw.
namespace vernier {
constexpr X V = Own(0);  // 3H div 2: the vernier's length
constexpr X q = Own(1);  // H div 5
constexpr X q2 = Own(2); // q div 2
constexpr X q4 = Own(3); // q div 4
constexpr X xs = Own(4); // the vernier's zero, the slider's left edge
constexpr X yt = Own(5); // the beam's top
constexpr X yb = Own(6); // the beam's bottom
constexpr X v4 = Own(7); // V div 4
constexpr X v3 = Own(8); // V div 3

constexpr Piece kBeamAndSlider[] = {
    Line({L, yt}, {xs, yt}), Rect({xs, T}, {V, q}), Close(),
    Seg({xs, T + q4}, {xs + V, T + q4}), Seg({xs + V, yt}, {R, yt}), Seg({R, yt}, {R, yb}), Seg({L, yt}, {L, yb}),
    Seg({L, yb}, {xs, yb}), Rect({xs, yb - q2}, {V, q}), Close(),
    Seg({xs + V, yb}, {R, yb}), Seg({xs, yb + q4}, {xs + V, yb + q4}),
    Seg({xs, B - q}, {xs, B}), Seg({xs, B}, {xs + v4, B}), Seg({xs + v4, B}, {xs + v3, B - q + 1}),
};

void Add(Values& v, QPoint first, QPainterPath& path)
{
    const int64_t Lv = v[kL], H = v[kH];
    const int64_t V = 3 * H / 2, q = H / 5;
    const int64_t xs = first.x() - V / 10, yb = v[kB] - 3 * q / 2;
    v[kOwn + 0] = V;
    v[kOwn + 1] = q;
    v[kOwn + 2] = q / 2;
    v[kOwn + 3] = q / 4;
    v[kOwn + 4] = xs;
    v[kOwn + 5] = v[kT] + q / 2;
    v[kOwn + 6] = yb;
    v[kOwn + 7] = V / 4;
    v[kOwn + 8] = V / 3;
    Outline o(path, v);
    o.Add(kBeamAndSlider);

    // The main scale from L + 5, one division every f px: ticks over the slider start at its
    // edge, the others at the beam.
    const float f = float(V) / 9.5f;
    const int64_t pitch = Trunc(f), top = yb - q / 2;
    const int64_t mainTicks = std::min(Trunc(float(v[kW] - 10) / f), kMostTicks);
    int64_t x = Lv + 5;
    for (int64_t i = 0; i <= mainTicks; ++i) {
        const int64_t from = xs <= x && x <= xs + V ? top : yb - 2;
        if (i % 5 == 0) {
            o.Segment(Outline::Point(x, from), Outline::Point(x, top - 16));
            o.Label(i, x - 10, top - 36, x + 10, top - 16, 9, true);
        } else {
            o.Segment(Outline::Point(x, from), Outline::Point(x, top - 8));
        }
        x += pitch;
    }
    // Ten vernier divisions over nine main ones.
    const int64_t vernierPitch = Trunc(f * 0.9f);
    x = xs;
    for (int64_t j = 0; j <= 10; ++j) {
        if (j % 5 == 0) {
            o.Segment(Outline::Point(x, top), Outline::Point(x, top + 12));
            o.Label(j, x - 2, top + 10, x + 15, top + 20, 9, true);
        } else {
            o.Segment(Outline::Point(x, top), Outline::Point(x, top + 8));
        }
        x += vernierPitch;
    }
}
} // namespace vernier

// ---- kind 3: spring balance -------------------------------------------------------------------
// The ring, the neck, the case with its slot and scale, the pointer on its rod, and the hook.
namespace spring {
constexpr X a = Own(0);   // W div 4: the slot's width
constexpr X t = Own(1);   // W div 10: the rod's width
constexpr X h = Own(2);   // W div 2: the ring's height
constexpr X cx = Own(3);  // the middle
constexpr X y0 = Own(4);  // the case's top
constexpr X yp = Own(5);  // the pointer
constexpr X t2 = Own(6);  // t div 2
constexpr X a2 = Own(7);  // a div 2
constexpr X h2 = Own(8);  // h div 2

constexpr Piece kRingAndCase[] = {
    Bezier({cx, T}, {L, T}, {L, T + h}, {cx - t2, T + h}), Line({cx - t2, T + h}, {cx + t2, T + h}),
    Bezier({cx + t2, T + h}, {R, T + h}, {R, T}, {cx, T}), Close(),
    Seg({cx - t2, T + h}, {cx - t2, y0}), Seg({cx + t2, T + h}, {cx + t2, y0}),
    Rect({L, y0}, {W, 2 * W}), Rect({cx - a2, y0 + a}, {a, 2 * W - 2 * a}), Close(),
    Seg({cx - a2, yp}, {cx + a2, yp}),
    Seg({cx - t2, yp}, {cx - t2, yp + 2 * W}), Seg({cx + t2, yp}, {cx + t2, yp + 2 * W}),
    // The hook, below the rod's end (yp + 2W).
    Bezier({cx - t2, yp + 2 * W}, {cx - a, yp + 2 * W + h2}, {cx - a, yp + 2 * W + h}, {cx + a, yp + 2 * W + h2}),
    Bezier({cx + a, yp + 2 * W + h2}, {cx - a + t, yp + 2 * W + h - t}, {cx - a + t, yp + 2 * W + h2},
           {cx + t2, yp + 2 * W}),
    Close(),
};

void Add(Values& v, QPoint first, QPainterPath& path)
{
    const int64_t Wv = v[kW];
    const int64_t a = Wv / 4, t = Wv / 10, h = Wv / 2, cx = (v[kL] + v[kR]) / 2, y0 = v[kT] + h + a;
    v[kOwn + 0] = a;
    v[kOwn + 1] = t;
    v[kOwn + 2] = h;
    v[kOwn + 3] = cx;
    v[kOwn + 4] = y0;
    v[kOwn + 5] = first.y();
    v[kOwn + 6] = t / 2;
    v[kOwn + 7] = a / 2;
    v[kOwn + 8] = h / 2;
    Outline o(path, v);
    o.Add(kRingAndCase);
    // Ten divisions down the slot's right side, the pointer's travel of 1.5 W.
    const int64_t pitch = Trunc(float(3 * Wv) / 20.0f), x = cx + a / 2;
    int64_t y = y0 + a;
    for (int64_t i = 0; i <= 10; ++i) {
        if (i % 5 == 0) {
            o.Segment(Outline::Point(x, y), Outline::Point(x + 10, y));
            o.Label(i, x + 10, y - 10, x + 25, y + 10, 9, false);
        } else {
            o.Segment(Outline::Point(x, y), Outline::Point(x + 5, y));
        }
        y += pitch;
    }
}
} // namespace spring

// ---- kinds 4 to 7: light and lenses ----------------------------------------------------------
namespace light {
constexpr X cx = Own(0);  // the lamp's centre
constexpr X cy = Own(1);
constexpr X rho = Own(2); // its radius
constexpr X y = Own(3);   // the ray
constexpr X x1 = Own(4);  // its two arrowheads
constexpr X x2 = Own(5);

constexpr Piece kLamp[] = {Ellipse({cx - rho, cy - rho}, {2 * rho, 2 * rho}), Close()};
constexpr Piece kRay[] = {
    Seg({L, y}, {R, y}),
    Seg({x1 - 8, y - 5}, {x1, y}), Seg({x1 - 8, y + 5}, {x1, y}),
    Seg({x2 - 8, y - 5}, {x2, y}), Seg({x2 - 8, y + 5}, {x2, y}),
};

// Degrees to radians in single precision, as the rays are placed.
constexpr float kRadiansPerDegree = 0.017453294f;

void AddSource(Values& v, QPainterPath& path)
{
    const int64_t s = std::max(v[kW], v[kH]);
    const int64_t cx = (v[kL] + v[kR]) / 2, cy = (v[kT] + v[kB]) / 2, rho = s / 4;
    v[kOwn + 0] = cx;
    v[kOwn + 1] = cy;
    v[kOwn + 2] = rho;
    Outline o(path, v);
    o.Add(kLamp);
    // Eighteen rays, one every 20 degrees, from just outside the lamp to the square's edge.
    const float r1 = float(rho + rho / 5), r2 = float(s / 2);
    for (int degrees = 0; degrees < 360; degrees += 20) {
        const float angle = float(degrees) * kRadiansPerDegree;
        const float c = std::cos(angle), sn = std::sin(angle);
        o.Segment(Outline::Point(Trunc(float(cx) + c * r1), Trunc(float(cy) + sn * r1)),
                  Outline::Point(Trunc(float(cx) + c * r2), Trunc(float(cy) + sn * r2)));
    }
}

void AddRay(Values& v, QPainterPath& path)
{
    v[kOwn + 3] = v[kT] + 35;
    v[kOwn + 4] = v[kL] + v[kW] / 3;
    v[kOwn + 5] = v[kR] - v[kW] / 3;
    Outline(path, v).Add(kRay);
}
} // namespace light

namespace lens {
constexpr X a = Own(0); // how far the faces bend in
constexpr X b = Own(1); // H div 3: where they bend

constexpr Piece kConcave[] = {
    Bezier({L, T}, {L + a, T + b}, {L + a, B - b}, {L, B}), Line({L, B}, {R, B}),
    Bezier({R, B}, {R - a, B - b}, {R - a, T + b}, {R, T}), Line({R, T}, {L, T}), Close(),
};
constexpr Piece kConvex[] = {
    Bezier({L + a, T}, {L, T + b}, {L, B - b}, {L + a, B}),
    Bezier({R - a, B}, {R, B - b}, {R, T + b}, {R - a, T}), Close(),
};

void Add(Values& v, int64_t divisor, std::span<const Piece> pieces, QPainterPath& path)
{
    v[kOwn + 0] = v[kW] / divisor;
    v[kOwn + 1] = v[kH] / 3;
    Outline(path, v).Add(pieces);
}
} // namespace lens

constexpr const char* kKindNames[kPhysicalKindCount] = {
    "slide rheostat", "micrometer", "vernier caliper", "spring balance",
    "light source",   "light ray",  "concave lens",    "convex lens",
};

} // namespace

bool IsPhysicalKind(int32_t kind)
{
    return kind >= 0 && kind < kPhysicalKindCount;
}

bool IsHatchedPhysicalKind(int32_t kind)
{
    return kind == kConcaveLens || kind == kConvexLens;
}

const char* PhysicalKindName(int32_t kind)
{
    return IsPhysicalKind(kind) ? kKindNames[kind] : "";
}

void HoldPhysicalFigure(int32_t kind, PhysicalRect& r, int64_t& x, int64_t& y)
{
    const int64_t W = r.W(), H = r.H();
    switch (kind) {
    case kRheostat:
        y = r.T + H / 3;
        break;
    case kMicrometer:
        // The sleeve needs the thimble's width and 10 px more.
        if (W < H + 10)
            r.R = r.L + H + 10;
        x = r.R - 2 * H / 5;
        break;
    case kVernierCaliper: {
        if (W < 2 * H + 20)
            r.R = r.L + 2 * H + 20;
        // The slider from the main scale's zero to where the vernier ends at the beam's end.
        const int64_t V = 3 * H / 2, q = H / 5;
        if (x < r.L + V / 10 + 5)
            x = r.L + V / 10 + 5;
        if (x > r.R - 9 * V / 10)
            x = r.R - 9 * V / 10;
        y = r.B - q / 2;
        break;
    }
    case kSpringBalance: {
        // The pointer within the slot; the rod and hook below it set the height.
        const int64_t a = W / 4, y0 = r.T + W / 2 + a;
        x = (r.L + r.R) / 2;
        if (y < y0 + a)
            y = y0 + a;
        if (y > y0 + 2 * W - a)
            y = y0 + 2 * W - a;
        r.B = r.T + 7 * W / 2 + (y - (y0 + a));
        break;
    }
    case kLightSource: {
        const int64_t s = std::max(W, H);
        r.R = r.L + s;
        r.B = r.T + s;
        break;
    }
    case kLightRay:
        r.B = r.T + 70;
        break;
    default:
        break;
    }
}

void AddPhysicalOutline(int32_t kind, const PhysicalRect& r, QPoint first, QPainterPath& path)
{
    Values v = CommonValues(r);
    switch (kind) {
    case kRheostat: rheostat::Add(v, first, path); break;
    case kMicrometer: micrometer::Add(v, first, path); break;
    case kVernierCaliper: vernier::Add(v, first, path); break;
    case kSpringBalance: spring::Add(v, first, path); break;
    case kLightSource: light::AddSource(v, path); break;
    case kLightRay: light::AddRay(v, path); break;
    case kConcaveLens: lens::Add(v, 3, lens::kConcave, path); break;
    case kConvexLens: lens::Add(v, 2, lens::kConvex, path); break;
    default: break;
    }
}
