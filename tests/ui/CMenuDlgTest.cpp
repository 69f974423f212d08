/*
 * Checks the pop-up menus: how they size themselves to their texts, what they draw, and what they
 * report as the pointer moves and clicks. Positions are worked out from the item rectangles and
 * passed straight to the mouse handlers, so no real pointer is involved. Choices travel as pairs
 * of menu id and item id to a recording window or owner. The main menu also opens a list of
 * languages, filled from the files in the program folder, and hands the chosen name to its owner.
 * Tests that change the folder or the language rely on the fixture to set both back.
 */
#include "ui/CMenuDlg.h"

#include "board/TextTable.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "tests/TestSupport.h"
#include "ui/CMainMenuDlg.h"
#include "ui/CSubMenuDlg.h"
#include "ui/LanguageText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Reports = std::vector<std::pair<int, int>>;

// A plain menu window that records what it is handed.
class RecordingMenuDlg : public CMenuDlg {
public:
    // The 7 is the first number of each pair this window records.
    RecordingMenuDlg() : CMenuDlg(nullptr) { SetMenuId(7); }
    void OnItem(int menuId, int itemId) override { reports.push_back({menuId, itemId}); }
    // Returns the reports and empties the list in one step, so each comparison sees just what came
    // in since the last Take.
    Reports Take() { return std::exchange(reports, {}); }
    Reports reports;
};

// Takes the board's place behind the main menu: item choices and language names are kept in
// separate lists, and requests to redraw are ignored.
class RecordingOwner : public IMainMenuOwner {
public:
    void Redraw() override {}
    void OnMenuItem(int menuId, int itemId) override { reports.push_back({menuId, itemId}); }
    void ChangeLanguage(const QString& name) override { languages << name; }
    Reports reports;
    QStringList languages;
};

// The centre of an item in the window's own coordinates, as the mouse handlers expect them.
QPoint Middle(const MenuItem& item)
{
    return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
}

QStringList Texts(const MenuItemList& items)
{
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i)
        texts << items[i].text;
    return texts;
}

} // namespace

TEST(CMenuDlg, SizesTheWindowToItsRowsAndRoutesThePointer)
{
    RecordingMenuDlg menu;
    menu.move(40, 30);
    // The first text has two lines, so a window that measured each row by itself would give the
    // other two less height and fail the checks below.
    menu.AddItem(1, "Tall\nfirst", false, false, true);
    menu.AddItem(2, "Off", false, false, false);
    menu.AddItem(3, "More", true, false, true);
    // Called after the items are added, because the window's size and the rows' rectangles follow
    // from them.
    menu.OnInitDialog();

    const QFont font = PointFont("Tahoma", 12);
    const int row = int(MeasureText(font, "Tall\nfirst").height()) + 4;
    int width = 0;
    for (const char* text : {"Tall\nfirst", "Off", "More"})
        width = std::max(width, int(MeasureText(font, text).width()) + 40);
    // Rows start at y 1 and there is 1 px left below the last, hence three rows + 2. The width is
    // the widest text + 40.
    EXPECT_EQ(menu.GetWindowRect(), CRect(40, 30, 40 + width, 30 + 3 * row + 2));
    EXPECT_EQ(menu.Items()[2].rect, CRect(0, 1 + 2 * row, width, 1 + 3 * row)) << "every row as tall as the first";

    CMenuDlg sub(nullptr);
    sub.AddItem(9, "Inside", false, false, true);
    sub.OnInitDialog();
    menu.SetSubMenu(&sub);
    menu.show();
    sub.show();

    // Hovering the item with a sub-menu asks for it, hovering a disabled one hides the sub-menu.
    const QPoint more = Middle(menu.Items()[2]), off = Middle(menu.Items()[1]);
    menu.OnMouseMove(more.x(), more.y());
    // A second move inside the same item reports nothing new, so a single pair is expected for
    // both moves.
    menu.OnMouseMove(more.x() + 2, more.y());
    EXPECT_EQ(menu.Take(), (Reports{{7, 3}}));
    menu.OnMouseMove(off.x(), off.y());
    EXPECT_FALSE(sub.isVisible());
    // A release over the disabled item hides the window and reports nothing.
    menu.OnLButtonDown(off.x(), off.y());
    // A disabled item still takes the press; it is the release that decides what happens, and that
    // clears the pressed state again.
    EXPECT_TRUE(menu.IsPressed());
    menu.OnLButtonUp(off.x(), off.y());
    EXPECT_FALSE(menu.IsPressed());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(menu.Take().empty());
    // Pressing and releasing the sub-menu item reports both and keeps the window.
    menu.show();
    menu.OnLButtonDown(more.x(), more.y());
    menu.OnLButtonUp(more.x(), more.y());
    EXPECT_EQ(menu.Take(), (Reports{{7, 3}, {7, 3}}));
    EXPECT_TRUE(menu.isVisible());
    // A press outside every item closes nothing.
    menu.OnLButtonDown(2, menu.GetWindowRect().Height() - 1);
    menu.OnLButtonUp(2, menu.GetWindowRect().Height() - 1);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.Take().empty());
}

