#pragma once
// What the drawn menu inside the board and the menu windows share: the item record, the list
// that owns the items, the measures a layout takes from the item texts and the drawing of
// the rows (background, hover, frames, ticks, sub-menu arrows, texts).

#include "platform/CRect.h"

#include <QFont>
#include <QImage>
#include <QRgb>
#include <functional>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

struct MenuItem {
    int id = 0; // reported to the sink; 0 is never reported
    CRect rect; // set by the layout
    QString text;
    int hasSubMenu = 0;
    int ticked = 0;
    int enabled = 1;
};

// The colours of a menu: texts, ticks and arrows; the hovered row; the background where there
// is no skin; the outer frame and every row's frame.
struct MenuColors {
    QRgb text = 0xFF000000;
    QRgb hover = 0xFFEFD5A2;
    QRgb background = 0xFFFFFFFF;
    QRgb frame = 0xFF000000;
};

// A disabled item's text is drawn with this alpha.
inline constexpr int kDisabledTextAlpha = 100;

// "Tahoma" of `points` points, regular: every menu's item font.
QFont MenuFont(float points);

// The items of one menu in display order, owned by it.
class MenuItemList {
public:
    void AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled);
    // The first item with the id, or null.
    MenuItem* FindItem(int id) const;
    // The first item with the id.
    void RemoveItem(int id);
    void RemoveAllItems() { items.clear(); }
    // Every item with the id.
    void SetItemState(int id, bool ticked);
    // The id of the first item whose rectangle holds the point, its index into hover; 0 and
    // hover -1 when none does.
    int HitItem(int x, int y, int& hover) const;

    int Count() const { return int(items.size()); }
    bool Empty() const { return items.empty(); }
    MenuItem& operator[](int index) const { return *items[size_t(index)]; }
    // Null for an index outside the list.
    MenuItem* At(int index) const;

private:
    std::vector<std::unique_ptr<MenuItem>> items;
};

// The widest item text and the first item's text height, measured with the font in an empty
// layout box: a menu is the widest text plus its margins wide and every row is as tall as
// the first one.
struct MenuTextMeasure {
    int widest = 0;
    int firstHeight = 0;
};
MenuTextMeasure MeasureMenuItems(const MenuItemList& items, const QFont& font);

// A menu's picture of width x height, transparent and one pixel larger each way than the size
// (a frame's right and bottom lines lie on the size), painted anti-aliased by `paint`.
QImage ComposeMenuImage(int width, int height, const std::function<void(QPainter&)>& paint);
// A rectangle outlined 1 px on its own edges, the line between two rows shared by both.
void OutlineMenuRect(QPainter& g, const CRect& rect, QRgb color);
// The hovered row filled, then each row: its frame, its tick when ticked, its sub-menu arrow
// (inset by arrowInset from the row's top and bottom), its text 20 px in and 2 px down, at
// alpha 100 when disabled. Rows are drawn shifted by (dx, dy).
void DrawMenuItems(QPainter& g, const MenuItemList& items, int hover, const MenuColors& colors, const QFont& font,
                   int arrowInset, int dx, int dy);
