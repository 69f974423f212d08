#pragma once
// The base of the menus that are windows of their own (the main menu and the language menu):
// a frameless per-pixel-alpha window listing menu items over a nine-slice skin, with hover,
// press and release handled as in the drawn menu, one sub-menu window that it hides when the
// hover moves on, and the chosen items handed to the subclass (OnItem).
//
// Rows and the window rectangle are in window and screen pixels. The window keeps its
// top-left corner when it is laid out again.

#include "platform/CRect.h"
#include "ui/CLayeredWindow.h"
#include "ui/MenuItem.h"

#include <QImage>

class CMenuDlg : public CLayeredWindow {
    Q_OBJECT
public:
    explicit CMenuDlg(QWidget* parent);
    ~CMenuDlg() override;

    // Lays the window out and composes it.
    virtual bool OnInitDialog();
    // Skin (or background and frame), hover and rows.
    virtual void Draw(QPainter& g);
    // Composes the window's picture from Draw and shows it.
    virtual void Redraw();
    // A chosen item, or an item with a sub-menu pressed or hovered; nothing here.
    virtual void OnItem(int menuId, int itemId) {}
    // Sizes the window to the items: the widest text + 40 wide, a row per item as tall as the
    // first item's text + 4, 1 px above and below.
    virtual void Layout();

    void AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled);
    MenuItem* FindItem(int id) const { return items.FindItem(id); }
    void RemoveAllItems();
    int HitItem(int x, int y) { return items.HitItem(x, y, hover); }
    const MenuItemList& Items() const { return items; }
    void SetFrameColor(QRgb argb) { colors.frame = argb; }
    void SetFontSize(float points) { fontSize = points; }
    float GetFontSize() const { return fontSize; }
    void SetMenuId(int id) { menuId = id; }
    int GetMenuId() const { return menuId; }
    void SetSubMenu(CMenuDlg* window) { subMenu = window; }
    CMenuDlg* GetSubMenu() const { return subMenu; }
    void HideSubMenuWindow();
    // A picture that does not load leaves the plain background and frame.
    void SetBackgroundImage(const QString& path);
    bool HasBackgroundImage() const { return !background.isNull(); }
    int GetHoverIndex() const { return hover; }
    int GetChosenId() const { return chosenId; }
    bool IsPressed() const { return pressed != 0; }
    const MenuColors& Colors() const { return colors; }
    // The window's rectangle on the screen as the last layout or redraw took it.
    const CRect& GetWindowRect() const { return windowRect; }

    // The pointer as the window's handlers get it (window pixels).
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnKillFocus();

protected:
    // The rows from `left` to the window width less `rightInset`, the first at `firstTop`;
    // the window is the widest text + extraWidth wide and the rows + extraHeight tall.
    void LayoutRows(int extraWidth, int extraHeight, int left, int firstTop, int rightInset);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Rows the skin keeps unstretched at the top and the bottom (15 px columns at the sides).
    int skinCap = 40;

private:
    QImage background;
    MenuItemList items;
    CMenuDlg* subMenu = nullptr; // not owned
    CRect windowRect;
    int menuId = 0;
    int hover = -1;
    float fontSize = 12.0f;
    int chosenId = 0;
    int pressed = 0;
    MenuColors colors{0xFF000000, 0xFFEAD5A2, 0xFFFFFFFF, 0xFF000000};
};
