/*
 * Lays out a menu, follows the mouse over it and shows it as one composed picture. LayoutRows
 * measures the texts and gives each item a rectangle in window coordinates, on which the mouse
 * tracking relies, so items that were added or changed need a new layout. The hovered row is kept
 * in hover, and choices leave through OnItem with the menu id and the item id. Redraw paints a
 * fresh picture through Draw and passes it to the window.
 */
#include "ui/CMenuDlg.h"

#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kSkinSide = 15;

} // namespace

CMenuDlg::CMenuDlg(QWidget* parent) : CLayeredWindow(parent)
{
    // Without tracking, moves arrive only while a button is held and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
}

CMenuDlg::~CMenuDlg() = default;

bool CMenuDlg::OnInitDialog()
{
    windowRect = CRect::FromQRect(geometry());
    Layout();
    Redraw();
    return true;
}

void CMenuDlg::AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled)
{
    items.AddItem(id, text, hasSubMenu, ticked, enabled);
}

void CMenuDlg::RemoveAllItems()
{
    items.RemoveAllItems();
    // The old index would otherwise point into the next set of items.
    hover = -1;
}

void CMenuDlg::HideSubMenuWindow()
{
    if (subMenu)
        subMenu->hide();
}

void CMenuDlg::SetBackgroundImage(const QString& path)
{
    background = LoadImageFromFile(path);
}

void CMenuDlg::Layout()
{
    LayoutRows(40, 2, 0, 1, 0);
}

void CMenuDlg::LayoutRows(int extraWidth, int extraHeight, int left, int firstTop, int rightInset)
{
    const MenuTextMeasure m = MeasureMenuItems(items, MenuFont(fontSize));
    // All rows share the height of the first text plus 4. With a text height of 16, a widest text
    // of 100 and five items, the default layout gives rows of 20 and a window 140 by 102, the
    // first row from 1 to 21.
    const int rowHeight = items.Empty() ? 0 : m.firstHeight + 4;
    const int width = m.widest + extraWidth;
    const QPoint at = pos();
    windowRect = CRect(at.x(), at.y(), at.x() + width, at.y() + items.Count() * rowHeight + extraHeight);
    for (int i = 0; i < items.Count(); ++i)
        items[i].rect = CRect(left, firstTop + i * rowHeight, width - rightInset, firstTop + (i + 1) * rowHeight);
    setGeometry(windowRect.ToQRect());
    Redraw();
}

void CMenuDlg::Draw(QPainter& g)
{
    // Without items the picture stays transparent, and items[0] further down is never read.
    if (items.Empty())
        return;
    const int w = windowRect.Width(), h = windowRect.Height();
    const QImage image = ComposeMenuImage(w, h, [&](QPainter& p) {
        if (!background.isNull()) {
            // The side strips, 15 pixels wide, keep their width, and the part between them is
            // stretched: from 15 to 145 in a menu 160 wide.
            DrawNineSlice(p, background, CRect(0, 0, w, h), kSkinSide, skinCap, w - kSkinSide, h - skinCap);
        } else {
            p.fillRect(QRect(0, 0, w, h), QColor::fromRgba(colors.background));
            OutlineMenuRect(p, CRect(0, 0, w - 1, h - 1), colors.frame);
        }
        // The sub-menu arrow takes the middle third of its row.
        DrawMenuItems(p, items, hover, colors, MenuFont(fontSize), items[0].rect.Height() / 3, 0, 0);
    });
    g.drawImage(QPoint(0, 0), image, QRect(0, 0, w + 1, h + 1));
}

void CMenuDlg::Redraw()
{
    // The window may have been moved or resized since the last layout, so its rectangle is read
    // again.
    windowRect = CRect::FromQRect(geometry());
    // At least one pixel each way, because a painter cannot work on an image of size 0.
    const int w = std::max(1, windowRect.Width()), h = std::max(1, windowRect.Height());
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed on.
        QPainter g(&picture);
        Draw(g);
    }
    ShowPicture(picture);
}

void CMenuDlg::OnLButtonDown(int x, int y)
{
    pressed = 1;
    chosenId = HitItem(x, y);
    // A row with a sub-menu reports on the press; the others wait for the release, so the pointer
    // can still slide to another row.
    if (const MenuItem* item = items.At(hover); chosenId != 0 && item && item->hasSubMenu)
        OnItem(menuId, chosenId);
    Redraw();
}

void CMenuDlg::OnMouseMove(int x, int y)
{
    for (int i = 0; i < items.Count(); ++i) {
        const MenuItem& item = items[i];
        // Only a change of row does any work. Off the rows nothing matches, so the last highlight
        // and an open sub-menu stay.
        if (!item.rect.PtInRect(x, y) || i == hover)
            continue;
        hover = i;
        if (item.hasSubMenu && item.enabled)
            OnItem(menuId, item.id);
        else
            HideSubMenuWindow();
        Redraw();
        return;
    }
}

void CMenuDlg::OnLButtonUp(int x, int y)
{
    pressed = 0;
    chosenId = HitItem(x, y);
    const MenuItem* item = items.At(hover);
    if (chosenId == 0 || !item)
        return;
    // Read before the report: the subclass may rebuild the items while it handles it.
    const bool opens = item->hasSubMenu;
    const bool enabled = item->enabled;
    // A row with a sub-menu keeps the menu open. For the others the window is hidden before the
    // report, so whatever the choice starts finds the menu gone.
    if (opens)
        Redraw();
    else
        hide();
    if (enabled)
        OnItem(menuId, chosenId);
}

void CMenuDlg::OnKillFocus()
{
    pressed = 0;
}

void CMenuDlg::mousePressEvent(QMouseEvent* event)
{
    CLayeredWindow::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMenuDlg::mouseMoveEvent(QMouseEvent* event)
{
    CLayeredWindow::mouseMoveEvent(event);
    OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMenuDlg::mouseReleaseEvent(QMouseEvent* event)
{
    CLayeredWindow::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CMenuDlg::changeEvent(QEvent* event)
{
    CLayeredWindow::changeEvent(event);
    // The release may go to another window after this, so the press is forgotten here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        OnKillFocus();
}
