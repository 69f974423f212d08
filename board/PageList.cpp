/*
 * Owns the pages and keeps the current index and the cached current pointer in step as pages are
 * inserted, taken, deleted or rearranged. Each page has its own allocation, so the raw pointers
 * handed out survive growth and reordering of the vector, until the page itself is destroyed.
 */
#include "board/PageList.h"

#include "board/PageNode.h"

#include <algorithm>

PageList::PageList() = default;

PageList::~PageList() = default;

PageNode* PageList::Get(int32_t index) const
{
    return index >= 0 && index < GetCount() ? pages[size_t(index)].get() : nullptr;
}

PageNode* PageList::FindById(int32_t id) const
{
    for (const auto& page : pages)
        if (page->GetId() == id)
            return page.get();
    return nullptr;
}

PageNode* PageList::Insert(std::unique_ptr<PageNode> page)
{
    if (!page)
        return nullptr;
    PageNode* added = page.get();
    // An empty list comes here too: the index -1 equals 0 - 1, and the new page gets index 0.
    if (currentIndex == GetCount() - 1) {
        pages.push_back(std::move(page));
        currentIndex = GetCount() - 1;
    } else {
        pages.insert(pages.begin() + currentIndex + 1, std::move(page));
        ++currentIndex;
    }
    currentPage = added;
    return added;
}

void PageList::Append(std::unique_ptr<PageNode> page)
{
    if (page)
        pages.push_back(std::move(page));
}

bool PageList::SetCurrent(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return false;
    currentPage = pages[size_t(index)].get();
    currentIndex = index;
    return true;
}

std::unique_ptr<PageNode> PageList::Take(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    const bool wasCurrent = index == currentIndex;
    const bool wasLast = index == GetCount() - 1;
    if (wasCurrent)
        currentPage = nullptr;
    std::unique_ptr<PageNode> taken = std::move(pages[size_t(index)]);
    pages.erase(pages.begin() + index);
    // With pages 0 to 3: taking a current 3 makes 2 current, taking a current 1 leaves the index
    // at 1 on the old page 2, and taking 0 while 1 is current lowers the index to 0 on the same
    // page.
    if (wasCurrent && wasLast)
        currentIndex = GetCount() - 1;
    else if (index < currentIndex)
        --currentIndex;
    currentPage = currentIndex >= 0 ? pages[size_t(currentIndex)].get() : nullptr;
    return taken;
}

int32_t PageList::IndexOf(const PageNode* page) const
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].get() == page)
            return int32_t(i);
    return -1;
}

void PageList::Remove(int32_t index)
{
    // The returned owner is dropped at once, deleting the page after the list has moved on to its
    // new current page.
    Take(index);
}

void PageList::Clear()
{
    // Reset before the pages are destroyed, so CurrentPageField never shows a deleted page.
    currentPage = nullptr;
    currentIndex = -1;
    pages.clear();
}

std::vector<const PageNode*> PageList::Order() const
{
    std::vector<const PageNode*> order;
    order.reserve(pages.size());
    for (const auto& page : pages)
        order.push_back(page.get());
    return order;
}

bool PageList::Arrange(const std::vector<const PageNode*>& order)
{
    const std::vector<const PageNode*> now = Order();
    // Repeats and foreign pages are refused as well: A, A is no permutation of A, B.
    if (order.size() != now.size() || !std::is_permutation(order.begin(), order.end(), now.begin(), now.end()))
        return false;
    std::vector<std::unique_ptr<PageNode>> arranged;
    arranged.reserve(pages.size());
    for (const PageNode* wanted : order)
        for (std::unique_ptr<PageNode>& page : pages)
            if (page.get() == wanted)
                arranged.push_back(std::move(page));
    pages = std::move(arranged);
    // The pointer still names the same page, so only its index is looked up: with B current, A, B,
    // C arranged as C, A, B moves it from 1 to 2.
    for (int32_t i = 0; i < GetCount(); ++i)
        if (pages[size_t(i)].get() == currentPage)
            currentIndex = i;
    return true;
}
