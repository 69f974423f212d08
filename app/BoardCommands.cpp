// The board's commands that come from more than one place: the toolbar buttons that open
// popups, windows and companion tools, the drawn menus, the shortcut codes of the keyboard, the
// shortcut-key pad and the touch frame, and the keys of the board.
#include "app/CVantoraDlg.h"

#include "app/KindEditors.h"
#include "board/KindEditor.h"

#include "app/HidDigitizer.h"
#include "board/LassoEraser.h"
#include "platform/ShortcutKeyLibrary.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "ui/CMainToolBar.h"
#include "ui/CVirMenu.h"
#include "ui/CSubToolbarDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <iterator>

namespace {

// Must be at least the seven keys of kBannerKeys, or the typed word could never be matched.
constexpr size_t kKeyHistoryLength = 15;
// Both waits also bound how long CloseShortcutKeyDevice is held up, since the pad thread looks at
// padStop only between them.
constexpr auto kPadRetryWait = std::chrono::milliseconds(50);
constexpr auto kPadPollWait = std::chrono::milliseconds(50);
// Page colours as ARGB values. The two whites differ only in the blue byte, and shortcut code 22
// has to test for both.
constexpr uint32_t kPlainWhite = 0xFFFAFAFF;
constexpr uint32_t kStartPageWhite = 0xFFFAFAFA;
constexpr uint32_t kGreenBoard = 0xFF00460F;
constexpr uint32_t kBlackBoard = 0xFF000000;
constexpr uint32_t kBannerFrame = 0xFF0000FF;
// Typed on the board, these letters show the information banner.
constexpr int kBannerKeys[] = {'V', 'A', 'N', 'T', 'O', 'R', 'A'};

// A white banner framed in blue straight onto the board window, its lines in black in rows of
// equal height, until the next redraw.
void PaintBanner(CVantoraDlg& board, const CRect& banner, const QStringList& lines, float points)
{
    QImage& image = board.GetWindowImage();
    if (image.isNull() || lines.isEmpty())
        return;
    {
        // The inner block ends the painter before the repaint is asked for, so the image is no
        // longer being painted on by then.
        QPainter g(&image);
        g.fillRect(banner.left, banner.top, banner.Width(), banner.Height(), Qt::white);
        g.setPen(QColor::fromRgba(kBannerFrame));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the given size; the
        // minus 1 keeps the frame inside the banner.
        g.drawRect(banner.left, banner.top, banner.Width() - 1, banner.Height() - 1);
        // Three lines in the 100 pixels of ShowBanner give rows of 33; the pixel left over stays
        // blank at the bottom.
        const int row = banner.Height() / int(lines.size());
        for (int i = 0; i < int(lines.size()); ++i)
            DrawTextInRectAtSize(g, 0xFF000000, lines[i], points,
                                 CRect(banner.left, banner.top + i * row, banner.right, banner.top + (i + 1) * row), true);
    }
    board.RepaintRect(banner.ToQRect());
}

} // namespace

