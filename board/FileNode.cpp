#include "board/FileNode.h"

#include "board/CoverEraser.h"
#include "board/DataStream.h"
#include "board/IBoardWindow.h"
#include "board/LassoEraser.h"
#include "board/PageNode.h"
#include "board/PageSnapshot.h"
#include "board/PageTransition.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Table.h"
#include "board/SubjectObjects.h"
#include "board/PointEraser.h"
#include "board/PointFilter.h"
#include "board/PropertyIds.h"
#include "board/TextTable.h"
#include "board/PenNode_Combination.h"
#include "board/KindEditor.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/ScreenImageStock.h"
#include "platform/SkinDraw.h"
#include "platform/Tick.h"
#include "platform/UserConfig.h"
#include "platform/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The page counter in the top-right corner, with "Record" under it while recording.
constexpr uint32_t kCounterColor = 0xFFB42D00;
constexpr float kCounterFontSize = 13.0f;
constexpr int kCounterWidth = 80;
constexpr int kCounterHeight = 60;
constexpr int kCounterTop = 10;
constexpr CRect kCounterTextRect{0, 0, 80, 30};
constexpr CRect kRecordTextRect{0, 30, 80, 60};

// Page icons: link at (W - 50, 50), pending animations at (W - 50, 100).
constexpr int kIconSize = 40;
constexpr int kIconRight = 50;
constexpr int kLinkIconTop = 50;
constexpr int kAnimationIconTop = 100;

constexpr uint32_t kRubberBandColor = 0xFFFF0000;

// The motion-path prompt over the veiled board.
constexpr uint32_t kPromptColor = 0xFFFF0000;
constexpr double kPromptFontSize = 15.0;
constexpr int kVeilSpacing = 3;

// Touch contacts silent for longer than this are taken as lifted: a lost up must not
// keep the board from its redraw for ever.
constexpr uint32_t kTouchIdleReset = 200;

// Each insertion dialog's filter.
const QString kPictureFilter = QStringLiteral(
    "(Graphics file)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf;\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||");
const QString kToolImageFilter = QStringLiteral(
    "(ImageFile)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||");
const QString kSwfFilter = QStringLiteral("(*.swf)|*.swf||");
const QString kVideoFilter = QStringLiteral(
    "(*.avi)|*.avi|(*.wmv)|*.wmv|(*.flv)|*.flv|(*.3gp)|*.3gp|(*.mpg)|*.mpg|(*.mp4)|*.mp4|(*.asf)|*.asf|"
    "(*.dat)|*.dat||");
const QString kDocumentFilter = QStringLiteral(
    "(*.doc,*docx)|*.doc;*.docx|(*.ppt,*.pptx)|*.ppt;*.pptx|(*.xls,*.xlsx)|*.xls;*.xlsx||");

// Copies rect (inside both images) from source into target, pixels replaced, alpha kept.
void CopyImageRect(QImage& target, const QImage& source, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    if (target.format() == source.format() && target.depth() == 32) {
        const size_t bytes = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(target.scanLine(y) + size_t(rect.left()) * 4, source.constScanLine(y) + size_t(rect.left()) * 4, bytes);
        return;
    }
    QPainter g(&target);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(rect.topLeft(), source, rect);
}

// The same pixels as source in target, reusing target's memory when the size matches.
void CopyWholeImage(QImage& target, const QImage& source)
{
    if (target.size() != source.size() || target.format() != source.format())
        target = QImage(source.size(), source.format());
    CopyImageRect(target, source, source.rect());
}

// Paints the stroke's newest piece into target (anywhere only when target is given) and
// returns the rectangle it covers; empty when there was no new piece.
QRect PaintIncrement(PenNode_Curve& curve, QImage* target)
{
    const QRect rect = curve.BoundsFromIndex().ToQRect();
    std::unique_ptr<QImage> piece = curve.DrawIncrement();
    if (!piece)
        return QRect();
    if (target) {
        QPainter g(target);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.drawImage(rect, *piece);
    }
    return rect;
}

} // namespace

QString PageCounterText(int32_t index, int32_t count)
{
    return FormatIntQ(index + 1) + QStringLiteral("  /  ") + FormatIntQ(count);
}

// ---- construction ----------------------------------------------------------------------

FileNode::FileNode()
    : boardFont(PointFont(QStringLiteral("Tahoma"), 20))
    , picturePath(JoinPath(GetProgramFolder(), QStringLiteral("pic/figure/1")))
    , backgroundPath(JoinPath(GetProgramFolder(), QStringLiteral("pic/background/1")))
    , interfaceContext(std::make_unique<QObject>())
{
    if (QCoreApplication* app = QCoreApplication::instance())
        interfaceContext->moveToThread(app->thread());
    recorder.SetOwner(this);
}

FileNode::~FileNode()
{
    dragPicturesTimer.reset();
    recorder.SetOwner(nullptr);
    ClearPages();
    pageHandler = nullptr;
    objectHandler = nullptr;
    boardWindow = nullptr;
}

void FileNode::Init(IBoardWindow* window, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner)
{
    boardWindow = window;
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

void FileNode::SaveUndo()
{
    if (currentPage) {
        const PageSnapshot* top = undoRing.Top();
        if (top && top->GetPage() != currentPage) {
            undoRing.Clear(); // a snapshot is never restored into another page
            top = nullptr;
        }
        auto snapshot = std::make_unique<PageSnapshot>();
        snapshot->Take(currentPage);
        if (!snapshot->IsEqual(top)) {
            if (std::unique_ptr<PageSnapshot> dropped = undoRing.Push(std::move(snapshot)))
                PageNode::ReleaseObjects(dropped->objects);
            modified = 1;
            if (!hookNotified)
                OnPageAdded(currentPage, 0);
        }
    }
    hookNotified = 0;
}

void FileNode::SetGameRunning(int32_t flag)
{
    gameRunning = flag;
}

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
    const bool fromPenTool = IsPenTool();
    tool = newTool;
    PrepareTool();
    host->OnToolChanged(fromPenTool);
}

void FileNode::PrepareTool()
{
    // The eraser's look-up of the page is made when the tool or the page is chosen, not at
    // the first move over it.
    if (tool == kToolPointEraser && currentPage)
        GetPointEraser().Prepare(*currentPage);
}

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
    return currentPage ? currentPage->GetKind() : -1;
}

PageNode* FileNode::GetPage(int32_t index) const
{
    return index >= 0 && index < GetPageCount() ? pages[size_t(index)].get() : nullptr;
}

