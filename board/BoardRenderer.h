#pragma once
// The board's pictures and how they reach the window: the back buffer the board is rendered
// into, the kept picture of the current page, the overlay copy for what moves over the
// board, the selection layer and the pictures a drag of the selection starts from, and the
// frame the recorder's replay draws into. What it draws (the page, the live strokes, the
// counter's text, the window's overlays) it asks of its source; where it shows it is the
// board window's picture.
//
// Threads: everything belongs to the interface thread. A redraw asked for on any other
// thread is carried to the interface thread and runs there; nothing is painted off it.
//
// Drawing:
// - Redraw renders the whole board into the back buffer and presents it. The page's objects
//   are drawn as they look unselected into a page picture that is kept until an object, the
//   page or the size changes; the selection's frames and handles, the touch strokes, the
//   counter and the icons are drawn over it at every redraw.
// - While the pointer moves only what changes is drawn: the newest piece of a freehand
//   stroke, or the moving objects over a copy of the back buffer. The pictures a drag of the
//   selection starts from are drawn ahead while the board is idle and kept only for the state
//   they show.
// - Present copies into the board window's picture and asks for a repaint of the changed
//   rectangle; on the transparent page the whole picture is replaced (per-pixel alpha).

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IBoardWindow;
class PageNode;
class PenNode;
class QObject;
class QPainter;
class QTimer;

// What the renderer draws from, as the document answers it.
class IRenderSource {
public:
    virtual ~IRenderSource() = default;
    // The page the board shows; null when there is none.
    virtual PageNode* RenderedPage() const = 0;
    // The board's size: the window's client size, the screen's without a window.
    virtual QSize RenderedSize() = 0;
    // Drawn over the page at every redraw: the strokes of touch contacts still down.
    virtual void DrawLiveStrokes(QPainter& g) const {}
    // The page counter's text, and whether "Record" shows under it.
    virtual QString CounterText() const = 0;
    virtual bool ShowsRecordMark() const { return false; }
    // What the window draws over the board (its menus and text box), at every redraw.
    virtual void DrawWindowOverlays(QPainter& g) {}
    // Whether a press may start a drag of the selection (the select tool is chosen): then the
    // drag's pictures are drawn ahead.
    virtual bool DrawsDragPicturesAhead() const { return false; }
};

class BoardRenderer {
public:
    explicit BoardRenderer(IRenderSource& scene);
    ~BoardRenderer();
    BoardRenderer(const BoardRenderer&) = delete;
    BoardRenderer& operator=(const BoardRenderer&) = delete;

    void SetWindow(IBoardWindow* window) { boardWindow = window; }
    bool OnInterfaceThread() const;
    // The source's size, never negative.
    QSize BoardSize();

    // Full redraw; on another thread it is queued to the interface thread (once however
    // often it is asked for before it runs).
    void Redraw();
    // Only the region's rectangles drawn again and presented; a full redraw where the back
    // buffer cannot be drawn in part.
    void RedrawRect(const QRect& rect);
    void RedrawRegion(const QRegion& region);
    // Only the area of the kept page picture is drawn again, when nothing but the objects
    // named changed since it was made; else the full redraw (IPenEventHandler::RedrawArea).
    void RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                    uint64_t editsSince);
    // The same for an object that plays by itself (a run steps it): while it plays, the page
    // under it is kept as a picture of its own, so that a step draws again only the object
    // and what lies over it. DropPlayingPicture lets that picture go once nothing plays.
    void RedrawPlaying(const QRect& area, int index, uint64_t editsSince);
    // The picture under the object at index drawn ahead, before it starts to play.
    void PreparePlaying(int index);
    void DropPlayingPicture();

    void DrawBoard(QPainter& g);
    // The current page's selection frames and handles over what g draws on.
    void DrawSelectionFrames(QPainter& g);
    void DrawPageCounter(QPainter& g);
    void DrawPageIcons(QPainter& g);
    const QImage& GetBackBuffer() const { return backBuffer; }
    // The back buffer at the board's size; cleared for the transparent page and no page.
    void PrepareBackBuffer();

    // Copies the source into the window's picture: only the rectangle on opaque pages, the
    // whole picture on the transparent page. Nothing without a window or a source.
    void Present(const QImage* source, const QRect& rect);
    void Present(const QImage* source);

    // ---- what moves over the board ----
    // The object being created: a freehand stroke's newest piece into the back buffer, any
    // other object over a copy of it.
    void DrawCreating(PenNode& creating, bool penTool);
    // A touch stroke's newest piece: onto the window on opaque pages, into the back buffer on
    // the transparent page.
    void DrawStrokeIncrement(PenNode& stroke);
    void DrawRubberBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Draws with `draw` over a copy of the back buffer and shows it: only `region` is copied
    // and shown on opaque pages, the whole board on the transparent page. The erasers'
    // cursors move this way; the next full redraw wipes what was drawn.
    void DrawOverBoard(const QRect& region, const std::function<void(QPainter&)>& draw);
    // The same over the whole board (the motion path as it is drawn).
    void DrawOverWholeBoard(const std::function<void(QPainter&)>& draw);
    // The back buffer veiled with a dotted black and the prompt in a white box at a third of
    // its height, shown; the next full redraw lifts it.
    void VeilBoard(const QString& prompt);

    // ---- a drag of the selection ----
    // The page without the selection (RenderPage), and with the selection's picture that the
    // drag's steps shift (PrepareSelectionMove), drawn while the strokes' geometry still holds.
    void RenderPage();
    void PrepareSelectionMove();
    // The drag's pictures drawn ahead: a redraw that shows a selection with the select tool
    // asks for this once the board has been idle a moment, so that the press finds them
    // ready. They are used only while the page, its objects, the selection and the board's
    // size are what they were drawn from; anything else has them drawn at the press.
    void PrepareDragPictures();
    // One step of the drag: the selection over the page drawn without it.
    void DrawSelectionOverlay();
    // The selection layer follows a move of the selection by whole pixels; anything else
    // has it drawn again.
    void ShiftSelectionLayer(float dx, float dy);
    // The selection changed otherwise than by a move of all of it: the layer is drawn again.
    void DropSelectionLayer() { selectionLayerFresh = false; }

    // ---- the recorder's replay ----
    // The page drawn whole as the new frame, shown (the window layered for a transparent page).
    void ShowReplayPage(PageNode& page);
    // The object drawn over the frame, shown.
    void ShowReplayObject(PenNode& object);
    void EndReplay() { replayFrame = QImage(); }

    // The page's transition from the picture still on show to the board as it is now, played
    // in frames shown at once; nothing for a page whose effect plays nothing.
    void PlayPageTransition();