// Fills the command table that toolbars, menus, shortcut codes and keys all run through. A row has
// an id and an action, and may add a visibility condition and a test for whether its tool is the
// current one. The helper lambdas here capture by reference and may be called only while this
// method runs; the actions they store outlive it and therefore capture by value.
void CVantoraDlg::FillBoardCommands()
{
    const auto visible = [this] { return isVisible(); };
    const auto toolIs = [this](int32_t t) { return [this, t] { return GetTool() == t; }; };
    const auto button = [&](int32_t id, std::function<void()> action, bool visibleOnly = false) {
        commands.Add({ToolbarCommand(id), std::move(action), visibleOnly ? std::function<bool()>(visible) : nullptr});
    };

    // Text, cover, tables and charts, the fill and read-aloud tools.
    commands.Add({ToolbarCommand(62), [this] { ChooseTextTool(); }, visible, toolIs(kTypeText)});
    // The cover tool is chosen only when PrepareCoverImage reports success; otherwise the current
    // tool stays.
    commands.Add({ToolbarCommand(66), [this] { if (PrepareCoverImage()) SetTool(kTypeCover); }, visible,
                  toolIs(kTypeCover)});
    button(68, [this] { ShowTableDialog(); });
    button(69, [this] { ShowChartDialog(); });
    commands.Add({ToolbarCommand(91), [this] { SetTool(kToolFill); }, nullptr, toolIs(kToolFill)});
    commands.Add({ToolbarCommand(137), [this] { SetTool(kToolReadAloud); }, nullptr, toolIs(kToolReadAloud)});
    button(120, [this] { ClearPage(); }, true);

    // Companion tools and what they start.
    for (int32_t id : {81, 82, 83, 85, 86, 87, 88, 90, 92, 93})
        button(id, [this, id] { LaunchCompanionTool(id); });
    button(89, [this] { LaunchRecorder(); });
    button(94, [this] { LaunchHandwritingPad(); });
    button(95, [this] { TakeCameraSnapshot(); });
    button(130, [this] { SaveNotesToOffice(); });
    button(131, [this] { ToggleResourceLibrary(); });
    button(321, [this] { CombineTable(); });
    button(310, [this] { ShowHoldDialog(); }, true);
    // The button number is 160 plus the capture mode, so button 162 starts mode 2.
    for (int32_t mode : {0, 1, 2})
        button(160 + mode, [this, mode] { StartScreenCapture(mode, false); });
    // Both buttons switch the source. StartScreenCapture returns before it looks at the mode in
    // that case, so the 0 has no effect.
    for (int32_t id : {163, 164})
        button(id, [this] { StartScreenCapture(0, true); });

    // Popups under the button that asked for them.
    const auto popup = [&](int32_t id, void (CVantoraDlg::*show)(QPoint)) {
        // The anchor is looked up at each run, because the bars can move or hide between two
        // clicks. Without an anchor no popup opens.
        button(id, [this, id, show] {
            if (const auto at = PopupAnchor(id))
                (this->*show)(*at);
        });
    };
    popup(84, &CVantoraDlg::ShowCameraToolbar);
    popup(132, &CVantoraDlg::ShowLineWidthPopup);
    popup(133, &CVantoraDlg::ShowLineStylePopup);
    popup(135, &CVantoraDlg::ShowColorPopup);
    popup(136, &CVantoraDlg::ShowTransparencyPopup);
    popup(170, &CVantoraDlg::ShowMainMenu);

    FillMenuCommands();
    FillShortcutCommands();
    FillKeyCommands();
}

// Gives the bottom centre of a button, from the first visible bar that has it. The sub-toolbar is
// asked before the main toolbar, so it wins when both hold the button. For a window at 100, 900
// and a button from 40 to 80 with its bottom at 60, the anchor is 160, 960. Callers must expect
// nullopt when no visible bar has the button.
std::optional<QPoint> CVantoraDlg::PopupAnchor(int buttonId)
{
    const int screenWidth = GetScreenWidth();
    // Each bar is listed under two of its base types: the widget gives position and visibility,
    // the CVirToolBar gives the buttons.
    const std::pair<QWidget*, CVirToolBar*> bars[] = {{subToolbar.get(), subToolbar.get()},
                                                      {mainToolBar.get(), mainToolBar.get()}};
    for (const auto& [window, bar] : bars) {
        if (!bar || !window->isVisible() || !bar->FindButton(buttonId))
            continue;
        CRect button = bar->GetButtonRect(buttonId);
        // A main-toolbar button scrolled off the screen: the bar brings its buttons back first.
        if (bar == mainToolBar.get() &&
            (window->x() + button.left > screenWidth || window->x() + button.right < 0)) {
            mainToolBar->OnButtonClicked(80);
            // The rectangle read before the click is stale once the bar has moved its buttons, so
            // it is read again.
            button = bar->GetButtonRect(buttonId);
        }
        return QPoint(window->x() + (button.left + button.right) / 2, window->y() + button.bottom);
    }
    return std::nullopt;
}

