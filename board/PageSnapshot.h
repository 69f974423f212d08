#pragma once
// One page's content for undo: its objects, its animation list, zoom, pan, background colour,
// link and transition effect, and the page it was taken on. The objects are shared with the page and with the
// other snapshots (board/PenNodeList.h): taking a snapshot copies no object, and an object
// is copied only when the page edits it, so a snapshot costs what changed since the last.

#include "board/AnimationList.h"
#include "board/PenNodeList.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class PageNode;

// Pages that one command put after the page shown (an imported package), as one undo step: the
// snapshot that holds it is of the first of them as they came, and undoing it takes them all
// out again. While the step is undone the pages wait here for its redo.
struct PageInsertion {
    PageInsertion();
    ~PageInsertion();
    std::vector<const PageNode*> pages;           // in order; for identity only
    std::vector<std::unique_ptr<PageNode>> taken; // the pages, while the step is undone
};

class PageSnapshot {
public:
    PageSnapshot();
    ~PageSnapshot();
    PageSnapshot(const PageSnapshot&) = delete;
    PageSnapshot& operator=(const PageSnapshot&) = delete;

    // Shares the page's objects and copies the rest; nothing for null.
    void Take(const PageNode* page);
    // The page gets the snapshot's view, background and link, a copy of its animation list
    // (none when the snapshot has none) and the snapshot's objects in place of its own,
    // exactly as they were taken (shared until the page edits them). Nothing for null.
    void RestoreInto(PageNode* page) const;
    // Whether restoring either gives the same page, in the same place among the pages: the
    // same page order (when both hold the same pages), the same view, background, link and
    // animations as saved, and every object the very one of the other, or one equal to it
    // (PenNode::IsEqual) that is the same as saved, which an unchanged revision tells
    // without saving it. A copy made for an edit that then changed nothing (a press on the
    // selection) is the same; any other edit of an object, whatever it changed, is not.
    bool IsEqual(const PageSnapshot* other) const;

    // The page the snapshot was taken on, for identity only (never dereferenced).
    const PageNode* GetPage() const { return page; }
    // Whether restoring the snapshot needs the page: it was taken on it, or it put it in.
    bool Refers(const PageNode* somePage) const;

    float zoom = 1.0f;
    float panX = 0.0f;
    float panY = 0.0f;
    uint32_t background = 0xFFFFFFFF;
    QString link;
    int32_t transition = 0;
    PenNodeList objects;
    std::unique_ptr<AnimationList> animations;
    // The document's pages in their order when the snapshot was taken, for identity only: an
    // undo puts a moved page back. Empty: the order is not part of the snapshot.
    std::vector<const PageNode*> pageOrder;
    // Set when the snapshot is the step that put pages in.
    std::unique_ptr<PageInsertion> insertion;

private:
    const PageNode* page = nullptr;
};
