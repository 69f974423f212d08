#include "app/CVantoraDlg.h"

#include "app/KindEditors.h"

#include "app/AutoSaver.h"
#include "app/BoardCursors.h"
#include "app/CCameraDlg.h"
#include "app/DesktopQueries.h"
#include "app/HidDigitizer.h"
#include "board/BoardDocument.h"
#include "board/BoardRecorder.h"
#include "exchange/CHWRecognizer.h"
#include "exchange/IwbTransfer.h"
#include "exchange/PageExport.h"
#include "exchange/OfficeTransfer.h"
#include "exchange/QtAudioBackend.h"
#include "exchange/WaveRecorder.h"
#include "board/DataStream.h"
#include "board/DragImageHelper.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Laser.h"
#include "platform/CRect.h"
#include "board/Geometry.h"
#include "platform/Paths.h"
#include "platform/ScreenImageStock.h"
#include "platform/CompanionChannel.h"
#include "platform/ShellOpen.h"
#include "platform/ShortcutKeyLibrary.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"
#include "subjects/PhysicalDrawings.h"
#include "board/BitmapHelpers.h"
#include "subjects/FormulaLayout.h"
#include "ui/CAnimationSettingDlg.h"
#include "ui/CCameraToolBarDlg.h"
#include "ui/CColorSettingDlg.h"
#include "ui/CDustbinDlg.h"
#include "ui/CFileContainer.h"
#include "ui/CVideoDlg.h"
#include "ui/CLineStyleDlg.h"
#include "ui/CLineWidthDlg.h"
#include "ui/CFontSettingDlg.h"
#include "ui/CHoldDlg.h"
#include "ui/CUserDlg.h"
#include "ui/CVirMenu.h"
#include "ui/CFileDialogEx.h"
#include "ui/CLayeredWindow.h"
#include "ui/CMainToolBar.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/CSettingDlg.h"
#include "ui/CTipPopDlg.h"
#include "ui/CTitleTip.h"
#include "ui/LanguageText.h"
#include "ui/WindowUtilities.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTimerEvent>
#include <QTouchEvent>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cmath>

namespace {

constexpr uint32_t kStartPageColor = 0xFFFAFAFA;
constexpr uint32_t kPenRed = 0xFFFF0000, kPenBlack = 0xFF000000, kPenBlue = 0xFF0000FF;
constexpr uint32_t kTemporarySelectTimeoutMs = 500;
constexpr uint32_t kCaptureSettleMs = 150;
constexpr int kCompanionEndWaitMs = 500;
// How long a click waits for the window system to stop routing the pointer to the board.
constexpr int kClickPassPollMs = 10;
constexpr int kClickPassTries = 30;


const QString kDocumentExtension = QStringLiteral(".tavdoc");

// Lets the window system handle events while waiting, but no input: a capture must not be
// interrupted by the pointer it was asked from.
void SettleFor(uint32_t milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
}

} // namespace

bool IsDroppedPicture(const QString& path)
{
    static const QStringList kPictureExtensions = {"jpg", "bmp", "gif", "tif", "emf", "png", "wmf"};
    return kPictureExtensions.contains(GetFileExtension(path));
}

CVantoraDlg::CVantoraDlg(const QString& commandLine, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), commandLine(commandLine)
{
    setWindowTitle(QStringLiteral("Vantora"));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Vantora.png"))))));
    // The transparent page needs an alpha channel from the window's first mapping on.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    SetHost(&windowHost);
    // Every formula of the run is laid out and drawn in these.
    CreateFormulaFonts(kBoardFormulaFontSize);
    autoSaver = std::make_unique<AutoSaver>();
    // Before the commands: the object menu's items for the kinds come from their editors.
    kindEditors = std::make_unique<BoardKindEditors>(*this);
    // The lesson's sound; without a usable microphone it turns itself off at the first use.
    recorder.SetSound(std::make_unique<WaveRecorder>(std::make_unique<QtAudioBackend>()));
    FillCommands();
}

CVantoraDlg::~CVantoraDlg()
{
    DestroyWindow();
    // The window's host goes with the window; the document outlives it a moment.
    SetHost(nullptr);
    // A package the teacher asked for is written whole; an import on its way is dropped.
    if (iwbTransfer && iwbTransfer->IsRunning() && !iwbTransfer->IsImporting())
        iwbTransfer->Finish();
    iwbTransfer.reset();
    // So are the pages.
    if (pageExport && pageExport->IsRunning())
        pageExport->Finish();
    pageExport.reset();
    officeTransfer.reset(); // a document on its way is dropped, its LibreOffice ended
}

const QString& CVantoraDlg::AutoSavePath() const
{
    return autoSaver->GetPath();
}

// ---- commands ----------------------------------------------------------------------------

void CVantoraDlg::FillCommands()
{
    // The board's other commands come with the toolbars, menus and shortcut keys that give them.
    commands.Add({MenuCommand(kObjectMenu, 24), [this] { ShowAnimationDialog(); }});
    FillToolbarCommands();
    FillBoardCommands();
}

void CVantoraDlg::ShowAboutDialog()
{
    CAboutDlg about(this);
    about.Run();
}

void CVantoraDlg::ShowUserDialog()
{
    CUserDlg dialog(this, [this] { ReloadCustomKeys(); });
    dialog.DoModal();
}

void CVantoraDlg::ShowHoldDialog()
{
    CHoldDlg veil(this);
    veil.Run();
}

void CVantoraDlg::ReloadCustomKeys()
{
    if (customKeys)
        customKeys->Reload();
}

void CVantoraDlg::ShowDustbin(int32_t show)
{
    if (!dustbin)
        dustbin = std::make_unique<CDustbinDlg>(this);
    if (show && dustbin->isHidden()) {
        dustbin->show();
        dustbin->raise();
    } else if (!show && dustbin->isVisible()) {
        dustbin->hide();
    }
}

void CVantoraDlg::ShowBoardOnNewTransparentPage()
{
    NewTransparentPage();
    ShowFloatingWindows(GetVisibleWindows() | kShowBoard);
}

void CVantoraDlg::ShowAnimationDialog()
{
    HideObjectMenus();
    if (!currentPage)
        return;
    CAnimationSettingDlg dialog(*this, this);
    dialog.SetSelection(currentPage->GetTransition(), 0);
    dialog.exec();
}