// Adds the rows of the main menu, the object menu and its sub-menu. kindEditors must exist before
// this runs, as its editors supply some of the object menu's items.
void CVantoraDlg::FillMenuCommands()
{
    const auto main = [&](int32_t item, std::function<void()> action) {
        commands.Add({MenuCommand(kMainMenu, item), std::move(action)});
    };
    main(101, [this] { NewDocument(); });
    main(102, [this] { ShowOpenDialog(); });
    main(103, [this] { Import(); });
    main(104, [this] { ExportPageImage(); });
    main(105, [this] { ShowSaveAsDialog(); });
    main(106, [this] { ExportAll(); });
    main(107, [this] { PrintCurrentPage(); });
    main(108, [this] { PrintAllPages(); });
    main(109, [this] { MailDocument(); });
    main(111, [this] { ShowSettingsDialog(); });
    main(112, [this] { ShowHelp(); });
    main(113, [this] { ShowAboutDialog(); });
    main(114, [this] { ExitBoard(); });
    main(115, [this] { ShowUserDialog(); });

    const auto object = [&](int32_t item, std::function<void()> action) {
        commands.Add({MenuCommand(kObjectMenu, item), std::move(action)});
    };
    // Edits of the selection from the object menu and its sub-menu, each one undo step.
    const auto edit = [this](std::function<void()> change) {
        // The returned action owns the change, since it is run long after this method has ended.
        // SaveUndo comes after the change, so a new item that edits the selection should be
        // wrapped in edit or call SaveUndo itself.
        return [this, change = std::move(change)] {
            change();
            SaveUndo();
        };
    };
    object(10, [this] { Copy(); });
    object(11, edit([this] { Cut(); }));
    // An open text entry gets the paste first. When it takes it, the page is left alone and no
    // undo step is recorded here.
    object(12, [this] {
        if (!PasteIntoTextEntry()) {
            Paste();
            SaveUndo();
        }
    });
    object(13, edit([this] { DuplicateSelected(); }));
    // The item shows whether the selection is locked: chosen, it does the opposite.
    object(14, [this] {
        // The lock state is read from the item's tick, so without the menu or its item 14 there is
        // nothing to invert and the command does nothing.
        const MenuItem* lock = objectMenu ? objectMenu->FindItem(14) : nullptr;
        if (!lock)
            return;
        LockSelected(lock->ticked ? 0 : 1);
        Redraw();
        SaveUndo();
    });
    object(15, edit([this] { DeleteSelected(); }));
    object(22, [this] { SetCloneOnDrag(SelectionHasCloneFlag() ? 0 : 1); });
    const auto sub = [&](int32_t item, std::function<void()> action) {
        commands.Add({MenuCommand(kObjectSubMenu, item), std::move(action)});
    };
    sub(40, edit([this] { FlipSelectedHorizontally(); }));
    sub(41, edit([this] { FlipSelectedVertically(); }));
    sub(42, edit([this] { MirrorSelectedRight(); }));
    sub(43, edit([this] { MirrorSelectedDown(); }));
    sub(44, edit([this] { BringToFront(); }));
    sub(45, edit([this] { SendToBack(); }));
    sub(46, edit([this] { BringForward(); }));
    sub(47, edit([this] { SendBackward(); }));
    // The angle is copied into each action, because the list it comes from is gone by the time an
    // item is chosen. Item 49, for example, keeps 90 degrees.
    for (const auto& [item, angle] : {std::pair{48, 45.0f}, {49, 90.0f}, {50, 180.0f}, {51, 270.0f}})
        sub(item, [this, angle = angle] {
            RotateSelected(angle);
            SaveUndo();
        });
    sub(52, edit([this] { Group(); }));
    sub(53, edit([this] { Ungroup(); }));
    // These items only open the sub-menu; the item number tells ShowObjectSubMenu which one was
    // chosen.
    for (int32_t item : {16, 17, 19, 20, 21})
        object(item, [this, item] { ShowObjectSubMenu(item); });
    object(23, [this] { ShowLinkDialog(); });
    // Each editor names its own menu item. The action keeps the editor's type instead of a pointer
    // to the editor.
    for (const KindEditor* editor : kindEditors->MenuEditors())
        object(editor->MenuItem(), [this, type = editor->Type()] { EditSelectedKind(type); });
    object(27, [this] { PhoneticizeSelected(); });
    object(29, [this] { ToggleIncircle(); });
    object(30, [this] { ToggleCircumcircle(); });
    object(32, [this] { CombineTable(); });
}

