#pragma once
// The point eraser (tool 23): a square that hides the points of freehand strokes under it.
// The strokes of a group are erased as its members. Erasing never deletes points or objects;
// the hidden points stay, with their flag saved.
//
// While the eraser is dragged it looks only at the strokes near the square: the page's
// objects are put in a grid once per drag (a page's objects do not move while the eraser
// works on them), so a move costs the strokes under the eraser, not the page; the board
// draws again around the hidden points only the objects the grid finds there.

#include "board/ToolHandler.h"
#include "platform/CRect.h"

#include <QRect>
#include <cstdint>
#include <vector>

class BoardRenderer;
class IPenEventHandler;
class PageNode;
class PenNode;

// Whether the rectangles share a pixel (half-open edges), crossing bars included.
bool RectsOverlap(const CRect& a, const CRect& b);
// The square and cover erasers: a square of the same side centred on the point (half the
// side, whole pixels, each way), and its outline (2 px of the colour) over a copy of the board.
CRect CentreSquare(const CRect& square, int x, int y);
void DrawEraserSquare(BoardRenderer& overlay, const CRect& square, uint32_t color);

class PointEraser {
public:
    explicit PointEraser(IPenEventHandler* owner = nullptr) : owner(owner) {}

    // right = left + side, bottom = top + side.
    void SetSize(int side);
    void CenterOn(int x, int y);
    const CRect& GetRect() const { return rect; }
    // Hides the points of the page's visible, unlocked strokes under the square; a redraw of
    // what changed when any point did. True when one did.
    bool Erase(PageNode* page);
    // Whether the square lies over a visible point of the object (freehand types 0 to 6) or of
    // such a member of the group.
    bool HidesPointsOf(const PenNode& object) const;
    // Hides the object's points under the square (freehand types 0 to 6 only); touched, when
    // given, grows by the board pixels the change may alter.
    void EraseInObject(PenNode& object, bool& changed, QRect* touched = nullptr) const;
    // The square over a copy of the board, on the board.
    void DrawCursor(BoardRenderer& overlay) const;
    // Brings the grid of the page's objects up to date, as the first Erase on it would.
    void Prepare(PageNode& page);
    // Forgets the page's grid: the next Erase builds it again.
    void Reset() { gridPage = nullptr; }

private:
    // The indices of the page's objects that may have a point in the rectangle or draw
    // there, in page order; the grid is made again first when the page changed since.
    std::vector<int> Nearby(PageNode& page, const CRect& area);
    void BuildGrid(PageNode& page);
    // Appends the cells the object may draw in to placedCells; their count, or
    // kNearEverything (appending nothing) for an object over too many.
    uint32_t PlaceCells(const PenNode& object);

    CRect rect{0, 0, 30, 30};
    uint32_t color = 0xFF000000;
    IPenEventHandler* owner = nullptr;

    // The grid of the page's objects by the cells they may draw in, for the page's object
    // list with the stamp (PenNodeList::Stamp): each cell's objects in page order, the cells
    // row by row, cell c's from cellStarts[c] to cellStarts[c + 1] in cellObjects.
    const PageNode* gridPage = nullptr;
    uint64_t gridStamp = 0;
    std::vector<uint32_t> cellStarts;
    std::vector<int> cellObjects;
    std::vector<int> wide; // objects over too many cells for the grid: near everything
    // What the grid was made of, by object index: the object, its revision, and its cells
    // in placedCells.
    struct Placed {
        const PenNode* object;
        uint64_t revision;
        uint32_t first, count;
    };
    static constexpr uint32_t kNearEverything = UINT32_MAX;
    std::vector<Placed> placed;
    std::vector<uint32_t> placedCells;
    // The cells an object was placed in so far, marked with the number of that object's turn.
    std::vector<uint32_t> cellMark;
    uint32_t markNumber = 0;
    // A bit per object, for Nearby.
    std::vector<uint64_t> found;
};

class PointEraserToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
};

extern const PointEraserToolHandler kPointEraserToolHandler;
