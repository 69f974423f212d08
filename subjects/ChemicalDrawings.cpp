/*
 * Builds the outlines of numbered laboratory drawings and appends them to a QPainterPath. An
 * outline is a constant table of primitives whose coordinates are unevaluated sums of width,
 * height, pixels and whole-pixel units, so one table serves any rectangle. AddChemicalOutline
 * looks up the kind's row, lets an Evaluator turn those sums into points for one rectangle and
 * level, and feeds them in table order to an OutlineBuilder, whose open or closed figure state
 * carries over from one primitive to the next. KeepChemicalProportions and HoldChemicalLevel are
 * separate steps that drawing does not repeat; the level is worked out from the rectangle, so the
 * proportions have to be settled first.
 */
#include "subjects/ChemicalDrawings.h"

#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace {

// ---- notation of the tables ----------------------------------------------------------------
// A coordinate is measured from L (x) or T (y), a size from 0: multiples of W and H, pixels,
// and up to two whole-pixel units of the kind (u, u/2, ...). 0.45_w is 0.45·W, h - U is H
// less one unit, w - 20 is 20 px short of W; the square kinds write their side as _s (= W).

enum Unit : uint8_t {
    // Marks an unused unit slot. Its entry in Evaluator::units stays 0, so Length can add both
    // slots without testing whether they are taken.
    kNoUnit,
    kU,      // the kind's unit: W divided by its divisor
    kU2,     // u div 2
    kU4,     // u div 4
    kF,      // W div 5
    kQ,      // 3W div 4
    kS7,     // W div 7
    kH5,     // H div 5
    kMidX,   // (L + R) div 2, from L
    kMidRow, // (T + B) div 2, from T
    kLX,     // the liquid point's x, from L
    kLY,     // the liquid point's y, from T
    // Sizes Evaluator::units. A new unit goes above this line and needs its value set in the
    // Evaluator's constructor, or it counts as 0.
    kUnitCount,
};

// An unevaluated sum: w times the width, h times the height, px pixels, nA of unitA and nB of
// unitB. For example w - U - U2 is held as w = 1, unitA = kU with nA = -1, unitB = kU2 with nB =
// -1. Nothing is rounded here; that waits for Evaluator::Length, which knows the rectangle and the
// kind's arithmetic.
struct Coord {
    double w = 0, h = 0, px = 0;
    uint8_t unitA = kNoUnit, unitB = kNoUnit;
    // Counts are narrowed to eight bits after each operation, so they have to stay within -128 to
    // 127; the tables use single digits.
    int8_t nA = 0, nB = 0;

    constexpr Coord() = default;
    // Implicit, so that a bare integer in a table, as in {0, 0} or U + 50, becomes a pixel count.
    // An explicit constructor would stop those entries from compiling.
    constexpr Coord(int pixels) : px(pixels) {}
};

// Adds n of a unit to a coordinate: into the slot that already holds this unit, otherwise into the
// first free one. A unit whose count comes back to 0 keeps its slot, so the limit of two counts
// the units that were ever added, not those left over.
constexpr Coord WithUnit(Coord c, uint8_t unit, int n)
{
    // operator+ passes both slots of its right operand, and these are often empty. Without this
    // return an empty one would reach the throw as soon as the sum holds two units: in w - U - U2
    // the second call arrives with both slots taken and nothing to add.
    if (unit == kNoUnit || n == 0)
        return c;
    // Looking for the same unit comes before taking a free slot; otherwise F + F would use up both
    // slots with one unit.
    if (c.unitA == unit)
        c.nA = int8_t(c.nA + n);
    else if (c.unitB == unit)
        c.nB = int8_t(c.nB + n);
    else if (c.unitA == kNoUnit)
        c.unitA = unit, c.nA = int8_t(n);
    else if (c.unitB == kNoUnit)
        c.unitB = unit, c.nB = int8_t(n);
    else
        throw "a coordinate holds at most two units"; // stops the compiler on a bad table
    return c;
}

// The plain parts add up directly, while the right operand's two unit slots are folded in one
// after the other. Both operands may hold two units as long as the sum has no more than two
// different ones.
constexpr Coord operator+(Coord a, Coord b)
{
    a.w += b.w;
    a.h += b.h;
    a.px += b.px;
    return WithUnit(WithUnit(a, b.unitA, b.nA), b.unitB, b.nB);
}

// Flips the counts and keeps the unit names. It also gives the tables their negative literals:
// -0.05_h is this operator applied to 0.05_h, a point above the top edge.
constexpr Coord operator-(Coord a)
{
    a.w = -a.w;
    a.h = -a.h;
    a.px = -a.px;
    a.nA = int8_t(-a.nA);
    a.nB = int8_t(-a.nB);
    return a;
}

constexpr Coord operator-(Coord a, Coord b)
{
    return a + -b;
}

// The factor is a whole number because unit counts are whole. Half a unit is written U2, which is
// not the same as 0.5 times U: for a width of 150 and a divisor of 10, U is 15 and U2 is 7, so 2 *
// U2 gives 14.
constexpr Coord operator*(int n, Coord a)
{
    a.w *= n;
    a.h *= n;
    a.px *= n;
    a.nA = int8_t(a.nA * n);
    a.nB = int8_t(a.nB * n);
    return a;
}

// The function form is for fractions without a short decimal, such as W(7.0 / 30); the literal
// suffixes cover the rest.
constexpr Coord W(double k)
{
    Coord c;
    c.w = k;
    return c;
}

// Not tied to the y axis. The alcohol lamp writes its x from the height as well, because its width
// is kept at 5H div 4: 1.25_h is its right edge.
constexpr Coord H(double k)
{
    Coord c;
    c.h = k;
    return c;
}

// The same value as W. A y written this way is measured by the width, which fits the rectangle
// only while the kind is kept square.
constexpr Coord S(double k) { return W(k); }
constexpr Coord operator""_w(long double k) { return W(double(k)); }
constexpr Coord operator""_h(long double k) { return H(double(k)); }
constexpr Coord operator""_s(long double k) { return W(double(k)); }

constexpr Coord UnitCoord(Unit unit)
{
    return WithUnit(Coord(), unit, 1);
}

constexpr Coord w = W(1), h = H(1), s = W(1);
constexpr Coord U = UnitCoord(kU), U2 = UnitCoord(kU2), U4 = UnitCoord(kU4), F = UnitCoord(kF), Q = UnitCoord(kQ);
constexpr Coord S7 = UnitCoord(kS7), H5 = UnitCoord(kH5), MidX = UnitCoord(kMidX), MidRow = UnitCoord(kMidRow);
// The coordinates that follow the level point instead of the rectangle's edges. The iron stand
// uses them to put its rod where the level is.
constexpr Coord LX = UnitCoord(kLX), LY = UnitCoord(kLY);

// A position, or the width and height of a box. Which of the two it is depends on its place in the
// Op: Evaluator::At adds the rectangle's corner, while Evaluator::Box adds it to the first point
// and takes the second as a bare size.
struct Pt {
    Coord x, y;
};

// Start and SubPath end the current figure without stroking anything; Close first strokes back to
// the figure's first point. The other primitives draw, and they rely on the figure state left by
// the one before them.
enum class Prim : uint8_t { Line, Bezier, Arc, Ellipse, Rect, Close, Start, SubPath, Marks, Bumps };

// One primitive: its points, and the arc's start and sweep (degrees, clockwise on screen) or a
// row's step and size.
struct Op {
    Prim prim = Prim::Close;
    double a = 0, b = 0;
    // Line uses two points and Bezier four. Arc, Ellipse and Rect hold a corner and a size, and
    // the rows of marks or bumps hold their first point and, in one coordinate of the second, the
    // limit where they stop.
    Pt p[4] = {};
};

// The starting point is stated even where it repeats the previous end. If it differs from the end
// of an open figure, OutlineBuilder strokes a straight piece to it, and many tables leave out an
// edge on purpose in this way.
constexpr Op Line(Pt from, Pt to) { return {Prim::Line, 0, 0, {from, to}}; }
constexpr Op Bezier(Pt from, Pt c1, Pt c2, Pt to) { return {Prim::Bezier, 0, 0, {from, c1, c2, to}}; }
// The arc of the ellipse inscribed in the box at `at` of that size.
constexpr Op Arc(Pt at, Pt size, double start, double sweep) { return {Prim::Arc, start, sweep, {at, size}}; }
constexpr Op Ellipse(Pt at, Pt size) { return {Prim::Ellipse, 0, 0, {at, size}}; }
constexpr Op Rect(Pt at, Pt size) { return {Prim::Rect, 0, 0, {at, size}}; }
// Adds the edge back to the figure's first point. After a single Line this retraces the line, and
// its main effect is that the next primitive begins a new figure.
constexpr Op Close() { return {Prim::Close}; }
// Ends the figure and leaves it open, which suits highlights and other loose curves that must not
// get a closing edge.
constexpr Op Start() { return {Prim::Start}; }
// A path of its own appended without joining: its figures stay apart from the one before.
constexpr Op SubPath() { return {Prim::SubPath}; }
// Graduation marks: from `first` upwards every `step` px while below the row `above`, each a
// closed line `length` px long pointing right.
constexpr Op Marks(Pt first, Coord above, double step, double length)
{
    // The limit travels in the y of the second point; the 0 beside it is a filler that AddOps does
    // not read.
    return {Prim::Marks, step, length, {first, {0, above}}};
}
// Half circles of `size` px standing on a row: the first box at `first`, then every `step` px
// to the left while right of the column `rightOf`.
constexpr Op Bumps(Pt first, Coord rightOf, double step, double size)
{
    // Here the limit is the x of the second point, because the row runs sideways.
    return {Prim::Bumps, step, size, {first, {rightOf, 0}}};
}

// Figures that a drawing adds more than once are written once and joined in.
template <size_t... N>
constexpr auto Join(const Op (&... parts)[N])
{
    // The length is the sum of the parts' lengths, so the copies below overwrite each default Op.
    // The order of the arguments is the drawing order, and a part that ends without Close or Start
    // runs on into the next part.
    std::array<Op, (N + ...)> all{};
    size_t at = 0;
    ((std::copy(parts, parts + N, all.begin() + at), at += N), ...);
    return all;
}

// ---- kinds 0 to 6: whole pixels ------------------------------------------------------------

// Beaker with a pouring lip on the right (u = W div 10).
constexpr Op kBeaker[] = {
    Line({0, 0}, {U, U}), Line({U, U}, {U, h - U}), Bezier({U, h - U}, {U, h - U2}, {U + U2, h}, {2 * U, h}),
    Line({2 * U, h}, {w - 2 * U, h}), Bezier({w - 2 * U, h}, {w - 2 * U + U2, h}, {w - U, h - U2}, {w - U, h - U}),
    Line({w - U, h - U}, {w - U, U}), Line({w - U, U}, {w, U2}), Line({w, U2}, {w - U, 0}), Line({w - U, 0}, {0, 0}), Close(),
    Line({3 * U, h - U2}, {w - 3 * U, h - U2}), Close(),
    Line({U + U2, U}, {U + U2, h - U}), Close(),
    Line({2 * U, 2 * U}, {2 * U, MidRow}), Close(),
    Line({w - U - U2, U}, {w - U - U2, h - U}), Close(),
    Line({2 * U, U2}, {w - 2 * U, U2}), Close(),
};