PageNode* FileNode::FindPageById(int32_t id) const
{
    for (const auto& page : pages)
        if (page->GetId() == id)
            return page.get();
    return nullptr;
}

void FileNode::SetPageTransition(int32_t effect)
{
    if (currentPage)
        currentPage->SetTransition(effect);
}

QString FileNode::GetPageCounterText() const
{
    return PageCounterText(currentIndex, GetPageCount());
}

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

void FileNode::PauseRecording()
{
    recorder.Pause();
    Redraw();
}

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
    playingUsers = std::max(0, playingUsers + (flag ? 1 : -1));
    playing = playingUsers > 0 ? 1 : 0;
}

PenNode* FileNode::FindPageObject(int32_t pageId, int32_t objectId)
{
    PageNode* page = FindPageById(pageId);
    return page ? page->EditObject(page->FindObjectIndex(objectId)) : nullptr;
}

// ---- recorder replay -------------------------------------------------------------------

void FileNode::ShowReplayPage(PageNode& page)
{
    const QSize size = BoardSize();
    if (replayFrame.size() != size)
        replayFrame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    replayFrame.fill(Qt::transparent);
    {
        QPainter g(&replayFrame);
        page.Draw(g);
    }
    if (!boardWindow || !OnInterfaceThread())
        return;
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    boardWindow->SetLayeredStyle(page.GetKind() == kPageTransparent);
    CopyImageRect(window, replayFrame, window.rect().intersected(replayFrame.rect()));
    boardWindow->RepaintRect(window.rect());
}

void FileNode::ShowReplayObject(PenNode& object)
{
    if (replayFrame.isNull())
        return;
    {
        QPainter g(&replayFrame);
        g.setRenderHint(QPainter::Antialiasing, true);
        object.Draw(g);
    }
    if (!boardWindow || !OnInterfaceThread())
        return;
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    CopyImageRect(window, replayFrame, window.rect().intersected(replayFrame.rect()));
    boardWindow->RepaintRect(window.rect());
}

void FileNode::EndReplay()
{
    replayFrame = QImage();
    Redraw();
}

// ---- object animations -----------------------------------------------------------------

void FileNode::AddAnimation(int32_t kind)
{
    if (!currentPage)
        return;
    currentPage->AddAnimation(kind);
    modified = 1;
    Redraw();
    if (kind == kAnimationMove)
        StartMotionPathTool();
}

void FileNode::StartMotionPathTool()
{
    SetTool(kToolMotionPath);
    if (backBuffer.isNull())
        return;
    const int w = backBuffer.width(), h = backBuffer.height();
    // A dotted veil says the board waits for the path, not for drawing.
    for (int y = 0; y < h - kVeilSpacing; y += kVeilSpacing) {
        auto* line = reinterpret_cast<QRgb*>(backBuffer.scanLine(y));
        for (int x = 0; x < w - kVeilSpacing; x += kVeilSpacing)
            line[x] = 0xFF000000;
    }
    {
        QPainter g(&backBuffer);
        const QFont font = PointFont(QStringLiteral("Times New Roman"), kPromptFontSize);
        const QString text = host->GetLanguageText(kTextSetEffectPath);
        const QSizeF size = MeasureText(font, text);
        const QRectF box(w / 2.0 - size.width() / 2 - 5, h / 3.0, size.width() + 10, size.height());
        g.fillRect(box, Qt::white);
        g.setFont(FontForDevice(font, &backBuffer));
        g.setPen(QColor::fromRgba(kPromptColor));
        g.drawText(box, Qt::AlignCenter, text);
    }
    Present(&backBuffer);
}

void FileNode::PlayNextAnimation()
{
    if (currentPage)
        currentPage->PlayNextAnimation();
}

void FileNode::MotionPathDown(int32_t x, int32_t y)
{
    motionPath.Clear();
    motionPath.AddPoint(x, y);
}

void FileNode::MotionPathMove(int32_t x, int32_t y)
{
    motionPath.AddPoint(x, y);
    if (backBuffer.isNull())
        return;
    CopyWholeImage(overlay, backBuffer);
    {
        QPainter g(&overlay);
        motionPath.Draw(g);
    }
    Present(&overlay);
}

void FileNode::MotionPathUp(int32_t x, int32_t y)
{
    motionPath.AddPoint(x, y);
    Redraw();
    SetTool(kToolSelect);
    if (currentPage) {
        std::vector<PointNode> points;
        motionPath.CopyPointsTo(points);
        currentPage->SetAnimationPath(points);
        modified = 1;
    }
}

void FileNode::StopPageUsers()
{
    for (const auto& page : pages)
        if (AnimationList* list = page->GetAnimations())
            list->StopAll();
}

// ---- page transitions ------------------------------------------------------------------

namespace {

// Frames straight into the board window's picture, each painted before the wait.
class WindowTransitionTarget : public ITransitionTarget {
public:
    explicit WindowTransitionTarget(IBoardWindow& window) : window(window) {}
    void CopyBlock(const QImage& source, const QRect& from, const QPoint& to) override
    {
        QImage& picture = window.GetWindowImage();
        const QRect target = QRect(to, from.size()).intersected(picture.rect());
        const QRect sourceRect = QRect(from.topLeft() + (target.topLeft() - to), target.size()).intersected(source.rect());
        if (sourceRect.isEmpty())
            return;
        QPainter g(&picture);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(target.topLeft(), source, sourceRect);
        changed |= QRect(target.topLeft(), sourceRect.size());
    }
    void EndFrame(int32_t delay) override
    {
        if (!changed.isEmpty())
            window.RepaintNow(changed);
        changed = QRect();
        BusyWait(uint32_t(std::max(delay, 0)));
    }

private:
    IBoardWindow& window;
    QRect changed;
};

} // namespace

void FileNode::PlayPageTransition()
{
    if (!currentPage || !boardWindow || !OnInterfaceThread() || !IsPlayedTransition(currentPage->GetTransition()))
        return;
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    QImage newPage(window.size(), QImage::Format_ARGB32_Premultiplied);
    newPage.fill(Qt::transparent);
    {
        QPainter g(&newPage);
        DrawBoard(g);
    }
    // The old page is the last picture rendered, still on show.
    const QImage oldPage = backBuffer.size() == window.size() ? backBuffer : window.copy();
    WindowTransitionTarget target(*boardWindow);
    PlayTransition(currentPage->GetTransition(), oldPage, newPage, target);
}

