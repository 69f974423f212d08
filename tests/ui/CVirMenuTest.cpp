#include "ui/CVirMenu.h"

#include "platform/Gfx.h"
#include "tests/TestSupport.h"
#include "ui/IMenuEvent.h"

#include <QCoreApplication>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What the menus tell their owner; a report may run a handler.
class RecordingSink : public IMenuEvent {
public:
    void Redraw() override { ++redraws; }
    void OnMenuItem(int menuId, int itemId) override
    {
        reports.push_back({menuId, itemId});
        if (onItem)
            onItem(menuId, itemId);
    }
    std::vector<std::pair<int, int>> Take() { return std::exchange(reports, {}); }

    int redraws = 0;
    std::vector<std::pair<int, int>> reports;
    std::function<void(int, int)> onItem;
};

using Reports = std::vector<std::pair<int, int>>;

// Three rows: a plain item, a disabled item, an item with a sub-menu; shown at (100, 50).
struct MenuFixture {
    RecordingSink sink;
    CVirMenu menu{nullptr, &sink};
    MenuFixture()
    {
        menu.SetMenuId(100);
        menu.AddItem(1, "Copy", false, false, true);
        menu.AddItem(2, "Paste", false, false, false);
        menu.AddItem(3, "Rotate", true, false, true);
        menu.ShowAt(100, 50);
    }
    QPoint Middle(int id) const
    {
        const CRect r = menu.FindItem(id)->rect;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

QImage Render(CVirMenu& menu, QSize size = {400, 300})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 128, 0));
    QPainter g(&image);
    menu.Draw(g);
    return image;
}

// The darkest pixel of a rectangle, by its green channel (texts are black on white or tan).
int Darkest(const QImage& image, const CRect& r)
{
    int darkest = 255;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x)
            darkest = std::min(darkest, qGreen(image.pixel(x, y)));
    return darkest;
}

} // namespace

TEST(CVirMenu, LaysRowsOutFromTheMeasuredTexts)
{
    RecordingSink sink;
    CVirMenu menu(nullptr, &sink);
    // A two-line first item makes every row two lines tall.
    menu.AddItem(1, "Tall\nrow", false, false, true);
    menu.AddItem(2, "A much wider item text", false, false, true);
    menu.ShowAt(30, 40);

    const QFont font = PointFont("Tahoma", 12);
    const int width = int(MeasureText(font, "A much wider item text").width()) + 40;
    const int row = int(MeasureText(font, "Tall\nrow").height()) + 4;
    EXPECT_EQ(menu.GetRect(), CRect(30, 40, 30 + width, 40 + 2 * row + 2));
    EXPECT_EQ(menu.FindItem(1)->rect, CRect(30, 41, 30 + width, 41 + row));
    EXPECT_EQ(menu.FindItem(2)->rect, CRect(30, 41 + row, 30 + width, 41 + 2 * row));
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_GT(sink.redraws, 0) << "a layout asks for a repaint";

    // An empty menu hides instead of laying out.
    menu.RemoveAllItems();
    menu.ShowAt(0, 0);
    EXPECT_FALSE(menu.IsVisible());
}

