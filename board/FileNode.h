#pragma once
// The open board document and its controller: the pages and the current page, the tool state
// that new objects are made with, the object being created by a pointer drag, the strokes of
// touch contacts still down, and every page command and redraw of the board. Pages and page
// objects report to it through the two handler interfaces; what it needs of the window
// (questions, dialogs, texts, cursor, overlays, notices) it asks of its host
// (board/IBoardHost.h), which the board window implements.
//
// Everything runs headless: without a board window the board is still rendered into the back
// buffer; without a host questions answer 0 (never "Yes") and dialogs choose nothing.
//
// Threads: all operations belong to the interface thread; the recorder's replay and the
// object animations step there by timers. Redraw asked for on any other thread is carried to
// the interface thread and runs there; nothing is painted off it.
//
// The document is a facade: each duty is a part with its own state, and the document keeps
// the operations' names and hands them on: the pages (board/PageList.h), drawing and
// presenting (board/BoardRenderer.h), the document on disk (board/DocumentFiles.h), the
// animations, transitions and players (board/BoardDirector.h), the selection's edits
// (board/SelectionEditor.h), and what the tools keep between events (board/ToolState.h).
// The tools themselves reach those parts through their context (board/ToolHandler.h), never
// the document; the undo ring and the recorder are its own members.

#include "board/BoardDocument.h"
#include "board/BoardRecorder.h"
#include "board/IBoardHost.h"
#include "board/IPageEventHandler.h"
#include "board/IPenEventHandler.h"
#include "board/MotionPathTrack.h"
#include "board/TypeTable.h"
#include "board/UndoRing.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class BoardDirector;
class BoardRenderer;
class CoverEraser;
class DocumentFiles;
class KindEditor;
class DataStream;
struct DrawingCommand;
class LassoEraser;
class ObjectRuns;
class PointEraser;
class SelectionEditor;
class ToolState;
struct ToolParts;
class IBoardWindow;
class PageSnapshot;
class ChartData;
class PageList;
class PageNode;
class PenNode;
class QPainter;
class QPoint;
struct CRect;

// One contact of a touch report: position in hundredths of a pixel, the contact id (0 is no
// contact) and the flags below.
struct TouchInput {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t id = 0;
    uint32_t flags = 0;
};
enum TouchFlags : uint32_t { kTouchMove = 1, kTouchDown = 2, kTouchUp = 4 };

// "%d  /  %d": the page number (index + 1) and the page count.
QString PageCounterText(int32_t index, int32_t count);

class FileNode : public IPageEventHandler, public IPenEventHandler, public IReplayPresenter {
public:
    FileNode();
    ~FileNode() override;
    FileNode(const FileNode&) = delete;
    FileNode& operator=(const FileNode&) = delete;

