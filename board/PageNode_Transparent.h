#pragma once
// The page drawn over the live desktop: its background is white with alpha 1, so the desktop
// shows through while the board still receives every press.

#include "board/PageNode.h"

class PageNode_Transparent : public PageNode {
public:
    PageNode_Transparent();
    std::unique_ptr<PageNode> Clone() const override;

protected:
    PageNode_Transparent(const PageNode_Transparent& other) = default;
};