// ---- page list -------------------------------------------------------------------------

void FileNode::DiscardUnfinished()
{
    creating.reset();
    touchStrokes.clear();
}

bool FileNode::DeselectCurrentPage()
{
    if (!currentPage || !currentPage->HasSelection())
        return false;
    currentPage->DeselectAll();
    return true;
}

PageNode* FileNode::AddPage(std::unique_ptr<PageNode> page, int32_t notify)
{
    if (!page)
        return nullptr;
    page->SetObjectHandler(objectHandler);
    page->SetOwner(pageHandler, 1);
    PageNode* added = page.get();
    if (currentIndex == GetPageCount() - 1) {
        pages.push_back(std::move(page));
        currentIndex = GetPageCount() - 1;
    } else {
        pages.insert(pages.begin() + currentIndex + 1, std::move(page));
        ++currentIndex;
    }
    currentPage = added;
    RecordEvent(added, nullptr);
    modified = 1;
    if (notify) {
        hookNotified = 1;
        OnPageAdded(added, 1);
    }
    return added;
}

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

void FileNode::NewTransparentPage()
{
    DiscardUnfinished();
    OnLeavePage();
    DeselectCurrentPage();
    AddPage(CreatePageNode(kPageTransparent), 1);
    Redraw();
}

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
    page->SetOwner(pageHandler, 1);
    page->Command(kPageCommandCaptureScreen, {});
    AddPage(std::move(page), 1);
    Redraw();
}

void FileNode::InsertImagePages()
{
    for (const QString& file : host->ChooseFiles(kPictureFilter, backgroundPath, true)) {
        NewImagePage(file);
        backgroundPath = JoinPath(GetFolderFromPath(file), QStringLiteral("1"));
    }
    Redraw();
}

void FileNode::DeletePage(int32_t index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    StopPageUsers();
    const bool wasCurrent = index == currentIndex;
    const bool wasLast = index == GetPageCount() - 1;
    if (const PageSnapshot* top = undoRing.Top(); top && top->GetPage() == pages[size_t(index)].get())
        undoRing.Clear(); // its history goes with it
    if (wasCurrent) {
        DiscardUnfinished();
        currentPage = nullptr;
    }
    pages.erase(pages.begin() + index);

    if (wasCurrent && wasLast) {
        currentIndex = GetPageCount() - 1;
        if (pages.empty()) {
            NewPage(kOpaqueWhite); // never left without a page
            return;
        }
    } else if (index < currentIndex) {
        --currentIndex;
    }
    currentPage = pages[size_t(currentIndex)].get();
    // Whatever was deleted, the board must stop showing it (and the counter its old count).
    Redraw();
}

void FileNode::DeleteCurrentPage()
{
    OnLeavePage();
    DeletePage(currentIndex);
}

void FileNode::ClearPages()
{
    StopPageUsers();
    DiscardUnfinished();
    currentPage = nullptr;
    currentIndex = -1;
    pages.clear();
    undoRing.Clear();
}

void FileNode::SetCurrentPage(int32_t index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    if (index != currentIndex)
        DiscardUnfinished();
    currentPage = pages[size_t(index)].get();
    currentIndex = index;
}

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

int32_t FileNode::NextPage()
{
    if (currentIndex == GetPageCount() - 1)
        return currentIndex;
    GotoPage(currentIndex + 1);
    return currentIndex;
}

void FileNode::PrevPage()
{
    if (currentIndex <= 0)
        return;
    GotoPage(currentIndex - 1);
}

// ---- object creation -------------------------------------------------------------------

void FileNode::CreateToolObject(std::unique_ptr<PenNode>& slot)
{
    slot.reset();
    if (!IsPenTool())
        return;
    const TypeRow* row = FindTypeRow(tool);
    if (row->create)
        slot = row->create(GetToolSettings());
}

void FileNode::CreateKindObject(int32_t type)
{
    const TypeRow* row = FindTypeRow(type);
    creating = row && row->create ? row->create(GetToolSettings()) : nullptr;
}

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

void FileNode::Request(const KindRequest& request)
{
    if (KindEditor* editor = GetKindEditor(request.type))
        editor->Answer(request);
}

ToolSettings FileNode::GetToolSettings() const
{
    return ToolSettings{tool, toolKind, penColor, penWidth, dashStyle, arrowStyle, toolImage};
}

void FileNode::DiscardCreating()
{
    creating.reset();
}

void FileNode::AddCreatingPoint(int32_t x, int32_t y)
{
    if (creating)
        creating->AddPoint(x, y, uint8_t(1), GetTickCount());
}

bool FileNode::FilterPoint(PenNode* object, QPointF point, int32_t force)
{
    if (!IsPenTool() || !object)
        return false;
    const uint32_t now = GetTickCount();
    if (!force) {
        const std::vector<PointNode>& points = object->GetPoints();
        const PointNode last = points.empty() ? PointNode(0.0f, 0.0f, 1, 0) : points.back();
        if (!FilterDecision(int(points.size()), last.ToPointF(), last.tick, point, now))
            return false;
    }
    object->AddPoint(float(point.x()), float(point.y()), uint8_t(1), now);
    return true;
}

void FileNode::SetCreatingRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (creating)
        creating->SetProperty(kPropertyRect, {CRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))});
}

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

CRect FileNode::InsertionRect(int32_t type, int32_t w, int32_t h)
{
    const TypeRow* row = FindTypeRow(type);
    return row && row->insertionRect ? row->insertionRect(w, h) : CRect();
}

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
    creating.reset();
}

namespace {
std::unique_ptr<PenNode> MakeWithPath(int32_t type, int property, const QString& path)
{
    std::unique_ptr<PenNode> object = CreatePenNode(type);
    if (object)
        object->SetProperty(property, {path});
    return object;
}
} // namespace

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
    return std::move(loaded.image);
}

bool FileNode::InsertTable(const QString& title, int32_t rows, int32_t columns)
{
    DeselectCurrentPage();
    auto table = std::make_unique<PenNode_Table>();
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
    InsertPlaced(std::move(object), CRect(rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5), true, false);
}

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

// ---- touch drawing ---------------------------------------------------------------------

