#pragma once
// The 37 drawings of the chemistry apparatus figure (kinds 0 to 36): for each kind its outline
// as data, the rule that keeps its proportions and what it does with the liquid level.
//
// A drawing works in the working rectangle (the figure's bounds less 5 px on each side; L, T,
// R, B, W = R - L, H = B - T). Its outline is a list of primitives added to one path the way
// the figures are meant to be stroked: within one figure the end of each primitive is joined
// to the start of the next by a straight piece, "close" closes the figure back to its first
// point, "start" leaves it open, and rectangles and ellipses are figures of their own. Kinds 0
// to 6 work in whole pixels (their units are truncating divisions of the rectangle), kind 18
// in whole pixels down the figure; the others in floating point.

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>

class QPainterPath;

inline constexpr int kChemicalKindCount = 37;

// What a kind does with the figure's liquid point.
enum class ChemicalLevel : uint8_t {
    None,      // holds no liquid: the figure's liquid flag is cleared
    AsStored,  // liquid up to the level, where the teacher put it
    Centred,   // the level's x held in the middle of the rectangle
    PastLip,   // the level's x held in the middle of the tube right of the pouring lip
    Generator, // x in the middle, the level held in the lower half, 10 px above the bottom
    Marker,    // a handle but never liquid: its x places the stand's rod, y held in the middle
};

// The working rectangle, wide enough that a damaged document's sizes do not overflow.
struct ChemicalRect {
    int64_t L = 0, T = 0, R = 0, B = 0;
    int64_t W() const { return R - L; }
    int64_t H() const { return B - T; }
};

bool IsChemicalKind(int32_t kind);
// For a kind outside 0 to 36: None.
ChemicalLevel LevelOfChemicalKind(int32_t kind);
// What the kind depicts, in a few words; "" for a kind outside 0 to 36.
const char* ChemicalKindName(int32_t kind);
// The bounds of the kind's card in the discipline resources' starter collection: a size that
// shows the apparatus in its own proportions. Empty for a kind outside 0 to 36.
QSize ChemicalStarterSize(int32_t kind);

// The kind's proportions applied to the working rectangle (R or B moved). The two kinds that
// keep square remember the width of their last drawing in squareWidth: a changed width then
// makes the height follow it, else the width follows the height; unset, it starts as the width.
void KeepChemicalProportions(int32_t kind, ChemicalRect& r, std::optional<int64_t>& squareWidth);
// The level point as the kind holds it in the (proportioned) working rectangle.
QPoint HoldChemicalLevel(int32_t kind, const ChemicalRect& r, QPoint level);
// The kind's outline in the working rectangle, appended to path (in page pixels before the
// figure's matrix). level is the figure's liquid point, which the stand's rod follows.
// Nothing for a kind outside 0 to 36.
void AddChemicalOutline(int32_t kind, const ChemicalRect& r, QPoint level, QPainterPath& path);
