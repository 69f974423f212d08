#pragma once
// The select tool. With a selection, a press on one of its handles starts that handle (the
// drag then moves, scales or rotates the selection) and a press elsewhere drops it; without
// one, the drag spans a rubber band and the release selects what it holds (or the object
// under a click). While the pointer is up, the cursor follows the handle under it.

#include "board/ToolHandler.h"

class SelectToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Hover(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
    void Cancel(ToolContext& c) const override;
};

extern const SelectToolHandler kSelectToolHandler;