void FileNode::OnTouch(const TouchInput& input)
{
    if (input.id == 0)
        return;
    const uint32_t now = GetTickCount();
    if (now - lastTouchTick > kTouchIdleReset)
        activeContacts = 0;
    lastTouchTick = now;
    const QPointF point(float(input.x) / 100.0f, float(input.y) / 100.0f);

    if (input.flags & kTouchDown) {
        std::unique_ptr<PenNode> stroke;
        CreateToolObject(stroke);
        FilterPoint(stroke.get(), point, 0);
        DrawStrokeIncrement(stroke.get());
        // A second down of a contact that never went up starts its stroke again: the old one
        // is dropped, and the contact is not counted twice.
        auto [it, added] = touchStrokes.try_emplace(input.id);
        const bool replaced = !added && it->second;
        if (added)
            ++activeContacts;
        it->second = std::move(stroke);
        if (replaced)
            Redraw(); // the dropped stroke's pieces are only on the window
        if (boardWindow)
            boardWindow->CaptureMouse(true);
    } else if (input.flags & kTouchUp) {
        --activeContacts;
        auto it = touchStrokes.find(input.id);
        if (it != touchStrokes.end()) {
            std::unique_ptr<PenNode> stroke = std::move(it->second);
            touchStrokes.erase(it);
            if (stroke) {
                FilterPoint(stroke.get(), point, 1); // the last point always counts
                AddObject(std::move(stroke), 1);
            }
            if (activeContacts < 1)
                Redraw();
            SaveUndo();
        }
        if (boardWindow)
            boardWindow->CaptureMouse(false);
    } else if (input.flags & kTouchMove) {
        auto it = touchStrokes.find(input.id);
        if (it != touchStrokes.end() && it->second && FilterPoint(it->second.get(), point, 0))
            DrawStrokeIncrement(it->second.get());
    }
}

// ---- rendering -------------------------------------------------------------------------

bool FileNode::OnInterfaceThread() const
{
    return interfaceContext->thread() == QThread::currentThread();
}

QSize FileNode::BoardSize()
{
    int32_t w, h;
    GetPageSize(w, h);
    return QSize(std::max(w, 0), std::max(h, 0));
}