// Adds the shortcut codes that the pad, the touch frame and the keyboard chords send. A code
// either gets an action of its own through code or shares a toolbar button's action through same.
void CVantoraDlg::FillShortcutCommands()
{
    const auto visible = [this] { return isVisible(); };
    // The first code gets the row and the others become aliases of it: {802, 907} adds 802 and
    // points 907 at it. The list must not be empty, as its first element is read without a check.
    const auto code = [&](std::initializer_list<int32_t> codes, std::function<void()> action, bool visibleOnly) {
        auto first = codes.begin();
        commands.Add({ShortcutCommand(*first), std::move(action), visibleOnly ? std::function<bool()>(visible) : nullptr});
        for (auto it = first + 1; it != codes.end(); ++it)
            commands.Alias(ShortcutCommand(*it), ShortcutCommand(*first));
    };
    // Codes that mean what a toolbar button means run the button's row.
    const auto same = [&](std::initializer_list<int32_t> codes, int32_t buttonId) {
        for (int32_t c : codes)
            commands.Alias(ShortcutCommand(c), ToolbarCommand(buttonId));
    };

    // Gestures of the frame and chords of the keyboard.
    code({2}, [this] {
        // With gusture off the gesture does nothing. The code still has its row, so it is not
        // taken for the end of a gesture in OnShortcutCommand.
        if (!settings.gusture)
            return;
        // Pan and select are not remembered. A repeated code 2 arrives while the pan tool is
        // active and must not overwrite the tool to go back to.
        if (GetTool() != kToolPan && GetTool() != kToolSelect)
            rememberedTool = GetTool();
        returnAfterPan = true;
        SetTool(kToolPan);
        if (mainToolBar)
            mainToolBar->SetDragMode(1);
    }, true);
    code({20}, [this] {
        // Were the eraser itself remembered on a repeated code, the end of the gesture would
        // neither erase nor leave the eraser.
        if (GetTool() != kToolLassoEraser)
            rememberedTool = GetTool();
        SetTool(kToolLassoEraser);
    }, true);
    code({21}, [this] {
        // The colour is an ARGB value, here opaque red; code 23 uses opaque blue in the same way.
        penColor = 0xFFFF0000;
        SetTool(kToolPen);
    }, true);
    code({22}, [this] {
        // Black on the white of a plain page, the start page's white included; white on any
        // other page.
        const bool white = GetCurrentPageKind() == kPagePlain && currentPage &&
                           (currentPage->GetBackground() == kPlainWhite || currentPage->GetBackground() == kStartPageWhite);
        // Without a current page the test is false and the pen turns white.
        penColor = white ? 0xFF000000 : 0xFFFFFFFF;
        SetTool(kToolPen);
    }, true);
    code({23}, [this] {
        penColor = 0xFF0000FF;
        SetTool(kToolPen);
    }, false);

    // Keys of the pad and buttons of the frame.
    code({800, 910}, [this] {
        // Goes through the toolbar's own click handling, not the command table, so it has no
        // effect until the main toolbar exists.
        if (mainToolBar)
            mainToolBar->OnButtonClicked(122);
    }, false);
    same({801, 909}, 11);
    code({802, 907}, [this] { NewPage(kGreenBoard); }, true);
    code({803, 908}, [this] { NewPage(kBlackBoard); }, true);
    static constexpr std::pair<int32_t, int32_t> kTools[] = {
        {804, kToolLassoEraser}, {805, kToolPen}, {806, kTypeBrush}, {807, kTypeWritingBrush}, {808, kTypeHighlighter}};
    // The frame's code lies 107 above the pad's: 804 pairs with 911, and 808 with 915.
    for (const auto& [c, t] : kTools)
        code({c, c + 107}, [this, target = t] { SetTool(target); }, true);
    same({809, 916}, 301);
    same({810}, 302);
    same({811, 917}, 303);
    code({812, 918}, [this] { penWidth = 1.0f; }, false);
    code({813}, [this] { penWidth = 3.0f; }, false);
    code({814, 919}, [this] { penWidth = 5.0f; }, false);
    same({815, 905}, 118);
    same({816, 906}, 117);
    same({817, 903}, 111);
    code({818, 904}, [this] {
        if (currentPage)
            currentPage->ZoomOut();
        SaveUndo();
        Redraw();
    }, true);
    code({819, 901}, [this] {
        // The pan gesture of code 2 sets this flag; a pan chosen with this code clears it, so it
        // is not marked as one to return from.
        returnAfterPan = false;
        SetTool(kToolPan);
    }, false);
    same({820, 902}, 114);
    same({821, 900}, 131);
    code({822, 920}, [this] { LaunchOnScreenKeyboard(); }, false);
}

