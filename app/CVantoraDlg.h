#pragma once
// The board: one frameless window covering the screen that is at the same time the open
// document (it derives from FileNode), the window the document is drawn in and the host that
// answers what the document asks of the window (BoardHost). It turns mouse,
// touch and touch-frame input into the document's pointer operations, keeps the board's
// timers, paints the picture the document presents, grabs the screen without its own windows,
// keeps a tray icon and ends the program.
//
// Start-up order: construct, DoModal (OnInitDialog: tray, touch, document, full screen, start
// page, floating bars, touch-frame reader), then the board's own event loop until ExitBoard.

#include "app/KeyChordFilter.h"
#include "app/SettingData.h"
#include "app/TimerTable.h"
#include "board/CommandTable.h"
#include "board/IDragEvent.h"
#include "board/IResourcePanel.h"
#include "board/FileNode.h"
#include "board/IBoardHost.h"
#include "board/IBoardWindow.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/SubjectObjects.h"
#include "board/TextTable.h"
#include "board/ToolHandler.h"
#include "platform/WindowMessage.h"
#include "ui/CCustomKeysDlg.h"
#include "ui/CMainMenuDlg.h"
#include "ui/CVirEdit.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class AutoSaver;
class BoardKindEditors;
class CCameraDlg;
class CCameraToolBarDlg;
class CColorSettingDlg;
class CDustbinDlg;
class CLineStyleDlg;
class CLineWidthDlg;
class CTransparenceSettingDlg;
class CVirMenu;
class CTitleTip;
class DragImageHelper;
class IwbTransfer;
class QPrinter;
class IPageWriter;
class PageExport;
enum class PageExportResult;
class OfficeTransfer;
class CompanionServer;
class DataStream;
class QKeyEvent;
class CFontSettingDlg;
class CHWRecognizer;
class CMainToolBar;
class CSubToolbarDlg;
class CFileContainer;
class CVideoDlg;
class HidDigitizer;
class QDialog;
class QEventLoop;
class QProcess;
class QSystemTrayIcon;
class QTimer;
class ShortcutKeyLibrary;

// Mouse messages the tray notification carries.
constexpr int WM_LBUTTONDOWN = 0x0201, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_MBUTTONDOWN = 0x0207;

// Bits of the show set: the board itself and its floating windows.
enum FloatingWindowBit : uint32_t {
    kShowBoard = 1u << 0,
    kShowMainToolBar = 1u << 1,
    kShowVideo = 1u << 3,
    kShowDocument = 1u << 4,
    kShowCaptureFrame = 1u << 5,
    kShowResourcePanel = 1u << 6,
    kShowTextToolBar = 1u << 7,
    kShowCustomKeys = 1u << 8,
};

// Mouse messages that follow a touch contact repeat what the contact did: they are ignored
// this long after it.
constexpr uint32_t kMouseSuppressMs = 1500;
// A button release this soon after a double click belongs to the double click.
constexpr uint32_t kDoubleClickGuardMs = 100;
// A press and release closer than this on the transparent page is a click for the desktop.
constexpr double kClickThroughDistance = 10.0;

// The picture file a dropped file must be for the board to place it (extension exact).
bool IsDroppedPicture(const QString& path);

class CVantoraDlg : public QWidget, public FileNode, public IBoardWindow, public ICustomKeysOwner, public IDragEvent {
    Q_OBJECT
public:
    // commandLine: the board's command-line text (a pen word, or a quoted document path).
    explicit CVantoraDlg(const QString& commandLine = QString(), QWidget* parent = nullptr);
    ~CVantoraDlg() override;

    // Initialises, shows the board and runs until ExitBoard; the exit code.
    int DoModal();
    bool OnInitDialog();
    void ShowStartPage();
    void ExitBoard();
    bool ExitRequested() const { return exitRequested; }
    uint32_t GetVisibleWindows() const;
    void ShowFloatingWindows(uint32_t bits);
    void ToggleDesktopMode();
    void OpenWithShell(const QString& path);
    void LoadSettings();
    // Main-menu item 111: the settings dialog; what "Save" gives is taken, the auto-save
    // timer restarted and the file written. Cancel changes nothing.
    void ShowSettingsDialog();
    // Main-menu item 113: the about box. 115: the user profiles, after which the custom-keys
    // bar shows the current user's keys.
    void ShowAboutDialog();
    void ShowUserDialog();
    // Command 310: the veil over the screen until its exit is pressed.
    void ShowHoldDialog();
    // The custom-keys bar reads its keys again.
    void ReloadCustomKeys();
    // Made hidden on first use; 1 shows it, 0 hides it.
    void ShowDustbin(int32_t show);
    CDustbinDlg* GetDustbin() const { return dustbin.get(); }
    CCustomKeysDlg* GetCustomKeys() const { return customKeys.get(); }
    bool IsBoardHidden() override { return !isVisible(); }
    void ShowBoardOnNewTransparentPage() override;
    // The current page's transition and an animation for the selection (object menu).
    void ShowAnimationDialog();
    const SettingData& Settings() const { return settings; }
    const QString& AutoSavePath() const;