void FileNode::PrepareBackBuffer()
{
    const QSize size = BoardSize();
    if (backBuffer.size() != size)
        backBuffer = TakeScreenImage(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent page's nearly clear background must not pile up on an older picture.
    if (!currentPage || currentPage->GetKind() == kPageTransparent)
        backBuffer.fill(Qt::transparent);
}

void FileNode::Redraw()
{
    if (!OnInterfaceThread()) {
        if (!redrawQueued.exchange(true))
            QMetaObject::invokeMethod(interfaceContext.get(), [this] { redrawQueued = false; Redraw(); }, Qt::QueuedConnection);
        return;
    }
    selectionLayerFresh = false;
    PrepareBackBuffer();
    if (backBuffer.isNull())
        return;
    {
        QPainter g(&backBuffer);
        DrawBoard(g);
        g.save();
        host->DrawWindowOverlays(g);
        g.restore();
    }
    Present(&backBuffer);
    ScheduleDragPictures();
}

void FileNode::RedrawRect(const QRect& rect)
{
    RedrawRegion(QRegion(rect));
}

void FileNode::RedrawRegion(const QRegion& region)
{
    if (!OnInterfaceThread() || backBuffer.size() != BoardSize() || !currentPage ||
        currentPage->GetKind() == kPageTransparent) {
        Redraw();
        return;
    }
    const QRegion area = region & backBuffer.rect();
    if (area.isEmpty())
        return;
    selectionLayerFresh = false;
    {
        QPainter g(&backBuffer);
        g.setClipRegion(area);
        DrawBoard(g);
        g.save();
        host->DrawWindowOverlays(g);
        g.restore();
    }
    for (const QRect& r : area)
        Present(&backBuffer, r);
    ScheduleDragPictures();
}

namespace {

// The page's background paints every pixel of the picture (an opaque plain colour over all).
bool BackgroundCovers(const PageNode& page, const QRect& picture)
{
    return page.GetKind() == kPagePlain && qAlpha(page.GetBackground()) == 255 && page.GetPageRect().contains(picture);
}

// How long the board stays idle after a redraw before the drag's pictures are drawn ahead:
// longer than a release takes to show its selection, shorter than a person takes to press
// on it.
constexpr int kDragPicturesDelayMs = 100;

constexpr size_t kKeyHead = 4, kKeyPerObject = 3;

// An object's entries in the page picture's key: what changes its look.
std::array<uint64_t, kKeyPerObject> ObjectKey(const PenNode& object)
{
    return {object.GetRevision(), uint64_t(object.GetState() == kStateHidden) << 32 | uint32_t(object.GetPointCount()),
            object.GetColor()};
}

} // namespace

bool FileNode::KeyHoldsButFor(const std::vector<int>& changed, uint64_t editsSince)
{
    const PenNodeList& objects = currentPage->GetObjects();
    std::vector<uint64_t>& key = pagePictureKey;
    const std::array<uint64_t, kKeyHead> head = PagePictureKeyHead();
    if (key.size() != kKeyHead + size_t(objects.size()) * kKeyPerObject || !std::equal(head.begin(), head.end(), key.begin()))
        return false;
    for (const int i : changed)
        if (i < 0 || i >= objects.size())
            return false;
    if (editsSince != 0 && editsSince == keyHeldAtStamp) {
        // Nothing else was edited since the key last held: only the changed objects' entries.
        for (const int i : changed) {
            const std::array<uint64_t, kKeyPerObject> now = ObjectKey(*objects[i]);
            std::copy(now.begin(), now.end(), key.begin() + ptrdiff_t(kKeyHead + size_t(i) * kKeyPerObject));
        }
        keyHeldAtStamp = objects.Stamp();
        return true;
    }
    keyHeldAtStamp = 0;
    std::vector<bool> mayDiffer(size_t(objects.size()), false);
    for (const int i : changed)
        mayDiffer[size_t(i)] = true;
    // One walk, comparing in place: the page's objects are many, the changed ones few.
    auto entry = key.begin() + kKeyHead;
    size_t i = 0;
    bool selection = false;
    // The objects lie all over the heap: each is asked for ahead of its turn, so that the
    // walk waits on memory for few of them.
    constexpr int kAhead = 16;
    auto ahead = objects.begin();
    for (int k = 0; k < kAhead && ahead != objects.end(); ++k)
        ++ahead;
    for (const PenNode* object : objects) {
        if (ahead != objects.end()) {
            // What the key reads of an object spans a few of its cache lines.
            const char* next = reinterpret_cast<const char*>(*ahead);
            for (size_t line = 0; line < std::min<size_t>(sizeof(PenNode), 192); line += 64)
                __builtin_prefetch(next + line);
            ++ahead;
        }
        selection = selection || object->GetState() == kStateSelected;
        const std::array<uint64_t, kKeyPerObject> now = ObjectKey(*object);
        if (!std::equal(now.begin(), now.end(), entry)) {
            if (!mayDiffer[i])
                return false;
            std::copy(now.begin(), now.end(), entry);
        }
        entry += kKeyPerObject;
        ++i;
    }
    keyWalkFoundSelection = selection;
    keyHeldAtStamp = objects.Stamp();
    return true;
}

void FileNode::RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                          uint64_t editsSince)
{
    if (!OnInterfaceThread() || !currentPage || currentPage->GetKind() == kPageTransparent ||
        backBuffer.size() != BoardSize() || pagePicture.size() != backBuffer.size() ||
        pagePicture.format() != QImage::Format_ARGB32_Premultiplied) {
        Redraw();
        return;
    }
    if (!KeyHoldsButFor(changed, editsSince)) {
        Redraw();
        return;
    }
    QRect part = area & pagePicture.rect();
    // The painter clips what it draws to the picture: a line or shape that leaves the part
    // would come out a shade different at its edges than in the whole picture. Pen strokes
    // draw the same in any part; anything else the painter draws a shade apart wherever the
    // part's edge cuts it, across it as well as along it.
    const PenNodeList& objects = currentPage->GetObjects();
    const auto stroke = [](const PenNode& object) {
        return object.GetType() >= kTypePolyline && object.GetType() <= kTypeTexture;
    };
    const auto widens = [&](const PenNode* object) {
        if (stroke(*object) || !PageNode::DrawnArea(*object).intersects(part))
            return false;
        const auto* group = object->GetType() == kTypeCombination ? dynamic_cast<const PenNode_Combination*>(object) : nullptr;
        return !group || !std::all_of(group->GetChildren().begin(), group->GetChildren().end(),
                                      [&](const auto& child) { return stroke(*child); });
    };
    bool wide = false;
    if (nearby) {
        for (const int i : *nearby)
            wide = wide || (i >= 0 && i < objects.size() && widens(objects[i]));
    } else {
        wide = std::any_of(objects.begin(), objects.end(), widens);
    }
    // Anything else the part reaches it holds whole, and then what that brings it to. Past a
    // quarter of the board (a picture under the writing) that would redraw most of the board
    // at every move: the part is whole rows of the picture instead, the shade apart at their
    // top and bottom edges left.
    if (wide && !part.isEmpty()) {
        nearby = nullptr;
        const QRect rows(0, part.top(), pagePicture.width(), part.height());
        const int64_t most = int64_t(pagePicture.width()) * pagePicture.height() / 4;
        for (bool grown = true; grown;) {
            grown = false;
            for (const PenNode* object : objects) {
                if (!widens(object))
                    continue;
                const QRect drawn = PageNode::DrawnArea(*object) & pagePicture.rect();
                grown = grown || !part.contains(drawn);
                part |= drawn;
            }
            if (int64_t(part.width()) * part.height() > most) {
                part = rows;
                break;
            }
        }
    }
    if (!part.isEmpty()) {
        // The kept picture's pixels of the part, drawn in place as the whole picture is drawn:
        // the page's background, then the objects that reach the part.
        QImage window(pagePicture.bits() + qsizetype(part.top()) * pagePicture.bytesPerLine() + part.left() * 4,
                      part.width(), part.height(), pagePicture.bytesPerLine(), pagePicture.format());
        QPainter p(&window);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(window.rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.translate(-part.left(), -part.top());
        currentPage->DrawBackground(p);
        currentPage->DrawWithoutSelection(p, &part, nearby);
    }
    pagePictureKeyFresh = true;
    RedrawRect(part);
    pagePictureKeyFresh = false;
}

std::array<uint64_t, 4> FileNode::PagePictureKeyHead() const
{
    return {uint64_t(reinterpret_cast<uintptr_t>(currentPage)), currentPage->GetRevision(),
            uint64_t(uint32_t(currentPage->GetKind())) << 32 | currentPage->GetBackground(),
            uint64_t(uint32_t(backBuffer.width())) << 32 | uint32_t(backBuffer.height())};
}

std::vector<uint64_t> FileNode::PagePictureKey() const
{
    // Revisions, not addresses: a copy made for an edit (a page edits an object that a
    // snapshot shares by copying it) keeps its original's revision and look.
    const std::array<uint64_t, kKeyHead> head = PagePictureKeyHead();
    std::vector<uint64_t> key(head.begin(), head.end());
    const PenNodeList& objects = currentPage->GetObjects();
    key.reserve(kKeyHead + size_t(objects.size()) * kKeyPerObject);
    for (const PenNode* object : objects) {
        const std::array<uint64_t, kKeyPerObject> entries = ObjectKey(*object);
        key.insert(key.end(), entries.begin(), entries.end());
    }
    return key;
}

const QImage& FileNode::PagePicture()
{
    if (pagePictureKeyFresh && pagePicture.size() == backBuffer.size())
        return pagePicture;
    std::vector<uint64_t> key = PagePictureKey();
    if (pagePicture.size() == backBuffer.size() && key == pagePictureKey)
        return pagePicture;
    if (pagePicture.size() != backBuffer.size())
        pagePicture = TakeScreenImage(backBuffer.size(), QImage::Format_ARGB32_Premultiplied);
    // An opaque plain background over the whole picture covers every pixel anyway.
    if (!BackgroundCovers(*currentPage, pagePicture.rect()))
        pagePicture.fill(Qt::transparent);
    {
        QPainter p(&pagePicture);
        currentPage->DrawBackground(p);
        currentPage->DrawWithoutSelection(p);
    }
    pagePictureKey = std::move(key);
    keyHeldAtStamp = 0;
    return pagePicture;
}

void FileNode::DrawBoard(QPainter& g)
{
    if (currentPage) {
        g.save();
        if (g.device() == &backBuffer && g.transform().isIdentity()) {
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.drawImage(0, 0, PagePicture());
            g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            currentPage->DrawBackground(g);
            currentPage->DrawWithoutSelection(g);
        }
        if (!pagePictureKeyFresh || keyWalkFoundSelection)
            DrawSelectionFrames(g);
        g.restore();
    }
    for (const auto& entry : touchStrokes) {
        if (entry.second) {
            g.save();
            entry.second->DrawOnDevice(g);
            g.restore();
        }
    }
    DrawPageCounter(g);
    DrawPageIcons(g);
}

void FileNode::DrawSelectionFrames(QPainter& g)
{
    // A painter clipped to a part of the picture draws the marks its own way, a shade apart
    // from the marks blended straight into the whole picture: each rectangle of the part is
    // drawn on a picture of its own instead, unclipped.
    if (!g.hasClipping() || g.device() != &backBuffer || !g.transform().isIdentity()) {
        currentPage->DrawSelectionFrames(g);
        return;
    }
    const QRect picture = backBuffer.rect();
    const QRegion clip = g.clipRegion() & picture;
    uchar* bits = backBuffer.bits();
    const qsizetype stride = backBuffer.bytesPerLine();
    const auto window = [&](const QRect& r) {
        return QImage(bits + qsizetype(r.top()) * stride + qsizetype(r.left()) * 4, r.width(), r.height(), stride,
                      backBuffer.format());
    };
    for (const QRect& r : clip) {
        // The common frame and handles are blended pixel by pixel, the same in any part.
        // Other marks the painter draws, and it draws them a shade apart where the edge of
        // its picture cuts them: those reaching the rectangle are drawn whole on a copy of
        // the pixels around them.
        QRect around = r;
        for (const PenNode* object : currentPage->GetObjects())
            if (object->GetState() == kStateSelected && !object->DrawsSelectionConcurrently()) {
                const QRect area = PageNode::DrawnArea(*object);
                if (area.intersects(r))
                    around |= area;
            }
        around &= picture;
        QImage part = around == r ? window(r) : backBuffer.copy(around);
        {
            QPainter p(&part);
            p.translate(-around.left(), -around.top());
            currentPage->DrawSelectionFrames(p);
        }
        if (around != r)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(bits + qsizetype(y) * stride + qsizetype(r.left()) * 4,
                            part.constScanLine(y - around.top()) + qsizetype(r.left() - around.left()) * 4,
                            size_t(r.width()) * 4);
    }
}

void FileNode::RenderPage()
{
    StartDragPictures(false);
}

void FileNode::PrepareSelectionMove()
{
    StartDragPictures(true);
}

std::vector<uint64_t> FileNode::DragPicturesKey() const
{
    std::vector<uint64_t> key = PagePictureKey();
    const PenNodeList& objects = currentPage->GetObjects();
    key.reserve(key.size() + size_t(objects.size()));
    for (const PenNode* object : objects)
        key.push_back(uint64_t(uint32_t(object->GetState())) | uint64_t(object->GetLocked() != 0) << 32
                      | uint64_t(!object->GetLink().isEmpty()) << 33);
    return key;
}

void FileNode::DrawPageWithoutSelection(QImage& picture)
{
    QPainter g(&picture);
    currentPage->DrawBackground(g);
    currentPage->DrawUnselected(g);
}

void FileNode::ScheduleDragPictures()
{
    if (!currentPage || tool != kToolSelect || !currentPage->HasSelection()) {
        if (dragPicturesTimer)
            dragPicturesTimer->stop();
        return;
    }
    if (!dragPicturesTimer) {
        dragPicturesTimer = std::make_unique<QTimer>();
        dragPicturesTimer->setSingleShot(true);
        dragPicturesTimer->setInterval(kDragPicturesDelayMs);
        QObject::connect(dragPicturesTimer.get(), &QTimer::timeout, [this] { PrepareDragPictures(); });
    }
    dragPicturesTimer->start();
}

void FileNode::PrepareDragPictures()
{
    if (!OnInterfaceThread() || !currentPage || backBuffer.isNull() || backBuffer.size() != BoardSize()
        || !currentPage->HasSelection())
        return;
    std::vector<uint64_t> key = DragPicturesKey();
    if (key == preparedDrag.key)
        return;
    preparedDrag.key.clear();
    // Where the background leaves pixels as the back buffer had them, the press draws.
    const bool transparent = currentPage->GetKind() == kPageTransparent;
    preparedDrag.pageReady = transparent || BackgroundCovers(*currentPage, backBuffer.rect());
    if (preparedDrag.pageReady) {
        if (preparedDrag.page.size() != backBuffer.size() || preparedDrag.page.format() != backBuffer.format())
            preparedDrag.page = TakeScreenImage(backBuffer.size(), backBuffer.format());
        if (transparent)
            preparedDrag.page.fill(Qt::transparent);
        DrawPageWithoutSelection(preparedDrag.page);
    }
    preparedDrag.selectionReady
        = IsSelectionUnlocked() && DrawSelectionLayerInto(preparedDrag.selection, preparedDrag.selectionAt);
    preparedDrag.key = std::move(key);
}

void FileNode::StartDragPictures(bool withSelection)
{
    if (dragPicturesTimer)
        dragPicturesTimer->stop();
    selectionLayerFresh = false;
    // Drawn ahead for exactly this state, or drawn now; used once either way.
    const bool ahead = currentPage && !preparedDrag.key.empty() && backBuffer.size() == BoardSize()
        && DragPicturesKey() == preparedDrag.key;
    preparedDrag.key.clear();
    if (ahead && preparedDrag.pageReady) {
        std::swap(backBuffer, preparedDrag.page);
    } else {
        PrepareBackBuffer();
        if (backBuffer.isNull() || !currentPage)
            return;
        DrawPageWithoutSelection(backBuffer);
    }
    if (!withSelection || !IsSelectionUnlocked())
        return;
    if (ahead && preparedDrag.selectionReady) {
        std::swap(selectionLayer, preparedDrag.selection);
        selectionLayerAt = preparedDrag.selectionAt;
        selectionLayerFresh = true;
    } else {
        DrawSelectionLayer();
    }
}

void FileNode::DrawSelectionOverlay()
{
    if (!currentPage || backBuffer.isNull())
        return;
    if (!(selectionLayerFresh && movedSinceOverlay))
        DrawSelectionLayer();
    movedSinceOverlay = false;
    // Over an opaque page each step goes straight into the window's picture: a copy of the
    // whole board less on every step of a drag.
    QImage* window = boardWindow && OnInterfaceThread() && currentPage->GetKind() != kPageTransparent
        ? &boardWindow->GetWindowImage() : nullptr;
    if (window && (window->size() != backBuffer.size() || window->format() != backBuffer.format()))
        window = nullptr;
    QImage& target = window ? *window : overlay;
    CopyWholeImage(target, backBuffer);
    {
        QPainter g(&target);
        if (selectionLayerFresh)
            g.drawImage(selectionLayerAt, selectionLayer);
        else
            currentPage->DrawSelected(g);
    }
    if (!window) {
        Present(&overlay);
        return;
    }
    boardWindow->SetLayeredStyle(false);
    boardWindow->RepaintRect(window->rect());
}

void FileNode::ShiftSelectionLayer(float dx, float dy)
{
    // Whole pixels only: a shifted picture of anything else would not be what drawing gives.
    if (dx != std::floor(dx) || dy != std::floor(dy)) {
        selectionLayerFresh = false;
        return;
    }
    selectionLayerAt += QPoint(int(dx), int(dy));
    movedSinceOverlay = true;
}

void FileNode::DrawSelectionLayer()
{
    selectionLayerFresh = DrawSelectionLayerInto(selectionLayer, selectionLayerAt);
}

bool FileNode::DrawSelectionLayerInto(QImage& layer, QPoint& at)
{
    // What the selected objects may cover: their boxes, pen widths and handles.
    constexpr int kReach = 50;
    QRect covered;
    for (const auto& object : currentPage->GetObjects())
        if (object->GetState() == kStateSelected) {
            const int reach = kReach + int(std::min(object->GetWidth(), 1000.0f));
            covered |= object->GetTransformedBounds().adjusted(-reach, -reach, reach, reach);
        }
    // A selection far larger than the board is drawn at each step instead.
    const QRect board = backBuffer.rect();
    if (covered.isEmpty() || int64_t(covered.width()) * covered.height() > 4 * int64_t(board.width()) * board.height())
        return false;
    if (layer.size() != covered.size())
        layer = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter g(&layer);
        g.translate(-covered.topLeft());
        currentPage->DrawSelected(g);
    }
    at = covered.topLeft();
    return true;
}