// Adds the keys the board handles itself and the frame's two turn buttons. A held key wrapped in
// unlessRepeated acts once; its repeats do nothing but still count as used, because
// PreTranslateMessage finds their row.
void CVantoraDlg::FillKeyCommands()
{
    // Enter is the board's own: it never reaches the window's default handling.
    commands.Add({VirtualKeyCommand(13), [] {}});
    commands.Add({VirtualKeyCommand(27), [this] { ExitBoard(); }});
    const auto unlessRepeated = [](std::function<void()> action) {
        return [action = std::move(action)] {
            if (!IsRepeatedCommand())
                action();
        };
    };
    const auto visiblePrev = [this] { if (isVisible()) PrevPage(); };
    const auto visibleNext = [this] { if (isVisible()) NextPage(); };
    // Left and Up share the previous page; Right and Down, 39 and 40, share the next one.
    commands.Add({VirtualKeyCommand(37), unlessRepeated(visiblePrev)});
    commands.Alias(VirtualKeyCommand(38), VirtualKeyCommand(37));
    commands.Add({VirtualKeyCommand(39), unlessRepeated(visibleNext)});
    commands.Alias(VirtualKeyCommand(40), VirtualKeyCommand(39));
    commands.Add({VirtualKeyCommand(46), [this] {
                      DeleteSelected();
                      SaveUndo(); // one undo step brings the objects back
                  }});
    // Ctrl+K and Ctrl+L, and the frame's turn buttons (their guard is the frame report's).
    commands.Add({VirtualKeyCommand('K', true), unlessRepeated([this] { RotateSelectionBy(45.0f); })});
    commands.Add({VirtualKeyCommand('L', true), unlessRepeated([this] { RotateSelectionBy(-45.0f); })});
    commands.Add({FrameCommand(14), [this] { RotateSelectionBy(45.0f); }});
    commands.Add({FrameCommand(15), [this] { RotateSelectionBy(-45.0f); }});
    // Plus on the number pad (107) and on the main keys (187) zoom in; the two minus keys, 109 and
    // 189, zoom out.
    commands.Add({VirtualKeyCommand(107), unlessRepeated([this] { ZoomBy(true); })});
    commands.Alias(VirtualKeyCommand(187), VirtualKeyCommand(107));
    commands.Add({VirtualKeyCommand(109), unlessRepeated([this] { ZoomBy(false); })});
    commands.Alias(VirtualKeyCommand(189), VirtualKeyCommand(109));
}

// Zooms the current page one step for the plus and minus keys. It enters the temporary select
// first, which the zoom-out of shortcut codes 818 and 904 does not do.
void CVantoraDlg::ZoomBy(bool in)
{
    EnterTemporarySelect();
    if (currentPage) {
        if (in)
            currentPage->ZoomIn();
        else
            currentPage->ZoomOut();
    }
    SaveUndo();
    Redraw();
}

