#pragma once
// The undo history: a ring of page snapshots. Positions grow without bound; position p
// lives in slot p mod capacity. [first, end) are the positions that can still be reached,
// pos is the state shown: pos == end right after a push (at the top), first <= pos < end
// after undo or redo steps.

#include <cstdint>
#include <memory>
#include <vector>

class PageNode;
class PageSnapshot;

class UndoRing {
public:
    static constexpr int32_t kDefaultCapacity = 20;

    explicit UndoRing(int32_t capacity = kDefaultCapacity);
    ~UndoRing();
    UndoRing(const UndoRing&) = delete;
    UndoRing& operator=(const UndoRing&) = delete;

    // At the top the snapshot becomes the newest; after undo steps it replaces the next redo
    // state and every later one becomes unreachable. The oldest reachable position is then
    // at least end - capacity, so however often undo and edits alternate, at most
    // capacity positions are reachable and undo keeps working. Answers the snapshot whose
    // slot the new one took (no position reaches it any more), or null.
    std::unique_ptr<PageSnapshot> Push(std::unique_ptr<PageSnapshot> snapshot);
    // The snapshot of the state shown (null when there is none).
    const PageSnapshot* Top() const;
    // One state back; from the top the first step lands on the state before the newest.
    // Null, changing nothing, when there is no older state.
    const PageSnapshot* StepBack();
    // One state forward; null when the newest is shown.
    const PageSnapshot* StepForward();
    void Clear();
    // Whether a reachable snapshot needs the page (PageSnapshot::Refers).
    bool Refers(const PageNode* page) const;

    int64_t GetFirst() const { return first; }
    int64_t GetEnd() const { return end; }
    int64_t GetPos() const { return pos; }
    int32_t GetCapacity() const { return capacity; }
    bool IsEmpty() const { return end == 0; }

private:
    std::unique_ptr<PageSnapshot>& Slot(int64_t position);

    std::vector<std::unique_ptr<PageSnapshot>> snapshots;
    int32_t capacity;
    int64_t first = 0;
    int64_t end = 0;
    int64_t pos = 0;
};
