#pragma once
// The resource library's panel and the board, as each sees the other. The library's panel
// window implements IResourcePanel and the board window IResourceBoard; neither knows the
// other's class, so the library and the board are built and tested apart.

#include "board/IDragEvent.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

class PageNode;

// What the board asks of the panel.
class IResourcePanel {
public:
    virtual ~IResourcePanel() = default;
    virtual bool IsShown() const = 0;
    // Shown when hidden, hidden when shown.
    virtual void Toggle() = 0;
    virtual void SetShown(bool shown) = 0;
    // Where the panel lies on the screen.
    virtual QRect ScreenRect() const = 0;
    // The board's selection was released over the panel at that point of the screen:
    // copies of the page's selected objects go into the panel's current category.
    virtual void DropOnCurrent(const PageNode& page, QPoint screenPoint) = 0;
    // Drawn again now (the page thumbnails follow the document).
    virtual void Redraw() = 0;
    // The tabs are laid out again for the texts of the new language.
    virtual void OnLanguageChanged() = 0;
    // The category shown: 0 the page index, 1 web links, 2 pictures, 3 texts, 4 custom
    // resources, 5 discipline collections, 6 tools.
    virtual int32_t GetCategory() const = 0;
};

// What the panel asks of the board.
class IResourceBoard {
public:
    virtual ~IResourceBoard() = default;
    // A library item leaves the panel: its picture follows the pointer over the board.
    virtual void StartResourceDrag(int32_t kind, const QImage& image, const DragValue& value) = 0;
    // The pointer of that drag at a point of the screen; false when no drag is on.
    virtual bool DragResourceTo(QPoint screenPoint) = 0;
    // The drag ends at that point of the screen and becomes objects there; false when no
    // drag is on.
    virtual bool DropResourceAt(QPoint screenPoint) = 0;
    // The drag ends without a drop (released over the panel itself).
    virtual void CancelResourceDrag() = 0;
    // A key the panel got that belongs to the board (Shift and a letter): virtual-key code.
    virtual void OnPanelKey(int32_t virtualKey, bool shift) = 0;
    // The cursor a page thumbnail shows while it is dragged.
    virtual QCursor PageDragCursor() = 0;
};
