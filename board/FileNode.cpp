/*
 * Runs a paged drawing board by tying together the parts it owns: the page list, tool state,
 * renderer, director, selection editor, document files and undo ring. Many methods just forward to
 * one of these parts, which reach back through the small adapter classes defined here. Work that
 * spans parts stays in this class: switching pages, adding objects, touch strokes and undo. A page
 * change first drops unfinished strokes, leaves the page and deselects, then alters the list, then
 * redraws. An edit becomes undoable when SaveUndo is called after it, and RestoreUndoStep walks
 * those snapshots in both directions.
 */
#include "board/FileNode.h"

#include "board/BitmapHelpers.h"
#include "board/BoardDirector.h"
#include "board/BoardRenderer.h"
#include "board/DocumentFiles.h"
#include "board/PageList.h"
#include "board/SelectionEditor.h"
#include "board/ToolHandler.h"
#include "board/ToolState.h"
#include "board/CoverEraser.h"
#include "board/DataStream.h"
#include "board/IBoardWindow.h"
#include "board/LassoEraser.h"
#include "board/ObjectRuns.h"
#include "board/PageNode.h"
#include "board/PageSnapshot.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Table.h"
#include "board/SubjectObjects.h"
#include "board/PointEraser.h"
#include "board/PointFilter.h"
#include "board/PropertyIds.h"
#include "board/TextTable.h"
#include "board/KindEditor.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Touch contacts silent for longer than this are taken as lifted: a lost up must not
// keep the board from its redraw for ever.
constexpr uint32_t kTouchIdleReset = 200;

// Each insertion dialog's filter.
const QString kPictureFilter = QStringLiteral(
    "(Graphics file)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf;\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||");
// Labels and patterns alternate between bars, several patterns for one label are split by
// semicolons, and a double bar ends the list.
const QString kToolImageFilter = QStringLiteral(
    "(ImageFile)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||");
const QString kSwfFilter = QStringLiteral("(*.swf)|*.swf||");
const QString kVideoFilter = QStringLiteral(
    "(*.avi)|*.avi|(*.wmv)|*.wmv|(*.flv)|*.flv|(*.3gp)|*.3gp|(*.mpg)|*.mpg|(*.mp4)|*.mp4|(*.asf)|*.asf|"
    "(*.dat)|*.dat||");
const QString kDocumentFilter = QStringLiteral(
    "(*.doc,*docx)|*.doc;*.docx|(*.ppt,*.pptx)|*.ppt;*.pptx|(*.xls,*.xlsx)|*.xls;*.xlsx||");

} // namespace

// The index counts from zero and the text from one, so index 2 of 5 pages reads "3  /  5".
QString PageCounterText(int32_t index, int32_t count)
{
    return FormatIntQ(index + 1) + QStringLiteral("  /  ") + FormatIntQ(count);
}

// ---- construction ----------------------------------------------------------------------

class FileNode::RenderSource : public IRenderSource {
public:
    // The renderer reads the board through this view. Each getter looks at the board at the moment
    // of the call, so a change of page, tool or recording state needs no notice to it.
    explicit RenderSource(FileNode& board) : board(board) {}
    PageNode* RenderedPage() const override { return board.currentPage; }
    // Passes on what GetPageSize gives, without the clamp to zero that BoardSize applies.
    QSize RenderedSize() override
    {
        int32_t w, h;
        board.GetPageSize(w, h);
        return QSize(w, h);
    }
    void DrawLiveStrokes(QPainter& g) const override
    {
        for (const auto& entry : board.touchStrokes) {
            // A contact that went down under a tool that creates no object keeps an entry with an
            // empty stroke, so null entries are normal here.
            if (entry.second) {
                // Saving and restoring around each stroke keeps its pen, transform or clip from
                // leaking into the next one.
                g.save();
                entry.second->DrawOnDevice(g);
                g.restore();
            }
        }
    }
    QString CounterText() const override { return board.GetPageCounterText(); }
    // The flag stays set while recording is paused, so the mark stays too; StopRecording and
    // PlayRecording clear it.
    bool ShowsRecordMark() const override { return board.recording != 0; }
    void DrawWindowOverlays(QPainter& g) override { board.host->DrawWindowOverlays(g); }
    bool DrawsDragPicturesAhead() const override { return board.tool == kToolSelect; }

private:
    FileNode& board;
};

// What reading and saving a document may do to the board. SetCurrentPage is the plain switch,
// without GotoPage's transition or redraw, so Redraw is offered separately. SetModified takes a
// value, so the flag can be cleared here as well as set.
class FileNode::DocumentBoard : public IDocumentBoard {
public:
    explicit DocumentBoard(FileNode& board) : board(board) {}
    IBoardHost& Host() override { return *board.host; }
    IPageEventHandler* PageOwner() override { return board.pageHandler; }
    IPenEventHandler* ObjectOwner() override { return board.objectHandler; }
    void SetCurrentPage(int32_t index) override { board.SetCurrentPage(index); }
    void NewWhitePage() override { board.NewPage(kOpaqueWhite); }
    void DeletePage(int32_t index) override { board.DeletePage(index); }
    void ClearPages() override { board.ClearPages(); }
    int32_t GetModified() const override { return board.modified; }
    void SetModified(int32_t modified) override { board.modified = modified; }
    void Redraw() override { board.Redraw(); }

private:
    FileNode& board;
};

// Objects the selection editor adds go through the board's own AddObject, so they are recorded,
// mark the document modified and reach the hook like drawn ones.
class FileNode::SelectionBoard : public ISelectionBoard {
public:
    explicit SelectionBoard(FileNode& board) : board(board) {}
    void AddObject(std::unique_ptr<PenNode> object, int32_t notify) override { board.AddObject(std::move(object), notify); }
    void SetModified() override { board.modified = 1; }

private:
    FileNode& board;
};

// The board as the tools see it. Calls go back to the board's methods instead of to the parts, so
// a tool's edit follows the same undo, recording and redraw rules as any other.
class FileNode::ToolBoard : public IToolBoard {
public:
    explicit ToolBoard(FileNode& board) : board(board) {}
    IBoardHost& Host() override { return *board.host; }
    PageNode* GetCurrentPage() const override { return board.currentPage; }
    int32_t GetTool() const override { return board.tool; }
    void SetTool(int32_t tool) override { board.SetTool(tool); }
    void Redraw() override { board.Redraw(); }
    void SaveUndo() override { board.SaveUndo(); }
    void SetModified() override { board.modified = 1; }
    bool IsGameRunning() const override { return board.IsGameRunning(); }
    void CreateKindObject(int32_t type) override { board.CreateKindObject(type); }
    bool FilterPoint(PenNode* object, QPointF point, int32_t force) override
    {
        return board.FilterPoint(object, point, force);
    }
    void DrawCreating() override { board.DrawCreating(); }
    bool IsStrokeStyled() const override { return board.IsStrokeStyled(); }
    void AddCreating(int32_t notify) override { board.AddCreating(notify); }
    void FillRegion(int32_t x, int32_t y, uint32_t rgb) override { board.FillRegion(x, y, rgb); }
    uint32_t GetPenColor() const override { return board.penColor; }
    void MotionPathDown(int32_t x, int32_t y) override { board.MotionPathDown(x, y); }
    void MotionPathMove(int32_t x, int32_t y) override { board.MotionPathMove(x, y); }
    void MotionPathUp(int32_t x, int32_t y) override { board.MotionPathUp(x, y); }

private:
    FileNode& board;
};

