/*
 * Checks that a page list keeps its current page and current index in step while pages are
 * inserted, removed, looked up and cleared. Pages builds the list and keeps raw pointers in their
 * first order, so a test can still name a page after the indices have shifted. The list owns the
 * pages, so these pointers serve for comparing and are read only while their page is still in the
 * list.
 */
#include "board/PageList.h"

#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "platform/Tick.h"

#include <gtest/gtest.h>

namespace {

// A list of `count` plain pages, `current` current; made holds them in their first order.
std::unique_ptr<PageList> Pages(int count, int current, std::vector<PageNode*>& made)
{
    auto list = std::make_unique<PageList>();
    ScopedFakeTick tick; // a page's id is the tick it was made at
    for (int i = 0; i < count; ++i) {
        // Without this step the pages would share one id and FindById could not tell them apart.
        tick.Advance(1);
        std::unique_ptr<PageNode> page = CreatePageNode(kPagePlain);
        // Taken before the move below, which leaves page empty.
        made.push_back(page.get());
        list->Append(std::move(page));
    }
    list->SetCurrent(current);
    return list;
}

} // namespace

TEST(PageList, InsertGoesAfterTheCurrentPageAndBecomesCurrent)
{
    PageList list;
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.Insert(nullptr), nullptr);
    PageNode* first = list.Insert(CreatePageNode(kPagePlain));
    PageNode* second = list.Insert(CreatePageNode(kPagePlain));
    // With index 0 current again, the third page goes in at 1 and second moves from 1 to 2.
    ASSERT_TRUE(list.SetCurrent(0));
    PageNode* between = list.Insert(CreatePageNode(kPagePlain));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetCurrent(), between);
    EXPECT_EQ(list.Get(0), first);
    EXPECT_EQ(list.Get(2), second);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_FALSE(list.SetCurrent(3));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
}

TEST(PageList, RemoveKeepsACurrentPageWhileThereIsOne)
{
    // currentPage: the first place of the page current after the removal (-1: none).
    struct Case { const char* what; int count, current, removed, currentPage, currentIndex; };
    const Case cases[] = {
        {"a page before the current one", 3, 2, 0, 2, 1},
        {"a page after the current one", 3, 0, 2, 0, 0},
        {"the current page: the next one follows", 3, 1, 1, 2, 1},
        {"the current last page: the one before follows", 3, 2, 2, 1, 1},
        {"the only page: none is current", 1, 0, 0, -1, -1},
        {"an index out of range: nothing", 2, 1, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PageNode*> made;
        const std::unique_ptr<PageList> list = Pages(c.count, c.current, made);
        // A reference to the list's pointer field, bound before the removal, so the check below
        // sees whether Remove updates that same field.
        PageNode* const& field = list->CurrentPageField();
        list->Remove(c.removed);
        EXPECT_EQ(list->GetCurrentIndex(), c.currentIndex);
        EXPECT_EQ(field, list->GetCurrent());
        EXPECT_EQ(list->GetCurrent(), c.currentPage < 0 ? nullptr : made[size_t(c.currentPage)]);
    }
}

TEST(PageList, FindsPagesByIdAndClearsWhole)
{
    std::vector<PageNode*> made;
    const std::unique_ptr<PageList> list = Pages(3, 1, made);
    EXPECT_EQ(list->FindById(made[2]->GetId()), made[2]);
    EXPECT_EQ(list->FindById(-7), nullptr);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurrent(), nullptr);
    EXPECT_EQ(list->GetCurrentIndex(), -1);
}
