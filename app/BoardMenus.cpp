// The board's menus: the object menu drawn inside the board with its sub-menu, the queries
// that decide its conditional items, the triangle circles it toggles, the main menu window
// and the language change it leads to.
#include "app/CVantoraDlg.h"

#include "app/KindEditors.h"
#include "board/KindEditor.h"

#include "board/PenNode_Intelligence.h"
#include "board/PenNode_TriFigure.h"
#include "board/ShapeRecognition.h"
#include "platform/IniFile.h"
#include "platform/Utilities.h"
#include "ui/CMainMenuDlg.h"
#include "ui/CVirMenu.h"
#include "ui/LanguageText.h"

#include <QPainter>
#include <algorithm>
#include <vector>
#include <span>

namespace {

// Texts are kept as ids and looked up when the menu is filled, so this table stays constant while
// the language changes.
struct ObjectMenuRow {
    int itemId;
    int textId;
    // Each row with true here has an entry in kSubMenus under the same itemId, which supplies the
    // rows that open beside it. A new opener needs both.
    bool hasSubMenu;
};
// The fixed items in display order.
constexpr ObjectMenuRow kObjectMenuRows[] = {
    {10, 190, false}, {11, 191, false}, {12, 192, false}, {13, 193, false}, {14, 194, false},
    {15, 195, false}, {16, 196, true},  {17, 201, true},  {19, 203, true},  {20, 212, true},
    {21, 209, true},  {22, 215, false}, {23, 216, false}, {24, 217, false},
};
// These two ids must match rows of kObjectMenuRows. The rows are built unticked, and
// OpenObjectMenu sets their real state on each opening.
constexpr int kLockItem = 14;
constexpr int kDragCopyItem = 22;

// The items each sub-menu opener shows: item id and text id.
struct SubMenuRow {
    int itemId;
    int textId;
};
constexpr SubMenuRow kRotateRows[] = {{48, 197}, {49, 198}, {50, 199}, {51, 200}};
constexpr SubMenuRow kCombineRows[] = {{52, 201}, {53, 202}};
constexpr SubMenuRow kLayerRows[] = {{44, 204}, {45, 205}, {46, 206}, {47, 207}};
constexpr SubMenuRow kFlipRows[] = {{40, 213}, {41, 214}};
constexpr SubMenuRow kMirrorRows[] = {{42, 210}, {43, 211}};
struct SubMenuOpener {
    int itemId;
    // A view that owns nothing. The row arrays must outlive it, as the constants above do by
    // lasting for the whole program.
    std::span<const SubMenuRow> rows;
};
constexpr SubMenuOpener kSubMenus[] = {
    {16, kRotateRows}, {17, kCombineRows}, {19, kLayerRows}, {20, kFlipRows}, {21, kMirrorRows},
};

// The menu opens 5 px under the point and keeps 10 px from the screen's sides; opening above
// the point it leaves room for the pointer.
constexpr int kMenuGap = 5;
constexpr int kScreenMargin = 10;
constexpr int kAboveGap = 25;
// The main menu anchored near the bottom opens this far above its anchor.
constexpr int kMainMenuAboveGap = 20;

// Exact comparison: an object in a state other than kStateSelected does not count as selected.
bool IsSelected(const PenNode& o)
{
    return o.GetState() == kStateSelected;
}

// True for just two kinds of PenNode_TriFigure; its other kinds get no circle items.
bool IsTriangle(const PenNode& o)
{
    // The type test must come first, since the static_cast below checks nothing itself.
    if (o.GetType() != kTypeTriFigure)
        return false;
    const int kind = static_cast<const PenNode_TriFigure&>(o).GetKind();
    return kind == kTriIsosceles || kind == kTriRight;
}

} // namespace

// ---- queries over the current page's selection -----------------------------------------------

bool CVantoraDlg::IsTextSelected() const
{
    return currentPage && CountSelectedOfType(*currentPage, kTypeText) > 0;
}

bool CVantoraDlg::IsTriangleSelected() const
{
    if (currentPage)
        for (const auto& o : currentPage->GetObjects())
            if (IsSelected(*o) && IsTriangle(*o))
                return true;
    return false;
}

// One matching triangle is enough: with three selected and the flag set on one, the menu item is
// ticked.
bool CVantoraDlg::SelectedTriangleHasFlag(uint32_t flag) const
{
    if (currentPage)
        for (const auto& o : currentPage->GetObjects())
            if (IsSelected(*o) && IsTriangle(*o) && (o->GetFlags() & flag))
                return true;
    return false;
}

bool CVantoraDlg::HasIncircle() const
{
    return SelectedTriangleHasFlag(kFlagIncircle);
}

bool CVantoraDlg::HasCircumcircle() const
{
    return SelectedTriangleHasFlag(kFlagCircumcircle);
}