// Turns the selection and records one undo step. The temporary select is entered before the
// selection is counted, so it stays entered even when nothing is selected and the method returns
// without an undo step.
void CVantoraDlg::RotateSelectionBy(float angle)
{
    EnterTemporarySelect();
    if (!currentPage || currentPage->CountSelected() == 0)
        return;
    RotateSelected(angle);
    SaveUndo();
}

// ---- shortcut codes ------------------------------------------------------------------------

int CVantoraDlg::OnShortcutCommand(int code, int)
{
    // A code that has a row runs it, and every other code counts as the end of a gesture. A new
    // code therefore needs a row, or it will switch back to rememberedTool.
    if (commands.Has(ShortcutCommand(code))) {
        commands.Run(ShortcutCommand(code));
    } else {
        // The end of a gesture: a lasso the eraser gesture left drawn erases, then back to the
        // tool used before the gesture.
        if (GetTool() == kToolLassoEraser && rememberedTool != kToolLassoEraser) {
            LassoEraser& lasso = GetLassoEraser();
            // An undo step is recorded only when the lasso took something; the lasso is cleared
            // either way.
            if (lasso.EraseObjects(currentPage) > 0) {
                SetModified();
                SaveUndo();
            }
            lasso.Clear();
            Redraw();
        }
        SetTool(rememberedTool);
    }
    // Refreshed for both branches, since either may have changed the tool or the page.
    RefreshToolbars();
    RefreshResourcePanel();
    return 0;
}

// Returns true when the key is used up and false when the window should still get it. The order
// is: open text box, Shift chords, the typed banner word, the letters with rules of their own,
// then the command table. A chord does not return early, so its letter also goes through the later
// steps.
bool CVantoraDlg::PreTranslateMessage(const KeyDown& key)
{
    // The text box takes its keys first while it is open; the keys it leaves type into it
    // (the window's key handler), except Escape, which still leaves the board.
    const int vk = key.vk;
    if (textBox && textBox->IsVisible()) {
        if (textBox->OnKeyDown(vk))
            return true;
        if (vk != 27)
            return false;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Shift with a held digit turns a letter into a shortcut code. B is 66, so with 1 or 2 it
        // sends 66 + 834 = 900, a code of the frame, and with 3 it sends 66 + 734 = 800, a code of
        // the pad. A with 1 or 2 is caught first and sends no code.
        if (key.shift) {
            // The key event carries no digit, so the key filter is asked which one is held now.
            // Without a filter no chord is recognised.
            const auto down = [this](int digit) { return keyFilter && keyFilter->IsDown(digit); };
            if (down('1') && vk == 'A')
                LaunchCalibration();
            else if (down('2') && vk == 'A')
                ToggleRightClick();
            else if (down('1') || down('2'))
                OnShortcutCommand(vk + 834);
            else if (down('3'))
                OnShortcutCommand(vk + 734);
            else if (down('5')) {
                // F sends 24, which FillShortcutCommands gives no row, so it takes the
                // end-of-gesture branch of OnShortcutCommand.
                static constexpr std::pair<int, int> kChords[] = {{'B', 23}, {'E', 20}, {'F', 24}, {'M', 2}, {'R', 21}, {'W', 22}};
                for (const auto& [letter, command] : kChords)
                    if (vk == letter)
                        OnShortcutCommand(command);
            }
        }
    }
    // Other keys are stored as well as letters, so a wrong key in the middle breaks the word.
    keyHistory.push_back(vk);
    if (keyHistory.size() > kKeyHistoryLength)
        keyHistory.pop_front();
    // Only the last seven keys are compared. The size is tested first, because stepping back seven
    // from the end of a shorter history would leave it.
    if (keyHistory.size() >= std::size(kBannerKeys) &&
        std::equal(std::begin(kBannerKeys), std::end(kBannerKeys), keyHistory.end() - std::ssize(kBannerKeys)))
        ShowBanner();
    // K and L without Ctrl are the window's ordinary keys.
    if ((vk == 'K' || vk == 'L') && !key.ctrl)
        return false;
    // Ctrl+E (without Shift) chooses the lasso eraser and still reaches the window.
    if (vk == 'E') {
        if (key.ctrl && !key.shift)
            OnShortcutCommand(20);
        return false;
    }
    // The other keys mean the same with Ctrl held, except K and L which need it.
    CommandId id = VirtualKeyCommand(vk, key.ctrl);
    // Ctrl+Delete has no row of its own and falls back to the one for Delete; Ctrl+K is found at
    // the first look.
    if (!commands.Has(id))
        id = VirtualKeyCommand(vk);
    if (!commands.Has(id))
        return false;
    commands.Run(id);
    RefreshToolbars();
    return true;
}