// Conical flask (u = W div 15, f = W div 5; the neck is 50 px long).
constexpr Op kConicalFlask[] = {
    Line({2 * F - U, 0}, {2 * F, U}), Line({2 * F, U}, {2 * F, U + 50}), Line({2 * F, U + 50}, {0, h - U}),
    Bezier({0, h - U}, {0, h - U2}, {U2, h}, {U, h}), Line({U, h}, {w - U, h}),
    Bezier({w - U, h}, {w - U2, h}, {w, h - U2}, {w, h - U}), Line({w, h - U}, {3 * F, U + 50}),
    Line({3 * F, U + 50}, {3 * F, U}), Line({3 * F, U}, {U + 3 * F, 0}), Line({U + 3 * F, 0}, {2 * F - U, 0}), Close(),
    Line({U2 + 2 * F, U}, {U2 + 2 * F, U + 50 - U2}), Close(),
    Line({U2 + 2 * F, U + 50}, {U2, h - U}), Close(),
    Line({U, h - U2}, {w - U, h - U2}), Close(),
    Line({w - U2, h - U}, {3 * F - U2, U + 50}), Close(),
    Line({3 * F - U2, U + 50 - U2}, {3 * F - U2, U}), Close(),
    Line({U + 2 * F, U2}, {3 * F - U, U2}), Close(),
};

// Flat-bottomed flask (u = W div 20, f = W div 5, q = 3W div 4).
constexpr Op kFlatFlask[] = {
    Line({2 * F - U, 0}, {2 * F, U}), Line({2 * F, U}, {2 * F, h - Q}),
    Bezier({2 * F, h - Q}, {2 * F, h + U2 - Q}, {2 * F - U2, h + U - Q}, {2 * F - U, h + U - Q}),
    Bezier({2 * F - U, h + U - Q}, {0, h + 2 * U - Q}, {0, h - U}, {2 * F - U, h}), Line({2 * F - U, h}, {U + 3 * F, h}),
    Bezier({U + 3 * F, h}, {w, h - U}, {w, h + 2 * U - Q}, {U + 3 * F, h + U - Q}),
    Bezier({U + 3 * F, h + U - Q}, {U2 + 3 * F, h + U - Q}, {3 * F, h + U2 - Q}, {3 * F, h - Q}),
    Line({3 * F, h - Q}, {3 * F, U}), Line({3 * F, U}, {U + 3 * F, 0}), Line({U + 3 * F, 0}, {2 * F - U, 0}), Close(),
    Line({2 * F, h - U}, {3 * F, h - U}), Close(),
    Line({U2 + 2 * F, U}, {U2 + 2 * F, h - Q}), Close(),
    Line({U + 2 * F, U2}, {3 * F - U, U2}), Close(),
};

// Funnel (u = W div 10, s = W div 7, q = 3W div 4).
constexpr Op kFunnel[] = {
    Line({0, 0}, {3 * S7, Q}), Line({3 * S7, Q}, {3 * S7, h}), Line({3 * S7, h}, {4 * S7, h - U}),
    Line({4 * S7, h - U}, {4 * S7, Q}), Line({4 * S7, Q}, {w, 0}), Line({w, 0}, {0, 0}), Close(),
    Line({2 * U, U2}, {MidX, U2}), Close(),
    Line({U2 + 3 * S7, U + Q}, {U2 + 3 * S7, h - U}), Close(),
};

// Alcohol lamp, in multiples of H (its width is 5H div 4).
constexpr Op kAlcoholLamp[] = {
    Line({H(0.5), H(1.0 / 15)}, {H(5.0 / 12), H(1.0 / 3)}),
    Bezier({H(5.0 / 12), H(1.0 / 3)}, {0, 0.4_h}, {0, H(7.0 / 15)}, {0.3125_h, 0.9375_h}),
    Line({0.3125_h, 0.9375_h}, {0.9375_h, 0.9375_h}),
    Bezier({0.9375_h, 0.9375_h}, {1.25_h, H(7.0 / 15)}, {1.25_h, 0.4_h}, {H(5.0 / 6), H(1.0 / 3)}),
    Line({H(5.0 / 6), H(1.0 / 3)}, {0.75_h, H(1.0 / 15)}), Close(),
    Bezier({0.5_h, H(1.0 / 15)}, {0.5_h, 0}, {0.75_h, 0}, {0.75_h, H(1.0 / 15)}), Close(),
    Line({H(5.0 / 12), H(1.0 / 3)}, {H(5.0 / 6), H(1.0 / 3)}), Close(),
    Bezier({0.3125_h, 0.9375_h}, {0.25_h, 0.9375_h}, {0.25_h, h}, {0.3125_h, h}), Line({0.3125_h, h}, {0.9375_h, h}),
    Bezier({0.9375_h, h}, {h, h}, {h, 0.9375_h}, {0.9375_h, 0.9375_h}), Close(),
    Line({H(5.0 / 9), H(1.0 / 15)}, {H(169.0 / 288), H(7.0 / 30)}),
    Line({H(169.0 / 288), H(7.0 / 30)}, {H(191.0 / 288), H(7.0 / 30)}),
    Line({H(191.0 / 288), H(7.0 / 30)}, {H(25.0 / 36), H(1.0 / 15)}), Close(),
    Bezier({H(347.0 / 576), H(7.0 / 30)}, {H(311.0 / 576), H(11.0 / 15)}, {H(383.0 / 576), H(59.0 / 60)},
           {H(3149.0 / 4032), 0.9375_h - 2}),
    Bezier({H(3149.0 / 4032), 0.9375_h - 2}, {H(3149.0 / 4032), 0.9375_h}, {H(3331.0 / 4032), 0.9375_h},
           {H(3331.0 / 4032), 0.9375_h - 2}),
    Bezier({H(3331.0 / 4032), 0.9375_h - 2}, {H(409.0 / 576), H(59.0 / 60)}, {H(337.0 / 576), H(11.0 / 15)},
           {H(373.0 / 576), H(7.0 / 30)}),
    Close(),
};

// Graduated cylinder (u = W div 10): marks of 5, 10 and 15 px every 5, 25 and 50 px.
constexpr Op kCylinder[] = {
    Line({0, 0}, {U, U}), Line({U, U}, {U, h - U}), Line({U, h - U}, {w, h - U}), Line({w, h - U}, {w, 0}), Close(),
    Marks({U + 2, h - U}, U, 5, 5), Marks({U + 2, h - U}, U, 25, 10), Marks({U + 2, h - U}, U, 50, 15),
    Bezier({U, h - U}, {U2, h - U}, {U2, h}, {U, h}), Line({U, h}, {w, h}),
    Bezier({w, h}, {w + U2, h}, {w + U2, h - U}, {w, h - U}), Close(),
};

// Test tube (u = W div 10).
constexpr Op kTestTube[] = {
    Line({0, 0}, {U, U}), Line({U, U}, {U, h - 3 * U}), Bezier({U, h - 3 * U}, {U, h}, {w - U, h}, {w - U, h - 3 * U}),
    Line({w - U, h - 3 * U}, {w - U, U}), Line({w - U, U}, {w, 0}), Close(),
    Line({3 * U, U2}, {w - 3 * U, U2}), Close(),
    Line({w - U - U4, 2 * U}, {w - U - U4, h - H5}), Close(),
};

// ---- kinds 7 to 18 -------------------------------------------------------------------------

constexpr Op kThistleBody[] = {
    Bezier({0.45_w, 0.9_w}, {0, 0.9_w}, {0, 0.4_w}, {0.25_w, 0.3_w}), Line({0.25_w, 0.3_w}, {0.25_w, W(7.0 / 30)}),
    Line({0.25_w, W(7.0 / 30)}, {0.75_w, W(7.0 / 30)}), Line({0.75_w, W(7.0 / 30)}, {0.75_w, 0.3_w}),
    Bezier({0.75_w, 0.3_w}, {w, 0.4_w}, {w, 0.9_w}, {0.55_w, 0.9_w}), Line({0.55_w, 0.9_w}, {0.55_w, h - 10}),
    Line({0.55_w, h - 10}, {0.45_w, h}), Line({0.45_w, h}, {0.45_w, 0.9_w}), Close(),
};
// The closing Start matters because this part is joined in twice. Without it the second copy would
// be tied to the end of the first by a straight stroke across the bulb.
constexpr Op kThistleHighlight[] = {
    Bezier({0.725_w, W(1.0 / 3)}, {w, 0.4_w}, {0.925_w, 0.9_w}, {0.55_w, W(13.0 / 15)}), Start(),
};
constexpr auto kThistleFunnel = Join(kThistleBody, kThistleHighlight, kThistleHighlight);

// The bulb is measured by the width up from the bottom, and the neck takes whatever height is
// left: at 150 by 240 the neck runs from y = 22 (0.05 of 240, plus 10) to y = 165 (240 - 75). The
// gap in the points before the side arm at 0.2_h is filled by the builder's joining piece, which
// draws the neck's right edge down to the arm.
constexpr Op kDistillingBody[] = {
    Line({0.45_w, h - 0.5_w}, {0.45_w, 0.05_h + 10}), Line({0.45_w, 0.05_h + 10}, {0.4_w, 0.05_h}),
    Line({0.4_w, 0.05_h}, {0.6_w, 0.05_h}), Line({0.6_w, 0.05_h}, {0.55_w, 0.05_h + 10}),
    Line({0.55_w, 0.2_h}, {0.55_w + 40, 0.2_h}), Line({0.55_w + 40, 0.2_h}, {0.55_w + 40, 0.05_w + 0.2_h}),
    Line({0.55_w + 40, 0.05_w + 0.2_h}, {0.55_w, 0.05_w + 0.2_h}), Line({0.55_w, 0.05_h + 10}, {0.55_w, h - 0.5_w}),
    Bezier({0.55_w, h - 0.5_w}, {0.825_w, h - 0.45_w}, {0.825_w, h}, {0.5_w, h}),
    Bezier({0.5_w, h}, {0.175_w, h}, {0.175_w, h - 0.45_w}, {0.45_w, h - 0.5_w}), Close(),
};
constexpr Op kDistillingHighlight[] = {
    Bezier({0.7_w, h - 0.35_w}, {0.75_w, h - 0.3_w}, {0.75_w, h - 0.025_w}, {0.5_w, h - 0.025_w}),
    Bezier({0.5_w, h - 0.025_w}, {0.25_w, h - 0.025_w}, {0.25_w, h - 0.3_w}, {0.3_w, h - 0.35_w}), Start(),
};
// Two separate strokes inside the neck. Each Close keeps its line from being tied to the next one.
constexpr Op kDistillingNeck[] = {
    Line({0.475_w, h - 0.5_w}, {0.475_w, 0.05_h + 10}), Close(),
    Line({0.475_w, 0.05_h + 5}, {0.525_w, 0.05_h + 5}), Close(),
};
constexpr auto kDistillingFlask = Join(kDistillingBody, kDistillingHighlight, kDistillingHighlight, kDistillingNeck);