TEST(CMenuDlg, FramesShowUnlessTransparentAlsoOverASkin)
{
    QTemporaryDir dir;
    QImage skin(60, 100, QImage::Format_ARGB32_Premultiplied);
    skin.fill(QColor(200, 220, 240));
    ASSERT_TRUE(skin.save(dir.filePath("skin.png")));

    RecordingMenuDlg menu;
    menu.SetBackgroundImage(dir.filePath("skin.png"));
    menu.AddItem(1, "One", false, false, true);
    menu.AddItem(2, "Two", false, false, true);
    menu.OnInitDialog();
    const CRect second = menu.Items()[1].rect;
    // The first point lies on the upper edge line of the second row, the other 3 px below it,
    // where the background shows.
    const QPoint frame(second.left + 10, second.top), inside(second.left + 10, second.top + 3);
    EXPECT_EQ(menu.ShownPicture().pixel(frame), 0xFF000000);
    EXPECT_EQ(menu.ShownPicture().pixel(inside), QColor(200, 220, 240).rgb()) << "the skin under the rows";

    // A colour with zero alpha means no frame, so after a redraw the skin shows where the black
    // line was.
    menu.SetFrameColor(0x00000000);
    menu.Redraw();
    EXPECT_EQ(menu.ShownPicture().pixel(frame), QColor(200, 220, 240).rgb());
}

// The menus of the program folder with its generated skins and language files.
class MainMenuTest : public ::testing::Test {
protected:
    // The program folder and the language are shared by the whole process. They are set back here
    // because TearDown also runs when an ASSERT ended the test early.
    void TearDown() override
    {
        SetProgramFolderForTests(QString());
        SwitchLanguage("English");
    }
    RecordingOwner owner;
};