    // ---- what pages and objects call ----
    // Full redraw. Final: the board window draws its own overlays through the host, so
    // the thread hand-over and the back buffer rules stay in one place.
    void Redraw() final;
    // The same, but only rect (or the region's rectangles) is drawn again and presented (the
    // board window's text box).
    void RedrawRect(const QRect& rect);
    // Only the area of the kept page picture is drawn again, when nothing but the objects
    // named changed since it was made; else the full redraw.
    void RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                    uint64_t editsSince = 0) override;
    void RedrawRegion(const QRegion& region);
    // The board window's client size (the host's, else the window picture's); the screen's
    // without a window.
    void GetPageSize(int32_t& width, int32_t& height) override;
    // A snapshot of the current page into the undo ring, unless it equals the state shown.
    // The ring holds one page's history: the first snapshot of another page empties it.
    void SaveUndo() override;
    void DrawSelectionOverlay() override;
    // Before a drag of the whole selection first moves it: the page without the selection
    // (RenderPage) and the picture of the selection that the drag's steps shift, drawn while
    // the strokes' geometry still holds.
    void PrepareSelectionMove();
    // The pictures a drag of the selection starts from (RenderPage, PrepareSelectionMove),
    // drawn ahead: a redraw that shows a selection with the select tool asks for this once the
    // board has been idle a moment, so that the press finds them ready. They are used only
    // while the page, its objects, the selection and the board's size are what they were
    // drawn from; anything else has them drawn at the press as before.
    void PrepareDragPictures();
    // A handle drag of a selected object: every selected, unlocked object is rotated about its
    // centre, moved or scaled about its centre. No redraw.
    void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle) override;
    // Counted: the flag stays set while any game that told 1 has not told 0.
    void SetGameRunning(int32_t flag) override;
    PenNode* FindPageObject(int32_t pageId, int32_t objectId) override;
    // Runs of objects of the page shown (board/ObjectRuns.h); they end when the page is left.
    bool RunObject(const PenNode& object, const ObjectRun& run) override;
    void StopObjectRun(const PenNode& object) override;
    bool IsObjectRunning(const PenNode& object) override;
    ObjectRuns& GetObjectRuns();
    // Answered by the editor of the asking object's kind; nothing without one.
    void Request(const KindRequest& request) override;

    // ---- what the recorder's replay calls ----
    void ShowReplayPage(PageNode& page) override;
    void ShowReplayObject(PenNode& object) override;
    void EndReplay() override;

    // ---- what the window is asked through the host ----
    void ShowObjectMenu(int32_t x, int32_t y) override;
    void OpenLink(const QString& path) override;
    std::unique_ptr<QImage> CaptureScreen() override;

    // ---- the document's own operations ----
    void DrawCreating();
    void DrawRubberBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Copies the source into the board window's picture: only the rectangle on opaque pages,
    // the whole picture on the transparent page. Nothing without a window or a source.
    void Present(const QImage* source, const QRect& rect);
    void Present(const QImage* source);
    void RenderPage();
    // Before every page change, new page and clearing of a page: the objects' runs end and
    // the host is told.
    void OnLeavePage();
    // A question to the user through the host; the result is one of AskAnswer (kAnswerNone
    // without a host).
    int32_t Ask(const QString& text, int32_t buttons) { return host->Ask(text, buttons); }
    // The tool state becomes the tool's; then the host is told (the window's cursor and bars).
    void SetTool(int32_t newTool);
    void OnObjectAdded(const PenNode* object) { host->OnObjectAdded(object); }
    void OnPageAdded(PageNode* page, int32_t isNew) { host->OnPageAdded(page, isNew); }

    // ---- set-up and state ----
    void Init(IBoardWindow* window, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner);
    // What the board asks of the window; null: nothing (every default). Not owned.
    void SetHost(IBoardHost* boardHost) { host = boardHost ? boardHost : &NoBoardHost(); }
    IBoardHost& Host() const { return *host; }
    // What the board's objects are given as their owner (Init).
    IPenEventHandler* GetObjectOwner() const { return objectHandler; }
    int32_t GetTool() const { return tool; }
    void SetTriFigureTool(int32_t kind);
    void SetFixFigureTool(int32_t kind);
    void SetArcAndAngleTool(int32_t kind);
    void SetChemicalFigureTool(int32_t kind);
    void SetMathsFigureTool(int32_t kind);
    void SetPhysicalFigureTool(int32_t kind);
    // The freehand family: the pen-tool column of the tool's row.
    bool IsPenTool() const;
    // The current page's kind; -1 without a page.
    int32_t GetCurrentPageKind() const;
    int32_t GetCurrentPageIndex() const;
    int32_t GetPageCount() const;
    PageNode* GetCurrentPage() const { return currentPage; }
    PageNode* GetPage(int32_t index) const;
    PageNode* FindPageById(int32_t id) const;
    void SetPageTransition(int32_t effect);
    bool IsPlaying() const;
    // Set by the recorder's replay and by every animation that plays; the board takes pointer
    // input again only when all of them have given it back.
    void SetPlaying(int32_t flag) override;
    bool IsGameRunning() const;
    bool IsModified() const { return modified != 0; }
    void SetModified() { modified = 1; }
    void SetTopmost(int32_t flag);
    QString GetPageCounterText() const;

    // Lesson recorder commands.
    void StartRecording();
    void StopRecording();
    void PauseRecording();
    void PlayRecording();
    bool IsRecording() const { return recording != 0; }

    // ---- object animations ----
    // An animation of the current page's selection; a custom move (kind 4) then waits for
    // its path in the motion-path tool.
    void AddAnimation(int32_t kind);
    // The motion-path tool over a veiled board with its prompt.
    void StartMotionPathTool();
    // The current page's next animation step.
    void PlayNextAnimation();
    // The motion-path tool's pointer: the path is drawn over the board while the pointer
    // moves and becomes the newest animation's path on release (then the select tool).
    void MotionPathDown(int32_t x, int32_t y);
    void MotionPathMove(int32_t x, int32_t y);
    void MotionPathUp(int32_t x, int32_t y);
    const MotionPathTrack& GetMotionPath() const;

    // ---- document file: each as board/DocumentFiles.h says ----
    void WriteDocument(DataStream& stream) const;
    bool SaveDocument(const QString& path);
    DocumentRead OpenDocument(const QString& path);
    bool ShowSaveAsDialog();
    // OpenDocument, but it returns once the document's first page is read (OpenBehind);
    // whatever needs the whole document takes it whole first (FinishDocumentRead).
    DocumentRead OpenDocumentBehind(const QString& path);
    void FinishDocumentRead();
    bool IsReadingDocument() const;
    void ShowOpenDialog();
    void NewDocument();
    QString GetDocumentsFolder();

    // ---- undo ----
    // One snapshot back or forward, restored into the current page when it was taken there.
    void Undo();
    void Redo();
    const UndoRing& GetUndoRing() const { return undoRing; }
    BoardRecorder& GetRecorder() { return recorder; }

    // ---- page list ----
    // Inserts after the current page (appends at the end) and makes it current.
    PageNode* AddPage(std::unique_ptr<PageNode> page, int32_t notify);
    void NewPage(uint32_t color);
    // The pages, in order, after the current page as one undo step (made by an import); the
    // first of them is then shown with its transition, or the current page stays shown when
    // showFirst is false. Undo takes them all out again and shows the page as it was; redo
    // puts them back. Nothing for no page.
    void InsertPages(std::vector<std::unique_ptr<PageNode>> pages, bool showFirst = true);
    void NewTransparentPage();
    // No redraw: the callers redraw.
    void NewImagePage(const QString& path);
    void NewScreenPage();
    void InsertImagePages();
    void DeletePage(int32_t index);
    void DeleteCurrentPage();
    void ClearPages();
    void SetCurrentPage(int32_t index);
    void GotoPage(int32_t index);
    // Pages a and b change places and b, the moved page, becomes current: one undo step,
    // which puts them back. With either index outside the list only the page change.
    void SwapPages(int32_t a, int32_t b);
    int32_t NextPage();
    void PrevPage();

    // ---- object creation and point input ----
    // What a tool reaches of the board (ToolInput runs the tools with it).
    ToolParts GetToolParts();
    // Replaces the object in the slot by a new one of the current freehand tool (or none).
    void CreateToolObject(std::unique_ptr<PenNode>& slot);
    // The same into the object being created.
    void CreateToolObject() { CreateToolObject(creating); }
    // The object being created becomes a new one of the type, made by its row's creator with
    // the tool's settings (none when the type has no creator).
    void CreateKindObject(int32_t type);
    void CreateLineObject() { CreateKindObject(kTypeLine); }
    void CreateTriFigureObject() { CreateKindObject(kTypeTriFigure); }
    void CreateFixFigureObject() { CreateKindObject(kTypeFixFigure); }
    void CreateArcAndAngleObject() { CreateKindObject(kTypeArcAndAngle); }
    void CreateMathsFigureObject() { CreateKindObject(kTypeMathsFigure); }
    void CreatePhysicalFigureObject() { CreateKindObject(kTypePhysicalFigure); }
    void CreateChemicalFigureObject() { CreateKindObject(kTypeChemicalFigure); }
    void CreatePhyMovementObject() { CreateKindObject(kTypePhyMovement); }
    void CreateCoverObject() { CreateKindObject(kTypeCover); }
    // What a new object of the current tool is made with.
    ToolSettings GetToolSettings() const;
    void AddCreatingPoint(int32_t x, int32_t y);
    // True when the point was added to the object.
    bool FilterPoint(PenNode* object, QPointF point, int32_t force);
    void SetCreatingRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Puts the object on top of the current page, which then owns it. Returns the object, or
    // null (and the object is deleted) without a page.
    const PenNode* AddObject(std::unique_ptr<PenNode> object, int32_t notify);
    // The object being created leaves the document and goes on top of the current page.
    const PenNode* AddCreating(int32_t notify) { return AddObject(std::move(creating), notify); }
    PenNode* GetCreating() const { return creating.get(); }
    // The object being created is dropped unfinished.
    void DiscardCreating();
    // Dashes or arrow heads: a new stroke depends on its whole length, not only its newest piece.
    bool IsStrokeStyled() const { return dashStyle != 1 || arrowStyle != 0; }
    bool DeselectCurrentPage(); // whether anything was selected
    // The erasers, each made on the first use of its tool and kept.
    PointEraser& GetPointEraser();
    LassoEraser& GetLassoEraser();
    CoverEraser& GetCoverEraser();
    // Draws with `draw` over a copy of the back buffer and shows it: only `region` is copied
    // and shown on opaque pages, the whole picture on the transparent page. The eraser
    // cursors move this way; the next full redraw wipes what was drawn.
    void DrawOverBoard(const QRect& region, const std::function<void(QPainter&)>& draw);
    // kind 0: texture picture, 1: stamp picture. True when a picture was chosen and loaded.
    bool ChooseToolImage(int32_t kind);
    void InsertPictureFromFile();
    void InsertSwfMedia();
    void InsertVideoMedia();
    void InsertFileObject();
    void InsertImage(const QImage& image, const CRect& rect);
    // The picture of a file for the board; a file that gives none (not a picture, too
    // large, a metafile nothing converts) is told to the user and the result is null.
    QImage LoadPicture(const QString& path);
    // A table of that size, selected, at its fixed place; refused (and the user told)
    // unless both counts lie in 1..100.
    bool InsertTable(const QString& title, int32_t rows, int32_t columns);
    // A chart of the data, selected, at its fixed place; false while no chart object can be
    // made.
    bool InsertChart(const ChartData& data);
    void AddTextObject(const QString& text, QPointF position);
    void OnTouch(const TouchInput& input);
    int32_t CountTouchStrokes() const { return int32_t(touchStrokes.size()); }

    // A companion tool's drawing command (board/CompanionCommand.cpp): a line with the
    // current styles, unselected; an arc, sector or angle selected alone. Then the select
    // tool and an undo step. A command number without a meaning draws nothing.
    void DrawCompanionCommand(const DrawingCommand& command);

    // Where the fixed-place insertion commands put an object of that type on a page of
    // width x height; empty for the types they do not insert.
    static CRect InsertionRect(int32_t type, int32_t width, int32_t height);

    // The fill tool (board/FillToolHandler.cpp): the area around the point, as the page's
    // objects drawn over grey enclose it, becomes a picture of that colour (0xRRGGBB) above
    // the page. Nothing when the point has that colour already.
    void FillRegion(int32_t x, int32_t y, uint32_t rgb);
    uint32_t GetPenColor() const { return penColor; }

    // ---- the kinds' editors ----
    // The editor of a type, not owned (null: none). The board window registers the editors
    // that have its dialogs; a test may put its own in their place.
    void SetKindEditor(int32_t type, KindEditor* editor);
    KindEditor* GetKindEditor(int32_t type) const;
    // The type's editor opened on the selection; false when the type has none.
    bool EditSelectedKind(int32_t type);

    // ---- selection editing: each as board/SelectionEditor.h says ----
    int32_t SelectAt(const CRect& rect);
    void DeselectAll();
    int32_t CountSelected() const;
    bool IsSelectionLocked() const;
    void Pan(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void ResetPan();
    void ZoomIn();
    void ZoomOut();
    void RotateSelected(float angle);
    void LockSelected(int32_t value);
    void RevertMove();
    void ResetDragOffset();
    QPointF GetDragOffset() const;
    void SetCloneOnDrag(int32_t flag);
    bool SelectionHasCloneFlag() const;
    void DropClones();
    void SendBackward();
    void BringForward();
    void SendToBack();
    void BringToFront();
    void FlipSelectedVertically();
    void FlipSelectedHorizontally();
    void MirrorSelectedDown();
    void MirrorSelectedRight();
    void Group();
    void Ungroup();
    void DeleteSelected();
    // Every object of the page goes, then an undo snapshot.
    void ClearPage();
    void DuplicateSelected();
    void Copy();
    void Cut();
    void Paste();
    int32_t GetClipboardCount() const;
    // The tool's styles always; the selection's when there is one (then a redraw).
    void SetColor(uint32_t argb);
    void SetWidth(float width);
    void SetTransparency(int32_t percent);
    void SetDashStyle(int32_t style);
    void SetArrowStyle(int32_t style);
    void SetFillColor(uint32_t argb);
    void SetFillImage(const QImage& image);
    void SetSelectedImage(const QImage& image);
    void SetLinks(const QString& pageLink, const QString& objectLink);
    void TouchBeginSelected(std::span<const QPoint> contacts);
    void TouchMoveSelected(std::span<const QPoint> contacts);

    // ---- rendering (board/BoardRenderer.h) ----
    void DrawBoard(QPainter& g);
    // The current page's selection frames and handles over what g draws on.
    void DrawSelectionFrames(QPainter& g);
    // A touch stroke's newest piece, with a freehand tool.
    void DrawStrokeIncrement(PenNode* stroke);
    void DrawPageCounter(QPainter& g);
    void DrawPageIcons(QPainter& g);
    const QImage& GetBackBuffer() const;

protected:
    // Deleting pages first stops the object animations still playing on them. The
    // recorder's replay works on its own copies and needs no stop.
    virtual void StopPageUsers();
    // While recording, the recorder keeps a copy of the page and of the object.
    void RecordEvent(const PageNode* page, const PenNode* object) { recorder.RecordEvent(page, object); }
    // The page transition of the page just entered, played over the old picture in frames
    // shown at once; the redraw after it shows the page exactly.
    void PlayPageTransition();

    // Objects the pointer has started but no page holds are dropped with the page they
    // belong to.
    void DiscardUnfinished();
    // The board window's size, never negative (the page size without a window).
    QSize BoardSize();
    // Inserts a fixed-place object: selected, on top, then redraw and (unless keepTool) the
    // select tool.
    void InsertPlaced(std::unique_ptr<PenNode> object, const CRect& rect, bool deselect, bool keepTool);
    // A media or document object for the file chosen in the dialog, at its fixed place.
    void InsertChosenFile(int32_t type, const QString& filter, const QString& initialName);
    // Undo (back) or redo: the ring's step, restored into the current page; a step that put
    // pages in takes them out or puts them back, and shows the page it restores.
    void RestoreUndoStep(bool back);

    // The pages and which of them is current (board/PageList.h).
    std::unique_ptr<PageList> pageList;
    // The page list's current page, as the document's code and the board window read it.
    PageNode* const& currentPage;
    IPageEventHandler* pageHandler = nullptr;
    IPenEventHandler* objectHandler = nullptr;
    IBoardWindow* boardWindow = nullptr;
    IBoardHost* host = &NoBoardHost();
    BoardRecorder recorder;
    UndoRing undoRing;
    int32_t modified = 0;
    int32_t recording = 0;
    int32_t dashStyle = 1;
    int32_t arrowStyle = 0;
    int32_t tool = kToolPen;
    int32_t toolKind = 0;
    float penWidth = 2.0f;
    uint32_t penColor = 0xFFFF0000;
    QFont boardFont;
    QImage toolImage; // null: no tool image
    // What the tools keep between pointer events (board/ToolState.h).
    std::unique_ptr<ToolState> toolState;
    // The tools' object in creation and the strokes of touch contacts still down, as the
    // document's code and the board window read them.
    std::unique_ptr<PenNode>& creating;
    std::map<uint32_t, std::unique_ptr<PenNode>>& touchStrokes;
    int32_t hookNotified = 0;

    // Initial names of the picture and background dialogs, kept from one choice to the next.
    QString picturePath;
    QString backgroundPath;

    std::array<KindEditor*, kTypeNumberLimit> kindEditors{};

private:
    // What the current tool looks up on the current page, made ahead of its first use.
    void PrepareTool();

    // What the renderer draws from: this document's page, strokes, counter and host.
    class RenderSource;
    std::unique_ptr<RenderSource> renderSource;
    std::unique_ptr<BoardRenderer> renderer;
    // The document on disk (board/DocumentFiles.h), and what it does with the board.
    class DocumentBoard;
    std::unique_ptr<DocumentBoard> documentBoard;
    std::unique_ptr<DocumentFiles> files;
    // The animations, transitions and players (board/BoardDirector.h).
    std::unique_ptr<BoardDirector> director;
    // The selection's edits (board/SelectionEditor.h), and what they ask of the document.
    class SelectionBoard;
    std::unique_ptr<SelectionBoard> selectionBoard;
    std::unique_ptr<SelectionEditor> selection;
    // The board's commands as the tools give them (board/ToolHandler.h).
    class ToolBoard;
    std::unique_ptr<ToolBoard> toolBoard;
    // The page of the object itself (not a copy of it) and its index there; null and -1 when
    // no page holds it.
    PageNode* PageHolding(const PenNode& object, int& index) const;
};
