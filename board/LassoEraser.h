#pragma once
// The lasso eraser (tool 22): a loop drawn over the page deletes the objects it encloses or
// passes through.

#include "board/ToolHandler.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

class BoardRenderer;
class PageNode;

class LassoEraser {
public:
    void AddPoint(int x, int y) { points.emplace_back(x, y); }
    void Clear() { points.clear(); }
    const std::vector<QPoint>& GetPoints() const { return points; }
    // Deletes every visible, unlocked object whose four corners lie inside the loop (the
    // polyline closed, alternate fill), or that holds a point of the loop. No redraw.
    // The number deleted.
    int EraseObjects(PageNode* page) const;
    // The box around the last four points (all of them when there are fewer), 5 px wider on
    // every side.
    QRect GetRecentBounds() const;
    // The loop drawn so far over a copy of the board, on the board.
    void DrawCursor(BoardRenderer& overlay) const;

private:
    std::vector<QPoint> points;
    int32_t penWidth = 7;
    uint32_t color = 0xFF7D7D7D;
};

class LassoEraserToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
    void Cancel(ToolContext& c) const override;
};

extern const LassoEraserToolHandler kLassoEraserToolHandler;