// Counts over the whole selection: exactly one table rectangle and at least one table line. One
// rectangle with two lines qualifies, two rectangles with three lines do not. Other selected
// objects are ignored.
bool CVantoraDlg::CanCombineTable() const
{
    if (!currentPage)
        return false;
    int rectangles = 0, lines = 0;
    for (const auto& o : currentPage->GetObjects()) {
        if (!IsSelected(*o))
            continue;
        rectangles += IsTableRectangle(*o);
        lines += IsTableLine(*o);
    }
    return rectangles == 1 && lines >= 1;
}

// Flips the bit in each selected triangle separately rather than setting all to one value. If one
// of two triangles has the circle, afterwards only the other has it.
void CVantoraDlg::ToggleTriangleFlag(uint32_t flag)
{
    if (!currentPage)
        return;
    currentPage->EditObjects([](const PenNode& o) { return IsSelected(o) && IsTriangle(o); },
                             [flag](PenNode& o) { o.SetFlags(o.GetFlags() ^ flag); });
    SetModified();
    Redraw();
}

void CVantoraDlg::ToggleIncircle()
{
    ToggleTriangleFlag(kFlagIncircle);
}

void CVantoraDlg::ToggleCircumcircle()
{
    ToggleTriangleFlag(kFlagCircumcircle);
}

// ---- the object menu -----------------------------------------------------------------------

void CVantoraDlg::BuildObjectMenu()
{
    // Created once, then emptied and refilled on later calls, so a language change can call this
    // again on the same menu. The conditional items are not added here; they come back at the next
    // OpenObjectMenu.
    if (!objectMenu) {
        objectMenu = std::make_unique<CVirMenu>(this, &menuEvents);
        objectMenu->SetMenuId(kObjectMenu);
    }
    objectMenu->RemoveAllItems();
    for (const ObjectMenuRow& row : kObjectMenuRows)
        objectMenu->AddItem(row.itemId, LoadLanguageText(row.textId), row.hasSubMenu, false, true);
    objectMenu->Layout();
}

// Reuses the fixed rows and refreshes only what depends on the selection: two ticks and the
// conditional items. The size is read after Layout, because the items just added or removed change
// it and the placement needs the final one.
void CVantoraDlg::OpenObjectMenu(int32_t x, int32_t y)
{
    if (!objectMenu)
        BuildObjectMenu();
    objectMenu->SetItemState(kLockItem, IsSelectionLocked());
    objectMenu->SetItemState(kDragCopyItem, SelectionHasCloneFlag());

    // Each conditional item is taken out and put back at the end when its condition holds:
    // never twice, always in this order.
    struct Conditional {
        int itemId;
        int textId;
        bool shown;
        bool ticked;
    };
    // Asked once for both circle items. When it is false, the && below also spares the two flag
    // searches.
    const bool triangle = IsTriangleSelected();
    std::vector<Conditional> conditionals = {
        {27, 225, IsTextSelected(), false},
        {29, 227, triangle, triangle && HasIncircle()},
        {30, 228, triangle, triangle && HasCircumcircle()},
        {32, 224, CanCombineTable(), false},
    };
    // The kinds' editors bring their own items.
    for (const KindEditor* editor : kindEditors->MenuEditors())
        conditionals.push_back({editor->MenuItem(), editor->MenuText(), currentPage && editor->AppliesTo(*currentPage),
                                currentPage && editor->IsTicked(*currentPage)});
    // The editors' items are appended after the four built-in ones, so sorting by id gives the
    // order on screen. An editor item with id 31 would land between 30 and 32.
    std::sort(conditionals.begin(), conditionals.end(), [](const Conditional& a, const Conditional& b) { return a.itemId < b.itemId; });
    // Removal happens for hidden items too, which clears what an earlier opening left behind when
    // the selection no longer qualifies.
    for (const Conditional& c : conditionals) {
        objectMenu->RemoveItem(c.itemId);
        if (c.shown)
            objectMenu->AddItem(c.itemId, LoadLanguageText(c.textId), false, c.ticked, true);
    }
    objectMenu->Layout();

    const CRect size = objectMenu->GetRect();
    const QPoint at = ObjectMenuPlace(x, y, size.Width(), size.Height(), GetScreenWidth(), GetScreenHeight());
    objectMenu->ShowAt(at.x(), at.y());
}

// Works from its arguments and constants alone. The menu is centred on x and pushed inwards if it
// would cross a side: with w 200 on a 1920 wide screen, x 50 gives left 10 and x 1900 gives left
// 1710. If both sides would be crossed, the left margin wins.
QPoint CVantoraDlg::ObjectMenuPlace(int x, int y, int w, int h, int screenWidth, int screenHeight)
{
    int left = x - w / 2;
    int top = y + kMenuGap;
    if (x - w / 2 < 0)
        left = kScreenMargin;
    else if (x + w / 2 > screenWidth)
        left = screenWidth - w - kScreenMargin;
    // The two gaps combine to leave 20 px between the menu's bottom and the point. With y 1000, h
    // 400 and a screen height of 1080, top is 1000 + 5 - 400 - 25 = 580 and the bottom is at 980.
    if (y + h > screenHeight)
        top = y + kMenuGap - h - kAboveGap;
    // Never above the screen: a menu taller than the room above its point starts at the top.
    return QPoint(left, std::max(0, top));
}

