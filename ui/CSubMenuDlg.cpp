#include "ui/CSubMenuDlg.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/CMainMenuDlg.h"
#include "ui/MenuSkins.h"

#include <QEvent>

namespace {

constexpr int kFirstLanguageItem = 10;
constexpr int kLanguageSkinCap = 10;

} // namespace

CSubMenuDlg::CSubMenuDlg(CMainMenuDlg* mainMenu) : CMenuDlg(mainMenu), mainMenu(mainMenu)
{
    setWindowTitle(QStringLiteral("SubMenu"));
    skinCap = kLanguageSkinCap;
    SetBackgroundImage(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kSubMenuSkinFile));
    SetFrameColor(0x00000000);
    SetFontSize(11.0f);
    SetMenuId(kLanguageMenuId);
    FillLanguages(GetProgramFolder());
}

CSubMenuDlg::~CSubMenuDlg() = default;

void CSubMenuDlg::FillLanguages(const QString& folder)
{
    RemoveAllItems();
    QStringList names;
    // Listed in name order, so the menu reads the same however the folder stores them.
    ListFilesByExtension(folder, QStringLiteral("lng"), names);
    for (int i = 0; i < names.size(); ++i)
        AddItem(kFirstLanguageItem + i, names[i].chopped(4), false, false, true);
}

void CSubMenuDlg::Layout()
{
    LayoutRows(40, 28, 6, 15, 6);
}

void CSubMenuDlg::OnItem(int menuId, int itemId)
{
    if (menuId == kLanguageMenuId && mainMenu)
        mainMenu->OnItem(kLanguageMenuId, itemId);
}

void CSubMenuDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        hide();
        if (mainMenu && mainMenu->isVisible())
            mainMenu->activateWindow();
    }
    CMenuDlg::changeEvent(event);
}
