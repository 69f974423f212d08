#pragma once
// The document's pages in page order and which of them is current. The list owns its pages;
// everything else only points at them. The current page is the page at the current index
// whenever the index is not -1, and there is no current page only while the list is empty.

#include <cstdint>
#include <memory>
#include <vector>

class PageNode;

class PageList {
public:
    PageList();
    ~PageList();
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;

    int32_t GetCount() const { return int32_t(pages.size()); }
    int32_t GetCurrentIndex() const { return currentIndex; }
    PageNode* GetCurrent() const { return currentPage; }
    // Null for an index out of range.
    PageNode* Get(int32_t index) const;
    // The first page with that id; null when none has it.
    PageNode* FindById(int32_t id) const;
    const std::vector<std::unique_ptr<PageNode>>& GetPages() const { return pages; }
    // The current page as the document's own field reads it: it follows every change.
    PageNode* const& CurrentPageField() const { return currentPage; }

    // Inserted after the current page (appended after the last one, and into an empty list)
    // and made current; the page, or null (and nothing changes) for no page.
    PageNode* Insert(std::unique_ptr<PageNode> page);
    // Appended behind the last page; the current page stays current.
    void Append(std::unique_ptr<PageNode> page);
    // False, changing nothing, for an index out of range.
    bool SetCurrent(int32_t index);
    // Takes the page out of the list, the current page following as Remove says; null for an
    // index out of range.
    std::unique_ptr<PageNode> Take(int32_t index);
    // The index of the page; -1 when it is none of the list's.
    int32_t IndexOf(const PageNode* page) const;
    // Deletes the page. Another page stays current; for the current page the one that now
    // stands at its index becomes current (the one before it when it was the last), and no
    // page when it was the only one. Nothing for an index out of range.
    void Remove(int32_t index);
    // Deletes every page: no current page.
    void Clear();

    // The pages in their order, for identity only.
    std::vector<const PageNode*> Order() const;
    // The pages put in that order, the current page staying current where it then stands;
    // false, changing nothing, unless the order holds exactly the list's pages.
    bool Arrange(const std::vector<const PageNode*>& order);

private:
    std::vector<std::unique_ptr<PageNode>> pages;
    int32_t currentIndex = -1;
    PageNode* currentPage = nullptr;
};