int CVantoraDlg::OnToolbarCommand(int buttonId)
{
    commands.Run(ToolbarCommand(buttonId));
    RefreshToolbars();
    RefreshResourcePanel();
    return 0;
}

void CVantoraDlg::OnMenuItem(int menuId, int itemId)
{
    commands.Run(MenuCommand(menuId, itemId));
}

// ---- toolbar commands ------------------------------------------------------------------------

void CVantoraDlg::FillToolbarCommands()
{
    const auto visible = [this] { return isVisible(); };
    const auto toolIs = [this](int32_t t) { return [this, t] { return GetTool() == t; }; };
    // A button that picks a tool; visibleOnly: only while the board is shown.
    const auto tool = [&](int32_t id, int32_t t, bool visibleOnly) {
        commands.Add({ToolbarCommand(id), [this, t] { SetTool(t); }, visibleOnly ? std::function<bool()>(visible) : nullptr,
                      toolIs(t)});
    };
    const auto onBoard = [&](int32_t id, std::function<void()> action) {
        commands.Add({ToolbarCommand(id), std::move(action), visible});
    };
    // Buttons that open their group's row and do nothing themselves.
    for (int32_t group : {10, 60, 110, 100, 80})
        commands.Add({ToolbarCommand(group), [] {}});
    commands.Add({ToolbarCommand(20), [this] { SetTool(kToolPen); }, nullptr, [this] { return IsPenTool(); }});
    commands.Add({ToolbarCommand(30), [this] { SetTool(kTypeLine); }, nullptr, [this] {
                      const int32_t t = GetTool();
                      return t == kTypeLine || t == kTypeTriFigure || t == kTypeFixFigure || t == kTypeArcAndAngle;
                  }});
    commands.Add({ToolbarCommand(70), [this] { SetTool(kToolLassoEraser); }, nullptr, [this] {
                      const int32_t t = GetTool();
                      return t == kToolLassoEraser || t == kToolPointEraser || t == kToolCoverEraser;
                  }});

    // Pages.
    onBoard(11, [this] { NewPage(0xFFFAFAFF); });
    commands.Add({ToolbarCommand(12), [this] { NewPage(0xFF000000); }});
    commands.Add({ToolbarCommand(13), [this] { NewPage(0xFF00460F); }});
    onBoard(14, [this] { NewTransparentPage(); });
    onBoard(15, [this] { NewScreenPage(); });
    onBoard(16, [this] { InsertImagePages(); });
    onBoard(121, [this] { DeleteCurrentPage(); });
    commands.Add({ToolbarCommand(117), [this] { PrevPage(); }, [this] { return isVisible() && GetCurrentPageIndex() > 0; }});
    commands.Add({ToolbarCommand(118), [this] { NextPage(); },
                  [this] { return isVisible() && GetCurrentPageIndex() < GetPageCount() - 1; }});

    // Pens.
    tool(21, kToolPen, false);
    tool(22, kTypeBrush, false);
    tool(23, kTypeHighlighter, false);
    tool(25, kTypeWritingBrush, true);
    tool(26, kTypeSmartPen, true);
    commands.Add({ToolbarCommand(24), [this] { if (ChooseToolImage(0)) SetTool(kTypeTexture); }, visible,
                  toolIs(kTypeTexture)});
    commands.Add({ToolbarCommand(27), [this] { if (ChooseToolImage(1)) SetTool(kTypeStamp); }, visible,
                  toolIs(kTypeStamp)});
    commands.Add({ToolbarCommand(28), [this] {
                      SetTool(kTypeLaser);
                      timers.SetTimer(kTimerLaser, kLaserPeriod);
                  }, visible, toolIs(kTypeLaser)});

    // Erasers.
    tool(71, kToolLassoEraser, false);
    for (const auto& [id, side] : {std::pair{72, 20}, std::pair{73, 40}, std::pair{74, 60}})
        commands.Add({ToolbarCommand(id), [this, size = side] {
                          SetPointEraserSize(size);
                          SetTool(kToolPointEraser);
                      }, nullptr, toolIs(kToolPointEraser)});
    tool(75, kToolCoverEraser, false);

    // Lines and figures: the figure tools carry their kind.
    tool(31, kTypeLine, false);
    struct Figure { int32_t id; void (FileNode::*set)(int32_t); int32_t type; int32_t kind; };
    static constexpr Figure kFigures[] = {
        {32, &FileNode::SetTriFigureTool, kTypeTriFigure, 0}, {33, &FileNode::SetTriFigureTool, kTypeTriFigure, 1},
        {34, &FileNode::SetTriFigureTool, kTypeTriFigure, 2}, {38, &FileNode::SetTriFigureTool, kTypeTriFigure, 3},
        {37, &FileNode::SetTriFigureTool, kTypeTriFigure, 4}, {39, &FileNode::SetTriFigureTool, kTypeTriFigure, 5},
        {40, &FileNode::SetTriFigureTool, kTypeTriFigure, 6}, {41, &FileNode::SetTriFigureTool, kTypeTriFigure, 7},
        {42, &FileNode::SetTriFigureTool, kTypeTriFigure, 8}, {50, &FileNode::SetTriFigureTool, kTypeTriFigure, 9},
        {35, &FileNode::SetFixFigureTool, kTypeFixFigure, 0}, {36, &FileNode::SetFixFigureTool, kTypeFixFigure, 1},
        {47, &FileNode::SetFixFigureTool, kTypeFixFigure, 2}, {44, &FileNode::SetFixFigureTool, kTypeFixFigure, 3},
        {46, &FileNode::SetFixFigureTool, kTypeFixFigure, 4}, {45, &FileNode::SetFixFigureTool, kTypeFixFigure, 5},
        {48, &FileNode::SetArcAndAngleTool, kTypeArcAndAngle, 0}, {49, &FileNode::SetArcAndAngleTool, kTypeArcAndAngle, 1},
        {43, &FileNode::SetArcAndAngleTool, kTypeArcAndAngle, 2},
        {51, &FileNode::SetMathsFigureTool, kTypeMathsFigure, 0}, {52, &FileNode::SetMathsFigureTool, kTypeMathsFigure, 1},
        {53, &FileNode::SetMathsFigureTool, kTypeMathsFigure, 2},
    };
    for (const Figure& f : kFigures)
        commands.Add({ToolbarCommand(f.id), [this, f] { (this->*f.set)(f.kind); },
                      nullptr, [this, f] { return GetTool() == f.type && toolKind == f.kind; }});
    tool(54, kTypeMathsCurve, false);

    // The subject tools: the group opens its row; the physics apparatus by kind, the game.
    commands.Add({ToolbarCommand(150), [] {}, nullptr, [this] {
                      return GetTool() == kTypePhysicalFigure || GetTool() == kTypePhyMovement;
                  }});
    for (int32_t kind = 0; kind < kPhysicalKindCount; ++kind) // buttons 151 to 158
        commands.Add({ToolbarCommand(151 + kind), [this, kind] { SetPhysicalFigureTool(kind); }, nullptr,
                      [this, kind] { return GetTool() == kTypePhysicalFigure && toolKind == kind; }});
    tool(159, kTypePhyMovement, false);

    // Things placed on the page.
    onBoard(61, [this] { InsertPictureFromFile(); });
    onBoard(63, [this] { InsertVideoMedia(); });
    onBoard(64, [this] { InsertSwfMedia(); });
    onBoard(65, [this] { InsertFileObject(); });

    // Zoom and pan, each an undo step as a drag of the hand tool is.
    const auto onPage = [this](void (PageNode::*step)()) {
        return [this, step] {
            if (currentPage)
                std::invoke(step, currentPage);
            SaveUndo();
            Redraw();
        };
    };
    commands.Add({ToolbarCommand(111), onPage(&PageNode::ZoomIn)});
    commands.Add({ToolbarCommand(112), onPage(&PageNode::ZoomOut)});
    commands.Add({ToolbarCommand(113), [this] {
                      returnAfterPan = false;
                      SetTool(kToolPan);
                  }, nullptr, toolIs(kToolPan)});
    commands.Add({ToolbarCommand(114), onPage(&PageNode::ResetPan)});

    // The lesson recorder.
    onBoard(101, [this] { StartRecording(); });
    onBoard(102, [this] { PlayRecording(); });
    onBoard(103, [this] { PauseRecording(); });
    onBoard(104, [this] { StopRecording(); });
    onBoard(105, [this] { ShowSaveAsDialog(); });
    onBoard(106, [this] {
        ShowOpenDialog();
        PlayRecording();
    });

    // Undo, the select tool, the desktop.
    onBoard(115, [this] { Undo(); });
    onBoard(116, [this] { Redo(); });
    tool(119, kToolSelect, true);
    commands.Add({ToolbarCommand(122), [this] { ToggleDesktopMode(); }, nullptr, [this] { return !isVisible(); }});

    // Colours of the next objects.
    static constexpr std::pair<int32_t, uint32_t> kColours[] = {
        {300, 0xFFFF0000}, {301, 0xFF000000}, {302, 0x7DF8F400}, {303, 0xFF0000FF}, {304, 0xFF008000}, {305, 0xFF800080},
    };
    for (const auto& [id, colour] : kColours)
        commands.Add({ToolbarCommand(id), [this, c = colour] { penColor = c; }});
}