// The points are measured by the width alone, so a taller rectangle leaves the bulb and the
// stopcock unchanged; the outlet tube in kSeparatoryTop is what reaches down to h. The step from
// the bulb's neck to the block's left corner is a joining piece along the row 0.7875_w.
constexpr Op kSeparatoryBody[] = {
    Line({0.475_w, 0.7875_w}, {0.475_w, 0.75_w}), Bezier({0.475_w, 0.75_w}, {0.2_w, 0.675_w}, {0.175_w, 0.3_w}, {0.4_w, 0.3375_w}),
    Line({0.4_w, 0.3375_w}, {0.4_w, 0.2625_w}), Line({0.4_w, 0.2625_w}, {0.625_w, 0.2625_w}),
    Line({0.625_w, 0.2625_w}, {0.6_w, 0.3375_w}), Bezier({0.6_w, 0.3375_w}, {0.825_w, 0.3_w}, {0.8_w, 0.675_w}, {0.525_w, 0.75_w}),
    Line({0.525_w, 0.75_w}, {0.525_w, 0.7875_w}), Line({0.4_w, 0.7875_w}, {0.6_w, 0.7875_w}),
    Line({0.6_w, 0.7875_w}, {0.6_w, 0.8625_w}), Line({0.6_w, 0.8625_w}, {0.4_w, W(273.0 / 320)}),
    Line({0.4_w, W(273.0 / 320)}, {0.4_w, 0.7875_w}), Close(),
};
// Three sides are listed, and Close strokes the fourth, the top edge from 0.4_w back to 0.6_w.
constexpr Op kStopcockBlock[] = {
    Line({0.6_w, 0.7875_w}, {0.6_w, 0.8625_w}), Line({0.6_w, 0.8625_w}, {0.4_w, W(273.0 / 320)}),
    Line({0.4_w, W(273.0 / 320)}, {0.4_w, 0.7875_w}), Close(),
};
// The two lines leave out the handle's left end, which the joining piece between them draws. The
// arc starts at 270 degrees, the top of its box, and sweeps 180 clockwise to the bottom, so it is
// a right half circle and Close adds its straight side.
constexpr Op kStopcockKey[] = {
    Line({0.4_w, W(543.0 / 640)}, {0.375_w, W(537.0 / 640)}), Line({0.375_w, W(513.0 / 640)}, {0.4_w, W(507.0 / 640)}), Close(),
    Rect({0.6_w, W(509.0 / 640)}, {W(1.0 / 30), W(21.0 / 320)}), Rect({W(19.0 / 30), 0.7875_w}, {W(1.0 / 60), W(3.0 / 32)}), Close(),
    Arc({0.625_w, W(509.0 / 640)}, {0.05_w, 0.075_w}, 270, 180), Close(),
};
constexpr Op kSeparatoryTop[] = {
    Line({0.475_w, W(219.0 / 256)}, {0.475_w, h}), Line({0.475_w, h}, {0.525_w, 0.95_h}),
    Line({0.525_w, 0.95_h}, {0.525_w, W(1101.0 / 1280)}), Close(),
    Line({0.425_w, 0.2625_w}, {0.425_w, 0.1875_w}),
    Bezier({0.425_w, 0.1875_w}, {0.5_w, 0.225_w}, {0.5_w, 0.225_w}, {0.575_w, 0.1875_w}),
    Line({0.575_w, 0.1875_w}, {0.575_w, 0.2625_w}), Close(),
    Bezier({0.425_w, 0.1875_w}, {0.35_w, W(51.0 / 320)}, {0.4_w, W(51.0 / 320)}, {0.45_w, 0.15_w}),
    Bezier({0.45_w, 0.15_w}, {0.4_w, 0.1125_w}, {0.4_w, 0.0375_w}, {0.5_w, 0.0375_w}),
    Bezier({0.5_w, 0.0375_w}, {0.6_w, 0.0375_w}, {0.6_w, 0.1125_w}, {0.55_w, 0.15_w}),
    Bezier({0.55_w, 0.15_w}, {0.6_w, W(51.0 / 320)}, {0.65_w, W(51.0 / 320)}, {0.575_w, 0.1875_w}), Start(),
    Line({0.55_w, 0.15_w}, {0.45_w, 0.15_w}),
    Bezier({0.475_w, 0.15_w}, {0.475_w, 0.0375_w}, {0.525_w, 0.0375_w}, {0.525_w, 0.15_w}), Close(),
    Bezier({0.525_w, W(9.0 / 160)}, {0.525_w, W(9.0 / 160)}, {0.6_w, 0.075_w}, {0.55_w, 0.1125_w}), Start(),
    Line({0.6_w, 0.3375_w}, {0.45_w, 0.3375_w}), Close(),
};
constexpr Op kSeparatoryHighlight[] = {
    Bezier({0.4_w, 0.375_w}, {0.3_w, 0.375_w}, {0.3_w, 0.45_w}, {0.3_w, 0.525_w}), Start(),
};
// Each of these parts ends in Close or Start, so they stay separate figures in whatever order they
// are joined. The order sets only what comes first in the path.
constexpr auto kSeparatoryFunnel = Join(kSeparatoryBody, kStopcockKey, kStopcockBlock, kStopcockKey, kSeparatoryTop,
                                        kSeparatoryHighlight, kSeparatoryHighlight);

// The two neck lines are joined across the mouth at 0.1_h, and the two curves lead back to the
// first point, so the neck and the bulb form one closed figure. The last pair of lines works the
// same way: the joining piece at 0.15_h is the lower end of the plug.
constexpr Op kVolumetricBody[] = {
    Line({0.45_w, 0.5_h}, {0.45_w, 0.1_h}), Line({0.55_w, 0.1_h}, {0.55_w, 0.5_h}),
    Bezier({0.55_w, 0.5_h}, {0.9_w, 0.7_h}, {w, 0.95_h}, {0.5_w, 0.95_h}),
    Bezier({0.5_w, 0.95_h}, {0, 0.95_h}, {0.1_w, 0.7_h}, {0.45_w, 0.5_h}), Close(),
    Line({0.475_w, 0.2_h}, {0.475_w, 0.4_h}), Close(),
    Bezier({0.45_w, 0.1_h}, {0.3_w, 0.0875_h}, {0.7_w, 0.0875_h}, {0.55_w, 0.1_h}), Close(),
    Bezier({0.45_w, 0.0875_h}, {0.3_w, 0.075_h}, {0.7_w, 0.075_h}, {0.55_w, 0.0875_h}), Close(),
    Bezier({0.45_w, 0.05_h}, {0.475_w, 0.0125_h}, {0.525_w, 0.0125_h}, {0.55_w, 0.05_h}),
    Bezier({0.55_w, 0.05_h}, {0.525_w, 0.0875_h}, {0.475_w, 0.0875_h}, {0.45_w, 0.05_h}), Close(),
    Line({0.4625_w, 0.1_h}, {0.475_w, 0.15_h}), Line({0.525_w, 0.15_h}, {0.5375_w, 0.1_h}), Close(),
};
constexpr Op kVolumetricHighlights[] = {
    Bezier({0.45_w, 0.525_h}, {0.35_w, 0.6_h}, {0.25_w, 0.7_h}, {0.3_w, 0.8_h}), Start(),
    Bezier({0.3_w, 0.9_h}, {0.45_w, 0.95_h}, {0.55_w, 0.95_h}, {0.7_w, 0.9_h}), Start(),
};
constexpr auto kVolumetricFlask = Join(kVolumetricBody, kVolumetricHighlights, kVolumetricHighlights);

// Every part a figure of its own: the barrel's two halves come in as a path apart.
constexpr Op kClamp[] = {
    Line({w, 0.6_h}, {0.3_w, 0.6_h}), Line({0.3_w, 0.6_h}, {0.15_w, 0.8_h}), Line({0.15_w, 0.8_h}, {0.15_w, 0.2_h}),
    Line({0.15_w, 0.2_h}, {0.3_w, 0.4_h}), Line({0.3_w, 0.4_h}, {0.95_w, 0.4_h}), Line({0.95_w, 0.4_h}, {w, 0.6_h}), Start(),
    Line({0.15_w, 0.2_h}, {0.1_w, 0.15_h}), Line({0.1_w, 0.15_h}, {0.1_w, 0.85_h}), Line({0.1_w, 0.85_h}, {0.15_w, 0.8_h}), Close(),
    Line({0.1_w, 0.85_h}, {0.0875_w, 0.9_h}), Line({0.0875_w, 0.9_h}, {0.0875_w, 0.1_h}), Line({0.0875_w, 0.1_h}, {0.1_w, 0.15_h}), Close(),
    Rect({0.0125_w, 0.15_h}, {0.075_w, 0.7_h}),
    Bezier({0.475_w, 0.05_h}, {0.375_w, 0.075_h}, {0.375_w, 0.2_h}, {0.425_w, 0.2_h}),
    Bezier({0.425_w, 0.2_h}, {0.35_w, 0.2_h}, {0.35_w, 0.05_h}, {0.475_w, 0}), Start(),
    Bezier({0.675_w, 0.95_h}, {0.775_w, 0.925_h}, {0.775_w, 0.8_h}, {0.725_w, 0.8_h}),
    Bezier({0.725_w, 0.8_h}, {0.8_w, 0.8_h}, {0.8_w, 0.95_h}, {0.675_w, h}),
    SubPath(),
    Bezier({0.325_w, 0.4_h}, {0.35_w, 0.2_h}, {0.375_w, 0.2_h}, {0.4_w, 0.15_h}),
    Bezier({0.75_w, 0.15_h}, {0.775_w, 0.2_h}, {0.8_w, 0.2_h}, {0.825_w, 0.4_h}), Close(),
    Bezier({0.825_w, 0.6_h}, {0.8_w, 0.8_h}, {0.775_w, 0.8_h}, {0.75_w, 0.85_h}),
    Bezier({0.4_w, 0.85_h}, {0.375_w, 0.8_h}, {0.35_w, 0.8_h}, {0.325_w, 0.6_h}), Close(),
};

// Rubber bulb, then the glass tube as a path apart; the tip keeps its size in pixels.
constexpr Op kDropper[] = {
    Line({0.425_w, 0.725_w}, {0.425_w, 0.575_w}), Bezier({0.425_w, 0.575_w}, {0.1_w, 0.575_w}, {0.1_w, 0.075_w}, {0.5_w, 0.075_w}),
    Bezier({0.5_w, 0.075_w}, {0.9_w, 0.075_w}, {0.9_w, 0.575_w}, {0.575_w, 0.575_w}), Line({0.575_w, 0.575_w}, {0.575_w, 0.725_w}),
    SubPath(),
    Line({0.575_w, 0.725_w}, {0.575_w, h - 40}), Line({0.575_w, h - 40}, {0.5375_w, h - 25}),
    Line({0.5375_w, h - 25}, {0.5125_w, h - 10}), Line({0.5125_w, h - 10}, {0.5_w, h - 10}),
    Line({0.5_w, h - 10}, {0.4875_w, h - 10}), Line({0.4875_w, h - 10}, {0.4625_w, h - 25}),
    Line({0.4625_w, h - 25}, {0.425_w, h - 40}), Line({0.425_w, h - 40}, {0.425_w, 0.725_w}),
};

// Each end is a curve whose two control points lie together in the rectangle's corner. The joining
// piece between the two curves makes one long side of the rod and Close makes the other. The ends
// are measured by the width on both axes, so they keep their shape when only the height changes.
constexpr Op kGlassRod[] = {
    Bezier({0.075_w, 0.125_w}, {0, 0}, {0, 0}, {0.125_w, 0.075_w}),
    Bezier({0.925_w, h - 0.125_w}, {w, h}, {w, h}, {0.875_w, h - 0.075_w}), Close(),
    Line({W(13.0 / 160), 0.1_w}, {0.875_w, h - 0.1_w}),
};