// currentPage, creating and touchStrokes are bound to fields inside the page list and the tool
// state, so a change made there shows here at once. Members are built in the order the class
// declares them, not the order written here: pageList, toolState and each adapter must be declared
// before whatever is built from them.
FileNode::FileNode()
    : pageList(std::make_unique<PageList>())
    , currentPage(pageList->CurrentPageField())
    , boardFont(PointFont(QStringLiteral("Tahoma"), 20))
    , toolState(std::make_unique<ToolState>(this))
    , creating(toolState->creating)
    , touchStrokes(toolState->touchStrokes)
    , picturePath(JoinPath(GetProgramFolder(), QStringLiteral("pic/figure/1")))
    , backgroundPath(JoinPath(GetProgramFolder(), QStringLiteral("pic/background/1")))
    , renderSource(std::make_unique<RenderSource>(*this))
    , renderer(std::make_unique<BoardRenderer>(*renderSource))
    , documentBoard(std::make_unique<DocumentBoard>(*this))
    , files(std::make_unique<DocumentFiles>(*documentBoard, *pageList, recorder))
    , director(std::make_unique<BoardDirector>(*pageList, *renderer))
    , selectionBoard(std::make_unique<SelectionBoard>(*this))
    , selection(std::make_unique<SelectionEditor>(*selectionBoard, *pageList, *renderer, recorder))
    , toolBoard(std::make_unique<ToolBoard>(*this))
{
    // The recorder gets its owner last, when the renderer that the replay calls lead to already
    // exists.
    recorder.SetOwner(this);
}

// The recorder is cut off first, so it cannot call into a board that is being taken apart. The
// pages go while the two handlers are still set and the parts that ClearPages uses are still
// alive.
FileNode::~FileNode()
{
    recorder.SetOwner(nullptr);
    ClearPages();
    pageHandler = nullptr;
    objectHandler = nullptr;
    boardWindow = nullptr;
}

// AddPage hands the two handlers to a page as it goes in, so Init has to run before pages are
// added; a page already in the list keeps the handlers it was given.
void FileNode::Init(IBoardWindow* window, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner)
{
    boardWindow = window;
    renderer->SetWindow(window);
    pageHandler = pageOwner;
    objectHandler = objectOwner;
}

void FileNode::ShowObjectMenu(int32_t x, int32_t y)
{
    host->ShowObjectMenu(x, y);
}

void FileNode::OpenLink(const QString& path)
{
    host->OpenLink(path);
}

std::unique_ptr<QImage> FileNode::CaptureScreen()
{
    return host->CaptureScreen();
}

// Called after an edit. It takes a snapshot of the current page and pushes it only when it differs
// from the ring's top, so a call with nothing changed adds no step and leaves the modified flag
// alone. hookNotified says that AddPage or AddObject has already called its hook for this edit;
// otherwise OnPageAdded is called here with 0.
void FileNode::SaveUndo()
{
    // An edit that took a playing object off the page ends its run.
    director->GetObjectRuns().StopStray();
    if (currentPage) {
        const PageSnapshot* top = undoRing.Top();
        if (top && top->GetPage() != currentPage) {
            undoRing.Clear(); // a snapshot is never restored into another page
            top = nullptr;
        }
        auto snapshot = std::make_unique<PageSnapshot>();
        snapshot->Take(currentPage);
        // The order of the pages travels with the content, so undo can also put moved pages back.
        snapshot->pageOrder = pageList->Order();
        if (!snapshot->IsEqual(top)) {
            // A snapshot that Push hands back belongs to this method, and its objects go through
            // ReleaseObjects before the snapshot itself is destroyed.
            if (std::unique_ptr<PageSnapshot> dropped = undoRing.Push(std::move(snapshot)))
                PageNode::ReleaseObjects(dropped->objects);
            modified = 1;
            if (!hookNotified)
                OnPageAdded(currentPage, 0);
        }
    }
    // Cleared even when nothing was pushed, so the mark of one edit does not silence the hook for
    // the next.
    hookNotified = 0;
}

void FileNode::SetGameRunning(int32_t flag)
{
    director->SetGameRunning(flag);
}

// Finds the page that holds this very object and its index there, trying the current page before
// the whole list. When no page holds it the result is null and index is -1.
PageNode* FileNode::PageHolding(const PenNode& object, int& index) const
{
    // By identity: copies of one library card share their id.
    const auto find = [&object](const PageNode* page) {
        // The look-up by id is a first try, accepted only if it leads to the same object. If it
        // gives index 2 but the caller's object is a copy with the same id at index 5, the scan by
        // address below finds 5.
        const int byId = page->FindObjectIndex(object.GetId());
        if (byId >= 0 && page->GetObject(byId) == &object)
            return byId;
        const PenNodeList& objects = page->GetObjects();
        const auto at = std::find(objects.begin(), objects.end(), &object);
        return at == objects.end() ? -1 : int(std::distance(objects.begin(), at));
    };
    if (currentPage && (index = find(currentPage)) >= 0)
        return currentPage;
    for (const auto& page : pageList->GetPages())
        if ((index = find(page.get())) >= 0)
            return page.get();
    index = -1;
    return nullptr;
}

// A run starts only for an object on the page being shown; otherwise the answer is false and
// nothing starts. Runs are keyed by page id and index, not by address, so the index is looked up
// afresh in each of these three methods.
bool FileNode::RunObject(const PenNode& object, const ObjectRun& run)
{
    int index = -1;
    PageNode* page = PageHolding(object, index);
    if (!page || page != currentPage)
        return false;
    director->GetObjectRuns().Start(page->GetId(), index, run);
    return true;
}

// Unlike starting, stopping works for an object on whichever page holds it; an object on no page
// is ignored.
void FileNode::StopObjectRun(const PenNode& object)
{
    int index = -1;
    if (PageNode* page = PageHolding(object, index))
        director->GetObjectRuns().Stop(page->GetId(), index);
}

bool FileNode::IsObjectRunning(const PenNode& object)
{
    int index = -1;
    PageNode* page = PageHolding(object, index);
    return page && director->GetObjectRuns().IsRunning(page->GetId(), index);
}

ObjectRuns& FileNode::GetObjectRuns()
{
    return director->GetObjectRuns();
}

// Has to come before the current page changes or loses its objects, since the runs refer to
// objects by their place on it. DeletePage does not call this but StopPageUsers, which also stops
// the animations and leaves the host untold.
void FileNode::OnLeavePage()
{
    director->GetObjectRuns().StopAll();
    host->OnLeavePage();
}