    // ---- commands ----
    // A toolbar button's command (WM_TOOLBAR_COMMAND with the button id); always 0.
    int OnToolbarCommand(int buttonId);
    // An item of a drawn menu: 1001 the main menu, 100 the object menu, 101 its sub-menu.
    void OnMenuItem(int menuId, int itemId);
    static constexpr int32_t kMainMenu = 1001;
    static constexpr int32_t kObjectMenu = 100;
    static constexpr int32_t kObjectSubMenu = 101;
    // What toolbars and menus ask for the enabled and checked states of their commands.
    const CommandTable& Commands() const { return commands; }
    // The floating bars; null until CreateFloatingBars made them.
    CMainToolBar* GetMainToolBar() const { return mainToolBar.get(); }
    CSubToolbarDlg* GetSubToolbar() const { return subToolbar.get(); }
    // The bars' buttons as the commands stand now, repainted.
    void RefreshToolbars();

    // ---- shortcut commands: keys, the shortcut-key pad, the touch frame ----
    // A shortcut command code (WM_SHORTCUT_COMMAND); always 0. A code without a row of its own
    // ends a gesture: the tool used before it comes back.
    int OnShortcutCommand(int code, int lParam = 0);
    // A key press that reached the board; true when the board took it.
    bool PreTranslateMessage(const KeyDown& key);
    // Loads the pad's library from folder (the program folder when empty) and reads the pad on
    // a thread of its own; false, and no pad, when the library or the pad is missing.
    bool OpenShortcutKeyDevice(const QString& folder = QString());
    bool HasShortcutKeyDevice() const { return padThread.joinable(); }
    // Right click on or off, told by a banner at the bottom of the screen.
    void ToggleRightClick();
    // The board's information banner in the middle of the screen, until the next redraw.
    void ShowBanner();
    // The last key codes that reached the shortcut table, oldest first.
    const std::deque<int>& KeyHistory() const { return keyHistory; }
    // Where a popup for a toolbar button opens: under the button's middle, in whichever bar
    // shows it; nullopt when no bar shows the button.
    std::optional<QPoint> PopupAnchor(int buttonId);

