#pragma once
// A copy of one page's content for undo: its objects (clones keeping their ids), its
// animation list, zoom, pan and background colour, and the page it was taken on.

#include "board/AnimationList.h"
#include "board/PenNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class PageNode;

class PageSnapshot {
public:
    PageSnapshot();
    ~PageSnapshot();
    PageSnapshot(const PageSnapshot&) = delete;
    PageSnapshot& operator=(const PageSnapshot&) = delete;

    // Copies the page; nothing for null.
    void Take(const PageNode* page);
    // The page gets the snapshot's view and background, a copy of its animation list (the
    // page keeps its own when the snapshot has none) and copies of its objects in place of
    // its own. Nothing for null.
    void RestoreInto(PageNode* page) const;
    // Same object count, both or neither with an animation list (lists equal in step,
    // finished and count), and every object equal to its partner (PenNode::IsEqual).
    bool IsEqual(const PageSnapshot* other) const;

    // The page the snapshot was taken on, for identity only (never dereferenced).
    const PageNode* GetPage() const { return page; }

    float zoom = 1.0f;
    float panX = 0.0f;
    float panY = 0.0f;
    uint32_t background = 0xFFFFFFFF;
    std::vector<std::unique_ptr<PenNode>> objects;
    std::unique_ptr<AnimationList> animations;

private:
    const PageNode* page = nullptr;
};