// The bulb is a figure of its own and again the start of the dropper's outline.
constexpr Op kBulb[] = {
    Line({0.4_w, 0.25_h}, {0.4_w, 0.225_h}), Bezier({0.4_w, 0.225_h}, {0.35_w, 0.2_h}, {0.5_w, 0.15_h}, {0.4_w, 0.025_h}),
    Bezier({0.4_w, 0.025_h}, {0.4_w, -0.05_h}, {0.6_w, -0.05_h}, {0.6_w, 0.025_h}),
    Bezier({0.6_w, 0.025_h}, {0.5_w, 0.15_h}, {0.65_w, 0.2_h}, {0.6_w, 0.225_h}), Line({0.6_w, 0.225_h}, {0.6_w, 0.25_h}),
    Bezier({0.6_w, 0.25_h}, {0.5_w, 0.275_h}, {0.5_w, 0.275_h}, {0.4_w, 0.25_h}),
};
// A table of one operation, since Join takes arrays. The second bulb begins exactly where the
// first one ends, so without this Start the builder would see nothing to join and run both on as a
// single figure.
constexpr Op kFigureApart[] = {Start()};
// Goes on from the second bulb, which ends at this table's first point, and its Close returns to
// the start of that bulb. Several edges are left to joining pieces, such as the tip's lower end
// between 0.525_w and 0.475_w.
constexpr Op kStopperDropperTube[] = {
    Line({0.4_w, 0.25_h}, {0.4_w, H(17.0 / 60)}),
    Bezier({0.4_w, H(17.0 / 60)}, {0.5_w, H(37.0 / 120)}, {0.5_w, H(37.0 / 120)}, {0.6_w, H(17.0 / 60)}),
    Line({0.6_w, 0.25_h}, {0.6_w, H(17.0 / 60)}), Line({0.6_w, H(17.0 / 60)}, {0.675_w, 0.35_h}),
    Line({0.675_w, 0.35_h}, {0.675_w, 0.5_h}), Line({0.675_w, 0.5_h}, {0.575_w, 0.55_h}),
    Line({0.575_w, 0.55_h}, {0.525_w, 0.975_h}), Line({0.475_w, 0.975_h}, {0.425_w, 0.55_h}),
    Line({0.325_w, 0.5_h}, {0.325_w, 0.35_h}), Line({0.325_w, 0.35_h}, {0.4_w, H(17.0 / 60)}), Close(),
};
constexpr Op kStopperDropperCollar[] = {
    Bezier({0.325_w, 0.35_h}, {0.5_w, 0.4_h}, {0.5_w, 0.4_h}, {0.675_w, 0.35_h}), Start(),
};
// The last line leaves its figure open. A part joined in after this one would be tied to it unless
// a Start came between.
constexpr Op kStopperDropperHighlights[] = {
    Line({0.6375_w, 0.375_h}, {0.6375_w, 0.4875_h}), Close(),
    Line({0.65_w, 0.4_h}, {0.65_w, 0.475_h}),
};
constexpr auto kStopperDropper = Join(kBulb, kFigureApart, kBulb, kStopperDropperTube, kStopperDropperCollar,
                                      kStopperDropperCollar, kStopperDropperHighlights);

// The cap is a Rect, which ends itself, so the first line opens the body as a new figure. The
// rounded corners are quarter arcs: the box at 0.75_w, 0.9_h swept 90 degrees from 0 runs from
// (0.85w, 0.95h) to (0.8w, h), where the bottom line picks it up.
constexpr Op kReagentBody[] = {
    Rect({0.325_w, 0}, {0.35_w, 0.05_h}), Line({0.35_w, 0.25_h}, {0.35_w, 0.05_h}), Line({0.65_w, 0.05_h}, {0.65_w, 0.25_h}),
    Bezier({0.65_w, 0.25_h}, {0.75_w, 0.2_h}, {0.85_w, 0.3_h}, {0.85_w, 0.4_h}), Line({0.85_w, 0.45_h}, {0.85_w, 0.9_h}),
    Arc({0.75_w, 0.9_h}, {0.1_w, 0.1_h}, 0, 90), Line({0.8_w, h}, {0.2_w, h}), Arc({0.15_w, 0.9_h}, {0.1_w, 0.1_h}, 90, 90),
    Line({0.15_w, 0.9_h}, {0.15_w, 0.4_h}), Bezier({0.15_w, 0.4_h}, {0.15_w, 0.3_h}, {0.25_w, 0.2_h}, {0.35_w, 0.25_h}), Close(),
    Line({0.375_w, 0.075_h}, {0.375_w, 0.25_h}), Start(),
};
constexpr Op kReagentShoulder[] = {
    Bezier({0.35_w, 0.275_h}, {0.3_w, 0.225_h}, {0.175_w, 0.275_h}, {0.175_w, 0.45_h}), Start(),
};
// The arc begins at the bottom of its box, at 0.225_w, while the line before it ends at 0.75_w.
// The joining piece therefore runs back along the same row and adds no new edge.
constexpr Op kReagentLines[] = {
    Line({0.225_w, 0.975_h}, {0.75_w, 0.975_h}), Arc({0.175_w, 0.875_h}, {0.1_w, 0.1_h}, 90, 90),
    Line({0.175_w, 0.45_h}, {0.175_w, 0.925_h}), Start(),
    Line({0.825_w, 0.45_h}, {0.825_w, 0.9_h}), Close(),
    Line({0.8_w, 0.5_h}, {0.8_w, 0.75_h}), Close(),
};
constexpr auto kReagentBottle = Join(kReagentBody, kReagentShoulder, kReagentShoulder, kReagentLines);

// The bowl dips slightly below the rectangle. Halfway along the first curve y is (0.9 + 3 · 1.05 +
// 3 · 1.05 + 0.9) / 8 = 1.0125 of the height, so r is not a strict bound for what is painted.
constexpr Op kDeflagratingSpoon[] = {
    Bezier({0.95_w, 0.9_h}, {0.9_w, 1.05_h}, {0.1_w, 1.05_h}, {0.05_w, 0.9_h}),
    Bezier({0.05_w, 0.9_h}, {0.1_w, 0.85_h}, {0.9_w, 0.85_h}, {0.95_w, 0.9_h}), Start(),
    Bezier({0.05_w, 0.9_h}, {0.1_w, 0.975_h}, {0.9_w, 0.975_h}, {0.95_w, 0.9_h}), Start(),
    Line({0.95_w, 0.9_h}, {0.95_w, 0.05_h}),
};

// A closed outline followed by an open curve inside the bowl. The control point at h - 0.2_w mixes
// both sides; the SpoonSize rule keeps the height at W div 2 or more, so that point stays well
// below the top edge.
constexpr Op kMedicineSpoon[] = {
    Bezier({0.4_w, 0.5_h}, {0.45_w, 0.45_h}, {0.45_w, 0.25_h}, {0.85_w, 0.05_h}),
    Bezier({0.85_w, 0.05_h}, {1.05_w, 0.1_h}, {0.5_w, 0.25_h}, {0.45_w, 0.5_h}),
    Bezier({0.45_w, 0.5_h}, {0.35_w, 0.85_h}, {0.05_w, 0.9_h}, {0.05_w, 0.7_h}),
    Bezier({0.05_w, 0.7_h}, {0.1_w, 0.6_h}, {0.2_w, 0.7_h}, {0.4_w, 0.5_h}), Close(),
    Bezier({0.1_w, 0.7_h}, {0.1_w, 0.65_h}, {0.2_w, 0.7_h}, {0.35_w, 0.6_h}),
    Bezier({0.35_w, 0.6_h}, {0.25_w, 0.8_h}, {0.05_w, h - 0.2_w}, {0.1_w, 0.7_h}),
};

// The rod and its foot stand at the level's x; their sizes are pixels.
constexpr Op kIronStand[] = {
    Line({LX - 10, 0.05_h}, {LX + 10, 0.05_h}), Line({LX + 10, LY}, {LX + 10, 0.875_h - 3}),
    Line({LX + 10, 0.875_h - 3}, {LX - 10, 0.875_h - 3}), Close(),
    Line({LX - 14, 0.875_h - 3}, {LX + 14, 0.875_h - 3}), Line({LX + 14, 0.875_h}, {LX - 14, 0.875_h}), Close(),
    Line({0.075_w, 0.875_h}, {0.925_w, 0.875_h}), Line({0.95_w, H(57.0 / 64)}, {0.05_w, H(57.0 / 64)}), Close(),
    Line({0.025_w, H(57.0 / 64)}, {0.025_w, h}), Line({0.175_w, h}, {0.2_w, H(23.0 / 24)}),
    Line({0.8_w, H(23.0 / 24)}, {0.825_w, h}), Line({0.975_w, h}, {0.975_w, H(57.0 / 64)}), Close(),
};

// ---- kinds 19 to 36 ------------------------------------------------------------------------

constexpr Op kBlockAndGrip[] = {
    Line({0.275_w, 0.35_h}, {0.65_w, 0.35_h}), Line({0.65_w, 0.35_h}, {0.65_w, 0.1_h}), Line({0.65_w, 0.1_h}, {0.95_w, 0.1_h}),
    Line({0.95_w, 0.1_h}, {0.95_w, 0.9_h}), Line({0.95_w, 0.9_h}, {0.65_w, 0.9_h}), Line({0.65_w, 0.9_h}, {0.65_w, 0.65_h}),
    Line({0.65_w, 0.65_h}, {0.275_w, 0.65_h}), Start(),
    Arc({0.1_w, 0.45_h}, {0.15_w, 0.4_h}, 90, 90), Start(), Arc({0.175_w, 0.8_h}, {0.05_w, 0.1_h}, 0, 180), Start(),
    Arc({0.15_w, 0.45_h}, {0.15_w, 0.4_h}, 0, 90), Start(), Arc({0.15_w, 0.15_h}, {0.15_w, 0.4_h}, 270, 90), Start(),
    Arc({0.175_w, 0.1_h}, {0.05_w, 0.1_h}, 180, 180), Start(), Arc({0.1_w, 0.15_h}, {0.15_w, 0.4_h}, 180, 90),
    Ellipse({0.1_w, 0.325_h}, {0.2_w, 0.35_h}), Ellipse({0.1125_w, 0.35_h}, {0.175_w, 0.3_h}),
    Line({0.125_w, 0.35_h}, {0.025_w, 0.35_h}), Line({0.025_w, 0.35_h}, {0.025_w, 0.65_h}), Line({0.025_w, 0.65_h}, {0.125_w, 0.65_h}),
};

// The upper box's right edge comes twice in a row.
constexpr Op kStackedBoxes[] = {
    Rect({0.05_w, 0.65_h}, {0.9_w, 0.3_h}), Line({0.05_w, 0.55_h}, {0.95_w, 0.55_h}),
    Line({0.95_w, 0.55_h}, {0.95_w, 0.25_h}), Line({0.95_w, 0.55_h}, {0.95_w, 0.25_h}), Line({0.95_w, 0.25_h}, {0.75_w, 0.25_h}),
    Bezier({0.75_w, 0.25_h}, {0.9_w, 0}, {0.6_w, 0}, {0.6_w, 0.225_h}), Line({0.6_w, 0.225_h}, {0.4_w, 0.225_h}),
    Bezier({0.4_w, 0.225_h}, {0.4_w, 0}, {0.1_w, 0}, {0.25_w, 0.25_h}), Line({0.25_w, 0.25_h}, {0.05_w, 0.25_h}),
    Line({0.05_w, 0.25_h}, {0.05_w, 0.55_h}), Close(),
    Bezier({0.4_w, 0.225_h}, {0.15_w, 0.225_h}, {0.2_w, 0.3_h}, {0.15_w, 0.375_h}), Line({0.15_w, 0.375_h}, {0.85_w, 0.375_h}),
    Bezier({0.85_w, 0.375_h}, {0.8_w, 0.3_h}, {0.85_w, 0.225_h}, {0.6_w, 0.225_h}), Close(),
    Line({0.15_w, 0.9_h}, {0.85_w, 0.9_h}), Close(),
};