TEST_F(MainMenuTest, ListsItsItemsInOrderWithTheLanguageItemOpeningASubMenu)
{
    CMainMenuDlg menu(nullptr, &owner);
    menu.OnInitDialog();
    const MenuItemList& items = menu.Items();
    // The order is that of the rows, not of the numbers: 115 stands between 110 and 111, which
    // makes it item 9.
    const int ids[] = {101, 102, 103, 104, 105, 106, 107, 109, 110, 115, 111, 112, 113, 114};
    ASSERT_EQ(items.Count(), int(std::size(ids)));
    for (int i = 0; i < items.Count(); ++i) {
        EXPECT_EQ(items[i].id, ids[i]);
        EXPECT_EQ(items[i].hasSubMenu, ids[i] == 110 ? 1 : 0);
        EXPECT_TRUE(items[i].enabled);
    }
    EXPECT_EQ(items[0].text, "New File");
    EXPECT_EQ(items[9].text, "User");
    EXPECT_TRUE(menu.HasBackgroundImage()) << "the generated skin";
    EXPECT_EQ(menu.GetFontSize(), 11.0f);
    EXPECT_EQ(menu.Colors().frame, 0x00000000u);

    // Rows 7 px in from the sides, from y 20; the window the widest text + 60 wide.
    const QFont font = PointFont("Tahoma", 11);
    int widest = 0;
    for (int i = 0; i < items.Count(); ++i)
        widest = std::max(widest, int(MeasureText(font, items[i].text).width()));
    const int row = int(MeasureText(font, items[0].text).height()) + 4;
    const CRect window = menu.GetWindowRect();
    // 7 px stay free on each side, so a row ends at widest + 53 in a window of widest + 60. Of the
    // 32 px added to the height, 20 are above the 14 rows and 12 below.
    EXPECT_EQ(window.Width(), widest + 60);
    EXPECT_EQ(window.Height(), 14 * row + 32);
    EXPECT_EQ(items[3].rect, CRect(7, 20 + 3 * row, widest + 53, 20 + 4 * row));

    // The hovered row shows the hover colour over the skin.
    menu.OnMouseMove(Middle(items[0]).x(), Middle(items[0]).y());
    EXPECT_EQ(menu.ShownPicture().pixel(items[0].rect.right - 5, items[0].rect.top + 3), 0xFFEAD5A2);
}

TEST_F(MainMenuTest, ReportsItsItemsAndOpensTheLanguageMenuBesideLanguage)
{
    CMainMenuDlg menu(nullptr, &owner);
    menu.move(300, 60);
    menu.OnInitDialog();
    menu.show();
    const MenuItem& save = *menu.FindItem(105);
    menu.OnLButtonDown(Middle(save).x(), Middle(save).y());
    menu.OnLButtonUp(Middle(save).x(), Middle(save).y());
    // 1001 is the main menu's id in the reports; the language menu uses 1002.
    EXPECT_EQ(owner.reports, (Reports{{1001, 105}}));
    EXPECT_FALSE(menu.isVisible()) << "a chosen item closes the menu";

    menu.show();
    owner.reports.clear();
    const MenuItem& language = *menu.FindItem(110);
    menu.OnMouseMove(Middle(language).x(), Middle(language).y());
    CSubMenuDlg* languages = menu.GetLanguageMenu();
    ASSERT_NE(languages, nullptr);
    EXPECT_TRUE(languages->isVisible());
    EXPECT_EQ(menu.GetSubMenu(), languages);
    EXPECT_EQ(owner.reports, (Reports{{1001, 110}})) << "reported too; the board ignores it";
    const CRect window = menu.GetWindowRect();
    const int h = languages->GetWindowRect().Height();
    // The list overlaps the main menu by 5 px and is centred 10 px below the top of the Language
    // row. With a height of 80 it would start 30 px above that row's top.
    EXPECT_EQ(languages->pos(), QPoint(window.right - 5, window.top + language.rect.top + 10 - h / 2));

    // The shipped languages, in name order; moving to another item hides them.
    EXPECT_EQ(Texts(languages->Items()), (QStringList{"English", QString::fromUtf8("简体中文")}));
    const MenuItem& exit = *menu.FindItem(114);
    menu.OnMouseMove(Middle(exit).x(), Middle(exit).y());
    EXPECT_FALSE(languages->isVisible());

    // Choosing a language hands its name to the board; the main menu stays open.
    menu.OnMouseMove(Middle(language).x(), Middle(language).y());
    const MenuItem& chinese = languages->Items()[1];
    languages->OnLButtonDown(Middle(chinese).x(), Middle(chinese).y());
    languages->OnLButtonUp(Middle(chinese).x(), Middle(chinese).y());
    EXPECT_EQ(owner.languages, QStringList{QString::fromUtf8("简体中文")});
    EXPECT_FALSE(languages->isVisible());
    EXPECT_TRUE(menu.isVisible());
    // An item number past the list changes nothing.
    menu.OnItem(1002, 10 + languages->Items().Count());
    menu.OnItem(1002, 9);
    EXPECT_EQ(owner.languages.size(), 1);
}