void CVantoraDlg::RefreshToolbars()
{
    for (CVirToolBar* bar : {static_cast<CVirToolBar*>(mainToolBar.get()), static_cast<CVirToolBar*>(subToolbar.get())}) {
        if (!bar)
            continue;
        bar->ApplyCommandStates(commands);
        bar->Redraw();
    }
}

// ---- start-up -----------------------------------------------------------------------------

int CVantoraDlg::DoModal()
{
    OnInitDialog();
    showFullScreen();
    raise();
    ShowFloatingWindows(GetVisibleWindows() | kShowMainToolBar | kShowCustomKeys);
    activateWindow();
    int result = 0;
    if (!exitRequested) {
        QEventLoop loop;
        modalLoop = &loop;
        result = loop.exec();
        modalLoop = nullptr;
    }
    DestroyWindow();
    return result;
}

bool CVantoraDlg::OnInitDialog()
{
    AddTrayIcon();
    RegisterWindowsTouch();
    Init(this, this, this);
    setGeometry(0, 0, GetScreenWidth(), GetScreenHeight());
    SetTopmost(false);
    ShowStartPage();
    RefreshCursor();
    CreateFloatingBars();
    // The Word export's template copy comes with the export itself.
    RegisterRawInput();
    keyFilter = std::make_unique<KeyChordFilter>(this, [this](const KeyDown& key) { return PreTranslateMessage(key); });
    QCoreApplication::instance()->installEventFilter(keyFilter.get());
    OpenShortcutKeyDevice(); // no pad library beside the program: no pad
    StartCompanionServer();
    // The shortcut-key pad comes with the keyboard shortcuts.
    return true;
}

void CVantoraDlg::LoadSettings()
{
    settings.Load(GetSettingsPath());
    // The stored choice holds from the start, not only after the settings dialog.
    recorder.SetRecordSound(settings.recordSound);
}

