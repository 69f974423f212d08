/*
 * Holds a menu's items, finds the one under the pointer and paints the rows. A layout takes its
 * sizes from MeasureMenuItems and sets each item's rect; HitItem and DrawMenuItems then both work
 * from those rects. Hit testing uses them unshifted, while drawing adds dx and dy, so a caller
 * that draws with a shift must allow for it in the points it tests.
 */
#include "ui/MenuItem.h"

#include "platform/Gfx.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QFont MenuFont(float points)
{
    return PointFont(QStringLiteral("Tahoma"), points);
}

void MenuItemList::AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled)
{
    auto item = std::make_unique<MenuItem>();
    item->id = id;
    item->text = text;
    item->hasSubMenu = hasSubMenu ? 1 : 0;
    item->ticked = ticked ? 1 : 0;
    item->enabled = enabled ? 1 : 0;
    // The new item's rect keeps its default until a layout sets it.
    items.push_back(std::move(item));
}

MenuItem* MenuItemList::FindItem(int id) const
{
    for (const auto& item : items)
        if (item->id == id)
            return item.get();
    return nullptr;
}

void MenuItemList::RemoveItem(int id)
{
    const auto it = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item->id == id; });
    // Erasing destroys the item, so pointers to it from FindItem or At become invalid, and later
    // items move down one index, which can outdate a kept hover index.
    if (it != items.end())
        items.erase(it);
}

void MenuItemList::SetItemState(int id, bool ticked)
{
    for (const auto& item : items)
        if (item->id == id)
            item->ticked = ticked ? 1 : 0;
}

int MenuItemList::HitItem(int x, int y, int& hover) const
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->rect.PtInRect(x, y)) {
            hover = int(i);
            return items[i]->id;
        }
    }
    hover = -1;
    return 0;
}

MenuItem* MenuItemList::At(int index) const
{
    return index >= 0 && index < Count() ? items[size_t(index)].get() : nullptr;
}

MenuTextMeasure MeasureMenuItems(const MenuItemList& items, const QFont& font)
{
    MenuTextMeasure m;
    for (int i = 0; i < items.Count(); ++i) {
        const QSizeF size = MeasureText(font, items[i].text);
        // The fraction is dropped, so a width of 57.8 counts as 57. An empty list leaves both
        // measures at 0.
        m.widest = std::max(m.widest, int(size.width()));
        if (i == 0)
            m.firstHeight = int(size.height());
    }
    return m;
}

QImage ComposeMenuImage(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image(width + 2, height + 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    paint(p);
    return image;
}

void OutlineMenuRect(QPainter& g, const CRect& rect, QRgb color)
{
    if (qAlpha(color) == 0)
        return;
    g.save();
    // Antialiasing, which ComposeMenuImage turns on, could spread the 1 px line over neighbouring
    // pixels.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(QColor::fromRgba(color), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    g.restore();
}

void DrawMenuItems(QPainter& g, const MenuItemList& items, int hover, const MenuColors& colors, const QFont& font,
                   int arrowInset, int dx, int dy)
{
    const auto shifted = [dx, dy](const CRect& r) { return CRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy); };
    // A hover of -1 gives null and fills nothing. The fill comes before the rows so that frames,
    // ticks and texts stay on top of it.
    if (const MenuItem* hovered = items.At(hover)) {
        const CRect r = shifted(hovered->rect);
        g.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor::fromRgba(colors.hover));
    }
    const QColor ink = QColor::fromRgba(colors.text);
    const QFont drawFont = FontForDevice(font, g.device());
    for (int i = 0; i < items.Count(); ++i) {
        const MenuItem& item = items[i];
        const CRect r = shifted(item.rect);
        const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
        OutlineMenuRect(g, r, colors.frame);
        if (item.ticked) {
            g.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(Qt::NoBrush);
            const QPointF tick[] = {QPointF(l + 5, t + 10), QPointF(l + 10, b - 8), QPointF(l + 15, t + 5)};
            g.drawPolyline(tick, 3);
        }
        if (item.hasSubMenu) {
            QPainterPath arrow;
            // For a row from 0 to 20 with right edge 100 and an inset of 5, the corners are (88,
            // 5), (88, 15) and (95, 10).
            arrow.moveTo(rt - 12, t + arrowInset);
            arrow.lineTo(rt - 12, b - arrowInset);
            arrow.lineTo(rt - 5, (t + b) / 2);
            arrow.closeSubpath();
            g.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            g.setBrush(ink);
            g.drawPath(arrow);
        }
        QColor textColor = ink;
        // Only the text fades; the tick and arrow of a disabled item keep the full ink.
        if (!item.enabled)
            textColor.setAlpha(kDisabledTextAlpha);
        g.setPen(textColor);
        g.setFont(drawFont);
        // The huge box keeps the row's size from limiting the text.
        g.drawText(QRectF(l + 20, t + 2, 1e5, 1e5), MeasureTextFlags(QRectF()), item.text);
    }
}