    // ---- what the board's other windows and tools do; empty until they are built ----
    // Command 130: the current page's strokes into the Word or Excel document being edited
    // (app/BoardOffice.cpp).
    virtual void SaveNotesToOffice();
    // The point eraser's square gets that side (the eraser is made when missing).
    void SetPointEraserSize(int side);
    virtual void FinishTextInput();
    virtual void ShowFontPanel();
    // The new-table dialog; it inserts the table itself (app/BoardDialogs.cpp).
    virtual void ShowTableDialog();
    // The chart dialog for a new chart.
    virtual void ShowChartDialog();
    // Command 131: the resource library's panel, made hidden on first use, shown when hidden
    // and hidden when shown (app/BoardDrops.cpp).
    virtual void ToggleResourceLibrary();
    virtual void LaunchOnScreenKeyboard();
    // The on-screen keyboard stands in for a handwriting-input program; the user is told when
    // it is not installed.
    virtual void LaunchHandwritingPad();
    // mode: 0 drag a rectangle, 1 the whole screen, 2 a free-form path; toggleCamera: the
    // capture's source switched instead (app/BoardCapture.cpp).
    virtual void StartScreenCapture(int mode, bool toggleCamera);
    // The capture window, made hidden on first use; null before.
    CCameraDlg* GetCaptureWindow() const { return captureWindow.get(); }
    // The screen-capture toolbar, made once, centred under the point and shown.
    virtual void ShowCameraToolbar(QPoint at);
    CCameraToolBarDlg* GetCameraToolbar() const { return cameraToolbar.get(); }
    // Popups at a point of the screen: made once, then placed under the point and shown
    // (app/BoardPopups.cpp).
    virtual void ShowLineWidthPopup(QPoint at);
    virtual void ShowLineStylePopup(QPoint at);
    virtual void ShowColorPopup(QPoint at);
    virtual void ShowTransparencyPopup(QPoint at);
    CColorSettingDlg* GetColorPopup() const { return colorPopup.get(); }
    CLineWidthDlg* GetLineWidthPopup() const { return lineWidthPopup.get(); }
    CLineStyleDlg* GetLineStylePopup() const { return lineStylePopup.get(); }
    CTransparenceSettingDlg* GetTransparencyPopup() const { return transparencyPopup.get(); }
    // The style popups that are open are hidden (a press on the board, a page change).
    void HidePopups();
    // The main menu hangs centred under the point (above it when it would leave the screen).
    virtual void ShowMainMenu(QPoint at);
    // The object menu's items.
    virtual void ShowObjectSubMenu(int itemId);
    virtual void ShowLinkDialog();
    // Every selected triangle's inscribed (circumscribed) circle shown when hidden, hidden
    // when shown, each triangle by itself.
    virtual void ToggleIncircle();
    virtual void ToggleCircumcircle();
    // Object-menu "Paste" while a text entry is open pastes into it; true when it did.
    bool PasteIntoTextEntry();
    // The editors of the kinds whose dialogs and windows the board has (app/KindEditors.h).
    BoardKindEditors& KindEditors() const { return *kindEditors; }
    // The main menu's exchange items (app/BoardExchange.cpp). Import takes IWB packages; export
    // all writes every page into the file type chosen in its dialog, the current page's export
    // the current page as a picture. Packages and pages are written behind the board, the
    // progress shown over it (the pages' with a Cancel).
    virtual void Import();
    virtual void ExportPageImage();
    virtual void ExportAll();
    // The exporters export all hands the chosen path to, by the chosen type. Pictures: "bmp",
    // "jpg", "gif", "tif", "png", a file a page; False when the export could not start (the
    // user is told why).
    bool ExportPictures(const QString& path, const QString& type);
    bool ExportPdf(const QString& path);
    bool ExportHtml(const QString& path);
    // type: "doc" or "docx", "ppt" or "pptx"; the file is written in that format under path.
    virtual bool ExportWord(const QString& path, const QString& type = QStringLiteral("docx"));
    virtual bool ExportPowerPoint(const QString& path, const QString& type = QStringLiteral("pptx"));
    // writer given the pages (indices; empty: every page) behind the board, labelled by
    // labelText (a text id); done runs on the interface thread at the end, after a failure has
    // been told (by failedText, a text id). False, the user told, while pages or a package are being exported.
    bool StartPageExport(std::unique_ptr<IPageWriter> writer, int32_t labelText,
                         std::function<void(PageExportResult)> done = {}, const std::vector<int>& which = {},
                         int32_t failedText = kTextExportFailed);
    // The pages on their way, null when none has been yet.
    PageExport* GetPageExport() const { return pageExport.get(); }
    // Where the pages' progress is drawn, and its Cancel button.
    QRect PageExportProgressRect() const;
    QRect PageExportCancelRect() const;
    // The package at path read behind the board into new pages, or the board written into
    // one; false, starting nothing, while another package is on its way (the user is told).
    bool StartIwbImport(const QString& path);
    bool StartIwbExport(const QString& path);
    // The package on its way, null when none has been yet.
    IwbTransfer* GetIwbTransfer() const { return iwbTransfer.get(); }
    // Where the progress of a package on its way is drawn over the board.
    QRect IwbProgressRect() const;
    // An Office or PDF document converted behind the board into picture pages after the
    // current page (app/BoardOffice.cpp); false, starting nothing, while another document is
    // on its way (the user is told).
    bool StartDocumentImport(const QString& path);
    OfficeTransfer* GetOfficeTransfer() const { return officeTransfer.get(); }
    // The progress of a document on its way, with its Cancel button.
    QRect OfficeProgressRect() const;
    QRect OfficeCancelRect() const;
    // Printing (app/BoardPrinting.cpp): the print dialog opens with the current page or all
    // pages chosen; each page printed is one sheet, A4 landscape unless the teacher chooses
    // otherwise. With no printer installed the dialog offers a PDF file.
    virtual void PrintCurrentPage();
    virtual void PrintAllPages();
    // The document saved under a new name made from the time in the documents folder and
    // handed to the desktop's mail program as an attachment (app/BoardMail.cpp); a mail
    // program that cannot take it is told, with where the copy is.
    virtual void MailDocument();