// The host's answer comes first, then the size of the window's image, then the default of the base
// class. The window is passed over while it has no image yet.
void FileNode::GetPageSize(int32_t& width, int32_t& height)
{
    if (host->GetBoardSize(width, height))
        return;
    if (boardWindow && !boardWindow->GetWindowImage().isNull()) {
        width = boardWindow->GetWindowImage().width();
        height = boardWindow->GetWindowImage().height();
        return;
    }
    IPageEventHandler::GetPageSize(width, height);
}

// ---- tools -----------------------------------------------------------------------------

void FileNode::SetTool(int32_t newTool)
{
    // Read before the tool changes, because the host is told whether the tool being left was a pen
    // tool.
    const bool fromPenTool = IsPenTool();
    tool = newTool;
    PrepareTool();
    host->OnToolChanged(fromPenTool);
}

// GotoPage calls this again after its switch, and RestoreUndoStep after an insertion step, because
// a look-up made for the page left behind does not fit the new one.
void FileNode::PrepareTool()
{
    // The eraser's look-up of the page is made when the tool or the page is chosen, not at
    // the first move over it.
    if (tool == kToolPointEraser && currentPage)
        GetPointEraser().Prepare(*currentPage);
}

// The kind is stored after SetTool, so the host's OnToolChanged still sees the previous kind. It
// reaches new objects through GetToolSettings. The other figure setters below work in the same
// way.
void FileNode::SetTriFigureTool(int32_t kind)
{
    SetTool(kTypeTriFigure);
    toolKind = kind;
}

void FileNode::SetFixFigureTool(int32_t kind)
{
    SetTool(kTypeFixFigure);
    toolKind = kind;
}

void FileNode::SetArcAndAngleTool(int32_t kind)
{
    SetTool(kTypeArcAndAngle);
    toolKind = kind;
}

void FileNode::SetChemicalFigureTool(int32_t kind)
{
    SetTool(kTypeChemicalFigure);
    toolKind = kind;
}

void FileNode::SetMathsFigureTool(int32_t kind)
{
    SetTool(kTypeMathsFigure);
    toolKind = kind;
}

void FileNode::SetPhysicalFigureTool(int32_t kind)
{
    SetTool(kTypePhysicalFigure);
    toolKind = kind;
}

// The type table decides; a tool number without a row is not a pen tool.
bool FileNode::IsPenTool() const
{
    const TypeRow* row = FindTypeRow(tool);
    return row && row->penTool;
}

void FileNode::SetTopmost(int32_t flag)
{
    if (boardWindow)
        boardWindow->SetTopmost(flag != 0);
}

// ---- state -----------------------------------------------------------------------------

int32_t FileNode::GetCurrentPageKind() const
{
    // -1 stands for no current page.
    return currentPage ? currentPage->GetKind() : -1;
}

int32_t FileNode::GetCurrentPageIndex() const
{
    return pageList->GetCurrentIndex();
}

int32_t FileNode::GetPageCount() const
{
    return pageList->GetCount();
}

PageNode* FileNode::GetPage(int32_t index) const
{
    return pageList->Get(index);
}

PageNode* FileNode::FindPageById(int32_t id) const
{
    return pageList->FindById(id);
}

void FileNode::SetPageTransition(int32_t effect)
{
    director->SetPageTransition(effect);
}

QString FileNode::GetPageCounterText() const
{
    return PageCounterText(GetCurrentPageIndex(), GetPageCount());
}

// The old records are cleared before the recorder starts, and the page being shown is recorded
// first, so the objects recorded later have a page to belong to.
void FileNode::StartRecording()
{
    recorder.ClearRecords();
    recorder.Start();
    RecordEvent(currentPage, nullptr);
    recording = 1;
    Redraw();
}

void FileNode::StopRecording()
{
    recorder.Stop();
    recording = 0;
    Redraw();
}

// The recording flag is left set, so the mark stays on the board during the pause.
void FileNode::PauseRecording()
{
    recorder.Pause();
    Redraw();
}

// A call during playback is ignored, so a replay is not started over. Playing also ends the
// recording state, which takes the mark off with the redraw.
void FileNode::PlayRecording()
{
    if (recorder.IsPlaying())
        return;
    recorder.Play();
    recording = 0;
    Redraw();
}

void FileNode::SetPlaying(int32_t flag)
{
    director->SetPlaying(flag);
}

bool FileNode::IsPlaying() const
{
    return director->IsPlaying();
}

bool FileNode::IsGameRunning() const
{
    return director->IsGameRunning();
}

// An unknown page gives null; for a known page the index found is handed to EditObject as it is,
// even when the object was not found.
PenNode* FileNode::FindPageObject(int32_t pageId, int32_t objectId)
{
    PageNode* page = FindPageById(pageId);
    return page ? page->EditObject(page->FindObjectIndex(objectId)) : nullptr;
}

// ---- recorder replay -------------------------------------------------------------------

void FileNode::ShowReplayPage(PageNode& page)
{
    renderer->ShowReplayPage(page);
}

void FileNode::ShowReplayObject(PenNode& object)
{
    renderer->ShowReplayObject(object);
}

// The renderer leaves the replay before the redraw, so what is drawn is the board's own current
// page again.
void FileNode::EndReplay()
{
    renderer->EndReplay();
    Redraw();
}

// ---- object animations -----------------------------------------------------------------

void FileNode::AddAnimation(int32_t kind)
{
    // A refused kind leaves the document unmodified and the tool as it was.
    if (!director->AddAnimation(kind))
        return;
    modified = 1;
    Redraw();
    // A move needs a path from the user. The tool is started after the redraw, which would
    // otherwise wipe the veil off again.
    if (kind == kAnimationMove)
        StartMotionPathTool();
}

void FileNode::StartMotionPathTool()
{
    SetTool(kToolMotionPath);
    // The veil says the board waits for the path, not for drawing.
    renderer->VeilBoard(host->GetLanguageText(kTextSetEffectPath));
}

void FileNode::PlayNextAnimation()
{
    director->PlayNextAnimation();
}

// A path is gathered over three calls: down empties the track and puts in the first point, each
// move adds one and draws the trail, and up adds the last and hands the points to the director.
void FileNode::MotionPathDown(int32_t x, int32_t y)
{
    toolState->motionPath.Clear();
    toolState->motionPath.AddPoint(x, y);
}

void FileNode::MotionPathMove(int32_t x, int32_t y)
{
    toolState->motionPath.AddPoint(x, y);
    // The trail is only painted over the board and is not part of the page, so the redraw in
    // MotionPathUp removes it.
    renderer->DrawOverWholeBoard([this](QPainter& g) { toolState->motionPath.Draw(g); });
}

// The redraw takes off the veil and the trail, and the tool goes back to selecting even if the
// director refuses the path. Only an accepted path marks the document modified. The track is not
// emptied here, so GetMotionPath still returns it until the next down.
void FileNode::MotionPathUp(int32_t x, int32_t y)
{
    toolState->motionPath.AddPoint(x, y);
    Redraw();
    SetTool(kToolSelect);
    std::vector<PointNode> points;
    toolState->motionPath.CopyPointsTo(points);
    if (director->SetAnimationPath(points))
        modified = 1;
}