// Fills the sub-menu from the kSubMenus entry whose id matches and opens it level with its opener.
// Does nothing before the object menu exists or when it has no such item. The texts are loaded on
// every opening, so ChangeLanguage need not refresh them.
void CVantoraDlg::ShowObjectSubMenu(int itemId)
{
    if (!objectMenu)
        return;
    const MenuItem* opener = objectMenu->FindItem(itemId);
    if (!opener)
        return;
    const CRect item = opener->rect;
    CVirMenu* sub = objectMenu->CreateSubMenu(objectSubMenu);
    sub->SetMenuId(kObjectSubMenu);
    for (const SubMenuOpener& o : kSubMenus)
        if (o.itemId == itemId)
            for (const SubMenuRow& row : o.rows)
                sub->AddItem(row.itemId, LoadLanguageText(row.textId), false, false, true);
    sub->Layout();
    // Opens to the right of the item, or to its left when it would pass the screen's edge. With
    // item.right 1800, a width of 200 and a 1920 wide screen, 2000 is too far, so it ends at
    // item.left instead.
    int x = item.right;
    if (x + sub->GetRect().Width() > GetScreenWidth())
        x = item.left - sub->GetRect().Width();
    sub->ShowAt(x, item.top);
}

void CVantoraDlg::HideObjectMenus()
{
    // Read before hiding, since afterwards neither menu is visible. Calls with nothing open then
    // cost no redraw.
    const bool shown = (objectMenu && objectMenu->IsVisible()) || (objectSubMenu && objectSubMenu->IsVisible());
    if (objectMenu)
        objectMenu->SetVisible(false);
    if (objectSubMenu)
        objectSubMenu->SetVisible(false);
    if (shown)
        Redraw();
}

bool CVantoraDlg::OfferMenusPress(int x, int y)
{
    if (objectMenu && objectMenu->OnMouseDown(x, y) != 0)
        return true;
    return objectSubMenu && objectSubMenu->OnMouseUp(x, y);
}

bool CVantoraDlg::OfferMenusMove(int x, int y)
{
    if (objectMenu && objectMenu->OnMouseMove(x, y))
        return true;
    return objectSubMenu && objectSubMenu->OnMouseDown(x, y) != 0;
}

bool CVantoraDlg::OfferMenusRelease(int x, int y)
{
    if (objectMenu && objectMenu->OnMouseUp(x, y))
        return true;
    return objectSubMenu && objectSubMenu->OnMouseUp(x, y);
}

// Later calls paint over earlier ones: the sub-menu covers the object menu, and the progress boxes
// lie above both and the text input.
void CVantoraDlg::DrawWindowOverlays(QPainter& g)
{
    if (objectMenu)
        objectMenu->Draw(g);
    if (objectSubMenu)
        objectSubMenu->Draw(g);
    DrawTextInput(g);
    DrawIwbProgress(g);
    DrawPageExportProgress(g);
    DrawOfficeProgress(g);
}

// ---- the main menu and the language -----------------------------------------------------------

void CVantoraDlg::ShowMainMenu(QPoint at)
{
    // The window is made on first use and kept. OnInitDialog runs once, before its size is asked
    // for below.
    if (!mainMenu) {
        mainMenu = std::make_unique<CMainMenuDlg>(this, &menuEvents);
        mainMenu->OnInitDialog();
    }
    const CRect size = mainMenu->GetWindowRect();
    mainMenu->move(MainMenuPlace(at, size.Width(), size.Height(), GetScreenHeight()));
    mainMenu->show();
    mainMenu->raise();
    mainMenu->activateWindow();
    mainMenu->Redraw();
}

// The anchor is the middle of the menu's top edge. When the menu does not fit below, it goes
// above: at y 1060 with h 500 and a screen height of 1080, top is 1060 - 520 = 540, leaving 20 px
// under it.
QPoint CVantoraDlg::MainMenuPlace(QPoint at, int w, int h, int screenHeight)
{
    int top = at.y();
    if (at.y() + h > screenHeight)
        top = at.y() - (h + kMainMenuAboveGap);
    // Never above the screen: a menu taller than the room above its anchor starts at the top.
    return QPoint(at.x() - w / 2, std::max(0, top));
}

// SwitchLanguage has to run first, because the rebuilding below loads its texts again. The main
// menu and the resource panel are refreshed only if they exist, while the object menu is created
// here if it was never opened.
void CVantoraDlg::ChangeLanguage(const QString& name)
{
    SwitchLanguage(name);
    // The listener gets the number stored in the language settings, not the name passed in; a
    // missing entry is reported as 0.
    if (languageChanged)
        languageChanged(GetPrivateProfileInt(QStringLiteral("Main"), QStringLiteral("Language"), 0,
                                             GetLanguageSettingsPath()));
    BuildObjectMenu();
    if (mainMenu)
        mainMenu->Rebuild();
    if (resourcePanel)
        resourcePanel->OnLanguageChanged();
    Redraw();
}