TEST_F(MainMenuTest, RebuildsItsTextsInTheNewLanguage)
{
    CMainMenuDlg menu(nullptr, &owner);
    menu.OnInitDialog();
    const int englishWidth = menu.GetWindowRect().Width();
    // Stops the test with a clear message if the language file is not in the program folder,
    // before the texts are compared.
    ASSERT_TRUE(FileExists(JoinPath(GetProgramFolder(), QString::fromUtf8("简体中文.lng"))));
    SwitchLanguage(QString::fromUtf8("简体中文"));
    // Has to come after the switch, as it fetches the texts again in the language then in force
    // and measures the window anew.
    menu.Rebuild();
    EXPECT_EQ(menu.FindItem(101)->text, QString::fromUtf8("新建文件"));
    EXPECT_EQ(menu.FindItem(114)->text, QString::fromUtf8("退出"));
    EXPECT_NE(menu.GetWindowRect().Width(), englishWidth) << "laid out again for the new texts";
    EXPECT_EQ(menu.Items().Count(), 14);
}

TEST_F(MainMenuTest, TheLanguageMenuListsExactlyTheLngFilesByNameAndStaysOnTheScreen)
{
    QTemporaryDir folder;
    // The names test the filter and the order together: mixed case for the sorting, an upper-case
    // ending, another file type, and a name without a dot.
    for (const char* name : {"Zulu.lng", "alpha.lng", "Beta.lng", "Caps.LNG", "notes.txt", "lng"})
        ASSERT_TRUE(WriteFileBytes(folder.filePath(QString::fromLatin1(name)), "[Language]\r\n"));
    // Set before the menu exists, so that its language list is read from this folder.
    SetProgramFolderForTests(folder.path());
    CMainMenuDlg menu(nullptr, &owner);
    menu.OnInitDialog();
    menu.ShowLanguageMenu(100, 5);
    CSubMenuDlg* languages = menu.GetLanguageMenu();
    ASSERT_NE(languages, nullptr);
    // Name order whatever the case; "Caps.LNG" and a file called just "lng" are not language files.
    EXPECT_EQ(Texts(languages->Items()), (QStringList{"alpha", "Beta", "Zulu"}));
    // Ids follow the sorted order from 10 up: alpha 10, Beta 11, Zulu 12.
    EXPECT_EQ(languages->Items()[0].id, 10);
    EXPECT_EQ(languages->Items()[2].id, 12);
    // Rows 6 px in, from y 15; count x row + 28 tall.
    const int row = languages->Items()[0].rect.Height();
    EXPECT_EQ(languages->Items()[1].rect.left, 6);
    EXPECT_EQ(languages->Items()[1].rect.top, 15 + row);
    // The 28 px are 15 above the first row and 13 below the last.
    EXPECT_EQ(languages->GetWindowRect().Height(), 3 * row + 28);

    // Never above the screen, never below it.
    EXPECT_EQ(languages->pos(), QPoint(100, 0));
    // Only 2 px are left below this position, so the menu moves up until its lower edge meets the
    // screen's.
    menu.ShowLanguageMenu(100, GetScreenHeight() - 2);
    EXPECT_EQ(languages->pos().y() + languages->GetWindowRect().Height(), GetScreenHeight());

    // Without language files the menu is an empty 40 x 28 window.
    QTemporaryDir empty;
    // Filling replaces the three earlier names, and Layout then fits the window to the new list;
    // with no rows just the fixed 28 px of height remain.
    languages->FillLanguages(empty.path());
    languages->Layout();
    EXPECT_EQ(languages->GetWindowRect().Width(), 40);
    EXPECT_EQ(languages->GetWindowRect().Height(), 28);
    // With no item under the pointer, the release must not hand a language to the owner.
    languages->OnLButtonUp(20, 20);
    EXPECT_EQ(owner.languages.size(), 0);
}