void CVantoraDlg::ShowStartPage()
{
    LoadSettings();
    bool opened = false;
    bool restored = false;
    const QString& line = commandLine;
    if (line == u"PenRed")
        penColor = kPenRed;
    else if (line == u"PenBlack")
        penColor = kPenBlack;
    else if (line == u"PenBlue")
        penColor = kPenBlue;
    else if (line.size() >= kDocumentExtension.size() + 2) {
        // The path comes inside double quotes: drop the last and the first character.
        const QString path = line.left(line.size() - 1).mid(1);
        if (path.endsWith(kDocumentExtension, Qt::CaseSensitive)) {
            // The first page shows while the others are read behind it.
            documentReading = OpenDocumentBehind(path) == DocumentRead::Ok && IsReadingDocument();
            if (!documentReading)
                StartupMark("document read");
            SetCurrentPage(0);
            SetTool(kToolSelect);
            modified = 0;
            timers.SetTimer(kTimerLaser, kLaserPeriod);
            opened = true;
        }
    }
    // Work an abnormal end left behind is never overwritten before the user was asked about
    // it: a board opened on a document auto-saves under a name of its own, and the next start
    // without a document asks. The board that asks auto-saves over the file it asked about.
    const QString left = FindAutoSaveFile();
    if (opened && !left.isEmpty())
        autoSaver->SetPath(FreeAutoSavePath());
    else if (!left.isEmpty())
        autoSaver->SetPath(left);
    if (!opened && !left.isEmpty() &&
        AskStandard(LoadLanguageText(kTextNotice), LoadLanguageText(kTextContinueLast)) == kAnswerYes &&
        OpenDocument(left) == DocumentRead::Ok) {
        SetCurrentPage(0);
        // The recovered work is in no file of the user's yet: leaving must offer to save it.
        modified = 1;
        restored = true;
    }
    if (!opened && !restored) {
        switch (settings.startupPage) {
        case 0: NewPage(kStartPageColor); break;
        case 1: NewTransparentPage(); break;
        case 2: NewScreenPage(); break;
        case 3: NewImagePage(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/StartPageLogo.png"))); break;
        default: break;
        }
    }
    // A board must always have a page to write on, whatever the settings or a damaged
    // document left.
    if (GetPageCount() == 0)
        NewPage(kStartPageColor);
    SaveUndo(); // the state the first undo goes back to
    if (!restored) {
        // The fresh start page is not an edit: leaving an untouched board asks nothing.
        modified = 0;
    }
    Redraw();
    RestartAutoSaveTimer(settings.autoSaveTime);
}

void CVantoraDlg::CreateFloatingBars()
{
    // Where nothing composites, the bars are drawn on an opaque backdrop.
    CLayeredWindow::SetComposited(HasCompositor());
    // The bars are transient for the board's native window, so a window manager keeps them
    // over it even full screen: that window must exist before they do.
    winId();
    if (!subToolbar)
        subToolbar = std::make_unique<CSubToolbarDlg>(this);
    if (!mainToolBar) {
        mainToolBar = std::make_unique<CMainToolBar>(this, subToolbar.get());
        mainToolBar->OnInitDialog();
    }
    // A window manager keeps a bar over the full-screen board only when the bar maps after
    // the board: a board not shown yet shows its bars when it shows.
    if (!customKeys) {
        customKeys = std::make_unique<CCustomKeysDlg>(this, this);
        customKeys->OnInitDialog();
    }
    if (isVisible())
        ShowFloatingWindows(GetVisibleWindows() | kShowMainToolBar | kShowCustomKeys);
}

void CVantoraDlg::RaiseFloatingBars()
{
    if (mainToolBar && mainToolBar->isVisible())
        mainToolBar->raise();
    if (subToolbar && subToolbar->isVisible())
        subToolbar->raise();
    if (customKeys && customKeys->isVisible())
        customKeys->raise();
    if (captureWindow && captureWindow->isVisible())
        captureWindow->raise();
}

void CVantoraDlg::RegisterWindowsTouch()
{
    setAttribute(Qt::WA_AcceptTouchEvents, true);
}

void CVantoraDlg::RegisterRawInput()
{
    frameReader = std::make_unique<HidDigitizer>([this](const QByteArray& report) { OnFrameReport(report); });
}

int32_t CVantoraDlg::AskStandard(const QString& caption, const QString& text)
{
    // Yes is the default, as in every Yes-No question: Enter must not throw work away.
    const auto answer = QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::Yes);
    return answer == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

// ---- show set, desktop mode, exit --------------------------------------------------------

uint32_t CVantoraDlg::GetVisibleWindows() const
{
    // The other floating windows join the set as they come.
    uint32_t bits = isVisible() ? kShowBoard : 0u;
    if (mainToolBar && mainToolBar->isVisible())
        bits |= kShowMainToolBar;
    if (customKeys && customKeys->isVisible())
        bits |= kShowCustomKeys;
    if (resourcePanel && resourcePanel->IsShown())
        bits |= kShowResourcePanel;
    if (videoWindow && videoWindow->isVisible())
        bits |= kShowVideo;
    if (documentWindow && documentWindow->isVisible())
        bits |= kShowDocument;
    if (captureWindow && captureWindow->isVisible())
        bits |= kShowCaptureFrame;
    return bits;
}

void CVantoraDlg::ShowFloatingWindows(uint32_t bits)
{
    const bool show = bits & kShowBoard;
    const bool boardComes = show && !isVisible();
    if (show != isVisible()) {
        if (show) {
            showFullScreen();
            raise();
        } else {
            hide();
        }
    }
    if (mainToolBar) {
        const bool bar = bits & kShowMainToolBar;
        // The sub-toolbar belongs to its moment: it never comes back with the set.
        if (!bar && subToolbar)
            subToolbar->hide();
        if (bar && boardComes)
            mainToolBar->hide(); // mapped again after the board, so it stays over it
        mainToolBar->setVisible(bar);
        RefreshToolbars(); // the board's own commands wait while it is away
    }
    if (customKeys) {
        const bool keys = bits & kShowCustomKeys;
        if (keys && boardComes)
            customKeys->hide();
        customKeys->setVisible(keys);
    }
    if (resourcePanel)
        resourcePanel->SetShown(bits & kShowResourcePanel);
    if (videoWindow)
        videoWindow->setVisible(bits & kShowVideo);
    if (documentWindow)
        documentWindow->setVisible(bits & kShowDocument);
    if (captureWindow)
        captureWindow->setVisible(bits & kShowCaptureFrame);
    RaiseFloatingBars();
}

void CVantoraDlg::ToggleDesktopMode()
{
    // The desktop mode works through the main toolbar: without one there is nothing to toggle.
    if (!mainToolBar)
        return;
    mainToolBar->Redraw();
    if (isVisible()) {
        OnLeavePage();
        ShowFloatingWindows(GetVisibleWindows() & ~kShowBoard);
        // The resource panel and the custom-keys bar come with their own windows.
        mainToolBar->activateWindow();
        mainToolBar->setFocus();
        return;
    }
    switch (settings.returnPage) {
    case 0: Redraw(); break;
    case 1: NewTransparentPage(); break;
    case 2: NewScreenPage(); break;
    default: return; // the board stays hidden
    }
    ShowFloatingWindows(GetVisibleWindows() | kShowBoard);
    activateWindow();
}

void CVantoraDlg::OpenWithShell(const QString& path)
{
    // The desktop's opener runs in a process of its own; the board does not wait. What would
    // run as a program is never opened. What cannot be opened is told, naming it.
    const QPointer<CVantoraDlg> board(this);
    const auto tell = [board, path] {
        if (board)
            board->Ask(LoadLanguageText(kTextNotOpened) + u'\n' + path, kAskOk);
    };
    if (!OpenWithDesktop(path, tell))
        tell();
}

bool CVantoraDlg::MayDiscardDocument()
{
    if (!IsModified())
        return true;
    switch (Ask(LoadLanguageText(kTextSaveThisFile), kAskYesNoCancel)) {
    case kAnswerNo:
        return true;
    case kAnswerYes:
        // Only a document that was really saved may go.
        return ShowSaveAsDialog();
    default:
        return false;
    }
}

void CVantoraDlg::ExitBoard()
{
    if (!MayDiscardDocument())
        return;
    autoSaver->RemoveFile();
    exitRequested = true;
    if (modalLoop)
        modalLoop->exit(0);
}

void CVantoraDlg::closeEvent(QCloseEvent* e)
{
    e->ignore();
    ExitBoard();
}

void CVantoraDlg::DestroyWindow()
{
    if (windowDestroyed)
        return;
    windowDestroyed = true;
    // No companion message may reach a board that is going.
    companionServer.reset();
    dragHelper.reset();
    cornerTip.reset();
    if (resourcePanel == ownResourcePanel.get())
        resourcePanel = nullptr;
    ownResourcePanel.reset();
    // Closing these repaints the board: it must not happen while the board is half gone.
    customKeys.reset();
    dustbin.reset();
    videoWindow.reset();
    documentWindow.reset();
    RemoveTrayIcon();
    timers.KillAll();
    CloseShortcutKeyDevice();
    if (keyFilter)
        QCoreApplication::instance()->removeEventFilter(keyFilter.get());
    keyFilter.reset();
    frameReader.reset();
    autoSaver->Wait();
    EndCompanionTools();
}

void CVantoraDlg::AdoptCompanionTool(std::unique_ptr<QProcess> process)
{
    if (process)
        companionTools.push_back(std::move(process));
}

void CVantoraDlg::EndCompanionTools()
{
    // Only the processes this board started: a tool of the same name that the user runs on
    // their own is none of the board's business.
    for (const auto& process : companionTools) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kCompanionEndWaitMs))
            process->kill();
    }
    companionTools.clear();
}

