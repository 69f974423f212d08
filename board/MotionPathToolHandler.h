#pragma once
// The motion-path tool: the drag draws the path of the newest custom-move animation over the
// veiled board; the release hands it to the animation and goes back to the select tool.

#include "board/ToolHandler.h"

class MotionPathToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
};

extern const MotionPathToolHandler kMotionPathToolHandler;
