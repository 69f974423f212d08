/*
 * Keeps page snapshots in a fixed number of slots, addressed by positions that are wrapped only
 * when a slot is looked up. Valid positions run from first up to, but not including, end. After a
 * push pos equals end; after a step it names the snapshot shown.
 */
#include "board/UndoRing.h"

#include "board/PageSnapshot.h"

#include <algorithm>
#include <utility>

UndoRing::UndoRing(int32_t ringCapacity)
    : capacity(std::max<int32_t>(ringCapacity, 2))
{
    snapshots.resize(size_t(capacity));
}

UndoRing::~UndoRing() = default;

std::unique_ptr<PageSnapshot>& UndoRing::Slot(int64_t position)
{
    return snapshots[size_t(position % capacity)];
}

std::unique_ptr<PageSnapshot> UndoRing::Push(std::unique_ptr<PageSnapshot> snapshot)
{
    if (!snapshot)
        return nullptr;
    std::unique_ptr<PageSnapshot> dropped;
    if (pos == end) {
        dropped = std::exchange(Slot(pos), std::move(snapshot));
        end = pos = pos + 1;
    } else {
        // With end 5 and pos stepped back to 2, the new snapshot takes position 3 and both become
        // 4, so the old position 4 can no longer be redone.
        dropped = std::exchange(Slot(pos + 1), std::move(snapshot)); // the next redo state goes
        end = pos = pos + 2;
    }
    // With capacity 3, end 4 moves first to 1, since position 3 reused the slot of position 0.
    first = std::max(first, end - capacity);
    return dropped;
}

const PageSnapshot* UndoRing::Top() const
{
    if (end == 0)
        return nullptr;
    const int64_t shown = pos == end ? pos - 1 : pos;
    return snapshots[size_t(shown % capacity)].get();
}

const PageSnapshot* UndoRing::StepBack()
{
    if (first >= pos)
        return nullptr;
    // The newest snapshot is the state already shown, so the step passes over it; with a single
    // snapshot, the clamp below returns that one.
    if (pos == end)
        --pos;
    pos = std::max<int64_t>(pos - 1, 0);
    return Slot(pos).get();
}

const PageSnapshot* UndoRing::StepForward()
{
    if (pos >= end - 1)
        return nullptr;
    ++pos;
    return Slot(pos).get();
}

bool UndoRing::Refers(const PageNode* page) const
{
    for (int64_t p = first; p < end; ++p)
        if (const PageSnapshot* s = snapshots[size_t(p % capacity)].get(); s && s->Refers(page))
            return true;
    return false;
}

void UndoRing::Clear()
{
    for (auto& slot : snapshots)
        slot.reset();
    first = end = pos = 0;
}
