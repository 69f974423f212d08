#include "board/PenNodeList.h"

#include "board/PenNode.h"

#include <algorithm>

struct PenNodeList::Run {
    std::vector<std::shared_ptr<PenNode>> objects;
};

// ---- iterator ----

const PenNode* PenNodeList::const_iterator::operator*() const
{
    return list->runs[run]->objects[offset].get();
}

PenNodeList::const_iterator& PenNodeList::const_iterator::operator++()
{
    ++index;
    if (++offset == list->runs[run]->objects.size()) {
        ++run;
        offset = 0;
    }
    return *this;
}

PenNodeList::const_iterator& PenNodeList::const_iterator::operator--()
{
    --index;
    if (offset == 0) {
        --run;
        offset = list->runs[run]->objects.size();
    }
    --offset;
    return *this;
}

// ---- list ----

namespace {

std::atomic<uint64_t> lastStamp{0};

} // namespace

void PenNodeList::Restamp()
{
    stamp.store(lastStamp.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

PenNodeList::PenNodeList()
{
    Restamp();
}

PenNodeList::~PenNodeList() = default;

PenNodeList::PenNodeList(const PenNodeList& other) : runs(other.runs), firsts(other.firsts), count(other.count)
{
    Restamp();
}

PenNodeList& PenNodeList::operator=(const PenNodeList& other)
{
    if (this != &other) {
        runs = other.runs;
        firsts = other.firsts;
        count = other.count;
    }
    Restamp();
    return *this;
}

PenNodeList::PenNodeList(PenNodeList&& other) noexcept
    : runs(std::move(other.runs)), firsts(std::move(other.firsts)), count(other.count)
{
    other.runs.clear();
    other.firsts.clear();
    other.count = 0;
    other.Restamp();
    Restamp();
}

PenNodeList& PenNodeList::operator=(PenNodeList&& other) noexcept
{
    if (this != &other) {
        runs = std::move(other.runs);
        firsts = std::move(other.firsts);
        count = other.count;
        other.runs.clear();
        other.firsts.clear();
        other.count = 0;
        other.Restamp();
    }
    Restamp();
    return *this;
}

void PenNodeList::Locate(int index, size_t& run, size_t& offset) const
{
    index = std::clamp(index, 0, count);
    if (index == count) {
        // Past the last object: the end of the last run, or the start of an empty list.
        run = runs.empty() ? 0 : runs.size() - 1;
        offset = runs.empty() ? 0 : runs.back()->objects.size();
        return;
    }
    run = size_t(std::upper_bound(firsts.begin(), firsts.end(), index) - firsts.begin()) - 1;
    offset = size_t(index - firsts[run]);
}

void PenNodeList::CountRuns()
{
    firsts.resize(runs.size());
    int first = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        firsts[run] = first;
        first += int(runs[run]->objects.size());
    }
}

const PenNode* PenNodeList::operator[](int index) const
{
    return *At(index);
}

PenNodeList::const_iterator PenNodeList::begin() const
{
    return const_iterator(this, 0, 0, 0);
}

PenNodeList::const_iterator PenNodeList::end() const
{
    return const_iterator(this, runs.size(), 0, count);
}

PenNodeList::const_iterator PenNodeList::At(int index) const
{
    if (index < 0 || index >= count)
        return end();
    size_t run = 0, offset = 0;
    Locate(index, run, offset);
    return const_iterator(this, run, offset, index);
}

PenNodeList::Run& PenNodeList::OwnRun(size_t run)
{
    // Every change of an object or of the runs passes here.
    Restamp();
    std::shared_ptr<Run>& held = runs[run];
    if (held.use_count() > 1)
        held = std::make_shared<Run>(*held);
    return *held;
}

void PenNodeList::Insert(int index, std::unique_ptr<PenNode> object)
{
    if (!object)
        return;
    std::shared_ptr<PenNode> added(std::move(object));
    index = std::clamp(index, 0, count);
    // Appends start a new run once the last is full, so a page that grows by strokes keeps
    // full runs and a pen-up copies at most one run.
    if (runs.empty() || (index == count && runs.back()->objects.size() >= kRunSize)) {
        runs.push_back(std::make_shared<Run>());
        runs.back()->objects.reserve(kRunSize);
        firsts.push_back(count);
    }
    size_t run = 0, offset = 0;
    Locate(index, run, offset);
    Run& target = OwnRun(run);
    target.objects.insert(target.objects.begin() + ptrdiff_t(offset), std::move(added));
    ++count;
    if (target.objects.size() > 2 * kRunSize) {
        auto second = std::make_shared<Run>();
        second->objects.assign(target.objects.begin() + ptrdiff_t(kRunSize), target.objects.end());
        target.objects.resize(kRunSize);
        runs.insert(runs.begin() + ptrdiff_t(run) + 1, std::move(second));
    }
    CountRuns();
}

void PenNodeList::Erase(int index)
{
    if (index < 0 || index >= count)
        return;
    size_t run = 0, offset = 0;
    Locate(index, run, offset);
    Run& target = OwnRun(run);
    target.objects.erase(target.objects.begin() + ptrdiff_t(offset));
    --count;
    if (target.objects.empty()) {
        runs.erase(runs.begin() + ptrdiff_t(run));
    } else if (run + 1 < runs.size() && target.objects.size() + runs[run + 1]->objects.size() <= kRunSize) {
        // Erasers thin runs out; small neighbours join so that copies stay a few pointers.
        const std::shared_ptr<Run> next = runs[run + 1];
        target.objects.insert(target.objects.end(), next->objects.begin(), next->objects.end());
        runs.erase(runs.begin() + ptrdiff_t(run) + 1);
    }
    CountRuns();
}

void PenNodeList::ReleaseRun(size_t run)
{
    if (run < runs.size())
        runs[run].reset();
    Restamp();
}

void PenNodeList::Clear()
{
    Restamp();
    runs.clear();
    firsts.clear();
    count = 0;
}

PenNode* PenNodeList::Edit(const_iterator at)
{
    if (at.index < 0 || at.index >= count)
        return nullptr;
    std::shared_ptr<PenNode>& object = OwnRun(at.run).objects[at.offset];
    if (object.use_count() > 1)
        object = std::shared_ptr<PenNode>(object->Clone());
    return object.get();
}

bool PenNodeList::IsEqual(const PenNodeList& other, SameObject same) const
{
    if (count != other.count)
        return false;
    size_t runA = 0, offsetA = 0, runB = 0, offsetB = 0;
    while (runA < runs.size()) {
        if (offsetA == 0 && offsetB == 0 && runs[runA] == other.runs[runB]) {
            ++runA;
            ++runB;
            continue;
        }
        const std::shared_ptr<PenNode>& a = runs[runA]->objects[offsetA];
        const std::shared_ptr<PenNode>& b = other.runs[runB]->objects[offsetB];
        if (a != b && !(same ? same(*a, *b) : a->IsEqual(*b)))
            return false;
        if (++offsetA == runs[runA]->objects.size()) {
            ++runA;
            offsetA = 0;
        }
        if (++offsetB == other.runs[runB]->objects.size()) {
            ++runB;
            offsetB = 0;
        }
    }
    return true;
}

bool PenNodeList::IsOwnObject(int index) const
{
    if (index < 0 || index >= count)
        return false;
    const const_iterator at = At(index);
    return runs[at.run].use_count() == 1 && runs[at.run]->objects[at.offset].use_count() == 1;
}
