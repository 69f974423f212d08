#pragma once
// The edits of the current page's selection: selecting, the page's pan and zoom, transforms
// asked for by handle drags, locking, z-order, flips and mirrored copies, groups, deleting,
// duplicating, the clipboard, the selection's styles and links and the two-finger gestures.
//
// The selection is the current page's objects in the selected state. Edits mark the
// document modified and redraw unless said otherwise; locked objects follow rotations, flips
// and cuts but not handle drags, deletes or reverted moves. An edit that adds or removes
// objects works on the objects present when it starts. The editor owns the clipboard and
// the move of the drag in progress; objects it adds go onto the page through its board.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class BoardRecorder;
class BoardRenderer;
class PageList;
class PenNode;
struct CRect;

// The board's objects on the system clipboard: an int32 count, then each object by type.
inline constexpr char kBoardObjectsMimeType[] = "application/x-vantora-board-objects";

// What the editor asks of the document it edits.
class ISelectionBoard {
public:
    virtual ~ISelectionBoard() = default;
    // The object on top of the current page, recorded, the document modified; notify: the
    // host is told of it.
    virtual void AddObject(std::unique_ptr<PenNode> object, int32_t notify) = 0;
    virtual void SetModified() = 0;
};

class SelectionEditor {
public:
    SelectionEditor(ISelectionBoard& board, PageList& pages, BoardRenderer& renderer, BoardRecorder& recorder);
    ~SelectionEditor();
    SelectionEditor(const SelectionEditor&) = delete;
    SelectionEditor& operator=(const SelectionEditor&) = delete;

    // A band wider or taller than 5 px selects what it holds, a smaller one the object under
    // its top-left corner; the number selected (0 without a page). No redraw.
    int32_t SelectAt(const CRect& rect);
    // Whether anything was selected. No redraw.
    bool DeselectAll();
    int32_t CountSelected() const;
    // True when something is selected and all of it is locked.
    bool IsSelectionLocked() const;
    void Pan(int32_t x0, int32_t y0, int32_t x1, int32_t y1); // no redraw
    void ResetPan();
    void ZoomIn();
    void ZoomOut();

    // A handle drag of a selected object: every selected, unlocked object is rotated about its
    // centre, moved or scaled about its centre. No redraw.
    void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle);
    void RotateSelected(float angle);
    void LockSelected(int32_t value); // no redraw
    // The drag so far taken back from the unlocked selection; the drag offset is zeroed.
    void RevertMove();
    void ResetDragOffset() { dragDx = dragDy = 0.0f; }
    QPointF GetDragOffset() const { return QPointF(dragDx, dragDy); }
    // Marks the selection to leave a copy where a drag drops it (kCloneOnDragFlag).
    void SetCloneOnDrag(int32_t flag);
    bool SelectionHasCloneFlag() const;
    // A copy of each marked object stays where the drag dropped it; the originals go back.
    void DropClones();

    // Z-order of a single selected object; nothing at all with more than one selected.
    void SendBackward();
    void BringForward();
    void SendToBack();
    void BringToFront();
    // Mirrored in place inside their own bounds.
    void FlipSelectedVertically();
    void FlipSelectedHorizontally();
    // A mirrored copy below (right of) each selected object, on top of the page, selected.
    void MirrorSelectedDown();
    void MirrorSelectedRight();
    // The selection becomes one group on top of the page, its objects in their z-order.
    void Group();
    // Each selected group's objects take its place (in reverse order).
    void Ungroup();
    void DeleteSelected();
    // A copy of each selected object to its right, on top of the page.
    void DuplicateSelected();

    // The selection's copies into the clipboard, and onto the system clipboard under
    // kBoardObjectsMimeType. No redraw.
    void Copy();
    void Cut();
    // Copies of the clipboard's objects 20 px right and down of them, on top of the page; the
    // board's objects on the system clipboard (another board's copy) come first.
    void Paste();
    int32_t GetClipboardCount() const { return int32_t(clipboard.size()); }

    // The selection's styles, with a redraw when something is selected.
    void SetColor(uint32_t argb);
    void SetWidth(float width);
    // 0 % opaque (alpha 255) to 100 % (alpha 1: never quite invisible); other values are held
    // to that range.
    void SetTransparency(int32_t percent);
    void SetDashStyle(int32_t style);
    void SetArrowStyle(int32_t style);
    // The fill of the selected polygon and bounds figures; with nothing selected the
    // background of a plain page (colour) or of an image or screen page (picture), and
    // nothing on other pages. A redraw when something changed; a null picture changes nothing.
    void SetFillColor(uint32_t argb);
    void SetFillImage(const QImage& image);
    // Stamp and texture strokes take it as their picture, pictures as their image.
    void SetSelectedImage(const QImage& image);
    void SetLinks(const QString& pageLink, const QString& objectLink);
    // Two-finger editing of the selection: a begin selects the objects under the contacts.
    void TouchBeginSelected(std::span<const QPoint> contacts);
    void TouchMoveSelected(std::span<const QPoint> contacts);

private:
    ISelectionBoard& board;
    PageList& pages;
    BoardRenderer& renderer;
    BoardRecorder& recorder;
    // Copies of the objects last copied or cut, in their z-order.
    std::vector<std::unique_ptr<PenNode>> clipboard;
    // The move the current drag of the selection has made so far.
    float dragDx = 0.0f;
    float dragDy = 0.0f;
};
