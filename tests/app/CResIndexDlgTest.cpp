// The panel's window and its category menus: a drag that leaves the panel goes on over the
// board, the menus list the library's folders and files and a choice shows it, and the keys
// the panel gets are the board's or nobody's.
#include "app/CResIndexDlg.h"

#include "exchange/CImageRes.h"
#include "app/CResClassifyDlg.h"
#include "exchange/CTextRes.h"
#include "tests/exchange/ResourceFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// What the panel asks of the board, written down.
class RecordingBoard : public IResourceBoard {
public:
    // The value's text stands for the resource in the log, so a test can check which file was
    // dragged without looking at the image.
    void StartResourceDrag(int32_t kind, const QImage&, const DragValue& value) override
    {
        log << QStringLiteral("start %1 %2").arg(kind).arg(value.text);
        dragging = true;
    }
    bool DragResourceTo(QPoint p) override
    {
        // A move is logged only between a start and its drop or cancel. The result repeats that
        // state, so the panel is told when the board has no drag to move.
        if (dragging)
            log << QStringLiteral("move %1 %2").arg(p.x()).arg(p.y());
        return dragging;
    }
    bool DropResourceAt(QPoint p) override
    {
        log << QStringLiteral("drop %1 %2").arg(p.x()).arg(p.y());
        dragging = false;
        return true;
    }
    void CancelResourceDrag() override
    {
        log << QStringLiteral("cancel");
        dragging = false;
    }
    // Keys are kept apart from the drag log, as pairs of key code and Shift state, so a count of
    // them shows which presses were passed on.
    void OnPanelKey(int32_t vk, bool shift) override { keys.push_back({vk, shift}); }
    QCursor PageDragCursor() override { return QCursor(Qt::SizeAllCursor); }

    QStringList log;
    std::vector<std::pair<int32_t, bool>> keys;
    bool dragging = false;
};

class ResIndexDlgTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as Shipped and Put below place files in the library it
        // sets up. The panel is built last, when the whole library is on disk.
        ResourceFixture::SetUp();
        QImage picture(60, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Animals holds nothing but a folder and Plants nothing but a picture, so one menu shows
        // both kinds of entry: "Animals>" and "Plants".
        QDir().mkpath(Shipped(QStringLiteral("PicRes/Animals/Farm")));
        QDir().mkpath(Shipped(QStringLiteral("PicRes/Plants")));
        ASSERT_TRUE(picture.save(Shipped(QStringLiteral("PicRes/Red.png"))));
        ASSERT_TRUE(picture.save(Shipped(QStringLiteral("PicRes/Plants/Tree.png"))));
        ASSERT_TRUE(picture.save(Shipped(QStringLiteral("PicRes/Animals/Farm/Cow.png"))));
        Put(QStringLiteral("TextRes/Animals.txt"), "cat\n");
        Put(QStringLiteral("TextRes/Colours.txt"), "red\nblue\n");
        Put(QStringLiteral("TextRes/Numbers/English.txt"), "one\ntwo\nthree\n");
        QDir().mkpath(Shipped(QStringLiteral("TextRes/Empty")));
        // The two collections are put with different last arguments, and the discipline menu is
        // expected to list both.
        Put(QStringLiteral("VirtualClassRes/Chemical.dat"), QByteArray(4, '\0'));
        Put(QStringLiteral("VirtualClassRes/Maths.dat"), QByteArray(4, '\0'), true);
        panel = std::make_unique<CResIndexDlg>(nullptr, &board, &document);
        panel->OnInitDialog();
        panel->SetShown(true);
    }
    void TearDown() override
    {
        // The panel was given pointers to the board and the document, so it is destroyed while
        // both still exist and before the base fixture clears up.
        panel.reset();
        ResourceFixture::TearDown();
    }
    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
    {
        // The event carries the local point and the same point on the screen, since the board is
        // told screen positions. The left button is named as the cause of each event; the buttons
        // still held are passed in, none for a release.
        QMouseEvent event(type, QPointF(local), QPointF(panel->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &event);
    }
    void Click(QPoint local)
    {
        Mouse(QEvent::MouseButtonPress, local, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, local, Qt::NoButton);
    }
    void ChooseTab(int32_t category) { Click(panel->GetTabRect(category).ToQRect().center()); }
    QStringList MenuTexts(const CMenuDlg& menu) const
    {
        QStringList texts;
        // An entry that opens a further menu gets a ">" after its text, so a single string
        // comparison checks both name and kind.
        for (int i = 0; i < menu.Items().Count(); ++i)
            texts << menu.Items()[i].text + (menu.Items()[i].hasSubMenu ? QStringLiteral(">") : QString());
        return texts;
    }

    // Members are destroyed in reverse order, so with the panel declared last it goes before the
    // board and the document it points to.
    AnsweringDocument document;
    RecordingBoard board;
    std::unique_ptr<CResIndexDlg> panel;
};

} // namespace

