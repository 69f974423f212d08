/*
 * Fills a skinned menu from a fixed table and passes the choices on to its owner. OnItem takes the
 * reports of this menu and of the language menu, told apart by the menu id. The language menu is
 * made once, kept between openings and hidden together with this window. After a change of
 * language Rebuild fetches the texts again and lays the rows out anew, since their size depends on
 * the texts.
 */
#include "ui/CMainMenuDlg.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/CSubMenuDlg.h"
#include "ui/LanguageText.h"
#include "ui/MenuSkins.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace {

// One row: the id reported to the owner when it is chosen, and the id of its text in the language
// file.
struct MainMenuRow {
    int itemId;
    int textId;
};
// In display order; "User" stands between "Language" and "Setting".
constexpr MainMenuRow kMainMenuRows[] = {
    {101, 171}, {102, 172}, {103, 173}, {104, 174}, {105, 175}, {106, 176}, {107, 177},
    {109, 179}, {kLanguageItem, 180}, {115, 185}, {111, 181}, {112, 182}, {113, 183}, {114, 184},
};

constexpr float kMenuFontSize = 11.0f;

} // namespace

CMainMenuDlg::CMainMenuDlg(QWidget* board, IMainMenuOwner* owner) : CMenuDlg(board), owner(owner)
{
    setWindowTitle(QStringLiteral("MainMenu"));
    SetBackgroundImage(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kMainMenuSkinFile));
    SetFrameColor(0x00000000);
    SetFontSize(kMenuFontSize);
    SetMenuId(kMainMenuId);
    BuildItems();
}

CMainMenuDlg::~CMainMenuDlg() = default;

bool CMainMenuDlg::OnInitDialog()
{
    CMenuDlg::OnInitDialog();
    // Over the board and its bars, where it opens.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing a window flag hides a widget that is already shown, so this belongs in the set-up,
    // before the menu opens.
    return true;
}

void CMainMenuDlg::BuildItems()
{
    RemoveAllItems();
    for (const MainMenuRow& row : kMainMenuRows)
        AddItem(row.itemId, LoadLanguageText(row.textId), row.itemId == kLanguageItem, false, true);
}

void CMainMenuDlg::Rebuild()
{
    BuildItems();
    Layout();
    Redraw();
}

void CMainMenuDlg::Layout()
{
    // A widest text of 100 pixels gives a window 160 wide with rows from 7 to 153. The first row
    // starts at 20, and the other 12 of the 32 extra pixels lie below the last row.
    LayoutRows(60, 32, 7, 20, 7);
}

void CMainMenuDlg::ShowLanguageMenu(int x, int y)
{
    if (!languageMenu) {
        languageMenu = std::make_unique<CSubMenuDlg>(this);
        languageMenu->OnInitDialog();
    }
    const int h = languageMenu->GetWindowRect().Height();
    // With a menu 300 high, y 100 would give -50 and becomes 0. On a screen 768 high, y 700 gives
    // 550, whose bottom edge at 850 is too low, so the top moves up to 468.
    int top = std::max(0, y - h / 2);
    if (top + h > GetScreenHeight())
        top = GetScreenHeight() - h;
    languageMenu->move(x, top);
    languageMenu->show();
    languageMenu->raise();
    languageMenu->Redraw();
}

void CMainMenuDlg::OnItem(int menuId, int itemId)
{
    if (menuId == kMainMenuId) {
        if (itemId == kLanguageItem) {
            if (const MenuItem* item = FindItem(kLanguageItem)) {
                const CRect window = GetWindowRect();
                // Item rectangles are relative to the window, so the window's top is added to get
                // a screen position. The two menus overlap by 5 pixels.
                ShowLanguageMenu(window.right - 5, window.top + item->rect.top + 10);
                // This has to follow ShowLanguageMenu, which creates the window on first use.
                SetSubMenu(languageMenu.get());
            }
        }
        // "Language" is reported here like the other items, besides opening its menu.
        if (owner)
            owner->OnMenuItem(kMainMenuId, itemId);
    } else if (menuId == kLanguageMenuId && languageMenu) {
        // The language's name is taken before the board rebuilds anything.
        const MenuItem* item = languageMenu->Items().At(itemId - 10);
        // The ids of the language rows start at 10, so id 12 is the row with index 2.
        if (!item || !owner)
            return;
        const QString name = item->text;
        owner->ChangeLanguage(name);
        // Choosing a language leaves this menu open, in the new language, for the next choice.
        if (isVisible())
            activateWindow();
    }
}

void CMainMenuDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        const QWidget* active = QApplication::activeWindow();
        // As long as the language menu is visible this menu stays too, whichever window is active.
        const bool toLanguages = languageMenu && (active == languageMenu.get() || languageMenu->isVisible());
        if (!toLanguages)
            hide();
    }
    CMenuDlg::changeEvent(event);
}

void CMainMenuDlg::hideEvent(QHideEvent* event)
{
    HideSubMenuWindow();
    // The keys go back to the board, which had them before the menu opened.
    const bool hadFocus = isActiveWindow() || (languageMenu && languageMenu->isActiveWindow());
    if (hadFocus && parentWidget())
        parentWidget()->activateWindow();
    CMenuDlg::hideEvent(event);
}