// Control points such as 1.15_s and -0.15_s lie outside the square, but they only pull on the
// curves, which stay inside it. The three inner flames share the base point (0.5s, 0.95s), and the
// last one ends there by itself, so it needs no Close.
constexpr Op kFlameBetweenCurves[] = {
    Bezier({0.95_s, 0.1_s}, {0.35_s, 0.1_s}, {1.15_s, 0.95_s}, {0.5_s, 0.95_s}),
    Bezier({0.5_s, 0.95_s}, {-0.15_s, 0.95_s}, {0.65_s, 0.1_s}, {0.05_s, 0.1_s}), Start(),
    Bezier({0.2_s, 0.1_s}, {0.5_s, 0.1_s}, {0.05_s, 0.85_s}, {0.5_s, 0.95_s}),
    Bezier({0.5_s, 0.95_s}, {0.95_s, 0.85_s}, {0.5_s, 0.1_s}, {0.8_s, 0.1_s}), Start(),
    Bezier({0.5_s, 0.95_s}, {0.15_s, 0.85_s}, {0.45_s, 0.4_s}, {0.5_s, 0.35_s}),
    Bezier({0.5_s, 0.35_s}, {0.55_s, 0.4_s}, {0.85_s, 0.85_s}, {0.5_s, 0.95_s}), Close(),
    Bezier({0.5_s, 0.95_s}, {0.35_s, 0.85_s}, {0.35_s, 0.85_s}, {0.5_s, 0.6_s}),
    Bezier({0.5_s, 0.6_s}, {0.65_s, 0.6_s}, {0.65_s, 0.85_s}, {0.5_s, 0.95_s}), Close(),
    Bezier({0.5_s, 0.95_s}, {0.45_s, 0.875_s}, {0.45_s, 0.875_s}, {0.5_s, 0.8_s}),
    Bezier({0.5_s, 0.8_s}, {0.55_s, 0.9_s}, {0.55_s, 0.9_s}, {0.5_s, 0.95_s}),
};

// The second ring of curves starts 0.025_h below the end of the first, and the short joining piece
// between them keeps both in one figure until Close. The bowl below the rim is a separate open
// curve.
constexpr Op kEvaporatingDish[] = {
    Bezier({0.25_w, 0.6_h}, {0, 0.5_h}, {0, 0.25_h}, {0.5_w, 0.25_h}),
    Bezier({0.5_w, 0.25_h}, {0.95_w, 0.25_h}, {w, 0.6_h}, {0.35_w, 0.6_h}),
    Bezier({0.35_w, 0.6_h}, {0.3_w, 0.7_h}, {0.3_w, 0.7_h}, {0.25_w, 0.6_h}),
    Bezier({0.25_w, 0.625_h}, {-0.0125_w, 0.5_h}, {0.1_w, 0.4_h}, {0.075_w, 0.4_h}),
    Bezier({0.075_w, 0.4_h}, {0.15_w, 0.15_h}, {0.85_w, 0.175_h}, {0.85_w, 0.4_h}),
    Bezier({0.85_w, 0.4_h}, {0.8_w, 0.35_h}, {1.0125_w, 0.625_h}, {0.35_w, 0.625_h}),
    Bezier({0.35_w, 0.625_h}, {0.3_w, 0.725_h}, {0.3_w, 0.725_h}, {0.25_w, 0.625_h}), Close(),
    Bezier({0.075_w, 0.4_h}, {0.025_w, 0.95_h}, {0.875_w, 0.95_h}, {0.85_w, 0.4_h}),
};

// The rim ends at its own first point and the body begins there, so the three curves form one
// figure. The control points at 0.95_h overstate the depth: the lowest point is (0.25 + 3 · 0.95 +
// 3 · 0.95 + 0.25) / 8 = 0.775 of the height.
constexpr Op kCrucible[] = {
    Bezier({0.15_w, 0.25_h}, {0.3_w, 0.05_h}, {0.7_w, 0.1_h}, {0.85_w, 0.25_h}),
    Bezier({0.85_w, 0.25_h}, {0.7_w, 0.45_h}, {0.3_w, 0.45_h}, {0.15_w, 0.25_h}),
    Bezier({0.15_w, 0.25_h}, {0.15_w, 0.95_h}, {0.85_w, 0.95_h}, {0.85_w, 0.25_h}),
};

// Graduations of the burettes: 10-px marks every 5 px and 20-px marks every 25 px, from 1/3h up.
constexpr Op kBurette24Marks[] = {
    Marks({0.4_w, H(1.0 / 3)}, 0.15_h, 5, 10), Marks({0.4_w, H(1.0 / 3)}, 0.15_h, 25, 20),
};
// Both rows start on the same line and 25 is five times 5, so each long mark covers a short one.
// The spacing is in pixels, so a taller burette gets more marks, not wider gaps: at 360 px they
// run from 120 up to the limit at 36, giving 17 short marks and 4 long ones.
constexpr Op kBurette25Marks[] = {
    Marks({0.4_w, H(1.0 / 3)}, 0.1_h, 5, 10), Marks({0.4_w, H(1.0 / 3)}, 0.1_h, 25, 20),
};

// Ends without Close or Start. The stopcock that follows in the join therefore continues this
// figure, and its Close strokes back to this part's first point.
constexpr Op kStopcockTip[] = {
    Line({0.45_w, 0.69_h + 11}, {0.475_w, h}), Line({0.525_w, h}, {0.55_w, 0.69_h + 13}),
};
// Heights are pixel offsets from the row 0.69_h and widths are fractions, so the stopcock gets
// wider with the burette but not taller. The Ellipse at the end ends the figure, which lets the
// second copy in the join start afresh.
constexpr Op kGlassStopcock[] = {
    Line({0.425_w, 0.69_h + 10}, {0.6_w, 0.69_h + 14}), Line({0.6_w, 0.69_h + 14}, {0.6_w, 0.69_h - 6}),
    Line({0.6_w, 0.69_h - 6}, {0.4_w, 0.69_h - 4}), Line({0.4_w, 0.69_h - 4}, {0.4_w, 0.69_h + 10}), Close(),
    Rect({0.3875_w, 0.69_h}, {0.0125_w, 7}), Ellipse({0.6_w, 0.69_h - 4}, {15, 15}),
};
constexpr Op kStopcockTube[] = {
    Line({0.45_w, 0.69_h - 5}, {0.4375_w, H(31.0 / 60)}), Line({0.4375_w, H(31.0 / 60)}, {0.4_w, 0.45_h}),
    Line({0.4_w, 0.45_h}, {0.4_w, 0.05_h}), Line({0.4_w, 0.05_h}, {0.375_w, 0.025_h}), Line({0.375_w, 0.025_h}, {0.625_w, 0.025_h}),
    Line({0.625_w, 0.025_h}, {0.6_w, 0.05_h}), Line({0.6_w, 0.05_h}, {0.6_w, 0.45_h}), Line({0.6_w, 0.45_h}, {0.5625_w, H(31.0 / 60)}),
    Line({0.5625_w, H(31.0 / 60)}, {0.55_w, 0.69_h - 7}), Close(),
};
constexpr auto kStopcockBurette = Join(kStopcockTip, kGlassStopcock, kGlassStopcock, kStopcockTube, kBurette24Marks);

constexpr Coord V = H(11.0 / 15); // where the rubber-tube valve ends
// The Start keeps the tip apart from the valve that follows; without it a straight piece would be
// stroked from one to the other.
constexpr Op kValveTip[] = {
    Line({0.475_w, V}, {0.4875_w, h}), Line({0.5125_w, h}, {0.525_w, V}), Start(),
};
// Measured upwards from V in pixels, so the rubber piece stays 78 px long at any height. At 360 px
// V is 264 and the valve's upper end is at 186.
constexpr Op kRubberValve[] = {
    Line({0.45_w, V - 2}, {0.475_w, V - 10}), Bezier({0.475_w, V - 10}, {0.45_w, V - 20}, {0.45_w, V - 20}, {0.475_w, V - 30}),
    Line({0.475_w, V - 30}, {0.45_w, V - 38}), Line({0.45_w, V - 38}, {0.45_w, V - 78}), Line({0.55_w, V - 78}, {0.55_w, V - 38}),
    Line({0.55_w, V - 38}, {0.525_w, V - 30}), Bezier({0.525_w, V - 30}, {0.55_w, V - 30}, {0.55_w, V - 20}, {0.525_w, V - 10}),
    Line({0.525_w, V - 10}, {0.55_w, V - 2}), Bezier({0.55_w, V - 2}, {0.575_w, V}, {0.425_w, V}, {0.45_w, V - 2}), Close(),
};
constexpr Op kValveTube[] = {
    Line({0.45_w, V - 78}, {0.45_w, 0.44_h}), Line({0.4_w, 0.4_h}, {0.4_w, 0.025_h}), Line({0.375_w, 0}, {0.625_w, 0}),
    Line({0.6_w, 0.025_h}, {0.6_w, 0.4_h}), Line({0.55_w, 0.44_h}, {0.55_w, V - 78}), Close(),
};
constexpr auto kValveBurette = Join(kValveTip, kRubberValve, kRubberValve, kValveTube, kBurette25Marks);