// Object runs and animations both work on objects of the pages, so they are stopped before pages
// are taken out of the list.
void FileNode::StopPageUsers()
{
    director->GetObjectRuns().StopAll();
    director->StopAnimations();
}

// ---- page transitions ------------------------------------------------------------------

void FileNode::PlayPageTransition()
{
    director->PlayPageTransition();
}

// ---- page list -------------------------------------------------------------------------

void FileNode::DiscardUnfinished()
{
    toolState->DiscardUnfinished();
}

bool FileNode::DeselectCurrentPage()
{
    return selection->DeselectAll();
}

// The page gets its handlers before it enters the list, and the list then owns it; the returned
// pointer is for looking only. Setting hookNotified before the hook is called keeps the next
// SaveUndo from announcing the same edit again. Null is ignored.
PageNode* FileNode::AddPage(std::unique_ptr<PageNode> page, int32_t notify)
{
    if (!page)
        return nullptr;
    page->SetObjectHandler(objectHandler);
    page->SetOwner(pageHandler, 1);
    PageNode* added = pageList->Insert(std::move(page));
    RecordEvent(added, nullptr);
    modified = 1;
    if (notify) {
        hookNotified = 1;
        OnPageAdded(added, 1);
    }
    return added;
}

// The first steps all concern the page still being shown, so they must be done before AddPage
// changes the list. No undo step is saved here.
void FileNode::NewPage(uint32_t color)
{
    DiscardUnfinished();
    OnLeavePage();
    SetTopmost(0);
    DeselectCurrentPage();
    std::unique_ptr<PageNode> page = CreatePageNode(kPagePlain);
    page->SetBackground(color);
    AddPage(std::move(page), 1);
    Redraw();
}

// Puts in several pages as one undo step. The ring gets the shown page as it was, then a step that
// carries the insertion, so one undo takes the pages out together and one redo brings them back.
void FileNode::InsertPages(std::vector<std::unique_ptr<PageNode>> pages, bool showFirst)
{
    // Pages that could not be made are dropped first; if none is left, neither the board nor the
    // history changes.
    std::erase(pages, nullptr);
    if (pages.empty())
        return;
    SaveUndo(); // the page shown, as undoing the insertion shows it again
    // Going back to this index afterwards relies on the list putting new pages behind the one
    // shown.
    const int32_t shown = GetCurrentPageIndex();
    DiscardUnfinished();
    OnLeavePage();
    SetTopmost(0);
    DeselectCurrentPage();
    auto insertion = std::make_unique<PageInsertion>();
    for (std::unique_ptr<PageNode>& page : pages) {
        // The address is noted before the page is moved into the list. It identifies the page in
        // later undo steps, while ownership lies with the list.
        insertion->pages.push_back(page.get());
        AddPage(std::move(page), 1);
    }
    GotoPage(showFirst ? pageList->IndexOf(insertion->pages.front()) : shown);
    // The step is pushed directly because SaveUndo would empty the ring when the page now shown
    // differs from that of the top step, and with it the state from before the insertion.
    auto step = std::make_unique<PageSnapshot>();
    step->Take(currentPage);
    step->pageOrder = pageList->Order();
    step->insertion = std::move(insertion);
    if (std::unique_ptr<PageSnapshot> dropped = undoRing.Push(std::move(step)))
        PageNode::ReleaseObjects(dropped->objects);
    modified = 1;
}

// Unlike the other new pages, this one does not call SetTopmost(0), so the window keeps the state
// it had.
void FileNode::NewTransparentPage()
{
    DiscardUnfinished();
    OnLeavePage();
    DeselectCurrentPage();
    AddPage(CreatePageNode(kPageTransparent), 1);
    Redraw();
}

// The picture is loaded before the page goes in. There is no redraw here: InsertImagePages does
// one after its last file, and another caller has to do its own.
void FileNode::NewImagePage(const QString& path)
{
    DiscardUnfinished();
    OnLeavePage();
    SetTopmost(0);
    DeselectCurrentPage();
    std::unique_ptr<PageNode> page = CreatePageNode(kPageImage);
    page->Command(kPageCommandLoadPicture, {path});
    AddPage(std::move(page), 1);
}

void FileNode::NewScreenPage()
{
    DiscardUnfinished();
    OnLeavePage();
    SetTopmost(0);
    DeselectCurrentPage();
    std::unique_ptr<PageNode> page = CreatePageNode(kPageScreen);
    // AddPage sets the owner too, but the capture command below runs before that.
    page->SetOwner(pageHandler, 1);
    page->Command(kPageCommandCaptureScreen, {});
    AddPage(std::move(page), 1);
    Redraw();
}

void FileNode::InsertImagePages()
{
    for (const QString& file : host->ChooseFiles(kPictureFilter, backgroundPath, true)) {
        NewImagePage(file);
        // The next dialog starts in the folder of the last file: after "D:/photos/a.png" the start
        // path is "D:/photos/1", the same form the constructor gives it.
        backgroundPath = JoinPath(GetFolderFromPath(file), QStringLiteral("1"));
    }
    Redraw();
}

void FileNode::DeletePage(int32_t index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // Must come before the removal, while the objects in use still exist.
    StopPageUsers();
    if (undoRing.Refers(pageList->Get(index)))
        undoRing.Clear(); // its history goes with it
    // Unfinished strokes belong to the current page, so deleting another one leaves them alone.
    if (index == GetCurrentPageIndex())
        DiscardUnfinished();
    pageList->Remove(index);
    // currentPage is the list's own field, so it is null here as soon as the last page has gone.
    // NewPage does its own redraw.
    if (!currentPage) {
        NewPage(kOpaqueWhite); // never left without a page
        return;
    }
    // Whatever was deleted, the board must stop showing it (and the counter its old count).
    Redraw();
}

void FileNode::DeleteCurrentPage()
{
    OnLeavePage();
    DeletePage(GetCurrentPageIndex());
}

// Leaves the board without a page, where DeletePage would put in a white one, so a caller that
// goes on using the board has to add one. The ring is emptied too, since its snapshots refer to
// the pages removed.
void FileNode::ClearPages()
{
    // A document still read behind the board goes with the pages.
    files->DropRead();
    StopPageUsers();
    DiscardUnfinished();
    pageList->Clear();
    undoRing.Clear();
}

// The bare switch: it does not deselect, play a transition or redraw. Setting the page that is
// already current keeps the unfinished strokes.
void FileNode::SetCurrentPage(int32_t index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    if (index != GetCurrentPageIndex())
        DiscardUnfinished();
    pageList->SetCurrent(index);
}

// Leaving the page and giving up the topmost state happen even for an index out of range; only the
// switch is then skipped. The selection is dropped while the old page is still current, and the
// transition plays before the final redraw.
void FileNode::GotoPage(int32_t index)
{
    OnLeavePage();
    SetTopmost(0);
    if (index < 0 || index >= GetPageCount())
        return;
    DeselectCurrentPage();
    SetCurrentPage(index);
    PlayPageTransition();
    Redraw();
    PrepareTool();
}

