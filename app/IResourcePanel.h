#pragma once
// What the board asks of the resource library's panel when a dragged selection is released
// over it; the library implements it and hands itself to the board.

#include <QRect>
#include <vector>

class PenNode;

class IResourcePanel {
public:
    virtual ~IResourcePanel() = default;
    virtual bool IsShown() const = 0;
    // Where the panel lies on the screen.
    virtual QRect ScreenRect() const = 0;
    // Copies of the objects go into the panel's current category.
    virtual void DropOnCurrent(const std::vector<const PenNode*>& objects) = 0;
};