// ---- document file work --------------------------------------------------------------------

void CVantoraDlg::AutoSave()
{
    // The document is copied into memory here, on the interface thread; only the writing of
    // the bytes runs beside the board.
    autoSaver->Tick([this](DataStream& stream) {
        FinishDocumentRead(); // the whole document, never the pages read so far
        WriteDocument(stream);
    });
}

// ---- the document's window operations -------------------------------------------------------

bool CVantoraDlg::BoardHost::GetBoardSize(int32_t& w, int32_t& h)
{
    w = board.width();
    h = board.height();
    return true;
}

int32_t CVantoraDlg::BoardHost::Ask(const QString& text, int32_t buttons)
{
    return AskWithTipBox(&board, text, buttons);
}

void CVantoraDlg::BoardHost::OnToolChanged(bool fromPenTool)
{
    // A pen tool's pieces drawn straight onto the window go with it.
    if (fromPenTool)
        board.Redraw();
    board.RefreshCursor();
    board.RefreshToolbars();
    if (!board.IsPenTool()) {
        board.mouseSuppressed = false;
        board.Redraw();
    }
}

QStringList CVantoraDlg::BoardHost::ChooseFiles(const QString& filter, const QString& initialName, bool multiple)
{
    CFileDialogEx dialog(true, QString(), initialName,
                         kOfnFileMustExist | kOfnHideReadOnly | (multiple ? kOfnAllowMultiSelect : 0u), filter, &board);
    return dialog.DoModal() == kDialogOk ? dialog.GetPathNames() : QStringList();
}

QString CVantoraDlg::BoardHost::ChooseSaveFile(const QString& filter, const QString& defaultExtension,
                                               const QString& initialName)
{
    CFileDialogEx dialog(false, defaultExtension, initialName, kOfnOverwritePrompt | kOfnHideReadOnly, filter, &board);
    return dialog.DoModal() == kDialogOk ? dialog.GetFullPath() : QString();
}

QString CVantoraDlg::BoardHost::ChooseSaveFileOfType(const QString& filter, const QString& initialName, int& chosenEntry)
{
    CFileDialogEx dialog(false, QString(), initialName, kOfnOverwritePrompt | kOfnHideReadOnly, filter, &board);
    const bool chosen = dialog.DoModal() == kDialogOk;
    chosenEntry = chosen ? dialog.GetFilterIndex() : -1;
    return chosen ? dialog.GetFullPath() : QString();
}

QString CVantoraDlg::BoardHost::GetLanguageText(int32_t textId)
{
    return LoadLanguageText(textId);
}

std::unique_ptr<QImage> CVantoraDlg::CaptureDesktop()
{
    const uint32_t visible = GetVisibleWindows();
    struct Restore {
        CVantoraDlg* board;
        uint32_t bits;
        ~Restore() { board->ShowFloatingWindows(bits); }
    } restore{this, visible};
    ShowFloatingWindows(0);
    if (visible) {
        SyncWithDisplay();
        SettleFor(kCaptureSettleMs);
    }
    QImage shot = CaptureScreenRect(0, 0, GetScreenWidth(), GetScreenHeight());
    if (shot.isNull())
        return nullptr;
    return std::make_unique<QImage>(std::move(shot));
}

// ---- the window the document draws in ---------------------------------------------------

QImage& CVantoraDlg::GetWindowImage()
{
    if (windowImage.size() != size() && width() > 0 && height() > 0) {
        windowImage = TakeScreenImage(size(), QImage::Format_ARGB32_Premultiplied);
        windowImage.fill(Qt::white);
    }
    return windowImage;
}

void CVantoraDlg::RepaintRect(const QRect& changed)
{
    update(changed);
}

