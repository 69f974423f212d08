#pragma once
// The hand tool. A press on an object selects it and hands the drag to the select tool (until
// a press hits nothing); a press beside every object pans the page with the drag.

#include "board/ToolHandler.h"

class PanToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
};

extern const PanToolHandler kPanToolHandler;
