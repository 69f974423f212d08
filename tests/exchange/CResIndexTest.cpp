// The panel's logic: its layout from the screen and the tab texts, its zones, how a press
// goes to the list or the zones, the paging buttons, and where a dropped selection goes.
#include "exchange/CResIndex.h"

#include "board/PageNode.h"
#include "board/PenNode_Line.h"
#include "exchange/CTextRes.h"
#include "exchange/SavedObjects.h"
#include "tests/exchange/ResourceFixture.h"

#include <QPainter>

namespace {

// Replaces the panel's two outward calls, opening a menu and showing its picture, with records of
// them, so the logic runs without a window.
class Panel : public CResIndex {
public:
    // The category is read at the moment of the call, which is how a test can tell whether the
    // switch came before the menu.
    void ShowSubClassMenu(int x, int y, int which) override { menus.push_back({which, GetCategory()}); }
    void ShowPanelPicture(const QImage& picture) override
    {
        ++presents;
        shown = picture;
    }
    struct Menu {
        int category;
        int shownCategory; // what the panel showed when the menu opened
    };
    std::vector<Menu> menus;
    // Counts the pictures shown, so a test can check that an action redrew the panel or left it
    // alone.
    int presents = 0;
    QImage shown;
};

class ResIndexTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        panel.SetDocument(&document);
        // The fixed coordinates in the tests, such as 980 for the next-page button, follow from
        // this screen size.
        panel.LayoutFor(1024, 768);
    }
    void Press(QPoint p)
    {
        panel.OnMouseDown(p.x(), p.y());
        panel.OnMouseUp(p.x(), p.y());
    }
    static QPoint Centre(const CRect& r) { return r.ToQRect().center(); }

    AnsweringDocument document;
    // Declared after the document it points to, and so destroyed before it.
    Panel panel;
};

} // namespace

TEST_F(ResIndexTest, ThePanelLiesAlongTheScreensBottom)
{
    EXPECT_EQ(panel.GetPanelRectangle(), CRect(15, 768 - 130, 1009, 768));
    // From here on coordinates count from the panel's own corner. The panel is 1009 - 15 = 994
    // wide, so the strip ends at 994 - 25 = 969, and the next-page button mirrors the previous
    // one: 994 - 23 = 971 to 994 - 5 = 989.
    EXPECT_EQ(panel.GetStripRect(), CRect(25, 29, 969, 130));
    EXPECT_EQ(panel.GetPrevButton(), CRect(5, 30, 23, 124));
    EXPECT_EQ(panel.GetNextButton(), CRect(971, 30, 989, 124));
    panel.GetCategoryList(kResTexts);
    EXPECT_EQ(panel.GetCategoryList(kResTexts)->GetItemsPerPage(), 8); // (944 - 10) / (109 + 5)
    // A number that belongs to no category gives null, not some other list.
    EXPECT_EQ(panel.GetCategoryList(7), nullptr);
}

TEST_F(ResIndexTest, TabsStandInTheirOrderNoWiderThanASeventh)
{
    // Walks along the row in the order of Tabs(): each tab must start 2 px right of the one
    // before, so neither a gap nor an overlap goes unnoticed.
    int x = CResIndex::kFirstTabX;
    for (const CategoryTab& tab : CResIndex::Tabs()) {
        const CRect& r = panel.GetTabRect(tab.category);
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.Height(), 28);
        EXPECT_LE(r.Width(), 159); // (994 - 20) / 7 + 20
        x = r.right + 2;
    }
    // The custom resources' tab stands right of the discipline collections'.
    EXPECT_GT(panel.GetTabRect(kResCustom).left, panel.GetTabRect(kResDiscipline).left);
    // The text is far wider than the limit of 159, so the tab stops at 40 + 159 = 199.
    const CRect wide = CResIndex::TabRect(40, 0, 159, 28, true, QString(200, u'W'), 9.0f);
    EXPECT_EQ(wide, CRect(40, 0, 199, 28));
}

