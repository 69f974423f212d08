#include "board/PageList.h"

#include "board/PageNode.h"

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

void PageList::Remove(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return;
    const bool wasCurrent = index == currentIndex;
    const bool wasLast = index == GetCount() - 1;
    if (wasCurrent)
        currentPage = nullptr;
    pages.erase(pages.begin() + index);
    if (wasCurrent && wasLast)
        currentIndex = GetCount() - 1;
    else if (index < currentIndex)
        --currentIndex;
    currentPage = currentIndex >= 0 ? pages[size_t(currentIndex)].get() : nullptr;
}

void PageList::Clear()
{
    currentPage = nullptr;
    currentIndex = -1;
    pages.clear();
}
