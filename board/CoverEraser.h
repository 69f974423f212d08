#pragma once
// The cover eraser (tool 29): a 30 px square that scratches the pixels of scratch-off covers
// away where it goes.

#include "board/ToolHandler.h"
#include "platform/CRect.h"

#include <cstdint>

class BoardRenderer;
class PageNode;

class CoverEraser {
public:
    void CenterOn(int x, int y);
    const CRect& GetRect() const { return rect; }
    // Every visible, unlocked cover the square overlaps loses the pixels under it.
    // True when it touched one.
    bool Scratch(PageNode* page) const;
    void DrawCursor(BoardRenderer& overlay) const;

private:
    CRect rect{0, 0, 30, 30};
    uint32_t color = 0xFF000000;
};

class CoverEraserToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
    void Move(ToolContext& c, QPoint p) const override;
    void Release(ToolContext& c, QPoint p) const override;
};

extern const CoverEraserToolHandler kCoverEraserToolHandler;