void CVantoraDlg::RepaintNow(const QRect& changed)
{
    repaint(changed);
}

void CVantoraDlg::SetLayeredStyle(bool layered)
{
    if (layered == layeredStyle)
        return;
    layeredStyle = layered;
    desktopBackdrop = QImage();
    // Without a compositor see-through pixels show black: the desktop as it was when the
    // page came stands in for it.
    if (layered && !HasCompositor()) {
        if (std::unique_ptr<QImage> shot = CaptureDesktop())
            desktopBackdrop = std::move(*shot);
    }
    update();
}

void CVantoraDlg::SetTopmost(bool topmost)
{
    QWindow* handle = windowHandle();
    if (!handle || handle->flags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // In place on the native window: QWidget::setWindowFlag would hide and recreate it.
    handle->setFlags(handle->flags().setFlag(Qt::WindowStaysOnTopHint, topmost));
}

bool CVantoraDlg::IsTopmost() const
{
    const QWindow* handle = windowHandle();
    return handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void CVantoraDlg::paintEvent(QPaintEvent* e)
{
    // Windows closed while the board's members are destroyed still ask for a paint: the
    // pictures it would paint from are gone by then.
    if (windowDestroyed)
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area = e->rect();
    if (layeredStyle && !desktopBackdrop.isNull()) {
        p.drawImage(area, desktopBackdrop, area);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!windowImage.isNull())
        p.drawImage(area, windowImage, area);
    else
        p.fillRect(area, Qt::white);
    if (!windowImage.isNull() && !firstBoardPainted) {
        firstBoardPainted = true;
        ReleaseScreenImages(); // the start's pictures not taken by now are not needed
        StartupMark("first paint");
    }
}

void CVantoraDlg::StartupMark(const char* mark)
{
    if (!qEnvironmentVariableIsSet("VANTORA_EXIT_AFTER_FIRST_PAINT"))
        return;
    std::fputs(mark, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (firstBoardPainted && !documentReading)
        QMetaObject::invokeMethod(this, [this] { ExitBoard(); }, Qt::QueuedConnection);
}

void CVantoraDlg::ShowSettingsDialog()
{
    CSettingDlg dialog(this);
    dialog.startupPage = settings.startupPage;
    dialog.returnPage = settings.returnPage;
    dialog.gesture = settings.gusture;
    dialog.recordSound = settings.recordSound;
    dialog.autoSaveMinutes = QString::number(settings.autoSaveTime);
    if (dialog.DoModal() != 1)
        return;
    settings.TakeFromDialog(dialog.startupPage, dialog.returnPage, dialog.gesture, dialog.recordSound,
                            dialog.autoSaveMinutes);
    recorder.SetRecordSound(settings.recordSound);
    RestartAutoSaveTimer(settings.autoSaveTime);
    settings.Save(GetSettingsPath());
}

// ---- timers and tray ---------------------------------------------------------------------

void CVantoraDlg::RestartAutoSaveTimer(int minutes)
{
    timers.KillTimer(kTimerAutoSave);
    const int period = AutoSaveInterval(minutes);
    if (period > 0)
        timers.SetTimer(kTimerAutoSave, period);
}

void CVantoraDlg::timerEvent(QTimerEvent* e)
{
    const int id = timers.IdOf(e->timerId());
    if (id < 0) {
        QWidget::timerEvent(e);
        return;
    }
    OnTimer(id);
}

std::optional<Qt::MouseButtons> CVantoraDlg::DesktopButtons() const
{
    return GlobalMouseButtons();
}

Qt::MouseButtons CVantoraDlg::BoardButtons() const
{
    return QGuiApplication::mouseButtons();
}

void CVantoraDlg::OnTimer(int id)
{
    switch (id) {
    case kTimerClickThrough:
        if (ClickThroughMayEnd(DesktopButtons()))
            EndClickThrough();
        break;
    case kTimerAutoSave:
        AutoSave();
        break;
    case kTimerLaser:
        if (BoardButtons() == Qt::NoButton && isVisible())
            FlashLaserPointers();
        break;
    case kTimerStrokeOrder:
        StepStrokeAnimation();
        break;
    case kTimerHandwriting:
        RecognizeHandwriting();
        break;
    default:
        break;
    }
}

void CVantoraDlg::EndClickThrough()
{
    // The board stays on top of the program the click went to, so the writing over it stays
    // in sight; the next page change puts it back among the other windows.
    SetClickThroughStyle(this, 0);
    timers.KillTimer(kTimerClickThrough);
}

void CVantoraDlg::PassClickThrough()
{
    // One handed-on click per click-through: a click that came back to the board must not
    // start another.
    const uint32_t now = GetTickCount();
    if (lastClickPassTick != 0 && now - lastClickPassTick < uint32_t(kClickThroughPeriod))
        return;
    lastClickPassTick = now;
    if (!clickPassTimer) {
        clickPassTimer = std::make_unique<QTimer>();
        clickPassTimer->setInterval(kClickPassPollMs);
        connect(clickPassTimer.get(), &QTimer::timeout, this, [this] {
            // A window manager reshapes its frame around the board only after the board's
            // own input shape changed: the click waits until the pointer is off the board.
            const std::optional<bool> over = PointerIsOver(winId());
            if (!over || !IsClickThrough(this) || ++clickPassTries > kClickPassTries) {
                clickPassTimer->stop();
            } else if (!*over) {
                clickPassTimer->stop();
                ReplayLeftClick();
            }
        });
    }
    clickPassTries = 0;
    clickPassTimer->start();
}

void CVantoraDlg::FlashLaserPointers()
{
    if (!currentPage)
        return;
    const int lasers = currentPage->EditObjects(
        [](const PenNode& o) { return o.GetType() == kTypeLaser && dynamic_cast<const PenNode_Laser*>(&o); },
        [](PenNode& o) { static_cast<PenNode_Laser&>(o).RandomizeColor(); });
    if (lasers > 0)
        Redraw();
}

void CVantoraDlg::AddTrayIcon()
{
    if (trayIcon || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIcon = std::make_unique<QSystemTrayIcon>(windowIcon());
    trayIcon->setToolTip(QStringLiteral("Vantora"));
    connect(trayIcon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger: OnTrayNotify(WM_LBUTTONDOWN); break;
        case QSystemTrayIcon::DoubleClick: OnTrayNotify(WM_LBUTTONDBLCLK); break;
        case QSystemTrayIcon::Context: OnTrayNotify(WM_RBUTTONDOWN); break;
        case QSystemTrayIcon::MiddleClick: OnTrayNotify(WM_MBUTTONDOWN); break;
        default: break;
        }
    });
    trayIcon->show();
}

void CVantoraDlg::RemoveTrayIcon()
{
    trayIcon.reset();
}

void CVantoraDlg::OnTrayNotify(int mouseMessage)
{
    if (mouseMessage != WM_LBUTTONDOWN)
        return;
    if (Ask(LoadLanguageText(kTextExit), kAskYesNo) == kAnswerYes)
        ExitBoard();
}

// ---- cursor ------------------------------------------------------------------------------

void CVantoraDlg::RefreshCursor()
{
    const int32_t id = BoardCursorFor(GetTool(), IsPenTool(), pointer.down, pointer.pressHit, pointer.hoverHit);
    if (id == cursorId)
        return;
    cursorId = id;
    auto cached = cursors.find(id);
    if (cached == cursors.end())
        cached = cursors.emplace(id, LoadBoardCursor(id)).first;
    setCursor(cached->second);
}

// ---- mouse -------------------------------------------------------------------------------

bool CVantoraDlg::IsMouseSuppressed()
{
    if (!mouseSuppressed)
        return false;
    if (GetTickCount() - mouseSuppressTick <= kMouseSuppressMs)
        return true;
    mouseSuppressed = false;
    return false;
}

void CVantoraDlg::SuppressMouse()
{
    mouseSuppressed = true;
    mouseSuppressTick = GetTickCount();
}

void CVantoraDlg::OnLButtonDown(int x, int y)
{
    if (!IsMouseSuppressed())
        OnPenDown(x, y);
}

void CVantoraDlg::OnMouseMove(int x, int y)
{
    if (!IsMouseSuppressed())
        OnPenMove(x, y);
}

void CVantoraDlg::OnLButtonUp(int x, int y)
{
    if (IsMouseSuppressed())
        return;
    // The release right after a double click is the bounce of its second press: that press
    // leaves no stroke. It still ends what the press began, so that nothing follows a pointer
    // whose button is up and the screen shows what a save keeps.
    if (doubleClickGuard) {
        doubleClickGuard = false;
        if (GetTickCount() - doubleClickTick < kDoubleClickGuardMs) {
            toolInput.Cancel();
            return;
        }
    }
    OnPenUp(x, y);
}

void CVantoraDlg::OnLButtonDblClk(int x, int y)
{
    if (IsMouseSuppressed())
        return;
    if (toolInput.DoubleClick(QPoint(x, y))) {
        // The second press mostly came as a press of its own already; pressed twice, a new
        // stroke would replace the unfinished one unseen.
        if (!pointer.down)
            OnPenDown(x, y);
        doubleClickGuard = true;
        doubleClickTick = GetTickCount();
        return;
    }
    EditTextObjectAt(x, y);
    StartStrokeAnimation();
}

void CVantoraDlg::OnRButtonUp(int x, int y)
{
    if (IsMouseSuppressed())
        return;
    if (rightClickEnabled)
        ShowObjectMenu(x, y);
}

void CVantoraDlg::mousePressEvent(QMouseEvent* e)
{
    // A press on the board closes the open tool row and takes the keys back from the bars.
    if (subToolbar)
        subToolbar->hide();
    if (!isActiveWindow())
        activateWindow();
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(p.x(), p.y());
}

void CVantoraDlg::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(p.x(), p.y());
    // Undo and the page buttons follow what the release did.
    RefreshToolbars();
}

void CVantoraDlg::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(p.x(), p.y());
}