void FileNode::SwapPages(int32_t a, int32_t b)
{
    const int32_t count = GetPageCount();
    // Equal or invalid indexes do not move anything and become a plain visit to page b, which
    // GotoPage checks itself.
    if (a < 0 || a >= count || b < 0 || b >= count || a == b) {
        GotoPage(b);
        return;
    }
    // The moved page is the one whose history records the move: current before it (with
    // what it showed) and after it.
    if (GetCurrentPageIndex() != a) {
        OnLeavePage();
        DeselectCurrentPage();
        SetCurrentPage(a);
    }
    // The first save makes sure the ring holds the old order, the second adds the new one, so a
    // single undo reverses the move.
    SaveUndo();
    // Only the two pages trade places: with A B C D, a = 1 and b = 3 the order becomes A D C B.
    std::vector<const PageNode*> order = pageList->Order();
    std::swap(order[size_t(a)], order[size_t(b)]);
    pageList->Arrange(order);
    SaveUndo();
    modified = 1;
    Redraw();
}

// Returns the index shown afterwards; on the last page it stays there and returns that same index.
int32_t FileNode::NextPage()
{
    const int32_t index = GetCurrentPageIndex();
    if (index == GetPageCount() - 1)
        return index;
    GotoPage(index + 1);
    return GetCurrentPageIndex();
}

void FileNode::PrevPage()
{
    const int32_t index = GetCurrentPageIndex();
    if (index <= 0)
        return;
    GotoPage(index - 1);
}

// ---- object creation -------------------------------------------------------------------

void FileNode::CreateToolObject(std::unique_ptr<PenNode>& slot)
{
    // The slot is emptied first, so under a tool that makes no object it ends up null, which
    // OnTouch takes as a contact without a stroke.
    slot.reset();
    if (!IsPenTool())
        return;
    // The row needs no null check, since IsPenTool has just found it for the same tool.
    const TypeRow* row = FindTypeRow(tool);
    if (row->create)
        slot = row->create(GetToolSettings());
}

// The type comes from the caller, but colour, width and styles still come from the current tool
// settings. A type with no row or no maker leaves creating empty.
void FileNode::CreateKindObject(int32_t type)
{
    const TypeRow* row = FindTypeRow(type);
    creating = row && row->create ? row->create(GetToolSettings()) : nullptr;
}

// Editors are kept as plain pointers and are not deleted here, so one must be replaced by null
// before it is destroyed. A type out of range is ignored, and GetKindEditor answers null for it.
void FileNode::SetKindEditor(int32_t type, KindEditor* editor)
{
    if (type >= 0 && type < kTypeNumberLimit)
        kindEditors[size_t(type)] = editor;
}

KindEditor* FileNode::GetKindEditor(int32_t type) const
{
    return type >= 0 && type < kTypeNumberLimit ? kindEditors[size_t(type)] : nullptr;
}

bool FileNode::EditSelectedKind(int32_t type)
{
    KindEditor* editor = GetKindEditor(type);
    if (!editor)
        return false;
    editor->Edit(*this);
    return true;
}

// A request for a type with no editor is dropped silently.
void FileNode::Request(const KindRequest& request)
{
    if (KindEditor* editor = GetKindEditor(request.type))
        editor->Answer(request);
}

ToolSettings FileNode::GetToolSettings() const
{
    // The values are matched by position, so their order has to follow the fields of ToolSettings.
    return ToolSettings{tool, toolKind, penColor, penWidth, dashStyle, arrowStyle, toolImage};
}

void FileNode::DiscardCreating()
{
    toolState->DiscardCreating();
}

void FileNode::AddCreatingPoint(int32_t x, int32_t y)
{
    toolState->AddCreatingPoint(x, y);
}

// Adds the point if the filter wants it and returns true only when it was added, which tells the
// caller whether there is something new to draw. Force skips the decision but not the checks for a
// pen tool and an object, so a null object is accepted and ignored.
bool FileNode::FilterPoint(PenNode* object, QPointF point, int32_t force)
{
    if (!IsPenTool() || !object)
        return false;
    const uint32_t now = GetTickCount();
    if (!force) {
        const std::vector<PointNode>& points = object->GetPoints();
        // An object without points has no last one; the origin with tick 0 is passed then,
        // together with a count of 0 that tells the two cases apart.
        const PointNode last = points.empty() ? PointNode(0.0f, 0.0f, 1, 0) : points.back();
        if (!FilterDecision(int(points.size()), last.ToPointF(), last.tick, point, now))
            return false;
    }
    object->AddPoint(float(point.x()), float(point.y()), uint8_t(1), now);
    return true;
}

void FileNode::SetCreatingRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    toolState->SetCreatingRect(x0, y0, x1, y1);
}

// The page takes ownership and the caller gets a pointer for looking only. With no page the object
// is destroyed and null comes back. hookNotified works as in AddPage.
const PenNode* FileNode::AddObject(std::unique_ptr<PenNode> object, int32_t notify)
{
    if (!object || !currentPage)
        return nullptr;
    const PenNode* added = currentPage->AddObject(std::move(object));
    RecordEvent(nullptr, added);
    modified = 1;
    if (notify) {
        hookNotified = 1;
        OnObjectAdded(added);
    }
    return added;
}

// Kind 0 starts in the texture folder, other kinds in the png folder. False means the tool's
// picture is unchanged, whether the dialog was cancelled or the file did not load.
bool FileNode::ChooseToolImage(int32_t kind)
{
    const QString initial = JoinPath(GetProgramFolder(), kind == 0 ? QStringLiteral("pic/Texture/1") : QStringLiteral("pic/Png/1"));
    const QStringList files = host->ChooseFiles(kToolImageFilter, initial, false);
    if (files.isEmpty())
        return false;
    // A file that does not load keeps the picture the tool had.
    QImage chosen = LoadImageFromFile(files.first());
    if (chosen.isNull())
        return false;
    toolImage = std::move(chosen);
    return true;
}

// The table computes the place from the board's size. An empty rectangle comes back when the type
// has no rule, and InsertPlaced then leaves the object's own rectangle alone.
CRect FileNode::InsertionRect(int32_t type, int32_t w, int32_t h)
{
    const TypeRow* row = FindTypeRow(type);
    return row && row->insertionRect ? row->insertionRect(w, h) : CRect();
}

// The common end of the insertions: the object is placed, added as selected and shown, and the
// tool goes back to selecting unless keepTool is set. Deselecting comes before the null check, so
// it happens even when there is nothing to insert. No undo step is saved here.
void FileNode::InsertPlaced(std::unique_ptr<PenNode> object, const CRect& rect, bool deselect, bool keepTool)
{
    if (deselect)
        DeselectCurrentPage();
    if (!object)
        return;
    if (!rect.IsRectEmpty())
        object->SetProperty(kPropertyRect, {rect});
    object->SetState(kStateSelected);
    AddObject(std::move(object), 1);
    Redraw();
    if (!keepTool)
        SetTool(kToolSelect);
    // Whatever the tool had begun to create is dropped in favour of the object just inserted.
    creating.reset();
}

