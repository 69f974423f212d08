/*
 * Builds a category's menu from the library's listings and turns a choice into a library path for
 * the panel. A fill method empties the menu, adds numbered entries and lays them out; the panel
 * then places and shows it. A chosen entry goes to the panel or opens the second menu. That menu
 * holds bare names, so it passes a choice back to the first, which still knows the folder.
 */
#include "app/CResClassifyDlg.h"

#include "exchange/CResIndex.h"
#include "app/CResIndexDlg.h"
#include "exchange/ResourceFolders.h"
#include "exchange/ResourcePanelLayout.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/MenuSkins.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr float kMenuFontSize = 11.0f;

QString BaseFolder(int category)
{
    switch (category) {
    case kResImages: return QStringLiteral("PicRes");
    case kResTexts: return QStringLiteral("TextRes");
    case kResDiscipline: return QStringLiteral("VirtualClassRes");
    case kResCustom: return QStringLiteral("CustomRes");
    default: return {};
    }
}

QString SkinPath(const QString& name)
{
    return JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + name);
}

// The names of a folder's files of that extension, without it.
QStringList StemsByExtension(const QString& folder, const QString& extension)
{
    QStringList stems;
    // The extension comes without its dot, so one character more is cut: "poem.txt" with "txt"
    // loses 4 characters and gives "poem".
    for (const QString& name : ListLibraryFilesByExtension(folder, extension))
        stems << name.chopped(extension.size() + 1);
    return stems;
}

} // namespace

// ---- the category menu ------------------------------------------------------------------

CResClassifyDlg::CResClassifyDlg(CResIndexDlg* panel) : CMenuDlg(panel), panel(panel)
{
    setWindowTitle(QStringLiteral("ResourceMenu"));
    SetBackgroundImage(SkinPath(kResClassifyMenuFile));
    SetFrameColor(0x00000000);
    SetFontSize(kMenuFontSize);
    SetMenuId(kResClassifyMenuId);
    skinCap = 40;
}

CResClassifyDlg::~CResClassifyDlg() = default;

void CResClassifyDlg::Begin(int newCategory)
{
    RemoveAllItems();
    category = newCategory;
    currentFolder = BaseFolder(newCategory);
}

void CResClassifyDlg::FillImageFolders()
{
    Begin(kResImages);
    int id = kResFirstMenuItem;
    for (const QString& name : ListLibrarySubfolders(currentFolder)) {
        // Looks one level further down, so that a folder without subfolders goes straight to the
        // panel instead of opening an empty second menu.
        const bool deeper = !ListLibrarySubfolders(JoinPath(currentFolder, name)).isEmpty();
        AddItem(id++, name, deeper, false, true);
    }
    Layout();
}

// Folders are marked as having a second menu without a look inside. Numbering runs on from folders
// to files: two folders and three files get 10, 11 and then 12 to 14.
void CResClassifyDlg::FillTextEntries()
{
    Begin(kResTexts);
    int id = kResFirstMenuItem;
    for (const QString& name : ListLibrarySubfolders(currentFolder))
        AddItem(id++, name, true, false, true);
    for (const QString& stem : StemsByExtension(currentFolder, QStringLiteral("txt")))
        AddItem(id++, stem, false, false, true);
    Layout();
}

void CResClassifyDlg::FillCustomFolders()
{
    Begin(kResCustom);
    int id = kResFirstMenuItem;
    for (const QString& name : ListLibrarySubfolders(currentFolder))
        AddItem(id++, name, false, false, true);
    Layout();
}

void CResClassifyDlg::FillDisciplineFiles()
{
    Begin(kResDiscipline);
    int id = kResFirstMenuItem;
    for (const QString& stem : StemsByExtension(currentFolder, QStringLiteral("dat")))
        AddItem(id++, stem, false, false, true);
    Layout();
}

void CResClassifyDlg::Layout()
{
    LayoutRows(60, 50, 6, 24, 6);
}