TEST_F(ResIndexDlgTest, APictureDraggedOutOfThePanelGoesOnOverTheBoardAndDropsThere)
{
    ChooseTab(kResImages);
    // Item 0 is Red.png, the one picture lying directly in PicRes, as the logged path below
    // confirms.
    const QPoint cell = panel->GetCategoryList(kResImages)->GetItemRect(0).ToQRect().center();
    Mouse(QEvent::MouseButtonPress, cell, Qt::LeftButton);
    // 200 pixels up leaves the panel, which turns the press into a drag. The next move, to 40
    // right and 300 up, is the point where the button is let go.
    Mouse(QEvent::MouseMove, cell + QPoint(0, -200), Qt::LeftButton);
    Mouse(QEvent::MouseMove, cell + QPoint(40, -300), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, cell + QPoint(40, -300), Qt::NoButton);
    const QPoint dropped = panel->mapToGlobal(cell + QPoint(40, -300));
    // The least a completed drag leaves is a start, a move and a drop. Further moves are allowed,
    // so only the first and last entries are compared by position.
    ASSERT_GE(board.log.size(), 3);
    EXPECT_EQ(board.log.front(), QStringLiteral("start 1 ") + Shipped(QStringLiteral("PicRes/Red.png")));
    EXPECT_EQ(board.log.back(), QStringLiteral("drop %1 %2").arg(dropped.x()).arg(dropped.y()));
    EXPECT_TRUE(board.log.contains(QStringLiteral("move %1 %2").arg(dropped.x()).arg(dropped.y())));
}

TEST_F(ResIndexDlgTest, ADragReleasedOverThePanelDropsNothing)
{
    ChooseTab(kResImages);
    const QPoint cell = panel->GetCategoryList(kResImages)->GetItemRect(0).ToQRect().center();
    Mouse(QEvent::MouseButtonPress, cell, Qt::LeftButton);
    Mouse(QEvent::MouseMove, cell + QPoint(0, -200), Qt::LeftButton);
    // The drag has left the panel by now; this move brings it back to the cell's own height, over
    // the panel, so the release has to end in a cancel.
    Mouse(QEvent::MouseMove, cell + QPoint(200, 0), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, cell + QPoint(200, 0), Qt::NoButton);
    EXPECT_EQ(board.log.back(), QStringLiteral("cancel"));
}

TEST_F(ResIndexDlgTest, ThePictureMenuListsFoldersAndAChoiceShowsOne)
{
    Click(panel->GetArrowRect(kResImages).ToQRect().center());
    CResClassifyDlg* menu = panel->GetClassifyMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // Red.png lies loose in PicRes and gets no entry: the picture menu lists folders only.
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Animals>", "Plants"}));
    // Over the arrow, its bottom edge on the panel's top edge.
    const QRect at = menu->geometry(), panelAt = panel->frameGeometry();
    // QRect::bottom() is the last row inside the rectangle. A menu with top 100 and height 50 has
    // bottom 149, so touching the panel means the panel's top is 150.
    EXPECT_EQ(at.bottom() + 1, panelAt.top());
    const CRect arrow = panel->GetArrowRect(kResImages);
    // The arrow's edges are relative to the panel, so the panel's left edge is added. Halving
    // whole numbers can lose half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(at.center().x(), panelAt.left() + (arrow.left + arrow.right) / 2, 1);
    // Entry ids count from 10 in the order listed: Animals is 10 and Plants is 11.
    menu->OnItem(kResClassifyMenuId, 11);
    EXPECT_EQ(panel->GetCategoryList(kResImages)->GetFolder(), QStringLiteral("PicRes/Plants"));
    EXPECT_EQ(panel->GetCategoryList(kResImages)->GetItemCount(), 1);
    // A folder with folders of its own opens the second menu, whose entry is shown.
    menu->OnItem(kResClassifyMenuId, 10);
    ASSERT_TRUE(menu->GetSecondMenu());
    EXPECT_EQ(MenuTexts(*menu->GetSecondMenu()), QStringList{"Farm"});
    // The second menu counts from 10 again; the menu id in the first argument tells its entries
    // from those of the first menu.
    menu->OnItem(kResSubClassifyMenuId, 10);
    EXPECT_EQ(panel->GetCategoryList(kResImages)->GetFolder(), QStringLiteral("PicRes/Animals/Farm"));
}