// Heights are measured by the width, so the drawing is W high whatever H is, and the kind has to
// be kept square to fill its rectangle. The base is a joining piece at 1.025_s, a little below the
// bottom edge. The small parts counted from s - 32 to s - 18 mix in pixel offsets, so they keep
// their distance from the right edge instead of scaling.
constexpr Op kGasGenerator[] = {
    // funnel bulb and its stem
    Line({0.5625_s, 0.025_s}, {0.4375_s, 0.025_s}), Line({0.4375_s, 0.025_s}, {0.45_s, 0.15_s}),
    Bezier({0.45_s, 0.15_s}, {0.3_s, 0.2_s}, {0.3_s, 0.35_s}, {0.45_s, 0.4_s}), Line({0.45_s, 0.4_s}, {0.475_s, s}),
    Line({0.525_s, s}, {0.55_s, 0.4_s}), Bezier({0.55_s, 0.4_s}, {0.7_s, 0.35_s}, {0.7_s, 0.2_s}, {0.55_s, 0.15_s}),
    Line({0.55_s, 0.15_s}, {0.5625_s, 0.025_s}), Bezier({0.5625_s, 0.025_s}, {0.6_s, 0.0125_s}, {0.4_s, 0.0125_s}, {0.4375_s, 0.025_s}),
    Close(),
    // neck of the middle bulb
    Line({0.4375_s, 0.45_s}, {0.5625_s, 0.45_s}), Arc({0.5625_s, 0.45_s}, {0.0125_s, S(1.0 / 60)}, 270, 180),
    Line({0.5625_s, S(7.0 / 15)}, {0.4375_s, S(7.0 / 15)}), Arc({0.4375_s, 0.45_s}, {0.025_s, S(1.0 / 60)}, 90, 180),
    Line({0.4375_s, 0.45_s}, {0.45_s, 0.4375_s}), Start(),
    Line({0.55_s, 0.4375_s}, {0.5625_s, 0.45_s}), Start(),
    // middle and lower bulbs with the outlet
    Line({0.5625_s, S(7.0 / 15)}, {S(89.0 / 160), S(31.0 / 60)}),
    Bezier({S(89.0 / 160), S(31.0 / 60)}, {0.6_s, S(8.0 / 15)}, {0.6_s, 0.55_s}, {0.625_s, 0.55_s}),
    Line({0.625_s, 0.55_s}, {0.6625_s, 0.5_s}), Bezier({0.6625_s, 0.5_s}, {S(21.0 / 32), 0.475_s}, {S(21.0 / 32), 0.475_s}, {0.675_s, 0.4875_s}),
    Line({0.675_s, 0.4875_s}, {0.7_s, 0.45_s}), Line({0.7_s, 0.45_s}, {0.775_s, 0.525_s}), Line({0.775_s, 0.525_s}, {0.7375_s, 0.55_s}),
    Bezier({0.7375_s, 0.55_s}, {S(119.0 / 160), 0.575_s}, {S(119.0 / 160), 0.575_s}, {0.725_s, 0.5625_s}),
    Line({0.725_s, 0.5625_s}, {0.675_s, 0.6125_s}), Start(),
    Line({0.675_s, 0.4875_s}, {0.7375_s, 0.55_s}), Close(),
    Line({0.6625_s, 0.5_s}, {0.725_s, 0.5625_s}), Bezier({0.675_s, 0.6125_s}, {0.7_s, 0.7_s}, {0.675_s, 0.75_s}, {0.575_s, 0.8_s}),
    Bezier({0.575_s, 0.8_s}, {0.55_s, 0.825_s}, {0.85_s, 0.9_s}, {0.8_s, 1.025_s}),
    Bezier({0.2_s, 1.025_s}, {0.2_s, 0.95_s}, {0.225_s, 0.95_s}, {0.2625_s, S(11.0 / 12)}), Line({0.2625_s, S(11.0 / 12)}, {0.25_s, 0.9_s}),
    Bezier({0.25_s, 0.9_s}, {S(39.0 / 160), 0.9_s}, {S(39.0 / 160), 0.9_s}, {0.2375_s, 0.8875_s}),
    Line({0.2375_s, 0.8875_s}, {0.25_s, 0.8375_s}), Line({0.25_s, 0.8375_s}, {0.3_s, 0.85_s}),
    Bezier({0.3_s, 0.85_s}, {S(49.0 / 160), 0.85_s}, {S(49.0 / 160), 0.85_s}, {0.3125_s, 0.8625_s}),
    Line({0.3125_s, 0.8625_s}, {0.325_s, S(141.0 / 160)}),
    Bezier({0.325_s, S(141.0 / 160)}, {0.3625_s, 0.875_s}, {0.45_s, 0.825_s}, {0.425_s, 0.8_s}),
    Bezier({0.425_s, 0.8_s}, {0.325_s, 0.75_s}, {0.275_s, 0.575_s}, {S(71.0 / 160), S(31.0 / 60)}),
    Line({S(71.0 / 160), S(31.0 / 60)}, {0.4375_s, S(7.0 / 15)}), Start(),
    // drain stopper, stopcock and outlet tube
    Line({0.3_s, 0.85_s}, {0.2375_s, 0.8875_s}), Close(),
    Line({0.25_s, 0.9_s}, {0.3125_s, 0.8625_s}), Close(),
    Arc({0.225_s, 0.8125_s}, {0.05_s, 0.05_s}, 0, 360), Close(),
    Line({0.2625_s, S(11.0 / 12)}, {0.3125_s, 0.8875_s}), Close(),
    Line({0.4625_s, 0.15_s}, {0.5375_s, 0.15_s}), Close(),
    Line({S(103.0 / 160), S(17.0 / 32)}, {0.7_s, 0.5875_s}), Close(),
    Line({0.6625_s, 0.55_s}, {0.65_s, S(91.0 / 160)}), Line({0.675_s, 0.575_s}, {S(109.0 / 160), S(91.0 / 160)}), Close(),
    Line({S(233.0 / 320), S(153.0 / 320)}, {0.825_s, 0.375_s}), Line({0.825_s, 0.375_s}, {0.975_s, 0.375_s}),
    Line({0.975_s, 0.4125_s}, {0.825_s, 0.4125_s}), Line({0.825_s, 0.4125_s}, {S(239.0 / 320), S(159.0 / 320)}), Close(),
    Arc({s - 30, 0.275_s}, {10, 10}, 0, 360), Arc({s - 27, S(17.0 / 60)}, {4, 4}, 0, 360),
    Line({s - 30, 0.275_s + 5}, {s - 30, 0.35_s}), Line({s - 20, 0.35_s}, {s - 20, 0.275_s + 5}), Rect({s - 32, 0.35_s}, {4, 4}),
    Line({s - 32, 0.35_s}, {s - 29, 0.4375_s}), Line({s - 21, 0.4375_s}, {s - 18, 0.35_s}), Close(),
    Arc({s - 28, S(61.0 / 160)}, {6, 6}, 0, 360),
};

// The two halves meet at the tip and at the middle of the bottom. The control points lie on the
// side edges, but the curves come no closer than an eighth of the width: (0.5 + 0 + 0 + 0.5) / 8 =
// 0.125.
constexpr Op kDrop[] = {
    Bezier({0.5_w, 0}, {0, 0.75_h}, {0, h}, {0.5_w, h}), Bezier({0.5_w, h}, {w, h}, {w, 0.75_h}, {0.5_w, 0}), Close(),
    Bezier({0.25_w, 0.65_h}, {0.2_w, 0.8_h}, {0.2_w, 0.9_h}, {0.5_w, 0.9_h}),
};

// The Rect ends itself, and each wave is set apart by Start. The waves begin and end on edges of
// the box, so a changed end point has to keep one coordinate at 0, w or h.
constexpr Op kWavyBox[] = {
    Rect({0, 0}, {w, h}),
    Bezier({0, 0.6_h}, {0.8_w, -0.2_h}, {0.15_w, 0.85_h}, {0.25_w, h}), Start(),
    Bezier({0, 0.5_h}, {0.9_w, -0.85_h}, {0.4_w, 0.8_h}, {0.5_w, h}), Start(),
    Bezier({0, 0.35_h}, {0.1_w, 0.15_h}, {0.15_w, 0.1_h}, {0.3_w, 0}), Start(),
    Bezier({0, 0.2_h}, {0.05_w, 0.05_h}, {0.1_w, 0.05_h}, {0.1_w, 0}), Start(),
    Bezier({0.65_w, 0}, {0.65_w, 0.15_h}, {0.4_w, 0.85_h}, {0.6_w, 0.85_h}),
    Bezier({0.6_w, 0.85_h}, {0.7_w, 0.75_h}, {0.75_w, 0.6_h}, {w, 0.5_h}), Start(),
    Bezier({0.75_w, 0}, {0.6_w, 0.85_h}, {0.8_w, 0.25_h}, {w, 0.25_h}), Start(),
    Bezier({0.9_w, 0}, {0.7_w, 0.15_h}, {0.7_w, 0.15_h}, {w, 0.1_h}), Start(),
};

// The short side tubes are listed as two lines each: the joining piece draws the far end and Close
// the end at the wall. The two stoppers are ended with Start instead, so they stay open towards
// the tube.
constexpr Op kStopperedTube[] = {
    Rect({0.15_w, 0.05_h}, {0.7_w, 0.9_h}), Line({0.3_w, 0.05_h}, {0.3_w, 0.95_h}), Close(),
    Line({0.7_w, 0.05_h}, {0.7_w, 0.95_h}), Close(),
    Line({0.225_w, 0.05_h}, {0.2_w, 0}), Line({0.2_w, 0}, {0.2_w, h}), Line({0.2_w, h}, {0.225_w, 0.95_h}), Start(),
    Line({0.775_w, 0.05_h}, {0.8_w, 0}), Line({0.8_w, h}, {0.775_w, 0.95_h}), Start(),
    Line({0.15_w, 0.45_h}, {0, 0.45_h}), Line({0, 0.55_h}, {0.15_w, 0.55_h}), Close(),
    Line({0.3_w, 0.45_h}, {0.425_w, 0.45_h}), Line({0.425_w, 0.55_h}, {0.3_w, 0.55_h}), Close(),
    Line({0.85_w, 0.45_h}, {w, 0.45_h}), Line({w, 0.55_h}, {0.85_w, 0.55_h}), Close(),
    Line({0.7_w, 0.45_h}, {0.575_w, 0.45_h}), Line({0.575_w, 0.55_h}, {0.7_w, 0.55_h}), Close(),
};

// The collars come first as closed figures, and the horn is open on the left because the last
// collar already strokes that edge at 0.2_w. The short piece from (0.975w, 0.8h) to (0.95w, 0.85h)
// is the joined mouth.
constexpr Op kHornTube[] = {
    Line({0, 0.1_h}, {0.1_w, 0.1_h}), Line({0.1_w, 0.5_h}, {0, 0.5_h}), Close(),
    Line({0.1_w, 0.05_h}, {0.125_w, 0.1_h}), Line({0.125_w, 0.5_h}, {0.1_w, 0.55_h}), Close(),
    Line({0.2_w, 0.5_h}, {0.125_w, 0.5_h}), Line({0.125_w, 0.1_h}, {0.2_w, 0.1_h}), Close(),
    Bezier({0.2_w, 0.1_h}, {0.75_w, 0.1_h}, {0.9_w, 0.1_h}, {0.975_w, 0.8_h}),
    Bezier({0.95_w, 0.85_h}, {0.7_w, 0.3_h}, {0.85_w, 0.5_h}, {0.2_w, 0.5_h}),
};

// The tubes keep a 4-px bore and their joint pieces 20 × 10 px at every size.
constexpr Op kTubeDownRight[] = {
    Line({0.5_w + 10, 3}, {w - 20, 3}), Arc({w - 20, 3}, {10, 10}, 270, 90), Line({w - 10, 8}, {w - 10, h}), Start(),
    Line({0.5_w + 10, 7}, {w - 22, 7}), Arc({w - 22, 7}, {8, 8}, 270, 90), Line({w - 14, 12}, {w - 14, h}),
    Line({w - 14, h}, {w - 10, h}),
};
// The outer wall at y = 3 and the inner one at y = 7 keep the bore at 4 px. They turn through
// quarter circles in boxes of 10 and 8 px, coming out at w - 10 and w - 14, again 4 px apart. A
// change to one wall's offset or box needs the matching change in the other.
constexpr Op kTubeBentOnce[] = {
    Line({0, 0}, {20, 0}), Line({20, 10}, {0, 10}), Close(),
    Line({20, 3}, {w - 20, 3}), Arc({w - 20, 3}, {10, 10}, 270, 90), Line({w - 10, 8}, {w - 10, h}), Start(),
    Line({20, 7}, {w - 22, 7}), Arc({w - 22, 7}, {8, 8}, 270, 90), Line({w - 14, 12}, {w - 14, h}), Line({w - 14, h}, {w - 10, h}),
};
// Begins at the open lower end, so the first line closes the bore there. It finishes with the
// joint piece, centred on 0.5_w and 20 px wide, whose right edge at 0.5_w + 10 is where
// kTubeDownRight starts.
constexpr Op kTubeDownLeft[] = {
    Line({4, h}, {0, h}), Line({0, h}, {0, 13}), Arc({0, 3}, {10, 10}, 180, 90), Line({10, 3}, {0.5_w - 10, 3}), Start(),
    Line({4, h}, {4, 11}), Arc({4, 7}, {8, 8}, 180, 90), Line({12, 7}, {0.5_w - 10, 7}), Start(),
    Line({0.5_w - 10, 0}, {0.5_w + 10, 0}), Line({0.5_w + 10, 10}, {0.5_w - 10, 10}), Close(),
};
constexpr auto kTubeBentTwice = Join(kTubeDownLeft, kTubeDownRight);

constexpr Op kPlateAndBar[] = {
    Line({0, 0.3_h}, {20, 0.3_h}), Line({20, 0.7_h}, {0, 0.7_h}), Close(),
    Line({20, 0.4_h}, {w, 0.4_h}), Line({w, 0.6_h}, {20, 0.6_h}), Close(),
};