void CVantoraDlg::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    OnMouseMove(p.x(), p.y());
}

void CVantoraDlg::keyPressEvent(QKeyEvent* e)
{
    // The board's keys were taken by the key filter before the window got them; what is left
    // types into an open text box.
    if (!TypeKeyIntoTextBox(*e))
        QWidget::keyPressEvent(e);
}

// ---- touch -------------------------------------------------------------------------------

bool CVantoraDlg::event(QEvent* e)
{
    if (e->type() == WindowMessage::EventType()) {
        const auto* message = static_cast<const WindowMessage*>(e);
        if (message->message == WM_TOOLBAR_COMMAND)
            OnToolbarCommand(int(message->wParam));
        else if (message->message == WM_SHORTCUT_COMMAND)
            OnShortcutCommand(int(message->wParam));
        return true;
    }
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(e);
        std::vector<TouchInput> contacts;
        for (const QEventPoint& point : touch->points()) {
            TouchInput input;
            input.x = int32_t(std::lround(point.position().x() * 100.0));
            input.y = int32_t(std::lround(point.position().y() * 100.0));
            // Contact ids start at 1: 0 stands for no contact.
            input.id = uint32_t(point.id()) + 1;
            if (e->type() == QEvent::TouchCancel || point.state() == QEventPoint::Released)
                input.flags = kTouchUp;
            else if (point.state() == QEventPoint::Pressed)
                input.flags = kTouchDown;
            else
                input.flags = kTouchMove;
            contacts.push_back(input);
        }
        OnTouchInput(contacts);
        e->accept();
        return true;
    }
    default:
        return QWidget::event(e);
    }
}

