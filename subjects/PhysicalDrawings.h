#pragma once
// The drawings of the physics apparatus figure's eight kinds: each kind's outline, scales
// included, and the rules that each drawing holds the figure's first point and its
// rectangle to.
//
// A drawing works in the working rectangle: the figure's bounds less 5 px on each side (L, T,
// R, B; W = R - L, H = B - T), in whole pixels, every division truncating. Its outline is one
// path made as the figures are meant to be stroked: within one figure a piece that does not
// start where the last one ended is joined to it by a straight piece, "close" closes the
// figure back to its first point, and rectangles, ellipses and labels are figures of their
// own. Labels are glyph outlines of their numbers, stroked like the rest.

#include <QPoint>
#include <cstdint>

class QPainterPath;

enum PhysicalKind : int32_t {
    kRheostat = 0,       // slider contact: its x free, y held
    kMicrometer = 1,     // thimble setting: its y free, x held
    kVernierCaliper = 2, // vernier slider: its x free within the beam, y held
    kSpringBalance = 3,  // pointer: its y free within the slot, x held
    kLightSource = 4,
    kLightRay = 5,
    kConcaveLens = 6,
    kConvexLens = 7,
};
inline constexpr int32_t kPhysicalKindCount = 8;

// The working rectangle, wide enough that a damaged document's sizes do not overflow.
struct PhysicalRect {
    int64_t L = 0, T = 0, R = 0, B = 0;
    int64_t W() const { return R - L; }
    int64_t H() const { return B - T; }
};

bool IsPhysicalKind(int32_t kind);
// The lenses are hatched inside their outline.
bool IsHatchedPhysicalKind(int32_t kind);
// What the kind depicts, in a few words; "" for a kind outside 0 to 7.
const char* PhysicalKindName(int32_t kind);

// The kind's rules: R or B moved to keep its proportions, then the first point held where the
// kind wants it (the first point of a kind without one is left alone). Applying them twice
// changes nothing more.
void HoldPhysicalFigure(int32_t kind, PhysicalRect& r, int64_t& firstX, int64_t& firstY);
// The kind's drawing in the (held) working rectangle, appended to path in page pixels before
// the figure's matrix; first is the held first point. Nothing for a kind outside 0 to 7.
void AddPhysicalOutline(int32_t kind, const PhysicalRect& r, QPoint first, QPainterPath& path);
