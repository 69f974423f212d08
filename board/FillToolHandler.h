#pragma once
// The fill tool: a release floods the area around the point, as the page's objects enclose
// it, with the current colour; the fill becomes a picture object above the page (the page
// itself is not changed). The tool stays the fill tool.

#include "board/ToolHandler.h"

class FillToolHandler : public ToolHandler {
public:
    void Release(ToolContext& c, QPoint p) const override;
};

extern const FillToolHandler kFillToolHandler;