TEST_F(ResIndexTest, ZonesOfTabsArrowsAndButtons)
{
    const CRect images = panel.GetTabRect(kResImages), arrow = panel.GetArrowRect(kResImages);
    struct Case { const char* what; QPoint at; int32_t zone; };
    // A tab with an arrow has two zones, 3 for the picture tab and 4 for its arrow. The tab is
    // probed 5 px from its left edge to stay clear of the arrow.
    const Case cases[] = {
        {"the page index's tab", Centre(panel.GetTabRect(kResPages)), 1},
        {"the picture tab", QPoint(images.left + 5, 14), 3},
        {"the picture tab's arrow", Centre(arrow), 4},
        {"the custom tab's arrow", Centre(panel.GetArrowRect(kResCustom)), 8},
        {"the tools' tab", Centre(panel.GetTabRect(kResTools)), 11},
        {"the previous-page button", QPoint(10, 60), kZonePrevPage},
        {"the next-page button", QPoint(980, 60), kZoneNextPage},
        {"beside the tabs", QPoint(10, 10), kZoneNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(panel.HitZone(c.at.x(), c.at.y()), c.zone);
    }
}

TEST_F(ResIndexTest, AnArrowShowsItsCategoryBeforeItsMenuOpens)
{
    Press(Centre(panel.GetArrowRect(kResCustom)));
    ASSERT_EQ(panel.menus.size(), 1u);
    EXPECT_EQ(panel.menus[0].category, kResCustom);
    // Had the menu opened first, the record would still show the page index, the category the
    // panel starts with.
    EXPECT_EQ(panel.menus[0].shownCategory, kResCustom);
    Press(Centre(panel.GetTabRect(kResNet)));
    EXPECT_EQ(panel.GetCategory(), kResNet);
    // Pressing the tab itself switches the category without opening a menu, so the count stays at
    // one.
    EXPECT_EQ(panel.menus.size(), 1u);
}

TEST_F(ResIndexTest, ThePressGoesToTheListFirstAndThenToTheZones)
{
    // Inside the list's strip the list takes it, even on no card.
    EXPECT_FALSE(panel.OnMouseDown(600, 60));
    panel.OnMouseUp(600, 60);
    // Beside every zone: taken, nothing happens.
    const int presents = panel.presents;
    // The panel answers true even where it has nothing to do, and does not redraw for it.
    EXPECT_TRUE(panel.OnMouseDown(10, 10));
    EXPECT_TRUE(panel.OnMouseUp(10, 10));
    EXPECT_EQ(panel.presents, presents);
    EXPECT_EQ(panel.GetCategory(), kResPages);
}

TEST_F(ResIndexTest, PagingButtonsPageTheListAndLookPressedOnlyWhilePressed)
{
    QByteArray lines;
    for (int i = 0; i < 20; ++i)
        lines += "line\r\n";
    // Written before the tab is pressed, because the test asks for no reload and expects the list
    // to be filled by then.
    Put(QStringLiteral("TextRes/Animals.txt"), lines);
    Press(Centre(panel.GetTabRect(kResTexts)));
    CBaseRes* list = panel.GetCategoryList(kResTexts);
    ASSERT_EQ(list->GetItemCount(), 20);
    // Only the button's press, so its pressed look can be checked before the release. Paging
    // happens on the press already: with 8 items a page the first visible one goes from 0 to 8.
    panel.OnMouseDown(980, 60);
    EXPECT_EQ(list->GetFirstVisible(), 8);
    EXPECT_EQ(panel.GetPressedZone(), kZoneNextPage);
    const int presents = panel.presents;
    panel.OnMouseUp(980, 60);
    EXPECT_EQ(panel.GetPressedZone(), kZoneNone);
    // The release has to redraw, or the button would go on looking pressed.
    EXPECT_GT(panel.presents, presents);
    Press(QPoint(10, 60));
    EXPECT_EQ(list->GetFirstVisible(), 0);
}

TEST_F(ResIndexTest, ADroppedSelectionGoesIntoTheCurrentCategory)
{
    auto line = std::make_unique<PenNode_Line>();
    line->AddPoint(100, 100, uint8_t(1), 0);
    line->AddPoint(300, 100, uint8_t(1), 0);
    document.AddObject(std::move(line), 0);
    // Selects the line by setting its state directly, with no mouse involved. The same selection
    // is then dropped on three categories, so a drop must leave it usable.
    document.GetCurrentPage()->EditObject(0)->SetState(kStateSelected);
    const PageNode& page = *document.GetCurrentPage();
    Press(Centre(panel.GetTabRect(kResDiscipline)));
    panel.DropOnCurrent(page, QPoint(500, 60));
    // Read back from the user's file, which shows that the drop was saved and not just listed.
    EXPECT_EQ(ReadCollection(User(QStringLiteral("VirtualClassRes/Chemical.dat"))).objects.size(), 1u);
    Press(Centre(panel.GetTabRect(kResCustom)));
    panel.DropOnCurrent(page, QPoint(500, 60));
    EXPECT_EQ(panel.GetCategoryList(kResCustom)->GetItemCount(), 1);
    Press(Centre(panel.GetTabRect(kResTexts)));
    panel.DropOnCurrent(page, QPoint(500, 60)); // texts keep no objects
    EXPECT_EQ(panel.GetCategoryList(kResTexts)->GetItemCount(), 0);
}

TEST_F(ResIndexTest, ThePictureShowsTheTabsAndTheList)
{
    // Hands the drawn picture to the recording override, so its pixels can be read without a
    // screen.
    panel.Present();
    ASSERT_EQ(panel.shown.size(), QSize(994, 130));
    // The chosen tab is white, the others are not; the list's strip is drawn.
    const CRect chosen = panel.GetTabRect(kResPages), other = panel.GetTabRect(kResTools);
    EXPECT_EQ(panel.shown.pixel(chosen.right - 8, 20), 0xFFFFFFFFu);
    EXPECT_NE(panel.shown.pixel(other.right - 8, 20), 0xFFFFFFFFu);
    const CRect cell = panel.GetCategoryList(kResPages)->GetItemRect(0);
    EXPECT_EQ(panel.shown.pixel(cell.left + 20, cell.top + 20), 0xFFFFFFFFu); // the white page's picture
}