TEST_F(ResIndexDlgTest, TheTextMenuListsSubfoldersThenTextFiles)
{
    Click(panel->GetArrowRect(kResTexts).ToQRect().center());
    CResClassifyDlg* menu = panel->GetClassifyMenu();
    ASSERT_TRUE(menu);
    // Folders come before files, each group in alphabetical order, and a file loses its extension.
    // The ids are therefore 10 Empty, 11 Numbers, 12 Animals and 13 Colours.
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Empty>", "Numbers>", "Animals", "Colours"}));
    menu->OnItem(kResClassifyMenuId, 13);
    CBaseRes* texts = panel->GetCategoryList(kResTexts);
    EXPECT_EQ(texts->GetFolder(), QStringLiteral("TextRes/Colours.txt"));
    // Each line of the text file is an item: "red" and "blue" make two.
    EXPECT_EQ(texts->GetItemCount(), 2);
    menu->OnItem(kResClassifyMenuId, 10); // a text folder always opens its menu, even empty
    ASSERT_TRUE(menu->GetSecondMenu());
    EXPECT_TRUE(MenuTexts(*menu->GetSecondMenu()).isEmpty());
    menu->OnItem(kResClassifyMenuId, 11);
    // The second menu is fetched again after each choice, as choosing another folder refills or
    // replaces it.
    EXPECT_EQ(MenuTexts(*menu->GetSecondMenu()), QStringList{"English"});
    menu->OnItem(kResSubClassifyMenuId, 10);
    EXPECT_EQ(texts->GetFolder(), QStringLiteral("TextRes/Numbers/English.txt"));
    EXPECT_EQ(texts->GetItemCount(), 3);
}

TEST_F(ResIndexDlgTest, TheDisciplineMenuListsTheCollectionsOfBothFolders)
{
    Click(panel->GetArrowRect(kResDiscipline).ToQRect().center());
    CResClassifyDlg* menu = panel->GetClassifyMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTexts(*menu), (QStringList{"Chemical", "Maths"}));
    // Id 11 is Maths, the second entry; the folder it leads to is the collection's file itself,
    // extension included.
    menu->OnItem(kResClassifyMenuId, 11);
    EXPECT_EQ(panel->GetCategoryList(kResDiscipline)->GetFolder(), QStringLiteral("VirtualClassRes/Maths.dat"));
}

TEST_F(ResIndexDlgTest, KeysNeverCloseThePanelAndShiftLettersAreTheBoards)
{
    // In a QDialog Escape rejects the dialog and Return can press its default button; neither may
    // hide this panel.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &press);
    }
    EXPECT_TRUE(panel->isVisible());
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
    QCoreApplication::sendEvent(panel.get(), &shifted);
    // Three keys were sent and one arrived, so Return and Escape were not handed to the board
    // either.
    ASSERT_EQ(board.keys.size(), 1u);
    EXPECT_EQ(board.keys[0], std::make_pair(int32_t('R'), true));
}

TEST_F(ResIndexDlgTest, ThePanelIsToggledAndTellsTheBoardWhereItIs)
{
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->ScreenRect(), panel->frameGeometry());
    // SetUp has already shown the panel, so the first toggle hides it and the second brings it
    // back.
    panel->Toggle();
    EXPECT_FALSE(panel->IsShown());
    panel->Toggle();
    EXPECT_TRUE(panel->IsShown());
}