namespace {
// Returns null when no object can be made for the type; InsertPlaced accepts that.
std::unique_ptr<PenNode> MakeWithPath(int32_t type, int property, const QString& path)
{
    std::unique_ptr<PenNode> object = CreatePenNode(type);
    if (object)
        object->SetProperty(property, {path});
    return object;
}
} // namespace

// The selection is dropped before the dialog opens, so it is gone even if the user cancels, and
// InsertPlaced need not do it again. The folder is remembered even when the picture turns out not
// to load.
void FileNode::InsertPictureFromFile()
{
    DeselectCurrentPage();
    const QStringList files = host->ChooseFiles(kPictureFilter, picturePath, false);
    if (files.isEmpty())
        return;
    picturePath = JoinPath(GetFolderFromPath(files.first()), QStringLiteral("1"));
    const QImage picture = LoadPicture(files.first());
    if (picture.isNull())
        return;
    std::unique_ptr<PenNode> object = CreatePenNode(kTypePicture);
    if (object)
        object->SetProperty(kPropertyPictureImage, {picture});
    int32_t w, h;
    GetPageSize(w, h);
    InsertPlaced(std::move(object), InsertionRect(kTypePicture, w, h), false, false);
}

namespace {
// LoadPicture calls this only for a real problem; the default text covers those without one of
// their own.
int32_t PictureProblemTextId(PictureProblem problem)
{
    switch (problem) {
    case PictureProblem::TooLarge: return kTextPictureTooLarge;
    case PictureProblem::NoConverter: return kTextNoMetafileConverter;
    case PictureProblem::ConversionFailed: return kTextMetafileNotConverted;
    default: return kTextNotAPicture;
    }
}
} // namespace

QImage FileNode::LoadPicture(const QString& path)
{
    LoadedPicture loaded = LoadPictureFile(path);
    if (loaded.problem != PictureProblem::None) {
        Ask(host->GetLanguageText(PictureProblemTextId(loaded.problem)), kAskOk);
    }
    // The move is written out because a member of a local variable is not moved from automatically
    // on return. After a problem the user has been told, and the caller still has to test the
    // image for null.
    return std::move(loaded.image);
}

bool FileNode::InsertTable(const QString& title, int32_t rows, int32_t columns)
{
    DeselectCurrentPage();
    auto table = std::make_unique<PenNode_Table>();
    // A refused size shows a message and returns false; the table is destroyed without having
    // reached the page.
    if (!table->SetRowsColumns(rows, columns)) {
        Ask(host->GetLanguageText(kTextTableSize), kAskOk);
        return false;
    }
    table->SetTitle(title);
    table->SetColor(penColor);
    int32_t w, h;
    GetPageSize(w, h);
    InsertPlaced(std::move(table), InsertionRect(kTypeTable, w, h), false, false);
    return true;
}

bool FileNode::InsertChart(const ChartData& data)
{
    std::unique_ptr<PenNode> object = CreatePenNode(kTypeDataGraph);
    // Casting a null object gives null as well, so one test covers both a missing object and one
    // that is not a chart. The pointer looks into object, so it is used before object is moved on.
    auto* chart = dynamic_cast<IChartObject*>(object.get());
    if (!chart)
        return false;
    DeselectCurrentPage();
    chart->SetChartData(data);
    int32_t w, h;
    GetPageSize(w, h);
    InsertPlaced(std::move(object), InsertionRect(kTypeDataGraph, w, h), false, false);
    return true;
}

// Media and document objects both take their file through kPropertyMediaPath, so this one route
// serves all three dialogs. A cancelled dialog changes nothing.
void FileNode::InsertChosenFile(int32_t type, const QString& filter, const QString& initialName)
{
    const QStringList files = host->ChooseFiles(filter, initialName, false);
    if (files.isEmpty())
        return;
    int32_t w, h;
    GetPageSize(w, h);
    InsertPlaced(MakeWithPath(type, kPropertyMediaPath, files.first()), InsertionRect(type, w, h), false, false);
}

void FileNode::InsertSwfMedia()
{
    InsertChosenFile(kTypeMedia, kSwfFilter, JoinPath(GetProgramFolder(), QStringLiteral("pic/media/1")));
}

void FileNode::InsertVideoMedia()
{
    InsertChosenFile(kTypeMedia, kVideoFilter, JoinPath(GetProgramFolder(), QStringLiteral("pic/media/1")));
}

void FileNode::InsertFileObject()
{
    InsertChosenFile(kTypeFile, kDocumentFilter, QString());
}

void FileNode::InsertImage(const QImage& image, const CRect& rect)
{
    std::unique_ptr<PenNode> object = CreatePenNode(kTypePicture);
    if (object)
        object->SetProperty(kPropertyPictureImage, {image});
    // The rectangle grows by 5 on each side, so a picture 100 wide gets a frame 110 wide: left 10
    // and right 110 become 5 and 115.
    InsertPlaced(std::move(object), CRect(rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5), true, false);
}

// The empty rectangle leaves the text at the position set here, and the tool is kept instead of
// going back to selecting.
void FileNode::AddTextObject(const QString& text, QPointF position)
{
    std::unique_ptr<PenNode> object = CreatePenNode(kTypeText);
    if (object) {
        object->SetProperty(kPropertyText, {text});
        object->SetProperty(kPropertyFont, {boardFont});
        object->SetProperty(kPropertyTextPosition, {position});
        object->SetColor(penColor);
    }
    InsertPlaced(std::move(object), CRect(), true, true);
}

// ---- the fill tool ---------------------------------------------------------------------