void FileNode::DrawCreating()
{
    if (!creating)
        return;
    if (backBuffer.size() != BoardSize())
        Redraw();
    if (IsPenTool()) {
        if (auto* curve = dynamic_cast<PenNode_Curve*>(creating.get())) {
            // Only the piece changed: the window copies just its rectangle.
            const QRect rect = PaintIncrement(*curve, &backBuffer);
            if (!rect.isEmpty())
                Present(&backBuffer, rect);
            return;
        }
    }
    CopyWholeImage(overlay, backBuffer);
    {
        QPainter g(&overlay);
        creating->DrawOnDevice(g);
    }
    Present(&overlay);
}

void FileNode::DrawStrokeIncrement(PenNode* stroke)
{
    if (!IsPenTool() || !stroke)
        return;
    auto* curve = dynamic_cast<PenNode_Curve*>(stroke);
    if (!curve)
        return;
    if (GetCurrentPageKind() == kPageTransparent) {
        if (backBuffer.size() != BoardSize())
            Redraw();
        if (!PaintIncrement(*curve, &backBuffer).isEmpty())
            Present(&backBuffer);
        return;
    }
    // On opaque pages the piece goes straight onto the window and lasts until the next full
    // redraw draws the stroke from the page.
    QImage* window = boardWindow && OnInterfaceThread() ? &boardWindow->GetWindowImage() : nullptr;
    if (window && window->isNull())
        window = nullptr;
    const QRect rect = PaintIncrement(*curve, window);
    if (window && !rect.isEmpty())
        boardWindow->RepaintRect(rect.intersected(window->rect()));
}