    // Runs a modal dialog of the board to its end; the result. Tests drive the dialog here.
    virtual int RunModal(QDialog& dialog);

    // ---- the menus ----
    // The object menu made when missing and filled with its fixed items in the current
    // language.
    void BuildObjectMenu();
    // Where the object menu of size w x h opens for the point (x, y): centred under it, 10 px
    // inside the screen's sides, above the point when it would leave the bottom, never above
    // the screen.
    static QPoint ObjectMenuPlace(int x, int y, int w, int h, int screenWidth, int screenHeight);
    // The top-left corner of the main menu of that size opened at its button's anchor.
    static QPoint MainMenuPlace(QPoint at, int w, int h, int screenHeight);
    // The object menu and its sub-menu hidden (before the dialogs they open).
    void HideObjectMenus();
    // Makes "<name>.lng" current, then the menus show its texts and the language handler is
    // told the file's language id.
    void ChangeLanguage(const QString& name);
    // The program's own part of a language change (the drawing library's texts).
    void SetLanguageChangedHandler(std::function<void(int)> handler) { languageChanged = std::move(handler); }
    CVirMenu* GetObjectMenu() const { return objectMenu.get(); }
    CVirMenu* GetObjectSubMenu() const { return objectSubMenu.get(); }
    CMainMenuDlg* GetMainMenu() const { return mainMenu.get(); }
    // The selection of the current page, as the object menu's conditional items ask for it.
    bool IsTextSelected() const;
    // A selected polygon figure of a triangle kind.
    bool IsTriangleSelected() const;
    bool HasIncircle() const;
    bool HasCircumcircle() const;
    // One rectangle (figure or smart-pen shape) and at least one line selected.
    bool CanCombineTable() const;
    // ---- companion tools and their messages (app/CompanionTools.cpp) ----
    // A companion tool's button: its window brought to the front when it runs, else the tool
    // started from the program folder with the launch word.
    virtual void LaunchCompanionTool(int buttonId);
    virtual void LaunchRecorder();
    virtual void LaunchCalibration();
    // The current language's help (".chm", then ".pdf"), else the program folder's.
    virtual void ShowHelp();
    // A message of a companion tool: its data kind and payload. 1 when the board took it, 0
    // when it refused it (the board hidden, a short or damaged payload).
    int32_t OnCopyData(int32_t kind, const QByteArray& payload);
    // A formula tree in the stream becomes the selected formula object, laid out where the
    // board places formulas; false, placing nothing, when the stream holds no whole formula.
    virtual bool InsertFormulaFrom(DataStream& stream);
    // Where companion tools reach this board; empty when it does not listen.
    QString CompanionSocket() const;

    // ---- dropped resources, media and links (app/BoardDrops.cpp) ----
    // The resource library drags an item out: its picture follows the pointer over the board
    // (the drag helper's DragTo and Drop, which the library calls) until the drop.
    void StartResourceDrag(int32_t kind, const QImage& image, const DragValue& value);
    // The drag's picture over the board; null before the first drag.
    DragImageHelper* GetDragHelper() const { return dragHelper.get(); }
    void OnDrop(int32_t kind, const QImage& image, const DragValue& value, int32_t x, int32_t y) override;
    // A library file dropped at the point, by its extension: a saved object, a video, a
    // document, a picture; anything else the desktop opens (a library tool runs).
    void DropFile(const QString& path, int32_t x, int32_t y);
    // A dragged selection released over the dustbin is deleted; over the resource panel it
    // goes back where the drag began and the panel keeps a copy.
    bool DropOnDustbin(int32_t x, int32_t y);
    bool DropOnResourcePanel(int32_t x, int32_t y);
    // The library's panel, when there is one: the board's own once the library was opened,
    // or one a test hands in (not owned).
    void SetResourcePanel(IResourcePanel* panel) { resourcePanel = panel; }
    IResourcePanel* GetResourcePanel() const { return resourcePanel; }
    // After page changes: a shown page index draws the document's pages again.
    void RefreshResourcePanel();
    // Videos and documents the board's player and viewer take, over the object's rectangle;
    // others nothing. Both windows are made hidden on first use and kept.
    void OpenMediaOrDocument(const QString& path, const CRect& rect);
    // Before a page change: the video stops and the document closes, their windows hidden.
    void CloseViewers();
    CVideoDlg* GetVideoWindow() const { return videoWindow.get(); }
    CFileContainer* GetDocumentWindow() const { return documentWindow.get(); }
    // A sound link starts or stops its sound; any other link the desktop opens, never runs.
    void OpenLinkTarget(const QString& path);
    // The page's link and animation icons in the top-right corner: a release there opens the
    // link or plays the next animation, a move there names the icon.
    void OnPageCornerClick(int32_t x, int32_t y);
    void ShowPageCornerTip(int32_t x, int32_t y);
    CRect LinkIconArea() const;
    CRect AnimationIconArea() const;
    // The word every companion tool is started with.
    static QString CompanionLaunchWord();

