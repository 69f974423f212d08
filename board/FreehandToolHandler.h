#pragma once
// Objects made of the pointer's points: the freehand family and the line. The press makes the
// object with the row's creator, every move adds a point (through the point filter when the
// row says so) and draws the newest piece, the release adds the last point and puts the object
// on the page, drawing as the row says.

#include "board/ToolHandler.h"

class FreehandToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
    // Only the freehand family: a double click starts a new stroke at the second press.
    bool DoubleClick(ToolContext& c, QPoint p) const override;
    void Cancel(ToolContext& c) const override;
};

extern const FreehandToolHandler kFreehandToolHandler;