void FileNode::DrawRubberBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (backBuffer.isNull())
        return;
    CopyWholeImage(overlay, backBuffer);
    {
        QPainter g(&overlay);
        g.setPen(MakePen(kRubberBandColor, 1.0, DashStyleDash));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(std::min(x0, x1), std::min(y0, y1), std::abs(x0 - x1), std::abs(y0 - y1)));
    }
    Present(&overlay);
}

PointEraser& FileNode::GetPointEraser()
{
    if (!pointEraser)
        pointEraser = std::make_unique<PointEraser>(this);
    return *pointEraser;
}

LassoEraser& FileNode::GetLassoEraser()
{
    if (!lassoEraser)
        lassoEraser = std::make_unique<LassoEraser>();
    return *lassoEraser;
}

CoverEraser& FileNode::GetCoverEraser()
{
    if (!coverEraser)
        coverEraser = std::make_unique<CoverEraser>();
    return *coverEraser;
}

void FileNode::DrawOverBoard(const QRect& region, const std::function<void(QPainter&)>& draw)
{
    if (backBuffer.isNull())
        return;
    const bool whole = GetCurrentPageKind() == kPageTransparent || overlay.size() != backBuffer.size()
        || overlay.format() != backBuffer.format();
    const QRect area = whole ? backBuffer.rect() : region.intersected(backBuffer.rect());
    if (whole)
        CopyWholeImage(overlay, backBuffer);
    else
        CopyImageRect(overlay, backBuffer, area);
    {
        QPainter g(&overlay);
        g.setClipRect(area);
        draw(g);
    }
    Present(&overlay, area);
}

void FileNode::Present(const QImage* source)
{
    if (source)
        PresentRect(*source, source->rect());
}

void FileNode::Present(const QImage* source, const QRect& rect)
{
    if (source)
        PresentRect(*source, rect);
}

void FileNode::PresentRect(const QImage& source, const QRect& rect)
{
    if (!boardWindow || source.isNull())
        return;
    if (!OnInterfaceThread()) {
        Redraw();
        return;
    }
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    const bool layered = GetCurrentPageKind() == kPageTransparent;
    boardWindow->SetLayeredStyle(layered);
    // A layered window is always updated whole, with its alpha.
    const QRect area = (layered ? window.rect() : rect).intersected(window.rect()).intersected(source.rect());
    CopyImageRect(window, source, area);
    boardWindow->RepaintRect(area);
}