void CVantoraDlg::OnTouchInput(const std::vector<TouchInput>& contacts)
{
    if (contacts.empty())
        return;
    if (contacts.size() == 1) {
        const TouchInput& c = contacts.front();
        if (IsPenTool()) {
            SuppressMouse();
            if (!OnPointerInput(c))
                OnTouch(c);
            return;
        }
        // Any other tool works the contact as a mouse would.
        const int x = c.x / 100, y = c.y / 100;
        if (c.flags & kTouchDown)
            OnLButtonDown(x, y);
        else if (c.flags & kTouchUp)
            OnLButtonUp(x, y);
        else if (c.flags & kTouchMove)
            OnMouseMove(x, y);
        return;
    }
    SuppressMouse();
    if (IsPenTool()) {
        for (const TouchInput& c : contacts)
            OnTouch(c);
    } else if (GetTool() == kToolPan) {
        const TouchInput& first = contacts.front();
        if (first.flags & kTouchUp)
            OnPenUp(first.x / 100, first.y / 100);
    } else {
        std::vector<QPoint> points;
        uint32_t flags = 0;
        for (const TouchInput& c : contacts) {
            points.emplace_back(c.x / 100, c.y / 100);
            flags |= c.flags;
        }
        if (flags & kTouchDown)
            TouchBeginSelected(points);
        if (flags & kTouchMove)
            TouchMoveSelected(points);
        // The overlay shows only every few moves: a lifted finger shows where the gesture
        // left the selection, and the gesture becomes one undo step.
        if (flags & kTouchUp) {
            Redraw();
            SaveUndo();
        }
    }
}

bool CVantoraDlg::OnPointerInput(const TouchInput& input)
{
    const int x = input.x / 100, y = input.y / 100;
    if (input.flags & kTouchDown) {
        if (!isActiveWindow())
            activateWindow();
        HidePopups();
        if (IsPlaying() || OfferMenusPress(x, y))
            return true;
        if (textBox && textBox->OnMouseDown(x, y))
            return true;
        PressPreamble(x, y);
        toolInput.PointerDown(QPoint(x, y));
        return false;
    }
    if (input.flags & kTouchUp) {
        if (IsPlaying() || OfferMenusRelease(x, y))
            return true;
        if (textBox && textBox->OnMouseUp(x, y))
            return true;
        if (pointer.down) {
            pointer.down = false;
            return false;
        }
        return true;
    }
    if (input.flags & kTouchMove)
        return IsPlaying() || OfferMenusMove(x, y);
    return false;
}

// ---- pointer operations ------------------------------------------------------------------

void CVantoraDlg::PressPreamble(int x, int y)
{
    if (pointer.temporarySelect && GetTool() == kToolSelect && currentPage && currentPage->CountSelected() > 0 &&
        currentPage->HitTestHandles(x, y, 0) == kHitNothing) {
        SetTool(rememberedTool);
        currentPage->DeselectAll();
        pointer.temporarySelect = false;
        Redraw();
    }
    if (!IsHandwritingOn())
        FinishTextInput();
    if (temporarySelectMode && GetTickCount() - temporarySelectTick > kTemporarySelectTimeoutMs) {
        temporarySelectMode = false;
        tool = rememberedTool;
        RefreshCursor();
    }
}

void CVantoraDlg::EnterTemporarySelect()
{
    temporarySelectMode = true;
    temporarySelectTick = GetTickCount();
    if (GetTool() != kToolPan && GetTool() != kToolSelect)
        rememberedTool = GetTool();
    tool = kToolSelect;
    RefreshCursor();
}

void CVantoraDlg::OnPenDown(int x, int y)
{
    HidePopups();
    if (IsPlaying() || ExportCancelTakesPress(x, y) || OfficeProgressTakesPress(x, y) || OfferMenusPress(x, y) ||
        TextInputTakesPress(x, y))
        return;
    PressPreamble(x, y);
    toolInput.Press(QPoint(x, y));
}

void CVantoraDlg::OnPenMove(int x, int y)
{
    if (IsPlaying() || OfferMenusMove(x, y) || TextInputTakesMove(x, y))
        return;
    ShowPageCornerTip(x, y);
    toolInput.Move(QPoint(x, y));
}

void CVantoraDlg::OnPenUp(int x, int y)
{
    if (IsPlaying() || OfferMenusRelease(x, y) || TextInputTakesRelease(x, y))
        return;
    OnPageCornerClick(x, y);
    if (!pointer.down)
        return;
    if (GetCurrentPageKind() == kPageTransparent &&
        GetPointDistance(pointer.press.x(), pointer.press.y(), x, y) < kClickThroughDistance) {
        // The click belongs to the desktop below: let it through until the buttons are up.
        SetTopmost(true);
        SetClickThroughStyle(this, 1);
        timers.SetTimer(kTimerClickThrough, kClickThroughPeriod);
        PassClickThrough();
    }
    toolInput.Release(QPoint(x, y));
    RefreshResourcePanel();
}

// ---- touch frame ---------------------------------------------------------------------------

void CVantoraDlg::OnFrameReport(const QByteArray& report)
{
    const FrameAction action = ParseFrameReport(report);
    if (action.kind == FrameAction::kNone)
        return;
    if (action.guarded && IsRepeatedCommand())
        return;
    switch (action.kind) {
    case FrameAction::kCalibrate:
        LaunchCalibration();
        break;
    case FrameAction::kToggleRightClick:
        ToggleRightClick();
        break;
    case FrameAction::kZoomIn:
    case FrameAction::kZoomOut:
        ZoomBy(action.kind == FrameAction::kZoomIn);
        break;
    case FrameAction::kRotateSelection:
        commands.Run(FrameCommand(action.command));
        break;
    case FrameAction::kCommand:
        OnShortcutCommand(action.command);
        break;
    default:
        break;
    }
    // Zoom and turns go into temporary select mode: the toolbars show it.
    RefreshToolbars();
}

// ---- dropped files -------------------------------------------------------------------------

void CVantoraDlg::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CVantoraDlg::dropEvent(QDropEvent* e)
{
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    OnDropFiles(paths);
    e->acceptProposedAction();
}

void CVantoraDlg::OnDropFiles(const QStringList& paths)
{
    if (paths.isEmpty() || !IsDroppedPicture(paths.front()))
        return;
    const QString& path = paths.front(); // taken whole, however long
    if (!isVisible()) {
        ShowFloatingWindows(GetVisibleWindows() | kShowBoard);
        activateWindow();
    }
    const QImage picture = LoadPicture(path);
    if (picture.isNull())
        return;
    const int sw = GetScreenWidth(), sh = GetScreenHeight();
    if (picture.width() < sw && picture.height() < sh) {
        const int left = (sw - picture.width()) / 2, top = (sh - picture.height()) / 2;
        InsertImage(picture, CRect(left, top, left + picture.width(), top + picture.height()));
    } else {
        NewImagePage(path);
        Redraw();
    }
}
