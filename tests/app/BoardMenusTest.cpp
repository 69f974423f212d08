/*
 * Exercises the board's object menu, its sub-menus and the main menu on a real board. A test puts
 * objects on the page with their selection state already set, opens a menu, and chooses an item
 * either by pointer positions taken from the item's rectangle or by OnMenuItem() with a menu and
 * item number. The outcome is read back from the page as counts, order, states, matrices and
 * flags. The two placement tests need no board and check plain numbers on a screen of 1280 by 800.
 * Language, settings path and temporary folder are global, so the fixture sets them before the
 * board exists and puts them back after it is gone.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"

#include "app/SettingData.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_TriFigure.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "tests/TestSupport.h"
#include "ui/CMainMenuDlg.h"
#include "ui/CVirMenu.h"
#include "ui/LanguageText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The board with "No" to every question.
class MenuBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this};
    PageNode* Page() const { return GetCurrentPage(); }
    int Count() const { return Page()->GetObjectCount(); }
    const PenNode* At(int i) const { return Page()->GetObject(i); }
    int Clipboard() const { return GetClipboardCount(); }
};

// A freehand stroke of two points. The menu tells it from the line object of StraightLine():
// beside a selected rectangle the line object brings item 32 and the stroke does not.
std::unique_ptr<PenNode> Line(QPoint a, QPoint b, bool selected, bool locked = false)
{
    auto node = std::make_unique<PenNode>();
    node->SetColor(0xFF0000FF);
    node->SetWidth(4.0f);
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    node->SetState(selected ? kStateSelected : kStateNormal);
    node->SetLocked(locked);
    return node;
}

// A straight line (a line object, not a stroke), selected.
std::unique_ptr<PenNode> StraightLine(QPoint a, QPoint b)
{
    auto line = std::make_unique<PenNode_Line>();
    line->AddPoint(a.x(), a.y(), 1, 0);
    line->AddPoint(b.x(), b.y(), 1, 0);
    line->RecalcBounds();
    line->SetState(kStateSelected);
    return line;
}

// The corners come from QRect, whose right() and bottom() are one less than left plus width and
// top plus height: {100, 100, 200, 100} gives a figure from (100, 100) to (299, 199).
std::unique_ptr<PenNode> Figure(int kind, QRect r, bool selected, uint32_t flags = 0)
{
    auto node = std::make_unique<PenNode_TriFigure>();
    node->SetKind(kind);
    node->MakePolygon(r.left(), r.top(), r.right(), r.bottom());
    node->SetState(selected ? kStateSelected : kStateNormal);
    node->SetFlags(flags);
    return node;
}

// The ids in the order of the rows, so a comparison checks the order and finds doubled items as
// well as missing ones.
std::vector<int> Ids(const CVirMenu& menu)
{
    std::vector<int> ids;
    for (int i = 0; i < menu.Items().Count(); ++i)
        ids.push_back(menu.Items()[i].id);
    return ids;
}

QPoint Middle(const CRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The rows the object menu has whatever is selected, in their order. Rows 16, 19 and 20 open
// sub-menus.
const std::vector<int> kFixedItems = {10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};

// Conditional items are expected after the fixed ones, in the order given: With({29, 30}) ends in
// 24, 29, 30.
std::vector<int> With(std::initializer_list<int> more)
{
    std::vector<int> ids = kFixedItems;
    ids.insert(ids.end(), more);
    return ids;
}

// Sets up a visible board in English with the select tool. The language file lies in the temporary
// folder, so a test that changes the language writes there.
class BoardMenusTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        SetTempFolderForTests(temp.path());
        // The path has to be set before the language is switched and the board is made, so that
        // both work with the test's own file.
        SetLanguageSettingsPath(temp.filePath("Language.ini"));
        SwitchLanguage("English");
        SettingData s;
        s.autoSaveTime = 0;
        ASSERT_TRUE(s.Save(GetSettingsPath()));
        board = std::make_unique<MenuBoard>();
        board->OnInitDialog();
        board->show();
        board->SetTool(kToolSelect);
    }
    void TearDown() override
    {
        // The board goes first, while the paths and the language it was started with still hold;
        // the globals are reset after it.
        board.reset();
        SwitchLanguage("English");
        SetLanguageSettingsPath(QString());
        SetTempFolderForTests(QString());
        QFile::remove(GetSettingsPath());
    }
    void Add(std::unique_ptr<PenNode> node) { board->AddObject(std::move(node), 0); }
    // A click with the mouse on the board.
    void Click(QPoint p)
    {
        board->OnLButtonDown(p.x(), p.y());
        board->OnLButtonUp(p.x(), p.y());
    }
    // Needs a menu that has been opened on this board, since the pointer is used unchecked.
    CVirMenu& Menu() { return *board->GetObjectMenu(); }
    // The rectangle is in board coordinates, so its middle can go straight to the mouse handlers.
    // The item must be in the menu, as FindItem() gives null for an absent one.
    QPoint ItemMiddle(CVirMenu& menu, int id) { return Middle(menu.FindItem(id)->rect); }

    QTemporaryDir temp;
    std::unique_ptr<MenuBoard> board;
};

} // namespace

TEST_F(BoardMenusTest, TheMenuHandleOpensTheMenuUnderItAndTheBoardPaintsIt)
{
    Add(Line({300, 300}, {500, 400}, true));
    board->Redraw();
    // The handle belongs to the selected line and is worked out by the object itself, so the click
    // lands on it wherever it is placed.
    const CRect handle = board->At(0)->GetMenuHandleRect(20);
    const int x = (handle.left + handle.right) / 2;
    Click(Middle(handle));

    ASSERT_NE(board->GetObjectMenu(), nullptr);
    ASSERT_TRUE(Menu().IsVisible());
    EXPECT_EQ(Ids(Menu()), kFixedItems);
    const CRect menu = Menu().GetRect();
    // The menu is centred on the middle of the handle and starts 5 pixels below it.
    EXPECT_EQ(menu.left, x - menu.Width() / 2);
    EXPECT_EQ(menu.top, handle.bottom + 5);
    EXPECT_EQ(Menu().FindItem(15)->text, "Delete");
    EXPECT_EQ(board->CountSelected(), 1) << "the click on the handle keeps the selection";

    // Hovering a row shows it in the hover colour on the board.
    const QPoint copy = ItemMiddle(Menu(), 10);
    board->OnMouseMove(copy.x(), copy.y());
    const CRect row = Menu().FindItem(10)->rect;
    // The menu is painted into the board's own image, so its colours can be read there. The point
    // lies close to the row's top right corner.
    EXPECT_EQ(board->GetWindowImage().pixel(row.right - 4, row.top + 3), 0xFFEFD5A2);
    EXPECT_EQ(board->GetWindowImage().pixel(menu.left, menu.top + 3), 0xFF000000) << "its frame";

    // A click outside closes it; the board no longer shows it.
    Click({50, 700});
    EXPECT_FALSE(Menu().IsVisible());
    // The same pixel is read again: closing the menu has to repaint the board as well as hide the
    // menu.
    EXPECT_NE(board->GetWindowImage().pixel(row.right - 4, row.top + 3), 0xFFEFD5A2);
}

TEST_F(BoardMenusTest, ChoosingDeleteWithThePointerRemovesTheSelection)
{
    Add(Line({300, 300}, {500, 400}, true));
    Add(Line({300, 500}, {500, 500}, false));
    // Records the page with both lines, the state that the single Undo() below must bring back.
    board->SaveUndo();
    board->ShowObjectMenu(400, 200);
    const QPoint del = ItemMiddle(Menu(), 15);
    // Press and release are sent apart, because an object menu item must do nothing until the
    // release. Items of a sub-menu act on the press instead.
    board->OnLButtonDown(del.x(), del.y());
    EXPECT_EQ(board->Count(), 2) << "an item acts on release";
    board->OnLButtonUp(del.x(), del.y());
    EXPECT_EQ(board->Count(), 1);
    EXPECT_EQ(board->At(0)->GetState(), kStateNormal) << "the unselected line stays";
    EXPECT_FALSE(Menu().IsVisible());
    board->Undo();
    EXPECT_EQ(board->Count(), 2) << "the menu's delete is one undo step";
}

TEST_F(BoardMenusTest, ConditionalItemsFollowTheSelection)
{
    // place fills an empty page, items is the whole list expected, and incircleTicked counts only
    // where item 29 is expected.
    struct Case {
        const char* what;
        std::function<void(BoardMenusTest&)> place;
        std::vector<int> items;
        bool incircleTicked;
    };
    // Items 29 and 30 are expected once a triangle is among the selected figures, even beside a
    // rectangle. Item 32 is expected for one rectangle with one line object; a freehand stroke in
    // place of the line, or a second rectangle, leaves the fixed items alone. The triangle that is
    // not selected shows that its flag by itself adds nothing.
    const Case cases[] = {
        {"a line alone", [](auto& t) { t.Add(Line({100, 100}, {300, 100}, true)); }, kFixedItems, false},
        {"a rectangle figure alone", [](auto& t) { t.Add(Figure(kTriRectangle, {100, 100, 200, 100}, true)); },
         kFixedItems, false},
        {"a triangle and a rectangle",
         [](auto& t) {
             t.Add(Figure(kTriRectangle, {100, 100, 200, 100}, true));
             t.Add(Figure(kTriIsosceles, {400, 100, 200, 150}, true, kFlagIncircle));
         },
         With({29, 30}), true},
        {"a right triangle not selected",
         [](auto& t) { t.Add(Figure(kTriRight, {100, 100, 200, 100}, false, kFlagIncircle)); }, kFixedItems, false},
        {"a rectangle and a line far outside it",
         [](auto& t) {
             t.Add(Figure(kTriRectangle, {100, 100, 200, 100}, true));
             t.Add(StraightLine({700, 600}, {900, 600}));
         },
         With({32}), false},
        {"a rectangle and a freehand stroke",
         [](auto& t) {
             t.Add(Figure(kTriRectangle, {100, 100, 200, 100}, true));
             t.Add(Line({700, 600}, {900, 600}, true));
         },
         kFixedItems, false},
        {"two rectangles and a line",
         [](auto& t) {
             t.Add(Figure(kTriRectangle, {100, 100, 200, 100}, true));
             t.Add(Figure(kTriRectangle, {400, 100, 200, 100}, true));
             t.Add(StraightLine({700, 600}, {900, 600}));
         },
         kFixedItems, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One board serves all cases, so the objects of the case before must go or they would
        // count in the selection.
        board->Page()->DeleteObjects();
        c.place(*this);
        // Opened twice in a row: never an item twice.
        board->ShowObjectMenu(400, 300);
        board->ShowObjectMenu(400, 300);
        EXPECT_EQ(Ids(Menu()), c.items);
        // FindItem() gives null where the case has no triangle, and the ticks are then skipped.
        // Item 30 is unticked throughout, as none of the figures here has a circumcircle.
        if (const MenuItem* incircle = Menu().FindItem(29)) {
            EXPECT_EQ(incircle->ticked != 0, c.incircleTicked);
            EXPECT_FALSE(Menu().FindItem(30)->ticked);
        }
    }
}

TEST_F(BoardMenusTest, TheLockAndDragCopyItemsShowAndTurnTheSelectionsState)
{
    // Partly locked: not ticked, and choosing it locks all.
    Add(Line({100, 100}, {300, 100}, true, true));
    // One locked and one unlocked line make the mixed state, in which the tick must be off.
    Add(Line({100, 200}, {300, 200}, true, false));
    board->ShowObjectMenu(400, 300);
    EXPECT_FALSE(Menu().FindItem(14)->ticked);
    board->OnMenuItem(100, 14);
    EXPECT_TRUE(board->IsSelectionLocked());
    // Fully locked: ticked, and choosing it unlocks.
    board->ShowObjectMenu(400, 300);
    EXPECT_TRUE(Menu().FindItem(14)->ticked);
    board->OnMenuItem(100, 14);
    // Both lines are checked, since unlocking must reach the whole selection and not just the
    // first line.
    EXPECT_FALSE(board->At(0)->GetLocked() || board->At(1)->GetLocked());

    EXPECT_FALSE(Menu().FindItem(22)->ticked);
    board->OnMenuItem(100, 22);
    EXPECT_TRUE(board->SelectionHasCloneFlag());
    // Opened again so that the tick is read from a menu built after the selection has changed.
    board->ShowObjectMenu(400, 300);
    EXPECT_TRUE(Menu().FindItem(22)->ticked);
    board->OnMenuItem(100, 22);
    EXPECT_FALSE(board->SelectionHasCloneFlag());
}

TEST_F(BoardMenusTest, EveryEditItemEditsTheSelection)
{
    // Two lines, the first (bottom) one selected.
    struct Case {
        // Menu 100 is the object menu itself, and 101 stands for the items of its sub-menus.
        int menu;
        int item;
        // Gets the board after the command and the bounds the first line had before it.
        std::function<bool(const MenuBoard&, QRect before)> done;
    };
    // Builds a check for items whose effect shows in the number of objects alone.
    const auto count = [](int n) { return [n](const MenuBoard& b, QRect) { return b.Count() == n; }; };
    // Object 0 is the bottom one and is selected, so after items 44 and 46 the selected line must
    // be at index 1. Copy and cut both leave one object on the clipboard and differ in the count
    // of the page, 2 against 1.
    const Case cases[] = {
        {100, 10, [](const MenuBoard& b, QRect) { return b.Clipboard() == 1 && b.Count() == 2; }},
        {100, 11, [](const MenuBoard& b, QRect) { return b.Clipboard() == 1 && b.Count() == 1; }},
        {100, 13, count(3)},
        {100, 15, count(1)},
        {101, 42, count(3)},
        {101, 43, count(3)},
        {101, 44, [](const MenuBoard& b, QRect) { return b.At(1)->GetState() == kStateSelected; }},
        {101, 46, [](const MenuBoard& b, QRect) { return b.At(1)->GetState() == kStateSelected; }},
        {101, 49,
         [](const MenuBoard& b, QRect before) {
             // The line runs from (100, 100) to (300, 140), about 200 wide and 40 high. A quarter
             // turn makes it about 40 by 200, and 40 is below half of 200 while 200 is above twice
             // 40.
             const QRect now = b.At(0)->GetTransformedBounds();
             return now.width() < before.width() / 2 && now.height() > before.height() * 2;
         }},
        {101, 50, [](const MenuBoard& b, QRect before) {
             // The centre stays where it was, so the changed matrix is what shows that the item
             // acted.
             return b.At(0)->GetTransformedBounds().center() == before.center() && b.At(0)->GetMatrix() != QTransform();
         }},
        {101, 52, [](const MenuBoard& b, QRect) { return b.Count() == 2 && b.At(1)->GetType() == kTypeCombination; }},
        {101, 40, [](const MenuBoard& b, QRect) { return b.At(0)->GetMatrix() != QTransform(); }},
        {101, 41, [](const MenuBoard& b, QRect) { return b.At(0)->GetMatrix() != QTransform(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " item " << c.item);
        board->Page()->DeleteObjects();
        Add(Line({100, 100}, {300, 140}, true));
        Add(Line({100, 300}, {300, 300}, false));
        // Taken after the page is refilled, so that each case compares with its own untouched
        // line.
        const QRect before = board->At(0)->GetTransformedBounds();
        board->ShowObjectMenu(400, 400);
        board->OnMenuItem(c.menu, c.item);
        EXPECT_TRUE(c.done(*board, before));
    }

    // Paste puts the copies back in; Ungroup takes a group apart; the top one goes down.
    const auto twoLines = [this](bool firstSelected, bool secondSelected) {
        // Starts from an empty page each time; the first line is the bottom object and the second
        // lies over it.
        board->Page()->DeleteObjects();
        Add(Line({100, 100}, {300, 140}, firstSelected));
        Add(Line({100, 300}, {300, 300}, secondSelected));
    };
    twoLines(true, true);
    board->OnMenuItem(100, 10);
    board->OnMenuItem(100, 12);
    // Two lines and their two pasted copies.
    EXPECT_EQ(board->Count(), 4);
    twoLines(true, true);
    board->OnMenuItem(101, 52);
    EXPECT_EQ(board->Count(), 1);
    board->OnMenuItem(101, 53);
    EXPECT_EQ(board->Count(), 2);
    // The upper line is selected and must end at index 0. With two objects, one place down and all
    // the way down come to the same, so both items share this check.
    for (int item : {45, 47}) {
        twoLines(false, true);
        board->OnMenuItem(101, item);
        EXPECT_EQ(board->At(0)->GetState(), kStateSelected) << item;
    }
}

TEST_F(BoardMenusTest, SubMenusOpenBesideTheirItemAndActOnPress)
{
    Add(Line({300, 300}, {500, 340}, true));
    const QRect before = board->At(0)->GetTransformedBounds();
    board->ShowObjectMenu(400, 200);
    const QPoint rotate = ItemMiddle(Menu(), 16);
    // Moving onto the row is enough to open its sub-menu; no button is pressed.
    board->OnMouseMove(rotate.x(), rotate.y());
    CVirMenu* sub = board->GetObjectSubMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->IsVisible());
    EXPECT_EQ(Ids(*sub), (std::vector<int>{48, 49, 50, 51}));
    // The sub-menu starts where its row ends, level with the top of that row.
    EXPECT_EQ(sub->GetRect().left, Menu().FindItem(16)->rect.right);
    EXPECT_EQ(sub->GetRect().top, Menu().FindItem(16)->rect.top);

    // Hovering "Layer Sequence" shows its items instead.
    const QPoint layers = ItemMiddle(Menu(), 19);
    board->OnMouseMove(layers.x(), layers.y());
    // Asked for again after each change of row, so the test does not rely on the board using one
    // sub-menu object for all rows.
    sub = board->GetObjectSubMenu();
    EXPECT_EQ(Ids(*sub), (std::vector<int>{44, 45, 46, 47}));
    EXPECT_EQ(sub->GetRect().top, Menu().FindItem(19)->rect.top);

    // Back to "Rotate", over to "Rotate90": the press turns the line at once.
    board->OnMouseMove(rotate.x(), rotate.y());
    sub = board->GetObjectSubMenu();
    const QPoint quarter = Middle(sub->FindItem(49)->rect);
    // The pointer leaves the "Rotate" row for the sub-menu, which must stay open or its items
    // could not be reached.
    board->OnMouseMove(quarter.x(), quarter.y());
    EXPECT_TRUE(sub->IsVisible());
    board->OnLButtonDown(quarter.x(), quarter.y());
    // Checked before the release: the line, about 200 by 40, is now upright, and both menus are
    // already closed.
    EXPECT_GT(board->At(0)->GetTransformedBounds().height(), before.height() * 2);
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_FALSE(Menu().IsVisible());
    board->OnLButtonUp(quarter.x(), quarter.y());

    // Near the right edge of the screen the sub-menu opens to the left of its item.
    board->ShowObjectMenu(GetScreenWidth() - 5, 200);
    // Choosing a row that has a sub-menu opens it, just as hovering does.
    board->OnMenuItem(100, 20);
    sub = board->GetObjectSubMenu();
    // The sub-menu now ends where its row begins, and the object menu itself keeps 10 pixels from
    // the right edge.
    EXPECT_EQ(sub->GetRect().right, Menu().FindItem(20)->rect.left);
    EXPECT_LE(Menu().GetRect().right, GetScreenWidth() - 10);
}

TEST(ObjectMenuPlace, KeepsTheMenuOnTheScreen)
{
    struct Case {
        const char* what;
        int x, y, w, h;
        QPoint at;
    };
    // The usual place is x - w / 2 and y + 5: 500 - 60 = 440 and 305. At the left 40 - 60 = -20
    // becomes 10; at the right 1260 - 60 = 1200 would end at 1320, so it becomes 1280 - 120 - 10 =
    // 1150. At the bottom 705 + 200 passes 800, so the menu goes up to 705 - 200 - 25 = 480. With
    // a height of 780 that would be -100, which becomes 0.
    const Case cases[] = {
        {"centred under the point", 500, 300, 120, 200, {440, 305}},
        {"near the left edge", 40, 300, 120, 200, {10, 305}},
        {"near the right edge", 1260, 300, 120, 200, {1280 - 120 - 10, 305}},
        {"near the bottom: above the point", 500, 700, 120, 200, {440, 700 + 5 - 200 - 25}},
        {"taller than the room above: at the top", 500, 700, 120, 780, {440, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CVantoraDlg::ObjectMenuPlace(c.x, c.y, c.w, c.h, 1280, 800), c.at);
    }
}

TEST(MainMenuPlace, HangsUnderTheAnchorOrAboveItButNeverAboveTheScreen)
{
    struct Case { const char* what; QPoint at; int w, h; QPoint place; };
    // x is the anchor less half the width, 600 - 80 = 520. From 42 the menu ends at 462 and fits.
    // From 780 it would end at 1200, so it goes to 780 - 420 - 20 = 340. From 420 it would end at
    // 840, and above the anchor it would start at -20, which becomes 0.
    const Case cases[] = {
        {"under the button", {600, 42}, 160, 420, {520, 42}},
        {"near the bottom: above the anchor by its height and 20", {600, 780}, 160, 420, {520, 780 - 420 - 20}},
        {"too tall for the room above: at the top", {600, 420}, 160, 420, {520, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CVantoraDlg::MainMenuPlace(c.at, c.w, c.h, 800), c.place);
    }
}

TEST_F(BoardMenusTest, ToggledCirclesChangeOnlyTheSelectedTriangles)
{
    Add(Figure(kTriIsosceles, {100, 100, 200, 150}, true, kFlagIncircle));
    Add(Figure(kTriRight, {400, 100, 200, 150}, true));
    Add(Figure(kTriRectangle, {100, 400, 200, 150}, true));
    Add(Figure(kTriRight, {400, 400, 200, 150}, false));
    // The item turns the flag of each selected triangle over instead of setting them alike: the
    // first loses its incircle and the second gains one.
    board->OnMenuItem(100, 29);
    EXPECT_EQ(board->At(0)->GetFlags() & kFlagIncircle, 0u) << "each triangle by itself";
    EXPECT_EQ(board->At(1)->GetFlags() & kFlagIncircle, kFlagIncircle);
    EXPECT_EQ(board->At(2)->GetFlags(), 0u) << "not a triangle";
    EXPECT_EQ(board->At(3)->GetFlags(), 0u) << "not selected";
    board->OnMenuItem(100, 30);
    // The second circle is added to the first, so the two flags do not displace each other.
    EXPECT_EQ(board->At(1)->GetFlags(), kFlagIncircle | kFlagCircumcircle);
    // True although object 0 has lost its incircle: one selected triangle that has the circle is
    // enough.
    EXPECT_TRUE(board->HasIncircle());
    EXPECT_TRUE(board->HasCircumcircle());
}

TEST_F(BoardMenusTest, ALanguageChangeRebuildsTheMenusAndIsKept)
{
    Add(Line({300, 300}, {500, 400}, true));
    board->ShowObjectMenu(400, 200);
    // Both menus are open when the language changes, so the change has to reach menus that already
    // exist.
    board->ShowMainMenu(QPoint(600, 60));
    ASSERT_NE(board->GetMainMenu(), nullptr);
    EXPECT_TRUE(board->GetMainMenu()->isVisible());

    std::vector<int> told;
    board->SetLanguageChangedHandler([&](int id) { told.push_back(id); });
    board->ChangeLanguage(QString::fromUtf8("简体中文"));
    // Read without opening the menus again.
    EXPECT_EQ(Menu().FindItem(15)->text, QString::fromUtf8("删除"));
    EXPECT_EQ(board->GetMainMenu()->FindItem(114)->text, QString::fromUtf8("退出"));
    // The choice is stored as a language number, 2052 for Simplified Chinese and 1033 for English,
    // and the handler is told the same numbers.
    EXPECT_EQ(GetPrivateProfileInt("Main", "Language", 0, temp.filePath("Language.ini")), 2052);
    // The conditional items come back in the new language too.
    board->Page()->DeleteObjects();
    // Item 29 is put in when the menu opens over a triangle, so the page is refilled and the menu
    // opened again to see its text.
    Add(Figure(kTriIsosceles, {100, 100, 200, 150}, true));
    board->ShowObjectMenu(400, 200);
    EXPECT_EQ(Menu().FindItem(29)->text, QString::fromUtf8("内切圆"));

    board->ChangeLanguage("English");
    EXPECT_EQ(Menu().FindItem(15)->text, "Delete");
    EXPECT_EQ(GetPrivateProfileInt("Main", "Language", 0, temp.filePath("Language.ini")), 1033);
    // One call for each change, in order.
    EXPECT_EQ(told, (std::vector<int>{2052, 1033})) << "the drawing library's texts follow";
}

TEST_F(BoardMenusTest, TheMainMenuHangsUnderItsButtonAndAPressOnTheBoardClosesIt)
{
    board->ShowMainMenu(QPoint(600, 60));
    CMainMenuDlg* menu = board->GetMainMenu();
    ASSERT_NE(menu, nullptr);
    const int w = menu->GetWindowRect().Width(), h = menu->GetWindowRect().Height();
    // Centred on the anchor and hanging from it, as in MainMenuPlace.
    EXPECT_EQ(menu->pos(), QPoint(600 - w / 2, 60));
    // Anchored near the bottom it opens above the anchor by its height and 20 more.
    const int low = GetScreenHeight() - 10;
    // With 10 pixels left below the anchor the menu cannot hang there. The pointer fetched above
    // is used again, so the second call must move the same window.
    board->ShowMainMenu(QPoint(600, low));
    EXPECT_EQ(menu->pos(), QPoint(600 - w / 2, low - h - 20));
    // A real Qt mouse event, sent to the board at a point away from the menu.
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(50, 700));
    EXPECT_FALSE(menu->isVisible());
}