private:
    int32_t PageKind() const;
    void PresentRect(const QImage& source, const QRect& rect);
    // The replay's frame onto the whole window; layered: 1 or 0 sets the window's style, -1
    // keeps it.
    void ShowReplayFrame(int layered);
    // What the kept page picture was drawn from: the page, its look, the picture's size,
    // and each object with its revision and whether it is hidden.
    std::vector<uint64_t> PagePictureKey() const;
    std::array<uint64_t, 4> PagePictureKeyHead() const; // the page, its look and the board's size
    // Whether the kept key still holds for the page but in the entries of the objects named,
    // which it takes up; notes on the way whether any object is selected. The walk over the
    // page is left out when nothing but those objects was edited since the last that held
    // (editsSince is the object list's stamp before their edits).
    bool KeyHoldsButFor(const std::vector<int>& changed, uint64_t editsSince);
    // The kept page picture, drawn again first when what it shows changed.
    const QImage& PagePicture();
    // RedrawArea; from 0 up to, not including, under the page's objects are taken from the
    // picture under a playing object (-1: none is).
    void RedrawAreaOver(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                        uint64_t editsSince, int under);
    // The picture under the object at index, drawn first when the key (just brought up to
    // date) says the objects below it or the page changed; false where there is none.
    bool PrepareUnderPicture(int index);
    void DrawUnderPicture(int index, std::vector<uint64_t> key);
    // The object the picture under a playing object is kept for; -1 for none.
    int KeptUnderPicture() const;
    // The object whose picture under it serves a playing object at index.
    int UnderPictureFor(int index) const;
    // What the drag's pictures show: the page picture's key and each object's state, lock
    // and link (the selection's marks).
    std::vector<uint64_t> DragPicturesKey() const;
    // The drag's first pictures: the page without the selection into the back buffer, and
    // the selection layer when asked, taken from those drawn ahead when they still hold.
    void StartDragPictures(bool withSelection);
    // The background and the unselected objects, as the back buffer shows them at a drag.
    void DrawPageWithoutSelection(QImage& picture);
    void DrawSelectionLayer();
    // The selected objects drawn into a layer of what they may cover; false when the
    // selection is too large for one.
    bool DrawSelectionLayerInto(QImage& layer, QPoint& at);
    // After a redraw: the drag's pictures are drawn ahead once the board is idle.
    void ScheduleDragPictures();

    IRenderSource& scene;
    IBoardWindow* boardWindow = nullptr;
    QImage backBuffer;
    QImage overlay; // window-sized copy of the back buffer for what moves over the page
    // The selection drawn once per drag and shifted with it while the drag only moves it: a
    // move of a thousand selected objects copies their pixels instead of drawing them again.
    QImage selectionLayer;
    QPoint selectionLayerAt;          // where the layer's top-left corner lies on the page now
    bool selectionLayerFresh = false; // drawn for this drag, nothing but moves since
    bool movedSinceOverlay = false;   // a move of the selection waits for its overlay
    QImage replayFrame;               // the recorder's replay draws here
    QImage pageLinkIcon, animationIcon;
    bool iconsLoaded = false;
    // The current page as its objects look without the selection (background and every
    // visible object), kept between redraws while only the selection, the object in
    // creation, the rubber band, the counter or the icons change.
    QImage pagePicture;
    std::vector<uint64_t> pagePictureKey;
    // The page under a playing object: the background and the objects below it, and the
    // page picture key's head and entries of those objects as they were drawn.
    QImage underPicture;
    std::vector<uint64_t> underPictureKey;
    // The drag's pictures drawn ahead, for the state the key describes (empty: none).
    struct PreparedDrag {
        std::vector<uint64_t> key;
        QImage page;
        QImage selection;
        QPoint selectionAt;
        // No page picture where it depends on what the board showed before; no selection
        // layer where the selection is locked or drawn at each step.
        bool pageReady = false;
        bool selectionReady = false;
    } preparedDrag;
    std::unique_ptr<QTimer> dragPicturesTimer;
    // Set while RedrawArea presents the picture it has just brought up to date, so that
    // PagePicture need not walk the page for its key again.
    bool pagePictureKeyFresh = false;
    // Found by KeyHoldsButFor's walk, and so known while pagePictureKeyFresh is set: a page
    // with nothing selected has no selection frames to walk it for again.
    bool keyWalkFoundSelection = true;
    // The page's object list stamp when KeyHoldsButFor last held (0: none since the key was
    // made): while the list keeps it, the key and keyWalkFoundSelection hold for it.
    uint64_t keyHeldAtStamp = 0;
    // Lives on the interface thread; redraws asked for elsewhere are queued to it.
    std::unique_ptr<QObject> interfaceContext;
    std::atomic<bool> redrawQueued{false};
};