    // ---- board tools (app/BoardTools.cpp) ----
    virtual int CombineTable();
    // What combines into a table: a straight line or a smart-pen line; a rectangle figure or a
    // smart-pen rectangle or polygon.
    static bool IsTableLine(const PenNode& object);
    static bool IsTableRectangle(const PenNode& object);
    virtual bool PrepareCoverImage();
    virtual void TakeCameraSnapshot();
    virtual void PhoneticizeSelected();
    void RenderPinyinText(std::unique_ptr<QImage>& out, const QString& text, uint32_t pinyinColor,
                          uint32_t characterColor, int32_t sizePixels);
    // A double click starts the selected stroke-order characters writing; timer 3 steps them.
    void StartStrokeAnimation();
    void StepStrokeAnimation();

    // ---- pointer input (pixels) ----
    void OnPenDown(int x, int y);
    void OnPenMove(int x, int y);
    void OnPenUp(int x, int y);
    // One touch contact with a freehand tool, before the document draws it; true when
    // something else took it.
    bool OnPointerInput(const TouchInput& input);
    // The contacts of one touch report, in order.
    void OnTouchInput(const std::vector<TouchInput>& contacts);
    bool IsMouseSuppressed();
    void SuppressMouse();
    void EnterTemporarySelect();
    void OnDropFiles(const QStringList& paths);
    // The mouse messages as the window gets them (pixels in the window).
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnLButtonDblClk(int x, int y);
    void OnMouseMove(int x, int y);
    void OnRButtonUp(int x, int y);
    int32_t CurrentCursorId() const { return cursorId; }
    bool RightClickEnabled() const { return rightClickEnabled; }
    // A report of the touch frame (shortcut buttons and gestures).
    void OnFrameReport(const QByteArray& report);

    // ---- timers, painting, tray ----
    void RestartAutoSaveTimer(int minutes);
    void OnTimer(int id);
    const TimerTable& Timers() const { return timers; }
    TimerTable& Timers() { return timers; }
    bool HasTrayIcon() const { return trayIcon != nullptr; }
    // mouseMessage: WM_LBUTTONDOWN and the like; only a left press acts.
    void OnTrayNotify(int mouseMessage);

    // ---- what the board asks of the window ----
    // The window's answers to the board (board/IBoardHost.h): its dialogs, cursor, menus, text
    // box and drop targets. A test derives from it to answer some of them itself and hands it
    // to the board with SetHost.
    class BoardHost : public IBoardHost {
    public:
        explicit BoardHost(CVantoraDlg& board) : board(board) {}
        int32_t Ask(const QString& text, int32_t buttons) override;
        QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) override;
        QString ChooseSaveFile(const QString& filter, const QString& defaultExtension,
                               const QString& initialName) override;
        QString ChooseSaveFileOfType(const QString& filter, const QString& initialName, int& chosenEntry) override;
        QString GetLanguageText(int32_t textId) override;
        void RefreshCursor() override { board.RefreshCursor(); }
        void OnToolChanged(bool fromPenTool) override;
        void DrawWindowOverlays(QPainter& g) override { board.DrawWindowOverlays(g); }
        void StartTextInput(int32_t x, int32_t y) override { board.StartTextInput(x, y); }
        void SpeakTextAt(int32_t x, int32_t y) override { board.SpeakTextAt(x, y); }
        bool DropOnDustbin(int32_t x, int32_t y) override { return board.DropOnDustbin(x, y); }
        bool DropOnResourcePanel(int32_t x, int32_t y) override { return board.DropOnResourcePanel(x, y); }
        void ShowDustbin(int32_t show) override { board.ShowDustbin(show); }
        void OnLeavePage() override
        {
            board.HidePopups();
            board.CloseViewers();
        }
        void ShowObjectMenu(int32_t x, int32_t y) override { board.OpenObjectMenu(x, y); }
        void OpenLink(const QString& path) override { board.OpenLinkTarget(path); }
        void StopSound() override;
        std::unique_ptr<QImage> CaptureScreen() override { return board.CaptureDesktop(); }
        bool GetBoardSize(int32_t& width, int32_t& height) override;
        void OnDocumentRead(int32_t) override
        {
            board.documentReading = false;
            board.StartupMark("document read");
        }

