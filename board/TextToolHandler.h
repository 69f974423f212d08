#pragma once
// The text tool and the read-aloud tool. A press with the text tool opens the board's text box
// at the point (the press first ends an entry that was open); a release with the read-aloud
// tool reads the text object under the point aloud. Both are the board window's work: the
// document alone has no text box and no voice.

#include "board/ToolHandler.h"

class TextToolHandler : public ToolHandler {
public:
    void Press(ToolContext& c, QPoint p) const override;
};

class ReadAloudToolHandler : public ToolHandler {
public:
    void Release(ToolContext& c, QPoint p) const override;
};

extern const TextToolHandler kTextToolHandler;
extern const ReadAloudToolHandler kReadAloudToolHandler;