void FileNode::DrawPageCounter(QPainter& g)
{
    int32_t w, h;
    GetPageSize(w, h);
    // A redraw of a part of the board away from the counter need not lay out its text.
    const QRect place(w - kCounterWidth, kCounterTop, kCounterWidth, kCounterHeight);
    if (g.hasClipping() && !g.clipBoundingRect().intersects(place))
        return;
    QImage counter(kCounterWidth, kCounterHeight, QImage::Format_ARGB32_Premultiplied);
    counter.fill(Qt::transparent);
    {
        QPainter c(&counter);
        c.setRenderHint(QPainter::Antialiasing, true);
        c.setRenderHint(QPainter::TextAntialiasing, true);
        DrawTextInRectAtSize(c, kCounterColor, GetPageCounterText(), kCounterFontSize, kCounterTextRect, false);
        if (recording)
            DrawTextInRectAtSize(c, kCounterColor, QStringLiteral("Record"), kCounterFontSize, kRecordTextRect, false);
    }
    g.drawImage(QPoint(w - kCounterWidth, kCounterTop), counter);
}

void FileNode::DrawPageIcons(QPainter& g)
{
    if (!currentPage)
        return;
    int32_t w, h;
    GetPageSize(w, h);
    const bool linked = !currentPage->GetLink().isEmpty();
    const AnimationList* list = currentPage->GetAnimations();
    const bool pending = list && !list->animations.empty() && !list->finished;
    if ((linked || pending) && !iconsLoaded) {
        pageLinkIcon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/PageLinker.png")));
        animationIcon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Animation.png")));
        iconsLoaded = true;
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (linked && !pageLinkIcon.isNull())
        g.drawImage(QRect(w - kIconRight, kLinkIconTop, kIconSize, kIconSize), pageLinkIcon);
    if (pending && !animationIcon.isNull())
        g.drawImage(QRect(w - kIconRight, kAnimationIconTop, kIconSize, kIconSize), animationIcon);
}

// ---- document file ---------------------------------------------------------------------

namespace {

const QString kDocumentExtension = QStringLiteral("tavdoc");

// One entry: the extension's name, " Files (*.tavdoc)", and its pattern.
QString DocumentFilter()
{
    return kDocumentExtension + QStringLiteral(" Files (*.tavdoc)|*.tavdoc||");
}

} // namespace

void FileNode::WriteDocument(DataStream& stream) const
{
    WriteBoardDocument(stream, pages, currentIndex, recorder);
}

bool FileNode::SaveDocument(const QString& path)
{
    bool saved = false;
    try {
        DataStream stream(kDocumentStreamCapacity);
        WriteDocument(stream);
        saved = stream.SaveToFile(path);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    if (!saved)
        Ask(host->GetLanguageText(kTextSaveFailed), kAskOk);
    return saved;
}

DocumentRead FileNode::ReadDocumentFile(const QString& path, BoardDocument& document)
{
    DocumentRead result = DocumentRead::Damaged;
    try {
        result = ReadBoardDocumentFile(path, pageHandler, objectHandler, document);
    } catch (const std::bad_alloc&) {
        result = DocumentRead::Damaged; // more than memory holds: no document of ours
    }
    if (result == DocumentRead::Damaged)
        Ask(host->GetLanguageText(kTextDocumentDamaged),
            kAskOk);
    // Once per document: what is not shown is still kept and saved.
    if (result == DocumentRead::Ok && document.undecodablePictures > 0)
        Ask(host->GetLanguageText(kTextPictureNotShown), kAskOk);
    if (result == DocumentRead::Ok && document.picturesOverBudget > 0)
        Ask(host->GetLanguageText(kTextPicturesOverBudget), kAskOk);
    return result;
}

void FileNode::AppendDocument(BoardDocument& document)
{
    // Only now that the board takes the document do its embedded files reach the disk.
    WriteEmbeddedFiles(document.embeddedFiles);
    document.embeddedFiles.clear();
    for (auto& page : document.pages)
        pages.push_back(std::move(page));
    document.pages.clear();
    SetCurrentPage(document.currentIndex);
    recorder.TakeRecords(document.recorder);
    if (pages.empty()) {
        // A board needs a page to write on; the white page it gets is no edit of the user's.
        const int32_t wasModified = modified;
        NewPage(kOpaqueWhite);
        modified = wasModified;
    } else if (!currentPage)
        SetCurrentPage(0);
}

DocumentRead FileNode::OpenDocument(const QString& path)
{
    BoardDocument document;
    const DocumentRead result = ReadDocumentFile(path, document);
    if (result == DocumentRead::Ok)
        AppendDocument(document);
    return result;
}

bool FileNode::ShowSaveAsDialog()
{
    const QString initialName = JoinPath(GetDocumentsFolder(), GetTimeStampText());
    const QString path = host->ChooseSaveFile(DocumentFilter(), kDocumentExtension, initialName);
    if (path.isEmpty() || !SaveDocument(path))
        return false;
    modified = 0;
    Redraw();
    return true;
}

void FileNode::ShowOpenDialog()
{
    const QStringList chosen = host->ChooseFiles(DocumentFilter(), JoinPath(GetDocumentsFolder(), QStringLiteral("1")), false);
    if (chosen.isEmpty())
        return;
    BoardDocument document;
    if (ReadDocumentFile(chosen.first(), document) != DocumentRead::Ok)
        return;
    ClearPages();
    recorder.ClearRecords();
    AppendDocument(document);
    SetCurrentPage(0);
    Redraw();
}

void FileNode::NewDocument()
{
    const int32_t answer = Ask(host->GetLanguageText(kTextSaveThisFile), kAskYesNo);
    if (answer == kAnswerYes && !ShowSaveAsDialog())
        return;
    ClearPages();
    recorder.ClearRecords();
    undoRing.Clear();
    NewPage(kOpaqueWhite);
}

QString FileNode::GetDocumentsFolder()
{
    UserConfig config;
    config.Load();
    const QString folder = config.GetDefaultPath();
    // A folder of another system ("D:\Lessons") or one that cannot be made is no place to start.
    if (QDir::isAbsolutePath(folder) && (QFileInfo(folder).isDir() || QDir().mkdir(folder)))
        return folder;
    return GetMyDocumentsFolder();
}

// ---- undo ------------------------------------------------------------------------------

void FileNode::Undo()
{
    RestoreUndoStep(&UndoRing::StepBack);
}

void FileNode::Redo()
{
    RestoreUndoStep(&UndoRing::StepForward);
}

void FileNode::RestoreUndoStep(const PageSnapshot* (UndoRing::*step)())
{
    modified = 1;
    const PageSnapshot* top = undoRing.Top();
    if (!currentPage || !top || top->GetPage() != currentPage)
        return; // the history of another page
    if (const PageSnapshot* snapshot = (undoRing.*step)()) {
        snapshot->RestoreInto(currentPage);
        currentPage->DeselectAll();
        Redraw();
    }
}
