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
struct ObjectRun;

// What an object asks of its owner for work of its kind's own, which the kind's editor does
// (board/KindEditor.h): a table's cell opened for typing, a media or document file shown over
// the object.
struct KindRequest {
    int32_t type = 0; // the asking object's type
    QRect rect;       // where the work shows, in board pixels
    QString path;     // the file a media or document object shows
};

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
    // Work of the asking object's kind (see KindRequest).
    virtual void Request(const KindRequest& request) {}
    virtual void SaveUndo() {}
    virtual void DrawSelectionOverlay() {}
    // 1 when a game starts, 0 when it stops; while any game runs the board draws whole.
    virtual void SetGameRunning(int32_t flag) {}
    // An object that plays by itself (the motion game) has its owner step it on the interface
    // thread (board/ObjectRuns.h), one run per object: a new run ends the object's old one.
    // False when the owner runs nothing for it (the object is not on the page shown).
    virtual bool RunObject(const PenNode& object, const ObjectRun& run) { return false; }
    // Ends the object's run, its kind told; nothing when it has none.
    virtual void StopObjectRun(const PenNode& object) {}
    virtual bool IsObjectRunning(const PenNode& object) { return false; }
    // While 1 (an animation plays) the board takes no pointer input.
    virtual void SetPlaying(int32_t flag) {}
    // The object with that id on the page with that id, the page's own to change (see
    // board/PageNode.h: ask again for every change), or null when either is gone.
    virtual PenNode* FindPageObject(int32_t pageId, int32_t objectId) { return nullptr; }
};