void CResClassifyDlg::OnItem(int menuId, int itemId)
{
    if (menuId == kResClassifyMenuId) {
        const MenuItem* item = FindItem(itemId);
        if (!item)
            return;
        // Kept in a member because a later choice in the second menu is joined to it: "TextRes"
        // and "Poems" give "TextRes/Poems", and the second entry's name is added to that.
        chosenPath = JoinPath(currentFolder, item->text);
        if (item->hasSubMenu) {
            const CRect window = GetWindowRect();
            ShowSubMenu(window.right, window.top + item->rect.top, chosenPath);
            // Must follow ShowSubMenu, which makes the second menu on its first use.
            SetSubMenu(secondMenu.get());
        } else if (panel) {
            HideSubMenuWindow();
            panel->SetCurrentFolder(chosenPath);
        }
    } else if (menuId == kResSubClassifyMenuId && secondMenu) {
        // Turns the id back into a list position: 12 is position 2. This holds because Fill
        // numbers the entries from 10 without gaps.
        const MenuItem* item = secondMenu->Items().At(itemId - kResFirstMenuItem);
        if (item && panel)
            panel->SetCurrentFolder(JoinPath(chosenPath, item->text));
    }
}

void CResClassifyDlg::ShowSubMenu(int x, int y, const QString& folder)
{
    if (!secondMenu) {
        secondMenu = std::make_unique<CSubResClassify>(this);
        secondMenu->OnInitDialog();
    }
    // Filled before it is measured, as the layout at the end of Fill sizes the menu. With y 900,
    // height 300 and a screen 1080 high, the top then moves up to 780.
    secondMenu->Fill(category, folder);
    const int h = secondMenu->GetWindowRect().Height();
    if (y + h > GetScreenHeight())
        y = GetScreenHeight() - h;
    secondMenu->setGeometry(x, y, secondMenu->GetWindowRect().Width(), h);
    secondMenu->Redraw();
    secondMenu->show();
    secondMenu->raise();
}

void CResClassifyDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        const QWidget* active = QApplication::activeWindow();
        // Activation that went to the second menu must not close this one, which it stands beside.
        // Activation lost to another window or another program hides it.
        if (!secondMenu || active != secondMenu.get())
            hide();
    }
    CMenuDlg::changeEvent(event);
}

// ---- the second-level menu ------------------------------------------------------------------

CSubResClassify::CSubResClassify(CResClassifyDlg* owner) : CMenuDlg(owner), owner(owner)
{
    setWindowTitle(QStringLiteral("ResourceSubMenu"));
    SetBackgroundImage(SkinPath(kSubMenuSkinFile));
    SetFrameColor(0x00000000);
    SetFontSize(kMenuFontSize);
    SetMenuId(kResSubClassifyMenuId);
    skinCap = 20;
}

CSubResClassify::~CSubResClassify() = default;

void CSubResClassify::Fill(int category, const QString& folder)
{
    QStringList names;
    if (category == kResImages)
        names = ListLibrarySubfolders(folder);
    else if (category == kResTexts)
        names = StemsByExtension(folder, QStringLiteral("txt"));
    else
        return;
    RemoveAllItems();
    int id = kResFirstMenuItem;
    for (const QString& name : names)
        AddItem(id++, name, false, false, true);
    Layout();
}

void CSubResClassify::Layout()
{
    LayoutRows(40, 28, 6, 15, 6);
}

void CSubResClassify::OnItem(int menuId, int itemId)
{
    if (menuId == kResSubClassifyMenuId && owner)
        owner->OnItem(kResSubClassifyMenuId, itemId);
}

void CSubResClassify::mouseReleaseEvent(QMouseEvent* event)
{
    const bool chose = event->button() == Qt::LeftButton;
    CMenuDlg::mouseReleaseEvent(event);
    // Tested after the base handler has run: a left release that leaves this menu hidden closes
    // the category menu too, while one that leaves it open keeps both.
    if (chose && !isVisible() && owner)
        owner->hide();
}

void CSubResClassify::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        hide();
        if (owner && owner->isVisible())
            owner->activateWindow();
    }
    CMenuDlg::changeEvent(event);
}