TEST(CVirMenu, PressHoverAndReleaseReportAsTheItemsAllow)
{
    MenuFixture f;
    const QPoint copy = f.Middle(1), paste = f.Middle(2), rotate = f.Middle(3);

    // Hovering an item with a sub-menu asks for it once; moving within it asks nothing more.
    EXPECT_TRUE(f.menu.OnMouseMove(rotate.x(), rotate.y()));
    EXPECT_TRUE(f.menu.OnMouseMove(rotate.x() + 3, rotate.y() + 1));
    EXPECT_EQ(f.sink.Take(), (Reports{{100, 3}}));
    EXPECT_EQ(f.menu.GetHoverIndex(), 2);

    // Pressing it asks again and the menu stays; its release keeps it open.
    EXPECT_EQ(f.menu.OnMouseDown(rotate.x(), rotate.y()), 3);
    EXPECT_TRUE(f.menu.OnMouseUp(rotate.x(), rotate.y()));
    EXPECT_EQ(f.sink.Take(), (Reports{{100, 3}, {100, 3}}));
    EXPECT_TRUE(f.menu.IsVisible());

    // A release over a disabled item closes the menu and reports nothing.
    EXPECT_EQ(f.menu.OnMouseDown(paste.x(), paste.y()), 2);
    EXPECT_TRUE(f.menu.OnMouseUp(paste.x(), paste.y()));
    EXPECT_FALSE(f.menu.IsVisible());
    EXPECT_TRUE(f.sink.Take().empty());

    // A hidden menu takes nothing.
    EXPECT_EQ(f.menu.OnMouseDown(copy.x(), copy.y()), 0);
    EXPECT_FALSE(f.menu.OnMouseMove(copy.x(), copy.y()));
    EXPECT_FALSE(f.menu.OnMouseUp(copy.x(), copy.y()));

    // Shown again: releasing a plain item closes the menu, then reports it.
    f.menu.ShowAt(100, 50);
    bool visibleWhenReported = true;
    f.sink.onItem = [&](int, int) { visibleWhenReported = f.menu.IsVisible(); };
    EXPECT_EQ(f.menu.OnMouseDown(copy.x(), copy.y()), 1);
    EXPECT_TRUE(f.sink.Take().empty()) << "a press on a plain item reports nothing yet";
    EXPECT_TRUE(f.menu.OnMouseUp(copy.x(), copy.y()));
    EXPECT_EQ(f.sink.Take(), (Reports{{100, 1}}));
    EXPECT_FALSE(visibleWhenReported);
    EXPECT_EQ(f.menu.GetChosenId(), 1);

    // A press outside closes the menu and is not taken.
    f.menu.ShowAt(100, 50);
    EXPECT_EQ(f.menu.OnMouseDown(5, 5), 0);
    EXPECT_FALSE(f.menu.IsVisible());
    // The right and bottom edges of the menu are outside it.
    f.menu.ShowAt(100, 50);
    const CRect r = f.menu.GetRect();
    EXPECT_FALSE(f.menu.OnMouseMove(r.right, r.top + 5));
    EXPECT_FALSE(f.menu.OnMouseMove(r.left + 5, r.bottom));
    EXPECT_TRUE(f.menu.OnMouseMove(r.left, r.top + 1));
}

TEST(CVirMenu, ADisabledSubMenuItemHidesTheOpenSubMenuOnHoverButPressStillOpensIt)
{
    RecordingSink sink;
    CVirMenu menu(nullptr, &sink);
    std::unique_ptr<CVirMenu> slot;
    menu.AddItem(1, "Plain", false, false, true);
    menu.AddItem(2, "Closed", true, false, false);
    menu.ShowAt(0, 0);
    CVirMenu* sub = menu.CreateSubMenu(slot);
    sub->AddItem(9, "Inside", false, false, true);
    sub->ShowAt(200, 0);
    ASSERT_TRUE(sub->IsVisible());

    const CRect closed = menu.FindItem(2)->rect;
    EXPECT_TRUE(menu.OnMouseMove(closed.left + 5, closed.top + 3));
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_EQ(menu.OnMouseDown(closed.left + 5, closed.top + 3), 2);
    EXPECT_EQ(sink.Take(), (Reports{{0, 2}}));
}

TEST(CVirMenu, TicksEveryItemOfAnIdAndFindsAndRemovesTheFirst)
{
    RecordingSink sink;
    CVirMenu menu(nullptr, &sink);
    menu.AddItem(5, "One", false, false, true);
    menu.AddItem(5, "Two", false, false, true);
    menu.AddItem(6, "Three", false, false, true);
    menu.SetItemState(5, true);
    EXPECT_TRUE(menu.Items()[0].ticked && menu.Items()[1].ticked);
    EXPECT_FALSE(menu.Items()[2].ticked);
    EXPECT_EQ(menu.FindItem(5)->text, "One");
    menu.RemoveItem(5);
    EXPECT_EQ(menu.FindItem(5)->text, "Two");
    EXPECT_EQ(menu.FindItem(7), nullptr);
    menu.RemoveItem(7); // nothing to remove
    EXPECT_EQ(menu.Items().Count(), 2);
}