// Each of the three zones starts and ends at (0.5w, h), so they follow one another as a single
// figure without Close, Start or joining pieces. A changed base point has to be changed in all of
// them.
constexpr Op kThreeZoneFlame[] = {
    Bezier({0.5_w, h}, {0.4_w, 0.95_h}, {0.45_w, 0.9_h}, {0.5_w, 0.85_h}),
    Bezier({0.5_w, 0.85_h}, {0.6_w, 0.9_h}, {0.6_w, 0.95_h}, {0.5_w, h}),
    Bezier({0.5_w, h}, {0.25_w, 0.95_h}, {0.25_w, 0.75_h}, {0.5_w, 0.6_h}),
    Bezier({0.5_w, 0.6_h}, {0.75_w, h - 0.25_w}, {0.75_w, 0.95_h}, {0.5_w, h}),
    Bezier({0.5_w, h}, {-0.15_w, h}, {0.25_w, 0.35_h}, {0.5_w, 0.1_h}),
    Bezier({0.5_w, 0.1_h}, {0.75_w, 0.35_h}, {1.15_w, h}, {0.5_w, h}),
};

// The Close after each stroke keeps it from being tied to the next. The last stroke needs none,
// because nothing follows it.
constexpr Op kStrokeFan[] = {
    Line({0, 0}, {0.4_w, h}), Close(), Line({0.6_w, h}, {w, 0}), Close(), Line({0.5_w, 0}, {0.5_w, 0.95_h}), Close(),
    Line({0.45_w, 0.9_h}, {0.3_w, 0.55_h}), Close(), Line({0.3_w, 0.45_h}, {0.15_w, 0.05_h}), Close(),
    Line({0.4_w, 0.5_h}, {0.3_w, 0.05_h}), Close(), Line({0.525_w, 0.975_h}, {0.7_w, 0.5_h}), Close(),
    Line({0.525_w, 0.7_h}, {0.575_w, 0.45_h}), Close(), Line({0.575_w, 0.3_h}, {0.625_w, 0}), Close(),
    Line({0.65_w, 0.5_w}, {0.725_w, 0.15_h}), Close(), Line({0.75_w, 0.2_h}, {0.825_w, 0}), Close(),
    Line({0.85_w, 0.2_h}, {0.9_w, 0.075_h}),
};

// Its box reaches 0.025·W beyond R; the grip's lower tip stands apart below it.
constexpr Op kLongBoxAndGrip[] = {
    Line({0.275_w, 0.175_h}, {1.025_w, 0.175_h}), Line({1.025_w, 0.175_h}, {1.025_w, 0.825_h}),
    Line({1.025_w, 0.825_h}, {0.275_w, 0.825_h}), Start(),
    Arc({0.1_w, 0.225_h}, {0.15_w, 0.2_h}, 90, 90), Start(), Arc({0.175_w, 0.9_h}, {0.05_w, 0.05_h}, 0, 180), Start(),
    Arc({0.15_w, 0.225_h}, {0.15_w, 0.2_h}, 0, 90), Start(), Arc({0.15_w, 0.075_h}, {0.15_w, 0.2_h}, 270, 90), Start(),
    Arc({0.175_w, 0.05_h}, {0.05_w, 0.05_h}, 180, 180), Start(), Arc({0.1_w, 0.075_h}, {0.15_w, 0.2_h}, 180, 90),
    Ellipse({0.1_w, 0.1625_h}, {0.2_w, 0.175_h}), Ellipse({0.1125_w, 0.175_h}, {0.175_w, 0.15_h}),
    Line({0.125_w, 0.175_h}, {0.025_w, 0.175_h}), Line({0.025_w, 0.175_h}, {0.025_w, 0.825_h}),
    Line({0.025_w, 0.825_h}, {0.125_w, 0.825_h}), Start(),
    Bumps({0.95_w, 0.175_h - 5}, 0.5_w, 10, 10),
};

// ---- the table of kinds ----------------------------------------------------------------------
// Each kind: what it depicts, its proportions, its level, its arithmetic, its unit, the size of
// its card in the starter collection, its outline.

enum class Proportion : uint8_t {
    None,
    NeckHeight,    // at least 3W div 4 + 2u high
    LampWidth,     // always 5H div 4 wide
    AtLeastSquare, // at least as high as wide
    SpoonSize,     // at least W div 2 high, then at least H div 2 wide
    Square,        // square, the side following whichever of width and height changed
    TubeWidth,     // at least 3H wide
};

enum class Arithmetic : uint8_t {
    Float,
    Whole,       // every coordinate in whole pixels
    WholeHeights // y in whole pixels, x in floating point
};

// What the rest of the code needs to know about one kind. The query functions, the two correction
// steps and the drawing read this same row, so a new kind needs no code of its own unless it
// brings a new rule.
struct KindRow {
    const char* name;
    Proportion proportion;
    ChemicalLevel level;
    Arithmetic arithmetic;
    // A kind with the NeckHeight proportion or the PastLip level needs a divisor other than 0,
    // because those rules divide by it without a test. The Evaluator does accept 0.
    int8_t unitDivisor; // u = W div this; 0: no unit
    QSize starterSize;
    // A view of one of the constant tables above, which live as long as the program, so the row
    // owns nothing.
    std::span<const Op> outline;
};

using Level = ChemicalLevel;
using Fit = Proportion;
using Math = Arithmetic;

// The kind number is the row's position, starting at 0. A row inserted or moved would give other
// drawings to the numbers after it.
constexpr KindRow kKinds[kChemicalKindCount] = {
    {"beaker", Fit::None, Level::AsStored, Math::Whole, 10, {160, 180}, kBeaker},
    {"conical flask", Fit::None, Level::AsStored, Math::Whole, 15, {170, 200}, kConicalFlask},
    {"flat-bottomed flask", Fit::NeckHeight, Level::AsStored, Math::Whole, 20, {160, 220}, kFlatFlask},
    {"funnel", Fit::NeckHeight, Level::AsStored, Math::Whole, 10, {150, 200}, kFunnel},
    {"alcohol lamp", Fit::LampWidth, Level::Centred, Math::Whole, 20, {147, 120}, kAlcoholLamp},
    {"graduated cylinder", Fit::None, Level::PastLip, Math::Whole, 10, {80, 240}, kCylinder},
    {"test tube", Fit::None, Level::PastLip, Math::Whole, 10, {70, 220}, kTestTube},
    {"thistle funnel", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {120, 260}, kThistleFunnel},
    {"distilling flask", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {150, 240}, kDistillingFlask},
    {"separatory funnel", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {150, 260}, kSeparatoryFunnel},
    {"volumetric flask", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {150, 240}, kVolumetricFlask},
    {"clamp", Fit::None, Level::None, Math::Float, 0, {200, 120}, kClamp},
    {"rubber-bulb dropper", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {70, 200}, kDropper},
    {"glass rod", Fit::None, Level::None, Math::Float, 0, {70, 240}, kGlassRod},
    {"dropper with ground-glass stopper", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {80, 220}, kStopperDropper},
    {"reagent bottle", Fit::AtLeastSquare, Level::AsStored, Math::Float, 0, {140, 200}, kReagentBottle},
    {"deflagrating spoon", Fit::None, Level::None, Math::Float, 0, {120, 240}, kDeflagratingSpoon},
    {"medicine spoon", Fit::SpoonSize, Level::None, Math::Float, 0, {200, 110}, kMedicineSpoon},
    {"iron stand", Fit::None, Level::Marker, Math::WholeHeights, 0, {200, 260}, kIronStand},
    {"block with boss and wing grip", Fit::None, Level::None, Math::Float, 0, {200, 120}, kBlockAndGrip},
    {"stacked boxes", Fit::None, Level::None, Math::Float, 0, {200, 160}, kStackedBoxes},
    {"flame between rising curves", Fit::Square, Level::None, Math::Float, 0, {180, 180}, kFlameBetweenCurves},
    {"evaporating dish", Fit::None, Level::None, Math::Float, 0, {200, 120}, kEvaporatingDish},
    {"crucible", Fit::None, Level::None, Math::Float, 0, {140, 140}, kCrucible},
    {"burette with glass stopcock", Fit::None, Level::AsStored, Math::Float, 0, {120, 360}, kStopcockBurette},
    {"burette with rubber-tube valve", Fit::None, Level::AsStored, Math::Float, 0, {120, 360}, kValveBurette},
    {"three-bulb gas generator", Fit::Square, Level::Generator, Math::Float, 0, {240, 240}, kGasGenerator},
    {"drop", Fit::None, Level::None, Math::Float, 0, {100, 140}, kDrop},
    {"box of wavy curves", Fit::None, Level::None, Math::Float, 0, {160, 160}, kWavyBox},
    {"stoppered horizontal tube", Fit::TubeWidth, Level::None, Math::Float, 0, {300, 100}, kStopperedTube},
    {"horn-shaped bent tube", Fit::None, Level::None, Math::Float, 0, {200, 120}, kHornTube},
    {"delivery tube bent once", Fit::None, Level::None, Math::Float, 0, {200, 160}, kTubeBentOnce},
    {"delivery tube bent twice", Fit::None, Level::None, Math::Float, 0, {220, 160}, kTubeBentTwice},
    {"plate with a bar", Fit::None, Level::None, Math::Float, 0, {200, 80}, kPlateAndBar},
    {"flame with three zones", Fit::None, Level::None, Math::Float, 0, {100, 160}, kThreeZoneFlame},
    {"fan of strokes", Fit::None, Level::None, Math::Float, 0, {160, 200}, kStrokeFan},
    {"long box with boss and wing grip", Fit::None, Level::None, Math::Float, 0, {360, 120}, kLongBoxAndGrip},
};

// ---- drawing ---------------------------------------------------------------------------------

// Truncation toward zero, forgiving the last bits of a fraction such as 5/6 held in binary.
double Whole(double v)
{
    // A product that ought to be 100 can come out as 99.99999999999999 and would lose a whole
    // pixel. The nudge of 1e-7 away from zero carries it over to 100, while 99.6 still becomes 99.
    // It follows the sign, so negative offsets behave the same way.
    return std::trunc(v + (v >= 0 ? 1e-7 : -1e-7));
}

// A row of marks or bumps longer than this belongs to a damaged document, not to a board.
constexpr int kMostRepeats = 4096;

// Coordinates of one drawing in its working rectangle.
class Evaluator {
public:
    // Keeps a reference to r and works out the units once, so the rectangle must outlive the
    // Evaluator and stay unchanged while it is in use.
    Evaluator(const KindRow& row, const ChemicalRect& r, QPoint level) : r(r), arithmetic(row.arithmetic)
    {
        const int64_t width = r.W(), height = r.H();
        // Integer division makes the unit a whole number of pixels even for kinds with
        // floating-point arithmetic. Its halves and quarters are cut from that result: a width of
        // 150 with divisor 10 gives 15, 7 and 3.
        const int64_t u = row.unitDivisor ? width / row.unitDivisor : 0;
        units[kU] = double(u);
        units[kU2] = double(u / 2);
        units[kU4] = double(u / 4);
        units[kF] = double(width / 5);
        // Multiplies before dividing: a width of 150 gives 450 / 4 = 112, where three times 150 /
        // 4 would give 111. KeepChemicalProportions computes its least height in the same order,
        // so the two agree.
        units[kQ] = double(3 * width / 4);
        units[kS7] = double(width / 7);
        units[kH5] = double(height / 5);
        // The midpoint is taken in absolute coordinates, as in HoldChemicalLevel, and then made
        // relative to L. For negative coordinates this can differ from half the width: L = -3 and
        // R = 0 give -1 + 3 = 2, while 3 / 2 is 1.
        units[kMidX] = double((r.L + r.R) / 2 - r.L);
        units[kMidRow] = double((r.T + r.B) / 2 - r.T);
        // Relative to the corner, because X and Y add L and T back; LX then lands exactly on the
        // level's x.
        units[kLX] = double(level.x() - r.L);
        units[kLY] = double(level.y() - r.T);
    }

