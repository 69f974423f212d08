#include "ui/CVirMenu.h"

#include "ui/IMenuEvent.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <vector>

namespace {

std::vector<std::unique_ptr<CVirMenu>>& RetiredMenus()
{
    static std::vector<std::unique_ptr<CVirMenu>> menus;
    return menus;
}

// The sub-menu arrow of a row of the drawn menu stands 10 px inside the row's top and bottom.
constexpr int kArrowInset = 10;
// Room for the tick on the left and the arrow on the right of the widest text.
constexpr int kTextMargins = 40;
constexpr int kRowPadding = 4;

} // namespace

void RetireMenu(std::unique_ptr<CVirMenu> menu)
{
    if (!menu)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // deleted here: nothing can be running it without an event loop
    auto& retired = RetiredMenus();
    const bool first = retired.empty();
    retired.push_back(std::move(menu));
    if (first)
        QTimer::singleShot(0, app, [] { RetiredMenus().clear(); });
}

CVirMenu::CVirMenu(QWidget* owner, IMenuEvent* sink) : owner(owner), sink(sink) {}

CVirMenu::~CVirMenu() = default;

void CVirMenu::Changed()
{
    if (sink)
        sink->Redraw();
}

void CVirMenu::AddItem(int id, const QString& text, bool hasSubMenu, bool ticked, bool enabled)
{
    items.AddItem(id, text, hasSubMenu, ticked, enabled);
}

void CVirMenu::RemoveAllItems()
{
    items.RemoveAllItems();
    // The hovered row went with the items.
    hover = -1;
}

int CVirMenu::HitItem(int x, int y)
{
    return items.HitItem(x, y, hover);
}

void CVirMenu::ShowAt(int x, int y)
{
    visible = 1;
    rect = CRect(x, y, x, y);
    Layout();
}

void CVirMenu::Layout()
{
    if (items.Empty()) {
        visible = 0;
        return;
    }
    const MenuTextMeasure m = MeasureMenuItems(items, MenuFont(fontSize));
    const int width = m.widest + kTextMargins;
    const int rowHeight = m.firstHeight + kRowPadding;
    rect.right = rect.left + width;
    rect.bottom = rect.top + items.Count() * rowHeight + 2;
    for (int i = 0; i < items.Count(); ++i)
        items[i].rect = CRect(rect.left, rect.top + 1 + i * rowHeight, rect.right, rect.top + 1 + (i + 1) * rowHeight);
    Changed();
}

void CVirMenu::HideSubMenu()
{
    if (subMenu)
        subMenu->SetVisible(false);
}

CVirMenu* CVirMenu::CreateSubMenu(std::unique_ptr<CVirMenu>& slot)
{
    RetireMenu(std::move(slot));
    slot = std::make_unique<CVirMenu>(owner, sink);
    subMenu = slot.get();
    return subMenu;
}

void CVirMenu::Draw(QPainter& g)
{
    if (!visible || items.Empty())
        return;
    const int w = rect.Width(), h = rect.Height();
    const QImage image = ComposeMenuImage(w, h, [&](QPainter& p) {
        p.fillRect(QRect(0, 0, w, h), QColor::fromRgba(colors.background));
        OutlineMenuRect(p, CRect(0, 0, w, h), colors.frame);
        DrawMenuItems(p, items, hover, colors, MenuFont(fontSize), kArrowInset, -rect.left, -rect.top);
    });
    // The frame's right and bottom lines lie one pixel beyond the size.
    g.drawImage(QPoint(rect.left, rect.top), image, QRect(0, 0, w + 1, h + 1));
}

int CVirMenu::OnMouseDown(int x, int y)
{
    if (!visible)
        return 0;
    const int id = HitItem(x, y);
    if (id == 0 || hover < 0) {
        visible = 0;
        Changed();
        return 0;
    }
    pressed = 1;
    chosenId = id;
    const bool opens = items[hover].hasSubMenu;
    if (opens && sink)
        sink->OnMenuItem(menuId, id);
    Changed();
    return id;
}

bool CVirMenu::OnMouseMove(int x, int y)
{
    if (!visible)
        return false;
    int under = -1;
    if (items.HitItem(x, y, under) == 0 || under < 0)
        return false;
    if (under == hover)
        return true;
    hover = under;
    const MenuItem& item = items[under];
    if (item.hasSubMenu && item.enabled) {
        if (sink)
            sink->OnMenuItem(menuId, item.id);
    } else {
        HideSubMenu();
    }
    Changed();
    return true;
}

bool CVirMenu::OnMouseUp(int x, int y)
{
    pressed = 0;
    if (!visible)
        return false;
    const int id = HitItem(x, y);
    if (id == 0 || hover < 0)
        return false;
    chosenId = id;
    // Read before the report: the owner may refill the menu while it handles the item.
    const bool opens = items[hover].hasSubMenu;
    const bool enabled = items[hover].enabled;
    if (!opens)
        visible = 0;
    Changed();
    if (enabled && sink)
        sink->OnMenuItem(menuId, id);
    return true;
}