// Flips the right-click setting and shows the new state in a 400 by 40 banner near the bottom
// edge. On a 1920 x 1080 screen it spans 760 to 1160 across and 1030 to 1070 down.
void CVantoraDlg::ToggleRightClick()
{
    rightClickEnabled = !rightClickEnabled;
    const int w = GetScreenWidth(), h = GetScreenHeight();
    PaintBanner(*this, CRect(w / 2 - 200, h - 50, w / 2 + 200, h - 10),
                {rightClickEnabled ? QStringLiteral("Enable Right Click!") : QStringLiteral("Disable Right Click!")}, 12.0f);
}

void CVantoraDlg::ShowBanner()
{
    const int w = GetScreenWidth(), h = GetScreenHeight();
    PaintBanner(*this, CRect(w / 2 - 200, h / 2 - 50, w / 2 + 200, h / 2 + 50),
                {QStringLiteral("Vantora"), QStringLiteral("The classroom board"), QStringLiteral("Write, show, teach")}, 16.0f);
}

// ---- the shortcut-key pad --------------------------------------------------------------------

bool CVantoraDlg::OpenShortcutKeyDevice(const QString& folder)
{
    // A thread that can be joined means the pad is open already; the folder is then ignored, even
    // if it names another place.
    if (padThread.joinable())
        return true;
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    auto library = ShortcutKeyLibrary::Load(QDir(dir).filePath(ShortcutKeyLibrary::FileName()));
    if (!library)
        return false;
    if (!library->Open()) {
        library->Close();
        return false;
    }
    // The library and the stop flag are set before the thread starts, as its loop uses both at
    // once. padStop may still be true from an earlier close.
    padLibrary = std::move(library);
    padStop = false;
    padThread = std::thread([this] { ShortcutKeyThread(); });
    return true;
}

// Runs on padThread and polls the pad until padStop is set. The tracker lives as long as the loop,
// across reconnections too, and turns raw readings into commands, with 0 for nothing to send.
// Commands reach the board only as posted messages, so their actions do not run on this thread.
void CVantoraDlg::ShortcutKeyThread()
{
    ShortcutKeyTracker tracker;
    while (!padStop) {
        uint32_t state = 0;
        uint8_t key = 0;
        if (!padLibrary->Read(state, key)) {
            // An unplugged pad: try again a little later rather than spin.
            std::this_thread::sleep_for(kPadRetryWait);
            // Tested again after the pause, so a pad is not reopened once closing has begun.
            if (!padStop)
                padLibrary->Open();
            continue;
        }
        // Posted, not sent: the board may be closing and waiting for this thread.
        if (const int32_t command = tracker.Feed(state, key))
            PostWindowMessage(this, WM_SHORTCUT_COMMAND, command, 0);
        std::this_thread::sleep_for(kPadPollWait);
    }
}

// Stops the thread, then closes the library. The join must come first, because the thread uses
// padLibrary without a lock. It waits for the current read and pause to end, and must not be
// called from the pad thread, which cannot join itself. A second call returns at once.
void CVantoraDlg::CloseShortcutKeyDevice()
{
    if (!padThread.joinable())
        return;
    padStop = true;
    padThread.join();
    padLibrary->Close();
    padLibrary.reset();
}
