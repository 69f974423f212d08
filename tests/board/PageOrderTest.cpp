// Pages exchanged from the page index: the moved page becomes current, and one undo step
// puts the pages back where they were.
#include "board/FileNode.h"

#include "board/PageNode.h"
#include "tests/board/FakeBoardWindow.h"

#include <gtest/gtest.h>

namespace {

class PagedBoard : public FileNode {
public:
    // Pages told apart by their background colours 1, 2, 3, ...
    explicit PagedBoard(int pages)
    {
        Init(&window, this, this);
        for (int i = 0; i < pages; ++i)
            NewPage(0xFF000001u + uint32_t(i));
    }
    // The pages' numbers in document order ("312").
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < GetPageCount(); ++i)
            order += char('0' + (GetPage(i)->GetBackground() & 0xFF));
        return order;
    }
    int CurrentNumber() const { return int(GetCurrentPage()->GetBackground() & 0xFF); }

    FakeBoardWindow window;
};

} // namespace

TEST(PageOrder, SwappedPagesChangePlacesAndTheMovedPageIsCurrent)
{
    PagedBoard board(3);
    board.GotoPage(0);
    board.SwapPages(0, 2);
    EXPECT_EQ(board.Order(), "321");
    EXPECT_EQ(board.GetCurrentPageIndex(), 2);
    EXPECT_EQ(board.CurrentNumber(), 1);
    EXPECT_TRUE(board.IsModified());
}

TEST(PageOrder, OneUndoStepPutsThePagesBackAndRedoMovesThemAgain)
{
    PagedBoard board(3);
    board.GotoPage(2); // another page was current: the move starts from the moved page
    board.SwapPages(0, 2);
    ASSERT_EQ(board.Order(), "321");
    board.Undo();
    EXPECT_EQ(board.Order(), "123");
    EXPECT_EQ(board.CurrentNumber(), 1);
    EXPECT_EQ(board.GetCurrentPageIndex(), 0);
    board.Redo();
    EXPECT_EQ(board.Order(), "321");
    EXPECT_EQ(board.GetCurrentPageIndex(), 2);
}

TEST(PageOrder, IndexesOutsideTheListOnlyGoToThePage)
{
    struct Case { int a, b; int current; };
    const Case cases[] = {{-1, 1, 1}, {0, 3, 0}, {1, 1, 1}, {5, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " <-> " << c.b);
        PagedBoard board(3);
        board.GotoPage(0);
        board.SwapPages(c.a, c.b);
        EXPECT_EQ(board.Order(), "123");
        EXPECT_EQ(board.GetCurrentPageIndex(), c.current);
    }
}

TEST(PageOrder, AnUndoAfterAPageWasDeletedMovesNothing)
{
    PagedBoard board(4);
    board.GotoPage(0);
    board.SwapPages(0, 2); // 3 2 1 4, page 1 current
    board.DeletePage(3);   // 3 2 1
    board.Undo();          // the order of four pages no longer applies
    EXPECT_EQ(board.Order(), "321");
    EXPECT_EQ(board.GetPageCount(), 3);
}
