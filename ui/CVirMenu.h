#pragma once
// A pop-up menu without a window of its own: it lives inside the board window, which hands it
// the pointer while it is visible and paints it over the board. It hides itself on a press
// outside its items and on the release of an item without a sub-menu, and reports through
// IMenuEvent. The owner fills it before each use (RemoveAllItems, AddItem) and shows it with
// ShowAt.
//
// Sub-menus: the slot that holds a sub-menu belongs to the owner; CreateSubMenu replaces the
// menu in it. The menu it replaces may be the one whose handler is running (a sub-menu item
// that opens a sub-menu of its own), so it is deleted only once the event has been handled.

#include "platform/CRect.h"
#include "ui/MenuItem.h"

#include <memory>

class IMenuEvent;
class QPainter;
class QWidget;

class CVirMenu {
public:
    CVirMenu(QWidget* owner, IMenuEvent* sink);
    virtual ~CVirMenu();
    CVirMenu(const CVirMenu&) = delete;
    CVirMenu& operator=(const CVirMenu&) = delete;

    // Nothing when hidden or empty.
    virtual void Draw(QPainter& g);
    // The item id pressed (its sub-menu asked for), or 0; a press outside hides the menu.
    virtual int OnMouseDown(int x, int y);
    // True when the point is over an item.
    virtual bool OnMouseMove(int x, int y);
    // True when an item was released on.
    virtual bool OnMouseUp(int x, int y);

    void AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled);
    MenuItem* FindItem(int id) const { return items.FindItem(id); }
    void RemoveItem(int id) { items.RemoveItem(id); }
    void RemoveAllItems();
    void SetItemState(int id, bool ticked) { items.SetItemState(id, ticked); }
    int HitItem(int x, int y);
    const MenuItemList& Items() const { return items; }

    // Visible, top-left at (x, y), laid out.
    void ShowAt(int x, int y);
    // Sizes and places the items from their texts, then asks for a repaint. An empty menu
    // becomes hidden instead.
    void Layout();
    void SetVisible(bool flag) { visible = flag ? 1 : 0; }
    bool IsVisible() const { return visible != 0; }
    void HideSubMenu();
    const CRect& GetRect() const { return rect; }
    void SetMenuId(int id) { menuId = id; }
    int GetMenuId() const { return menuId; }
    int GetHoverIndex() const { return hover; }
    int GetChosenId() const { return chosenId; }
    bool IsPressed() const { return pressed != 0; }
    float GetFontSize() const { return fontSize; }
    const MenuColors& Colors() const { return colors; }

    // Replaces the menu in the owner's slot by a new one with this menu's owner and sink, and
    // makes it this menu's sub-menu. The menu it replaces is deleted after the current event.
    CVirMenu* CreateSubMenu(std::unique_ptr<CVirMenu>& slot);
    CVirMenu* GetSubMenu() const { return subMenu; }

private:
    void Changed();

    int menuId = 0;
    QWidget* owner = nullptr;
    int hover = -1;
    float fontSize = 12.0f;
    CRect rect;
    MenuColors colors{0xFF000000, 0xFFEFD5A2, 0xFFFFFFFF, 0xFF000000};
    int chosenId = 0;
    int visible = 0;
    int pressed = 0;
    CVirMenu* subMenu = nullptr; // not owned
    IMenuEvent* sink = nullptr;
    MenuItemList items;
};

// A menu taken out of use, deleted once the event loop has finished the current event (at
// once when there is no event loop to wait for).
void RetireMenu(std::unique_ptr<CVirMenu> menu);