void FileNode::FillRegion(int32_t x, int32_t y, uint32_t rgb)
{
    // Fills by drawing the objects to an image, flooding from the point, and inserting the flooded
    // area as a picture object. The objects themselves are not changed.
    if (!currentPage)
        return;
    const QSize size = BoardSize();
    if (size.isEmpty())
        return;
    // The objects over grey: the page's own background never bounds the fill.
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    {
        // The painter lives in its own block because it must be finished before the pixels of the
        // surface are read.
        QPainter g(&surface);
        currentPage->DrawObjectsOnGrey(g);
    }
    CRect filled(0, 0, size.width(), size.height()); // the area the fill may spread over
    // The pixel helpers take the colour with red in the low byte.
    const uint32_t colorRef = (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
    // Red and blue trade places, so 0x112233 is passed as 0x332211. The rectangle goes in as the
    // whole board and afterwards says where the fill lies.
    const QImage fill = FloodFillToBitmap(surface, x, y, colorRef, filled);
    if (fill.isNull())
        return;
    // The right and bottom edges are moved out by one: a fill from 20 to 40 gives 20 to 41, which
    // InsertImage then widens to 15 to 46.
    InsertImage(fill, CRect(filled.left, filled.top, filled.left + filled.Width() + 1, filled.top + filled.Height() + 1));
}

// ---- touch drawing ---------------------------------------------------------------------

void FileNode::OnTouch(const TouchInput& input)
{
    // Each contact builds its own stroke, kept in touchStrokes under its id: down creates it,
    // moves extend it, and up hands it to the page. Id 0 is ignored.
    if (input.id == 0)
        return;
    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32. Only the count is reset, not the strokes, so a finger held still for longer can
    // finish its stroke; its up takes the count to -1, which still leads to the redraw below.
    if (now - toolState->lastTouchTick > kTouchIdleReset)
        toolState->activeContacts = 0;
    toolState->lastTouchTick = now;
    // Touch coordinates come in hundredths of a pixel: 12345 is 123.45.
    const QPointF point(float(input.x) / 100.0f, float(input.y) / 100.0f);

    if (input.flags & kTouchDown) {
        std::unique_ptr<PenNode> stroke;
        CreateToolObject(stroke);
        FilterPoint(stroke.get(), point, 0);
        DrawStrokeIncrement(stroke.get());
        // A second down of a contact that never went up starts its stroke again: the old one
        // is dropped, and the contact is not counted twice.
        auto [it, added] = touchStrokes.try_emplace(input.id);
        // Must be read before the new stroke is stored, which destroys the old one.
        const bool replaced = !added && it->second;
        if (added)
            ++toolState->activeContacts;
        it->second = std::move(stroke);
        if (replaced)
            Redraw(); // the dropped stroke's pieces are only on the window
        // With the mouse captured, input goes on reaching the window when it leaves its edges.
        if (boardWindow)
            boardWindow->CaptureMouse(true);
    } else if (input.flags & kTouchUp) {
        --toolState->activeContacts;
        auto it = touchStrokes.find(input.id);
        if (it != touchStrokes.end()) {
            // The stroke leaves the map before it goes to the page, so a redraw set off by adding
            // it does not also draw it as a live stroke.
            std::unique_ptr<PenNode> stroke = std::move(it->second);
            touchStrokes.erase(it);
            if (stroke) {
                FilterPoint(stroke.get(), point, 1); // the last point always counts
                AddObject(std::move(stroke), 1);
            }
            // With two fingers down, the first up leaves a count of 1 and skips the redraw; the
            // second reaches 0 and draws the finished strokes from the page.
            if (toolState->activeContacts < 1)
                Redraw();
            // Saved at each up, so every finished stroke is an undo step of its own.
            SaveUndo();
        }
        if (boardWindow)
            boardWindow->CaptureMouse(false);
    } else if (input.flags & kTouchMove) {
        auto it = touchStrokes.find(input.id);
        // Nothing is drawn for a point the filter turned down, or for a contact without a stroke.
        if (it != touchStrokes.end() && it->second && FilterPoint(it->second.get(), point, 0))
            DrawStrokeIncrement(it->second.get());
    }
}

// ---- selection editing (board/SelectionEditor.h) ------------------------------------------

int32_t FileNode::SelectAt(const CRect& rect)
{
    return selection->SelectAt(rect);
}

int32_t FileNode::CountSelected() const
{
    return selection->CountSelected();
}

bool FileNode::IsSelectionLocked() const
{
    return selection->IsSelectionLocked();
}

void FileNode::Pan(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    selection->Pan(x0, y0, x1, y1);
}

void FileNode::ResetPan()
{
    selection->ResetPan();
}

void FileNode::ZoomIn()
{
    selection->ZoomIn();
}

void FileNode::ZoomOut()
{
    selection->ZoomOut();
}

void FileNode::OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle)
{
    selection->OnTransform(op, dx, dy, sx, sy, angle);
}

void FileNode::RotateSelected(float angle)
{
    selection->RotateSelected(angle);
}

void FileNode::LockSelected(int32_t value)
{
    selection->LockSelected(value);
}

void FileNode::RevertMove()
{
    selection->RevertMove();
}

void FileNode::ResetDragOffset()
{
    selection->ResetDragOffset();
}

QPointF FileNode::GetDragOffset() const
{
    return selection->GetDragOffset();
}

void FileNode::SetCloneOnDrag(int32_t flag)
{
    selection->SetCloneOnDrag(flag);
}

bool FileNode::SelectionHasCloneFlag() const
{
    return selection->SelectionHasCloneFlag();
}

void FileNode::DropClones()
{
    selection->DropClones();
}

void FileNode::SendBackward()
{
    selection->SendBackward();
}

void FileNode::BringForward()
{
    selection->BringForward();
}

void FileNode::SendToBack()
{
    selection->SendToBack();
}

void FileNode::BringToFront()
{
    selection->BringToFront();
}

void FileNode::FlipSelectedVertically()
{
    selection->FlipSelectedVertically();
}

void FileNode::FlipSelectedHorizontally()
{
    selection->FlipSelectedHorizontally();
}

void FileNode::MirrorSelectedDown()
{
    selection->MirrorSelectedDown();
}

void FileNode::MirrorSelectedRight()
{
    selection->MirrorSelectedRight();
}

void FileNode::Group()
{
    selection->Group();
}

void FileNode::Ungroup()
{
    selection->Ungroup();
}

void FileNode::DeleteSelected()
{
    selection->DeleteSelected();
}

void FileNode::DuplicateSelected()
{
    selection->DuplicateSelected();
}

void FileNode::Copy()
{
    selection->Copy();
}

void FileNode::Cut()
{
    selection->Cut();
}

void FileNode::Paste()
{
    selection->Paste();
}

int32_t FileNode::GetClipboardCount() const
{
    return selection->GetClipboardCount();
}

void FileNode::SetTransparency(int32_t percent)
{
    selection->SetTransparency(percent);
}

void FileNode::SetFillColor(uint32_t argb)
{
    selection->SetFillColor(argb);
}

void FileNode::SetFillImage(const QImage& image)
{
    selection->SetFillImage(image);
}

void FileNode::SetSelectedImage(const QImage& image)
{
    selection->SetSelectedImage(image);
}

void FileNode::SetLinks(const QString& pageLink, const QString& objectLink)
{
    host->StopSound();
    selection->SetLinks(pageLink, objectLink);
}

void FileNode::TouchBeginSelected(std::span<const QPoint> contacts)
{
    selection->TouchBeginSelected(contacts);
}

void FileNode::TouchMoveSelected(std::span<const QPoint> contacts)
{
    selection->TouchMoveSelected(contacts);
}

void FileNode::DeselectAll()
{
    DeselectCurrentPage();
}

// The tool's styles always; the selection's when there is one.
void FileNode::SetColor(uint32_t argb)
{
    // The stored value reaches drawn objects through GetToolSettings, and tables and text
    // directly. The other style setters below keep theirs for GetToolSettings in the same way.
    penColor = argb;
    selection->SetColor(argb);
}

void FileNode::SetWidth(float width)
{
    penWidth = width;
    selection->SetWidth(width);
}

void FileNode::SetDashStyle(int32_t style)
{
    dashStyle = style;
    selection->SetDashStyle(style);
}

void FileNode::SetArrowStyle(int32_t style)
{
    arrowStyle = style;
    selection->SetArrowStyle(style);
}

// Runs are stopped before their objects are deleted. Clearing the live strokes means that a finger
// still down adds nothing to the emptied page: its up finds no entry. The undo step is saved last,
// after the page is empty.
void FileNode::ClearPage()
{
    if (!currentPage)
        return;
    OnLeavePage();
    currentPage->DeleteObjects();
    touchStrokes.clear();
    Redraw();
    SaveUndo();
}