TEST(CVirMenu, DrawsBackgroundHoverTickArrowAndDimmedTexts)
{
    MenuFixture f;
    f.menu.AddItem(4, "Lock", false, true, true);
    f.menu.ShowAt(100, 50);
    const QPoint copy = f.Middle(1);
    f.menu.OnMouseMove(copy.x(), copy.y());
    const QImage image = Render(f.menu);

    const CRect c = f.menu.FindItem(1)->rect, p = f.menu.FindItem(2)->rect, r = f.menu.FindItem(3)->rect,
                l = f.menu.FindItem(4)->rect;
    EXPECT_EQ(image.pixel(c.right - 4, c.top + 3), 0xFFEFD5A2) << "the hovered row";
    EXPECT_EQ(image.pixel(p.right - 25, p.top + 3), 0xFFFFFFFF) << "the other rows are white";
    EXPECT_EQ(image.pixel(c.left, c.top + 5), 0xFF000000) << "every row is framed";
    EXPECT_EQ(image.pixel(f.menu.GetRect().right, f.menu.GetRect().top + 3), 0xFF000000) << "the menu's frame";
    EXPECT_EQ(image.pixel(f.menu.GetRect().right + 1, f.menu.GetRect().top + 3), QColor(0, 128, 0).rgb())
        << "nothing beyond it";
    // The sub-menu arrow is a black triangle at the right; the tick a black mark at the left.
    EXPECT_LT(qGreen(image.pixel(r.right - 10, (r.top + r.bottom) / 2)), 60);
    EXPECT_GT(qGreen(image.pixel(c.right - 10, (c.top + c.bottom) / 2)), 150);
    EXPECT_LT(Darkest(image, CRect(l.left + 4, l.top + 4, l.left + 17, l.bottom - 4)), 60);
    EXPECT_GT(Darkest(image, CRect(c.left + 2, c.top + 2, c.left + 18, c.bottom - 2)), 150) << "no tick on Copy";
    // An enabled text is black; a disabled one only grey.
    const CRect copyText(c.left + 18, c.top, c.right - 14, c.bottom);
    const CRect pasteText(p.left + 18, p.top, p.right - 14, p.bottom);
    EXPECT_LT(Darkest(image, copyText), 60);
    const int disabled = Darkest(image, pasteText);
    EXPECT_GT(disabled, 120);
    EXPECT_LT(disabled, 230);

    // A hidden menu draws nothing.
    f.menu.SetVisible(false);
    const QImage hidden = Render(f.menu);
    EXPECT_EQ(hidden.pixel(c.left + 5, c.top + 5), QColor(0, 128, 0).rgb());
}

namespace {

// Tells when it is deleted.
class WatchedMenu : public CVirMenu {
public:
    WatchedMenu(IMenuEvent* sink, bool* deleted) : CVirMenu(nullptr, sink), deleted(deleted) {}
    ~WatchedMenu() override { *deleted = true; }
    bool* deleted;
};

} // namespace

TEST(CVirMenu, ASubMenuReplacedWhileItsOwnHandlerRunsIsDeletedAfterTheEvent)
{
    RecordingSink sink;
    CVirMenu menu(nullptr, &sink);
    menu.AddItem(1, "Open", true, false, true);
    menu.ShowAt(0, 0);
    bool deleted = false;
    std::unique_ptr<CVirMenu> slot = std::make_unique<WatchedMenu>(&sink, &deleted);
    CVirMenu* running = slot.get();
    running->AddItem(7, "Deeper", true, false, true);
    running->ShowAt(200, 0);

    // The sub-menu's own item replaces the sub-menu in the slot while the sub-menu handles
    // the press; the handler goes on to ask for a repaint through its old self.
    sink.onItem = [&](int, int item) {
        if (item == 7)
            menu.CreateSubMenu(slot);
    };
    const CRect deeper = running->FindItem(7)->rect;
    EXPECT_EQ(running->OnMouseDown(deeper.left + 5, deeper.top + 3), 7);
    EXPECT_FALSE(deleted) << "still running when it was replaced";
    EXPECT_NE(slot.get(), running);
    EXPECT_EQ(menu.GetSubMenu(), slot.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(deleted) << "gone once the event was handled";
}
