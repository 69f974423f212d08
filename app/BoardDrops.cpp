// What is dropped on the board from the resource library (pictures, texts, saved objects,
// library files) and what is dropped from a dragged selection (the dustbin, the resource
// panel); the videos, documents and links that objects open; the page's corner icons.
#include "app/CVantoraDlg.h"

#include "app/BoardCursors.h"
#include "board/IResourcePanel.h"

#include "board/DataStream.h"
#include "board/DragImageHelper.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/PropertyIds.h"
#include "board/TextTable.h"
#include "app/CResIndexDlg.h"
#include "exchange/CAuxiliaryTools.h"
#include "exchange/CNetRes.h"
#include "exchange/Sound.h"
#include "platform/CRect.h"
#include "platform/Gfx.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"
#include "ui/CDustbinDlg.h"
#include "ui/CFileContainer.h"
#include "ui/CVideoDlg.h"
#include "ui/CTitleTip.h"
#include "ui/LanguageText.h"

#include <QFile>
#include <QFileInfo>

namespace {

// File kinds by extension, compared exactly (lower case, without the dot).
const QStringList kSavedObjectExtensions = {"dat"};
const QStringList kDroppedVideoExtensions = {"avi", "swf", "wmv", "flv", "mpe", "ram"};
// A dat file is also in kSavedObjectExtensions: DropFile tests that list first and reads it as a
// saved object, while OpenMediaOrDocument plays it.
const QStringList kPlayerVideoExtensions = {"avi", "swf", "wmv", "flv", "3gp", "mpg", "mp4", "asf", "dat"};
const QStringList kDocumentExtensions = {"doc", "docx", "ppt", "pptx", "xls", "xlsx", "pdf"};
const QStringList kSoundLinkExtensions = {"mp3", "wav", "wma"};

// Half a side, so a dropped picture file becomes a 200 by 200 square around the drop point.
constexpr int kDroppedPictureHalf = 100;
constexpr int kDragSquareForPictures = 200;
// DropFile adds this before OpenMediaOrDocument adds kWindowMargin, so a viewer opened by a drop
// reaches 5 + 10 = 15 pixels beyond its object.
constexpr int kViewerMargin = 5;
// The player and the viewer stand this far out around their object.
constexpr int kWindowMargin = 10;
constexpr int kTipArrowWidth = 10;
constexpr int kTipArrowHeight = 20;

CRect Grown(const CRect& r, int by)
{
    return CRect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

// The right and bottom edges lie outside: with top 50 and bottom 90, y = 89 is in and 90 is not.
bool Holds(const CRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// ---- the resource library ------------------------------------------------------------------

void CVantoraDlg::ToggleResourceLibrary()
{
    // The panel is built on first use and then kept. resourcePanel is a plain pointer to it that
    // owns nothing, so it must not be used after ownResourcePanel is gone.
    if (!ownResourcePanel) {
        auto panel = std::make_unique<CResIndexDlg>(this, &resourceBoard, this);
        panel->OnInitDialog();
        ownResourcePanel = std::move(panel);
        resourcePanel = ownResourcePanel.get();
    }
    ownResourcePanel->Toggle();
}

void CVantoraDlg::RefreshResourcePanel()
{
    // Only category 0 is redrawn after a change on the board; a hidden panel or another category
    // is left as it is.
    if (resourcePanel && resourcePanel->IsShown() && resourcePanel->GetCategory() == 0)
        resourcePanel->Redraw();
}

// ResourceBoard is how the panel reaches the board. A drag begins here, goes on through
// DragResourceTo and ends with DropResourceAt or CancelResourceDrag. The panel gives screen
// points, which those methods map to board coordinates for the drag helper.
void CVantoraDlg::ResourceBoard::StartResourceDrag(int32_t kind, const QImage& image, const DragValue& value)
{
    board.StartResourceDrag(kind, image, value);
}

bool CVantoraDlg::ResourceBoard::DragResourceTo(QPoint screenPoint)
{
    DragImageHelper* helper = board.GetDragHelper();
    if (!helper || !helper->IsDragging())
        return false;
    const QPoint at = board.mapFromGlobal(screenPoint);
    return helper->DragTo(at.x(), at.y());
}

bool CVantoraDlg::ResourceBoard::DropResourceAt(QPoint screenPoint)
{
    DragImageHelper* helper = board.GetDragHelper();
    if (!helper || !helper->IsDragging())
        return false;
    const QPoint at = board.mapFromGlobal(screenPoint);
    // The result is held back so the panel can be refreshed after the drop has changed the page.
    const bool dropped = helper->Drop(at.x(), at.y());
    board.RefreshResourcePanel();
    return dropped;
}

void CVantoraDlg::ResourceBoard::CancelResourceDrag()
{
    if (DragImageHelper* helper = board.GetDragHelper())
        helper->Cancel();
}

void CVantoraDlg::ResourceBoard::OnPanelKey(int32_t virtualKey, bool shift)
{
    // Keys handed over by the panel take the board's own path, so shortcuts and page turns work
    // from there too.
    KeyDown key;
    key.vk = virtualKey;
    key.shift = shift;
    board.PreTranslateMessage(key);
}

QCursor CVantoraDlg::ResourceBoard::PageDragCursor()
{
    return LoadBoardCursor(kCursorMove);
}

// ---- the resource library's drags ---------------------------------------------------------

void CVantoraDlg::StartResourceDrag(int32_t kind, const QImage& image, const DragValue& value)
{
    if (!dragHelper)
        dragHelper = std::make_unique<DragImageHelper>(*this, *this);
    // The size has to be set before the drag begins, and OnDrop later reads it back to place a
    // picture. Pictures and objects use a 200-pixel square, texts and the other two kinds the
    // width of their image; a kind not named here leaves the size as it was.
    if (kind == kDragPicture || kind == kDragObject)
        dragHelper->SetImageSize(kDragSquareForPictures);
    else if (kind == kDragText || kind == kDragOther || kind == kDragOtherToo)
        dragHelper->SetImageSize(image.width());
    dragHelper->BeginDrag(kind, image, value);
}

// Carries out a drop by its kind, at a point in board coordinates. The handled kinds share the
// SaveUndo at the end; an unknown kind, or an object drop without an object, returns before it.
void CVantoraDlg::OnDrop(int32_t kind, const QImage& image, const DragValue& value, int32_t x, int32_t y)
{
    const int32_t w = dragHelper ? dragHelper->GetImageSize() : 0;
    switch (kind) {
    case kDragPicture: {
        // With the 200-pixel square, a drop at 500, 400 fills 400, 300 to 600, 500.
        const int32_t left = x - w / 2, top = y - w / 2;
        InsertImage(image, CRect(left, top, left + w, top + w));
        break;
    }
    case kDragText: {
        // Measured with the board's font, so that the text is centred on the pointer.
        const QSizeF size = MeasureText(boardFont, value.text);
        AddTextObject(value.text, QPointF(x - size.width() / 2, y - size.height() / 2));
        SetTool(kToolSelect);
        break;
    }
    case kDragObject:
        if (!value.object)
            return;
        // Deselected first, so the dropped object ends up as the only selected one. The page gets
        // a clone, as value keeps its own object.
        DeselectCurrentPage();
        PlaceDropped(value.object->Clone(), x, y);
        Redraw();
        SetTool(kToolSelect);
        break;
    case kDragFile:
        DeselectCurrentPage();
        DropFile(value.text, x, y);
        Redraw();
        break;
    default:
        return;
    }
    SaveUndo();
}

void CVantoraDlg::PlaceDropped(std::unique_ptr<PenNode> object, int32_t x, int32_t y)
{
    if (!object)
        return;
    // Centred on the drop point when the object was stored at the page's origin.
    const QRect bounds = object->GetTransformedBounds();
    // An 80 by 40 object stored at the origin and dropped at 300, 200 moves by 260, 180, which
    // puts its centre on the drop point.
    object->Translate(float(x - bounds.width() / 2), float(y - bounds.height() / 2));
    object->SetState(kStateSelected);
    AddObject(std::move(object), 1);
}

// Decides by the file's kind, in this order: saved object, video, document, picture; the rest goes
// to RunLibraryFile. A branch that cannot make its object returns without adding one. The undo
// step is left to OnDrop.
void CVantoraDlg::DropFile(const QString& path, int32_t x, int32_t y)
{
    const QString extension = GetFileExtension(path);
    const int sw = GetScreenWidth(), sh = GetScreenHeight();
    if (kSavedObjectExtensions.contains(extension)) {
        // Read whole and bounds-checked: a damaged or foreign file adds nothing.
        DataStream stream;
        if (!stream.LoadFromFile(path))
            return;
        std::unique_ptr<PenNode> object = LoadPenNode(stream);
        // The stream is checked as well as the pointer, since an object can come back from data
        // that ended too soon.
        if (!object || stream.Failed()) {
            Ask(host->GetLanguageText(kTextResourceDamaged), kAskOk);
            return;
        }
        // Written only after the check above, so a refused file leaves none of its embedded files
        // behind, and before the object goes on the page.
        WriteEmbeddedFiles(stream.TakeEmbeddedFiles());
        PlaceDropped(std::move(object), x, y);
        creating.reset();
        Redraw();
        SetTool(kToolSelect);
    } else if (kDroppedVideoExtensions.contains(extension)) {
        // A third of the screen each way: on 1920 x 1080 the halves are 320 and 180, which gives
        // 640 by 360 around the drop point.
        const int halfW = sw / 3 / 2, halfH = sh / 3 / 2;
        const CRect rect(x - halfW, y - halfH, x + halfW, y + halfH);
        if (!AddDroppedFileObject(kTypeMedia, path, rect))
            return;
        creating.reset();
        OpenMediaOrDocument(path, Grown(rect, kViewerMargin));
    } else if (kDocumentExtensions.contains(extension)) {
        // A document goes in the middle of the screen wherever it was dropped.
        const CRect rect(sw / 4, sh / 4, sw / 4 + sw / 2, sh / 4 + sh / 2);
        if (!AddDroppedFileObject(kTypeFile, path, rect))
            return;
        SetTool(kToolSelect);
        // On a 1920 x 1080 screen rect runs from 480, 270 to 1440, 810.
        OpenMediaOrDocument(path, Grown(rect, kViewerMargin));
    } else if (IsImageFile(path)) {
        std::unique_ptr<PenNode> picture = CreatePenNode(kTypePicture);
        if (!picture)
            return;
        picture->SetProperty(kPropertyPicturePath, {path});
        picture->SetProperty(kPropertyRect, {CRect(x - kDroppedPictureHalf, y - kDroppedPictureHalf,
                                                   x + kDroppedPictureHalf, y + kDroppedPictureHalf)});
        AddObject(std::move(picture), 1);
        Redraw();
        SetTool(kToolSelect);
    } else {
        RunLibraryFile(path);
    }
}

// Adds a selected object that refers to the file by its path. On false nothing was added, and
// DropFile then opens no viewer.
bool CVantoraDlg::AddDroppedFileObject(int32_t type, const QString& path, const CRect& rect)
{
    std::unique_ptr<PenNode> object = CreatePenNode(type);
    if (!object)
        return false;
    object->SetProperty(kPropertyMediaPath, {path});
    object->SetProperty(kPropertyRect, {rect});
    object->SetState(kStateSelected);
    AddObject(std::move(object), 1);
    Redraw();
    return true;
}

// Handles the files that DropFile does not turn into objects. The tests run from the most specific
// to the most general, and the desktop's own handler is the last resort.
void CVantoraDlg::RunLibraryFile(const QString& path)
{
    // A web link opens its address in the browser and a tool (a desktop entry) starts its
    // command: neither file is itself run or handed on.
    const QString extension = GetFileExtension(path);
    if (extension == QLatin1String("url")) {
        // A shortcut file that yields no address opens nothing.
        if (const QString address = ReadInternetShortcutFile(path); !address.isEmpty())
            OpenWithShell(address);
        return;
    }
    if (extension == QLatin1String("desktop")) {
        LaunchDesktopEntry(path);
        return;
    }
    // The library's tool shortcuts are programs of the program's own folders: they run, with
    // the launch word for companion tools. Anything else is shown by the desktop, never run.
    const QFileInfo file(path);
    // All three conditions must hold before a file is started; one that fails any of them goes to
    // OpenWithShell below.
    if (file.isFile() && file.isExecutable() && IsRunnableFile(path)) {
        StartProgram(file.absoluteFilePath(), path.endsWith(QLatin1String(".exe")) ? QStringList{CompanionLaunchWord()}
                                                                                      : QStringList{});
        return;
    }
    OpenWithShell(path);
}

// ---- a dragged selection's drop targets ----------------------------------------------------

bool CVantoraDlg::DropOnDustbin(int32_t x, int32_t y)
{
    // A hidden dustbin takes nothing, so the drop is left to other targets.
    if (!dustbin || !dustbin->isVisible())
        return false;
    // The dustbin is a window of its own, so the point is compared in screen coordinates.
    const QPoint at = mapToGlobal(QPoint(x, y));
    if (!dustbin->frameGeometry().contains(at))
        return false;
    DeleteSelected();
    ResetDragOffset();
    return true;
}

// Hands a selection dropped over the panel to the library. It returns true even without a current
// page, because the drag did end on the panel.
bool CVantoraDlg::DropOnResourcePanel(int32_t x, int32_t y)
{
    if (!resourcePanel || !resourcePanel->IsShown())
        return false;
    const QPoint at = mapToGlobal(QPoint(x, y));
    if (!resourcePanel->ScreenRect().contains(at))
        return false;
    // What the library keeps is the selection where the drag began.
    RevertMove();
    if (currentPage)
        resourcePanel->DropOnCurrent(*currentPage, at);
    ResetDragOffset();
    return true;
}

// ---- media, documents and links -----------------------------------------------------------

void CVantoraDlg::OpenMediaOrDocument(const QString& path, const CRect& rect)
{
    // Opened only to learn whether it can be read; a missing or unreadable file ends here, before
    // a viewer window is made.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString full = QFileInfo(file).absoluteFilePath();
    file.close();
    const QString extension = GetFileExtension(full);
    const QPoint at = mapToGlobal(QPoint(rect.left - kWindowMargin, rect.top - kWindowMargin));
    // A margin on both sides: a 640 by 360 rectangle asks for a window of 660 by 380. The player
    // is given only the width.
    const int width = rect.Width() + 2 * kWindowMargin, height = rect.Height() + 2 * kWindowMargin;
    if (kPlayerVideoExtensions.contains(extension)) {
        if (!videoWindow)
            videoWindow = std::make_unique<CVideoDlg>(this);
        videoWindow->PlaceAt(at.x(), at.y(), width);
        videoWindow->ShowPlayer(1);
        videoWindow->OpenMedia(full);
    } else if (kDocumentExtensions.contains(extension)) {
        if (!documentWindow)
            documentWindow = std::make_unique<CFileContainer>(this);
        documentWindow->PlaceAt(at.x(), at.y(), width, height);
        documentWindow->show();
        documentWindow->raise();
        documentWindow->OpenDocument(full);
    }
}

// Stops what the viewers show but keeps both windows for the next file. Hidden ones are skipped.
void CVantoraDlg::CloseViewers()
{
    if (videoWindow && videoWindow->isVisible())
        videoWindow->Stop();
    if (documentWindow && documentWindow->isVisible())
        documentWindow->CloseDocument();
}

// The leading :: calls the free function; without it this method would call itself without end.
void CVantoraDlg::BoardHost::StopSound()
{
    ::StopSound();
}

void CVantoraDlg::OpenLinkTarget(const QString& path)
{
    if (kSoundLinkExtensions.contains(GetFileExtension(path))) {
        // A sound must be an existing file. Other links are not tested for one, so a web address
        // can pass through to the desktop.
        if (!QFileInfo(path).isFile())
            return;
        // A second activation stops the sound the first one started.
        if (IsSoundPlaying())
            StopSound();
        else
            PlaySoundFile(path);
        return;
    }
    if (!path.isEmpty())
        OpenWithShell(path);
}

// ---- the page's corner icons ----------------------------------------------------------------

CRect CVantoraDlg::LinkIconArea() const
{
    // A 40-pixel square, 10 pixels from the right edge: on a screen 1920 wide it spans 1870 to
    // 1910. The animation icon starts 10 pixels below it, so the two areas never overlap.
    const int w = GetScreenWidth();
    return CRect(w - 50, 50, w - 10, 90);
}

CRect CVantoraDlg::AnimationIconArea() const
{
    const int w = GetScreenWidth();
    return CRect(w - 50, 100, w - 10, 140);
}

// An icon answers only when the page has a link or animations to go with it. ShowPageCornerTip
// makes the same tests, so a change to one belongs in both.
void CVantoraDlg::OnPageCornerClick(int32_t x, int32_t y)
{
    if (!currentPage)
        return;
    if (Holds(LinkIconArea(), x, y) && !currentPage->GetLink().isEmpty())
        OpenLinkTarget(currentPage->GetLink());
    else if (Holds(AnimationIconArea(), x, y) && currentPage->HasAnimations())
        PlayNextAnimation();
}

void CVantoraDlg::ShowPageCornerTip(int32_t x, int32_t y)
{
    if (!currentPage)
        return;
    const CRect link = LinkIconArea(), animation = AnimationIconArea();
    // Stays null when the pointer is over neither active icon. Otherwise it points at one of the
    // local rectangles above and is valid only within this call.
    const CRect* area = nullptr;
    int32_t text = 0;
    if (Holds(link, x, y) && !currentPage->GetLink().isEmpty()) {
        area = &link;
        text = kTextHyperlink;
    } else if (Holds(animation, x, y) && currentPage->HasAnimations()) {
        area = &animation;
        text = kTextAnimation;
    }
    if (!area) {
        // The tip is hidden, not destroyed, and serves again for the next icon.
        if (cornerTip && cornerTip->isVisible())
            cornerTip->Hide();
        return;
    }
    if (!cornerTip)
        cornerTip = std::make_unique<CTitleTip>(this);
    // For the link icon on a screen 1920 wide this is 1890, 70.
    const QPoint centre((area->left + area->right) / 2, (area->top + area->bottom) / 2);
    cornerTip->Show(*area, centre, LoadLanguageText(text), kTipArrowWidth, kTipArrowHeight);
}