// ---- rendering -------------------------------------------------------------------------

QSize FileNode::BoardSize()
{
    // Negative sizes become 0, so callers can rely on isEmpty before making an image.
    int32_t w, h;
    GetPageSize(w, h);
    return QSize(std::max(w, 0), std::max(h, 0));
}

void FileNode::Redraw()
{
    renderer->Redraw();
}

void FileNode::RedrawRect(const QRect& rect)
{
    renderer->RedrawRect(rect);
}

void FileNode::RedrawRegion(const QRegion& region)
{
    renderer->RedrawRegion(region);
}

void FileNode::RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                          uint64_t editsSince)
{
    renderer->RedrawArea(area, changed, nearby, editsSince);
}

void FileNode::DrawBoard(QPainter& g)
{
    renderer->DrawBoard(g);
}

void FileNode::DrawSelectionFrames(QPainter& g)
{
    renderer->DrawSelectionFrames(g);
}

void FileNode::DrawPageCounter(QPainter& g)
{
    renderer->DrawPageCounter(g);
}

void FileNode::DrawPageIcons(QPainter& g)
{
    renderer->DrawPageIcons(g);
}

const QImage& FileNode::GetBackBuffer() const
{
    return renderer->GetBackBuffer();
}

void FileNode::RenderPage()
{
    renderer->RenderPage();
}

void FileNode::PrepareSelectionMove()
{
    renderer->PrepareSelectionMove();
}

void FileNode::PrepareDragPictures()
{
    renderer->PrepareDragPictures();
}

void FileNode::DrawSelectionOverlay()
{
    renderer->DrawSelectionOverlay();
}

// Objects of other tools are drawn too, with the renderer told whether a pen tool is at work;
// DrawStrokeIncrement below draws for pen tools only.
void FileNode::DrawCreating()
{
    if (creating)
        renderer->DrawCreating(*creating, IsPenTool());
}

void FileNode::DrawStrokeIncrement(PenNode* stroke)
{
    if (IsPenTool() && stroke)
        renderer->DrawStrokeIncrement(*stroke);
}

void FileNode::DrawRubberBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    renderer->DrawRubberBand(x0, y0, x1, y1);
}

void FileNode::DrawOverBoard(const QRect& region, const std::function<void(QPainter&)>& draw)
{
    renderer->DrawOverBoard(region, draw);
}

void FileNode::Present(const QImage* source)
{
    renderer->Present(source);
}

void FileNode::Present(const QImage* source, const QRect& rect)
{
    renderer->Present(source, rect);
}

PointEraser& FileNode::GetPointEraser()
{
    return toolState->GetPointEraser();
}

LassoEraser& FileNode::GetLassoEraser()
{
    return toolState->GetLassoEraser();
}

CoverEraser& FileNode::GetCoverEraser()
{
    return toolState->GetCoverEraser();
}

const MotionPathTrack& FileNode::GetMotionPath() const
{
    return toolState->motionPath;
}

// The result holds references to the board's own parts, so it must not outlive the board.
ToolParts FileNode::GetToolParts()
{
    return ToolParts{*toolBoard, *renderer, *selection, *toolState};
}

// ---- document file ---------------------------------------------------------------------

void FileNode::WriteDocument(DataStream& stream) const
{
    files->Write(stream);
}

bool FileNode::SaveDocument(const QString& path)
{
    return files->Save(path);
}

DocumentRead FileNode::OpenDocument(const QString& path)
{
    return files->Open(path);
}

// IsReadingDocument tells whether a read is still going on and FinishDocumentRead completes it;
// ClearPages drops one that has not finished.
DocumentRead FileNode::OpenDocumentBehind(const QString& path)
{
    return files->OpenBehind(path);
}

void FileNode::FinishDocumentRead()
{
    files->FinishRead();
}

bool FileNode::IsReadingDocument() const
{
    return files->IsReading();
}

bool FileNode::ShowSaveAsDialog()
{
    return files->ShowSaveAsDialog();
}

void FileNode::ShowOpenDialog()
{
    files->ShowOpenDialog();
}

void FileNode::NewDocument()
{
    files->NewDocument();
}

QString FileNode::GetDocumentsFolder()
{
    return DocumentFiles::GetDocumentsFolder();
}

// ---- undo ------------------------------------------------------------------------------

void FileNode::Undo()
{
    RestoreUndoStep(true);
}

void FileNode::Redo()
{
    RestoreUndoStep(false);
}

// Steps the ring one snapshot back or forward and makes the board match it: first the pages an
// insertion added or removed, then the page's content, then the page order. The top step must
// belong to the current page, otherwise nothing is restored.
void FileNode::RestoreUndoStep(bool back)
{
    modified = 1;
    // Kept from before the step, because undoing an insertion needs the step being left, not the
    // one arrived at.
    const PageSnapshot* top = undoRing.Top();
    if (!currentPage || !top || top->GetPage() != currentPage)
        return; // the history of another page
    const PageSnapshot* snapshot = back ? undoRing.StepBack() : undoRing.StepForward();
    if (!snapshot)
        return;
    // Pages put in by the step left behind (undo) or entered (redo); the ring keeps no step
    // that needs a page the board no longer has (DeletePage), so every one is found.
    PageInsertion* insertion = back ? top->insertion.get() : snapshot->insertion.get();
    // Say InsertPages left step A, the page before, and step B with the insertion. Undo leaves B
    // and takes its pages out; redo leaves A, enters B and puts them in again. Both read the
    // insertion from B.
    if (insertion) {
        StopPageUsers();
        DiscardUnfinished();
        OnLeavePage();
        DeselectCurrentPage();
        if (back) {
            // The list hands over ownership, so the pages live on in taken while they are undone,
            // and the addresses in insertion->pages stay valid for the next round.
            for (const PageNode* page : insertion->pages)
                insertion->taken.push_back(pageList->Take(pageList->IndexOf(page)));
        } else {
            for (std::unique_ptr<PageNode>& page : insertion->taken)
                AddPage(std::move(page), 1);
            // The pointers were moved from and are now null; without clearing them, the next undo
            // would append the pages behind empty entries.
            insertion->taken.clear();
        }
        // Brings up the page the snapshot was taken of, since its content can only be restored
        // there.
        SetCurrentPage(pageList->IndexOf(snapshot->GetPage()));
    }
    if (currentPage != snapshot->GetPage()) {
        Redraw();
        return;
    }
    snapshot->RestoreInto(currentPage);
    // Moved pages go back; an order of other pages (one was added or deleted) moves none.
    if (!snapshot->pageOrder.empty() && snapshot->pageOrder != pageList->Order())
        pageList->Arrange(snapshot->pageOrder);
    // The restored content may lack an object that was running, so its run ends here.
    director->GetObjectRuns().StopStray();
    // A snapshot may hold objects in their selected state, and the board should not come back with
    // an old selection.
    currentPage->DeselectAll();
    Redraw();
    // Only an insertion step switches the page, so only then is the eraser's look-up made again.
    if (insertion)
        PrepareTool();
}