    protected:
        CVantoraDlg& board;
    };
    // The window's own host, which the board is given at construction.
    BoardHost& OwnHost() { return windowHost; }
    // The desktop without the board's own windows.
    std::unique_ptr<QImage> CaptureDesktop();
    // The cursor of the tool and the pointer.
    void RefreshCursor();
    // The object menu at the point, with the items the selection has.
    void OpenObjectMenu(int32_t x, int32_t y);
    // The menus and the text box over the board, at every redraw.
    void DrawWindowOverlays(QPainter& g);
    using FileNode::SetTopmost;

    // ---- the window the document draws in ----
    QImage& GetWindowImage() override;
    void RepaintRect(const QRect& changed) override;
    void RepaintNow(const QRect& changed) override;
    void SetLayeredStyle(bool layered) override;
    void SetTopmost(bool topmost) override;
    bool IsTopmost() const;

    // ---- text typed and handwritten on the board (app/BoardTextInput.cpp) ----
    // The text box at (x, y), empty, in the board's text font and the current colour;
    // handwriting on where a recogniser is installed.
    void StartTextInput(int32_t x, int32_t y);
    // The text tool with its bar beside the board (an open entry ends first).
    void ChooseTextTool();
    // Double click: a selected text object under the point goes back into the text box.
    void EditTextObjectAt(int x, int y);
    // A table asks for its selected cell's text: the text box over the cell.
    void EditTableCell(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The read-aloud tool: the topmost visible text object under the point, selected and spoken.
    void SpeakTextAt(int32_t x, int32_t y);
    // The board's text font; each goes to the open text box too.
    void SetTextBold(bool bold);
    void SetTextItalic(bool italic);
    void SetTextSize(float size);
    void SetTextFontFamily(const QString& family);
    const QFont& GetTextFont() const { return boardFont; }
    // False when no recogniser could be made (nothing installed).
    bool EnableHandwriting(bool on);
    bool IsHandwritingOn() const { return recognizer != nullptr; }
    // Timer 4: the ink read and typed into the text box.
    void RecognizeHandwriting();
    // Into the board's own text box only, when it is open; never into another window.
    void TypeTextIntoFocus(const QString& text);
    bool HasSelectedTableCell() const;
    // The text-tool bar's recogniser choice, kept as "RecLanguage".
    void SetRecognitionLanguage(const QString& name);
    void ListRecognizers(QStringList& names);
    CVirEdit* GetTextBox() const { return textBox.get(); }
    CFontSettingDlg* GetFontPanel() const { return fontPanel.get(); }
    CHWRecognizer* GetRecognizer() const { return recognizer.get(); }
    // The ink being written and the text box, over the board and its menus.
    void DrawTextInput(QPainter& g);

    // Companion tools the board started; they are ended with the board.
    void AdoptCompanionTool(std::unique_ptr<QProcess> process);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    // The buttons held anywhere on the desktop (unknown without a display) and the buttons
    // held on the board; tests replace them.
    virtual std::optional<Qt::MouseButtons> DesktopButtons() const;
    virtual Qt::MouseButtons BoardButtons() const;
    // A question in the system's own Yes/No box (the recovery question); the AskAnswer.
    virtual int32_t AskStandard(const QString& caption, const QString& text);
    // Starts program with its arguments as a tool the board ends with itself; false when it
    // cannot be started. Tests see the start instead.
    virtual bool StartCompanionProcess(const QString& program, const QStringList& arguments);

private:
    void DestroyWindow();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void RegisterWindowsTouch();
    void RegisterRawInput();
    void CreateFloatingBars();
    // Every command the board has, by its id.
    void FillCommands();
    // The commands of the toolbar buttons.
    void FillToolbarCommands();
    // The toolbar buttons of popups, companion tools and windows, the menus, the keys and the
    // shortcut codes.
    void FillBoardCommands();
    void FillMenuCommands();
    void FillShortcutCommands();
    void FillKeyCommands();
    // The pointer offered to the object menu and its sub-menu first; true when they took it.
    bool OfferMenusPress(int x, int y);
    bool OfferMenusMove(int x, int y);
    bool OfferMenusRelease(int x, int y);
    bool SelectedTriangleHasFlag(uint32_t flag) const;
    void ToggleTriangleFlag(uint32_t flag);
    // The pad's polling loop (its own thread) until the board closes.
    void ShortcutKeyThread();
    void CloseShortcutKeyDevice();
    // Temporary select mode, then the selection turned by angle degrees.
    void RotateSelectionBy(float angle);
    void ZoomBy(bool in);
    // Without a window manager nothing keeps the bars over the board: raised after it.
    void RaiseFloatingBars();
    // The shared start of a press: temporary-select end, text entry, mode timeout.
    void PressPreamble(int x, int y);
    // Yes to "Save this file?" saves, No discards, Cancel keeps the board; true when the
    // document may go.
    bool MayDiscardDocument();
    void EndCompanionTools();
    void StartCompanionServer();
    // A dropped object centred on the point, selected, on top of the page.
    void PlaceDropped(std::unique_ptr<PenNode> object, int32_t x, int32_t y);
    // A media (or file) object of the path in the rectangle, selected, on top of the page.
    bool AddDroppedFileObject(int32_t type, const QString& path, const CRect& rect);
    // A library file that is none of the board's kinds.
    void RunLibraryFile(const QString& path);
    void FlashLaserPointers();
    void EndClickThrough();
    // Hands the click that made the board click-through on to the window below, once the
    // window system no longer puts the board under the pointer.
    void PassClickThrough();
    void AutoSave();
    // What the text box and the ink take of the pointer before the tool: true when taken.
    bool TextInputTakesPress(int x, int y);
    bool TextInputTakesMove(int x, int y);
    bool TextInputTakesRelease(int x, int y);
    // The board again where the text box changed.
    void RedrawTextBox();
    // The characters of a key press typed into the open text box; false when it is closed.
    bool TypeKeyIntoTextBox(const QKeyEvent& key);
    void ReplaceTextFont(const QFont& font);
    void StartHandwritingTimer();

    BoardHost windowHost{*this};
    QString commandLine;
    bool firstBoardPainted = false; // the board, not a blank window, has been painted
    bool documentReading = false;   // a document of the command line is still being read
    // For timing start-up from outside (VANTORA_EXIT_AFTER_FIRST_PAINT): the mark printed, and
    // the board ended once it has painted and has no document left to read.
    void StartupMark(const char* mark);
    QImage windowImage;     // what the window shows, one pixel per window pixel
    QImage desktopBackdrop; // the desktop under a transparent page where nothing composites
    bool layeredStyle = false;

    // Pointer state: the current tool's handler works with it.
    ToolInput toolInput{*this};
    PointerState& pointer = toolInput.pointer;
    int32_t rememberedTool = kToolPen;
    bool mouseSuppressed = false;
    uint32_t mouseSuppressTick = 0;
    bool temporarySelectMode = false;
    uint32_t temporarySelectTick = 0;
    bool rightClickEnabled = true;
    std::unique_ptr<QTimer> clickPassTimer;
    int clickPassTries = 0;
    uint32_t lastClickPassTick = 0;
    bool doubleClickGuard = false;
    uint32_t doubleClickTick = 0;
    int32_t cursorId = -1;
    // Each cursor's picture is read once: hovering over selection handles changes the cursor
    // on pointer moves.
    std::map<int32_t, QCursor> cursors;

    CommandTable commands;
    // What the drawn menus and the main menu report to: the board's repaint, menu items and
    // language change. FileNode's Redraw is final, so the menus reach it through this.
    class MenuEvents : public IMainMenuOwner {
    public:
        explicit MenuEvents(CVantoraDlg& board) : board(board) {}
        void Redraw() override { board.Redraw(); }
        void OnMenuItem(int menuId, int itemId) override { board.OnMenuItem(menuId, itemId); }
        void ChangeLanguage(const QString& name) override { board.ChangeLanguage(name); }

    private:
        CVantoraDlg& board;
    };
    MenuEvents menuEvents{*this};
    // The sub-menu's slot goes first: the object menu points at the menu in it.
    std::unique_ptr<CVirMenu> objectSubMenu;
    std::unique_ptr<CVirMenu> objectMenu;
    std::unique_ptr<CMainMenuDlg> mainMenu;
    std::function<void(int)> languageChanged;
    // The sub-toolbar goes last: the main toolbar uses it.
    std::unique_ptr<CSubToolbarDlg> subToolbar;
    std::unique_ptr<CMainToolBar> mainToolBar;
    std::unique_ptr<CCustomKeysDlg> customKeys;
    std::unique_ptr<CDustbinDlg> dustbin;
    std::unique_ptr<CVideoDlg> videoWindow;
    std::unique_ptr<CFileContainer> documentWindow;
    std::unique_ptr<CColorSettingDlg> colorPopup;
    std::unique_ptr<CLineWidthDlg> lineWidthPopup;
    std::unique_ptr<CLineStyleDlg> lineStylePopup;
    std::unique_ptr<CTransparenceSettingDlg> transparencyPopup;
    std::unique_ptr<CCameraToolBarDlg> cameraToolbar;
    std::unique_ptr<CCameraDlg> captureWindow;
    std::unique_ptr<AutoSaver> autoSaver;
    std::unique_ptr<BoardKindEditors> kindEditors;
    SettingData settings;
    TimerTable timers{this};
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    std::unique_ptr<HidDigitizer> frameReader;
    std::unique_ptr<KeyChordFilter> keyFilter;
    std::deque<int> keyHistory;
    std::unique_ptr<ShortcutKeyLibrary> padLibrary;
    std::thread padThread;
    std::atomic<bool> padStop{false};
    bool returnAfterPan = false; // a frame's pan gesture chose the hand tool
    std::vector<std::unique_ptr<QProcess>> companionTools;
    std::unique_ptr<CompanionServer> companionServer;
    std::unique_ptr<DragImageHelper> dragHelper;
    std::unique_ptr<CTitleTip> cornerTip;
    IResourcePanel* resourcePanel = nullptr;
    // What the library's panel asks of the board: its drags, keys and cursor.
    class ResourceBoard : public IResourceBoard {
    public:
        explicit ResourceBoard(CVantoraDlg& board) : board(board) {}
        void StartResourceDrag(int32_t kind, const QImage& image, const DragValue& value) override;
        bool DragResourceTo(QPoint screenPoint) override;
        bool DropResourceAt(QPoint screenPoint) override;
        void CancelResourceDrag() override;
        void OnPanelKey(int32_t virtualKey, bool shift) override;
        QCursor PageDragCursor() override;

    private:
        CVantoraDlg& board;
    };
    ResourceBoard resourceBoard{*this};
    std::unique_ptr<IResourcePanel> ownResourcePanel;
    QEventLoop* modalLoop = nullptr; // DoModal's loop while it runs, not owned
    bool exitRequested = false;
    bool windowDestroyed = false;

    // Text input: the box, made on first use and kept; the recogniser only while handwriting
    // is on; the text-tool bar, made on first use.
    class TextBoxSink : public IVirEditEvent {
    public:
        explicit TextBoxSink(CVantoraDlg& board) : board(board) {}
        void Redraw() override { board.RedrawTextBox(); }

    private:
        CVantoraDlg& board;
    };
    TextBoxSink textBoxSink{*this};
    std::unique_ptr<CVirEdit> textBox;
    std::unique_ptr<CHWRecognizer> recognizer;
    uint32_t lastPenUpTick = 0;
    QRect inkDrawn;
    std::unique_ptr<CFontSettingDlg> fontPanel;
    std::unique_ptr<QProcess> onScreenKeyboard;
    // IWB packages written and read behind the board, made on first use.
    std::unique_ptr<IwbTransfer> iwbTransfer;
    // Kept between prints, so that the dialog offers what the teacher chose last.
    std::unique_ptr<QPrinter> printer;
    // The print dialog with all pages or the current page chosen, then what the teacher chose
    // printed in one job behind the board; "Print Faild" when it could not be.
    void PrintFromDialog(bool allPages);
    // True, the user told, while a package is on its way; makes the transfer on first use.
    bool IwbTransferBusy();
    void DrawIwbProgress(QPainter& g);
    // Pages exported behind the board, made on first use.
    std::unique_ptr<PageExport> pageExport;
    // True, the user told, while pages or a package are being exported.
    bool ExportBusy();
    void DrawPageExportProgress(QPainter& g);
    // A press on the Cancel of the pages' progress cancels them; true when it was one.
    bool ExportCancelTakesPress(int x, int y);
    // Office documents converted behind the board, made on first use.
    std::unique_ptr<OfficeTransfer> officeTransfer;
    bool OfficeTransferBusy();
    void DrawOfficeProgress(QPainter& g);
    // A press on the Cancel button of the document's progress stops it; true when it did.
    bool OfficeProgressTakesPress(int x, int y);
};
