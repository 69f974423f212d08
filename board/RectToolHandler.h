#pragma once
// Objects dragged out as a rectangle: figures, the cover and the stroke-order character. The
// press makes the object with the row's creator (the stroke-order dialog has made it before),
// every move sets its rectangle between the press and the pointer, and the release places it
// selected on the page and switches to the select tool.

#include "board/ToolHandler.h"

class RectToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
    void Cancel(ToolContext& c) const override;
};

extern const RectToolHandler kRectToolHandler;
