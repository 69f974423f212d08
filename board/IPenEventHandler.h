#pragma once
// What a page object asks of its owner (the document, overridden by the board window).
// Every operation does nothing by default, so an owner implements only what it handles.

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class PenNode;

// The op of OnTransform: what the owner applies to its selection.
enum TransformOp : int32_t {
    kTransformRotate = 1, // angle about the object's centre
    kTransformMove = 2,   // dx, dy
    kTransformScale = 4,  // sx, sy
};

class IPenEventHandler {
public:
    virtual ~IPenEventHandler() = default;

    // A handle drag asks the owner to transform the selection.
    virtual void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle) {}
    virtual void Redraw() {}
    // The objects at these indices of the current page changed, and only inside area (board
    // pixels): the owner may draw that much again instead of the whole board. nearby, when
    // given, holds (in page order) every object that may reach the area. editsSince, when
    // not 0, is the stamp of the page's object list before those changes (PenNodeList::Stamp).
    virtual void RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                            uint64_t editsSince = 0)
    {
        Redraw();
    }
    virtual void ShowObjectMenu(int32_t x, int32_t y) {}
    virtual void OpenLink(const QString& path) {}
    // A media or document object asks to be shown over its rectangle.
    virtual void PlayMedia(const QString& path, int32_t left, int32_t top, int32_t right, int32_t bottom) {}
    virtual void SaveUndo() {}
    virtual void DrawSelectionOverlay() {}
    virtual void SetGameRunning(int32_t flag) {}
    // While 1 (an animation plays) the board takes no pointer input.
    virtual void SetPlaying(int32_t flag) {}
    // The object with that id on the page with that id, the page's own to change (see
    // board/PageNode.h: ask again for every change), or null when either is gone.
    virtual PenNode* FindPageObject(int32_t pageId, int32_t objectId) { return nullptr; }
    virtual void EditTableCell(int32_t left, int32_t top, int32_t right, int32_t bottom) {}
    // Renders text with its pinyin into out (untouched when the owner cannot render it).
    virtual void RenderPinyinText(std::unique_ptr<QImage>& out, const QString& text, uint32_t pinyinColor,
                                  uint32_t characterColor, int32_t sizePixels) {}
};