    double X(const Coord& c) const { return double(r.L) + Length(c, arithmetic == Math::Whole); }
    // Rounds for both Whole and WholeHeights, while X rounds for Whole only. That is what lets the
    // iron stand have whole rows with x in floating point.
    double Y(const Coord& c) const { return double(r.T) + Length(c, arithmetic != Math::Float); }
    QPointF At(const Pt& p) const { return QPointF(X(p.x), Y(p.y)); }
    // A box of the table: its corner and its size.
    QRectF Box(const Pt& at, const Pt& size) const
    {
        return QRectF(At(at), QSizeF(Length(size.x, arithmetic == Math::Whole), Length(size.y, arithmetic != Math::Float)));
    }

private:
    double Length(const Coord& c, bool whole) const
    {
        const double width = double(r.W()), height = double(r.H());
        // The width part and the height part are truncated separately and the pixels are added
        // afterwards. For the lamp at 120 px high, 0.9375_h - 2 is 112.5 cut to 112, then 110.
        // Truncating the finished sum instead could shift points by a pixel.
        const double v = whole ? Whole(c.w * width) + Whole(c.h * height) + c.px : c.w * width + c.h * height + c.px;
        return v + c.nA * units[c.unitA] + c.nB * units[c.unitB];
    }

    const ChemicalRect& r;
    Arithmetic arithmetic;
    // Starts as zeros, and the entry for kNoUnit is left that way, which is what makes unused
    // slots count for nothing.
    double units[kUnitCount] = {};
};

// Primitives into one path as the outline is meant to be stroked: a primitive continues the
// open figure, joined to its end by a straight piece when it starts elsewhere.
class OutlineBuilder {
public:
    // Appends to whatever the path already holds. Since no figure is open at first, the first
    // primitive moves to its own start instead of being tied to earlier content.
    explicit OutlineBuilder(QPainterPath& path) : path(path) {}

    void Line(QPointF a, QPointF b)
    {
        JoinTo(a);
        path.lineTo(b);
    }
    void Bezier(QPointF a, QPointF c1, QPointF c2, QPointF b)
    {
        JoinTo(a);
        path.cubicTo(c1, c2, b);
    }
    // Angles clockwise on screen; the path's own run counter-clockwise.
    void Arc(const QRectF& box, double start, double sweep)
    {
        // Only a new figure needs the explicit move. With a figure open, QPainterPath::arcTo
        // itself strokes a straight piece from the current position to the start of the arc, so
        // Arc does not call JoinTo.
        if (!open) {
            path.arcMoveTo(box, -start);
            open = true;
        }
        // Both signs are turned because Qt measures angles counter-clockwise. A table entry of 270
        // with sweep 90 becomes -270 and -90: it starts at the top of the box and runs clockwise
        // to the right.
        path.arcTo(box, -start, -sweep);
    }
    void Ellipse(const QRectF& box)
    {
        path.addEllipse(box);
        // Qt adds the ellipse as a complete figure. Marking the figure as ended makes the next
        // primitive move to its own start rather than draw a line from the ellipse.
        open = false;
    }
    void Rect(const QRectF& box)
    {
        path.addRect(box);
        open = false;
    }
    void Close()
    {
        // Close after a Rect, an Ellipse or another Close does nothing, and an outline cannot
        // close a figure that was in the path before it.
        if (open)
            path.closeSubpath();
        open = false;
    }
    // Leaves the path untouched; the move happens when the next primitive arrives. A Start at the
    // end of a table therefore adds no empty figure.
    void Start() { open = false; }

private:
    void JoinTo(QPointF a)
    {
        // Either opens a figure at a or bridges the gap from the last end to a. When the two
        // points coincide it adds nothing, so a chain of lines that repeat their end points gives
        // one clean run of segments.
        if (!open) {
            path.moveTo(a);
            open = true;
        } else if (path.currentPosition() != a) {
            path.lineTo(a);
        }
    }

    QPainterPath& path;
    bool open = false;
};

// Resolves and draws the primitives strictly in table order, because the builder's state after one
// decides how the next begins. The rows of marks and bumps are unrolled here, since their number
// depends on the size of the rectangle.
void AddOps(std::span<const Op> ops, const Evaluator& e, OutlineBuilder& out)
{
    for (const Op& op : ops) {
        switch (op.prim) {
        case Prim::Line: out.Line(e.At(op.p[0]), e.At(op.p[1])); break;
        case Prim::Bezier: out.Bezier(e.At(op.p[0]), e.At(op.p[1]), e.At(op.p[2]), e.At(op.p[3])); break;
        case Prim::Arc: out.Arc(e.Box(op.p[0], op.p[1]), op.a, op.b); break;
        case Prim::Ellipse: out.Ellipse(e.Box(op.p[0], op.p[1])); break;
        case Prim::Rect: out.Rect(e.Box(op.p[0], op.p[1])); break;
        case Prim::Close: out.Close(); break;
        case Prim::Start:
        // Both do the same thing in the builder: they end the figure without an edge.
        case Prim::SubPath: out.Start(); break;
        case Prim::Marks: {
            const double x = e.X(op.p[0].x), above = e.Y(op.p[1].y);
            double y = e.Y(op.p[0].y);
            // Starts at the lowest mark and stops before reaching the limit row. A cylinder of 80
            // by 240 has its first mark at 232 and its limit at 8, which gives 45 marks 5 px
            // apart, the last at 12. The cap of 4096 ends a 5 px row after 20480 px of height.
            for (int n = 0; y > above && n < kMostRepeats; ++n, y -= op.a) {
                out.Line(QPointF(x, y), QPointF(x + op.b, y));
                out.Close();
            }
            break;
        }
        case Prim::Bumps: {
            const double y = e.Y(op.p[0].y), rightOf = e.X(op.p[1].x);
            double x = e.X(op.p[0].x);
            // Runs from right to left. In the long box at 360 by 120 the first bump is at x = 342
            // and the limit at 180, so 17 bumps are drawn, the last at 182.
            for (int n = 0; x > rightOf && n < kMostRepeats; ++n, x -= op.a) {
                // From 180 degrees a clockwise sweep of 180 goes over the top, so the bump is the
                // upper half of its box and its ends lie half a size below y. That is why the
                // table places the row 5 px above the edge the bumps stand on.
                out.Arc(QRectF(x, y, op.b, op.b), 180, 180);
                // Without this the next arc, one step to the left, would be tied to the right end
                // of this one by a straight stroke.
                out.Start();
            }
            break;
        }
        }
    }
}

} // namespace

// The gate in front of each lookup in kKinds; negative numbers are refused as well as those past
// the end.
bool IsChemicalKind(int32_t kind)
{
    return kind >= 0 && kind < kChemicalKindCount;
}

// An unknown kind counts as having no level, so HoldChemicalLevel hands its point back unchanged.
ChemicalLevel LevelOfChemicalKind(int32_t kind)
{
    return IsChemicalKind(kind) ? kKinds[kind].level : ChemicalLevel::None;
}

// Gives an empty text rather than null for an unknown kind. The names are literals, so the caller
// may keep the pointer.
const char* ChemicalKindName(int32_t kind)
{
    return IsChemicalKind(kind) ? kKinds[kind].name : "";
}

// An unknown kind gives a default QSize, which Qt treats as invalid, so a caller can test it with
// isValid().
QSize ChemicalStarterSize(int32_t kind)
{
    return IsChemicalKind(kind) ? kKinds[kind].starterSize : QSize();
}

// Corrects r in place by moving only its right or bottom edge; the top left corner stays put.
// squareWidth is memory between calls for the square kinds: the caller has to pass the same
// variable again for the same drawing. Other kinds leave it alone.
void KeepChemicalProportions(int32_t kind, ChemicalRect& r, std::optional<int64_t>& squareWidth)
{
    if (!IsChemicalKind(kind))
        return;
    const KindRow& row = kKinds[kind];
    const int64_t width = r.W(), height = r.H();
    switch (row.proportion) {
    case Fit::None: break;
    case Fit::NeckHeight: {
        // Room for the neck and two units. A funnel 150 px wide needs 450 / 4 = 112 plus 2 · 15,
        // so 142 px; a greater height is left as it is.
        const int64_t least = 3 * width / 4 + 2 * (width / row.unitDivisor);
        if (height < least)
            r.B = r.T + least;
        break;
    }
    // Applies both ways: the width is replaced whether it was too large or too small, so only the
    // height of a lamp can be chosen. A height of 120 gives a width of 150.
    case Fit::LampWidth: r.R = r.L + 5 * height / 4; break;
    case Fit::AtLeastSquare:
        if (height < width)
            r.B = r.T + width;
        break;
    case Fit::SpoonSize:
        if (height < width / 2)
            r.B = r.T + width / 2;
        // Reads the height again because the line above may have raised it. At 40 by 200 the
        // height passes the first test, and the width then grows to 100.
        if (width < r.H() / 2)
            r.R = r.L + r.H() / 2;
        break;
    case Fit::Square:
        // On the first call nothing is remembered, so the present width is taken as the old one.
        // The test below then finds it unchanged, and the width follows the height.
        if (!squareWidth)
            squareWidth = width;
        // With 180 remembered, a rectangle of 200 by 180 becomes 200 by 200, and one of 180 by 150
        // becomes 150 by 150. If both sides changed, the width decides.
        if (width != *squareWidth)
            r.B = r.T + width;
        else
            r.R = r.L + height;
        // Stores the corrected width, not the one passed in. After 180 by 150 became 150 by 150,
        // keeping 180 would make the next call take the width as changed when nobody had touched
        // it.
        squareWidth = r.W();
        break;
    case Fit::TubeWidth:
        if (width < 3 * height)
            r.R = r.L + 3 * height;
        break;
    }
}

// Returns the level point moved to where the kind allows it, changing only the coordinates its
// rule fixes. It reads the rectangle as it stands, so a level worked out before the proportions
// were corrected would belong to the old rectangle.
QPoint HoldChemicalLevel(int32_t kind, const ChemicalRect& r, QPoint level)
{
    // The rectangle counts in 64 bits and QPoint in int, so results outside the int range are held
    // at its ends instead of wrapping round.
    const auto held = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    switch (LevelOfChemicalKind(kind)) {
    case Level::Centred: level.setX(held((r.L + r.R) / 2)); break;
    // The middle between the left wall and the right edge. These outlines have a lip one unit wide
    // on the left, so the body starts at L + u: for a cylinder 80 px wide at 0 this is (0 + 8 +
    // 80) / 2 = 44.
    case Level::PastLip: level.setX(held((r.L + r.W() / kKinds[kind].unitDivisor + r.R) / 2)); break;
    case Level::Generator: {
        level.setX(held((r.L + r.R) / 2));
        int64_t y = level.y();
        // Keeps the level between the middle of the rectangle and 10 px above its bottom. The
        // lower bound is applied second and so wins in a rectangle less than 20 px high, where the
        // two limits cross.
        y = std::max(y, r.T + r.H() / 2);
        y = std::min(y, r.B - 10);
        level.setY(held(y));
        break;
    }
    // Only y is fixed, to the middle row; x stays free, and the iron stand's rod follows it
    // through LX.
    case Level::Marker: level.setY(held((r.T + r.B) / 2)); break;
    case Level::None:
    case Level::AsStored: break;
    }
    return level;
}

// Appends the outline to path and keeps what is already there; an unknown kind adds nothing. r and
// level are used exactly as given, so the caller applies the proportions and the level rule first.
void AddChemicalOutline(int32_t kind, const ChemicalRect& r, QPoint level, QPainterPath& path)
{
    if (!IsChemicalKind(kind))
        return;
    const KindRow& row = kKinds[kind];
    // Refers to the caller's r, which lasts for the whole call, so no copy is needed.
    const Evaluator evaluator(row, r, level);
    OutlineBuilder builder(path);
    AddOps(row.outline, evaluator, builder);
}
