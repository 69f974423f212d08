/*
 * Keeps page objects in a copy-on-write tree of shared pointers: chunks hold runs, and runs hold
 * objects. Lookups go down by binary search over cached first indices; changes go down through
 * OwnChunk, then OwnRun and, in Edit, a clone of the object. That order matters: copying a chunk
 * raises the use counts of its runs, and copying a run raises those of its objects, so a level
 * shows that it is shared only once the level above belongs to this list. After objects come or
 * go, the cached numbers are rebuilt from the bottom up, Recount before CountChunks.
 */
#include "board/PenNodeList.h"

#include "board/PenNode.h"

#include <algorithm>

struct PenNodeList::Run {
    std::vector<std::shared_ptr<PenNode>> objects; // never empty in a list
};

struct PenNodeList::Chunk {
    struct Part {
        std::shared_ptr<Run> run;
        int first = 0; // the index in the chunk of the run's first object
    };
    std::vector<Part> runs;
    int count = 0;

    // Runs of 64, 64 and 10 objects get first 0, 64 and 128, and count becomes 138. CountChunks
    // adds up these counts, so this has to run first.
    void Recount()
    {
        int first = 0;
        for (Part& part : runs) {
            part.first = first;
            first += int(part.run->objects.size());
        }
        count = first;
    }
};

// ---- iterator ----

const PenNode* PenNodeList::const_iterator::operator*() const
{
    return list->chunks[chunk].chunk->runs[run].run->objects[offset].get();
}

// Stepping off the last object leaves chunk at chunks.size() with run and offset 0, the same
// position that end() builds, and the chunk past the end is not looked up.
PenNodeList::const_iterator& PenNodeList::const_iterator::operator++()
{
    ++index;
    const Chunk& at = *list->chunks[chunk].chunk;
    if (++offset == at.runs[run].run->objects.size()) {
        offset = 0;
        if (++run == at.runs.size()) {
            run = 0;
            ++chunk;
        }
    }
    return *this;
}

// Where a level is at 0, the one above steps back first and the size of the new chunk or run
// serves as one past its last entry, so the decrement that follows lands on that entry. This also
// works from end().
PenNodeList::const_iterator& PenNodeList::const_iterator::operator--()
{
    --index;
    if (offset == 0) {
        if (run == 0) {
            --chunk;
            run = list->chunks[chunk].chunk->runs.size();
        }
        --run;
        offset = list->chunks[chunk].chunk->runs[run].run->objects.size();
    }
    --offset;
    return *this;
}

// ---- list ----

namespace {

// One counter serves all lists, so two lists do not draw the same stamp. Relaxed order is enough
// because the number itself is all that matters; no other data is published through it.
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

// Copying the chunk pointers lifts each chunk's use count above 1, which is what later makes
// OwnChunk copy before a change in either list.
PenNodeList::PenNodeList(const PenNodeList& other) : chunks(other.chunks), count(other.count), runCount(other.runCount)
{
    Restamp();
}

PenNodeList& PenNodeList::operator=(const PenNodeList& other)
{
    if (this != &other) {
        chunks = other.chunks;
        count = other.count;
        runCount = other.runCount;
    }
    Restamp();
    return *this;
}

PenNodeList::PenNodeList(PenNodeList&& other) noexcept
    : chunks(std::move(other.chunks)), count(other.count), runCount(other.runCount)
{
    // The counts are plain numbers that a move leaves in place, so they are zeroed to match the
    // emptied chunks; the source is then a usable empty list.
    other.chunks.clear();
    other.count = 0;
    other.runCount = 0;
    other.Restamp();
    Restamp();
}

PenNodeList& PenNodeList::operator=(PenNodeList&& other) noexcept
{
    if (this != &other) {
        chunks = std::move(other.chunks);
        count = other.count;
        runCount = other.runCount;
        other.chunks.clear();
        other.count = 0;
        other.runCount = 0;
        other.Restamp();
    }
    Restamp();
    return *this;
}

// Each search finds the first entry that starts after the index and steps back one. With chunks
// starting at 0 and 2048, index 2178 gives chunk 1 and local index 130; with runs starting at 0,
// 64 and 128 that is run 2, offset 2.
void PenNodeList::Locate(int index, size_t& chunk, size_t& run, size_t& offset) const
{
    chunk = size_t(std::upper_bound(chunks.begin(), chunks.end(), index,
                                    [](int i, const ChunkRef& c) { return i < c.first; })
                   - chunks.begin())
        - 1;
    const Chunk& in = *chunks[chunk].chunk;
    const int local = index - chunks[chunk].first;
    run = size_t(std::upper_bound(in.runs.begin(), in.runs.end(), local,
                                  [](int i, const Chunk::Part& p) { return i < p.first; })
                 - in.runs.begin())
        - 1;
    offset = size_t(local - in.runs[run].first);
}

size_t PenNodeList::ChunkOfRun(size_t run) const
{
    return size_t(std::upper_bound(chunks.begin(), chunks.end(), run,
                                   [](size_t r, const ChunkRef& c) { return r < c.firstRun; })
                  - chunks.begin())
        - 1;
}

bool PenNodeList::RunBounds(size_t run, int& first, int& last) const
{
    if (run >= runCount)
        return false;
    const ChunkRef& in = chunks[ChunkOfRun(run)];
    const Chunk::Part& part = in.chunk->runs[run - in.firstRun];
    first = in.first + part.first;
    last = first + int(part.run->objects.size());
    return true;
}

void PenNodeList::CountChunks()
{
    int first = 0;
    size_t firstRun = 0;
    for (ChunkRef& c : chunks) {
        c.first = first;
        c.firstRun = firstRun;
        first += c.chunk->count;
        firstRun += c.chunk->runs.size();
    }
    count = first;
    runCount = firstRun;
}

const PenNode* PenNodeList::operator[](int index) const
{
    return *At(index);
}

PenNodeList::const_iterator PenNodeList::begin() const
{
    return const_iterator(this, 0, 0, 0, 0);
}

PenNodeList::const_iterator PenNodeList::end() const
{
    return const_iterator(this, chunks.size(), 0, 0, count);
}

PenNodeList::const_iterator PenNodeList::At(int index) const
{
    if (index < 0 || index >= count)
        return end();
    size_t chunk = 0, run = 0, offset = 0;
    Locate(index, chunk, run, offset);
    return const_iterator(this, chunk, run, offset, index);
}

// The copy duplicates run pointers, not runs, and keeps their layout, so positions found before
// the call still hold.
PenNodeList::Chunk& PenNodeList::OwnChunk(size_t chunk)
{
    Restamp();
    std::shared_ptr<Chunk>& held = chunks[chunk].chunk;
    if (held.use_count() > 1)
        held = std::make_shared<Chunk>(*held);
    return *held;
}

// The chunk must already be this list's own: the new pointer is written into it, and a run reached
// through a shared chunk can still have a use count of 1.
PenNodeList::Run& PenNodeList::OwnRun(Chunk& chunk, size_t run)
{
    std::shared_ptr<Run>& held = chunk.runs[run].run;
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
    size_t chunk = 0, run = 0, offset = 0;
    if (index == count) {
        // Appends fill the last run, then start a new run, then a new chunk: a page that grows
        // by strokes keeps full runs and chunks, and a pen-up copies at most one of each.
        const bool lastRunFull = !chunks.empty() && chunks.back().chunk->runs.back().run->objects.size() >= kRunSize;
        // The new chunk is empty for a moment; the next step puts a run in it, and the insert
        // below puts an object in that run.
        if (chunks.empty() || (lastRunFull && chunks.back().chunk->runs.size() >= kRunsPerChunk))
            chunks.push_back({std::make_shared<Chunk>(), count, runCount});
        chunk = chunks.size() - 1;
        Chunk& last = OwnChunk(chunk);
        if (last.runs.empty() || last.runs.back().run->objects.size() >= kRunSize) {
            auto fresh = std::make_shared<Run>();
            fresh->objects.reserve(kRunSize);
            last.runs.push_back({std::move(fresh), last.count});
        }
        run = last.runs.size() - 1;
        offset = last.runs[run].run->objects.size();
    } else {
        Locate(index, chunk, run, offset);
    }
    Chunk& target = OwnChunk(chunk);
    Run& into = OwnRun(target, run);
    into.objects.insert(into.objects.begin() + ptrdiff_t(offset), std::move(added));
    // The 129th object splits the run: 64 stay and 65 move to a new run right behind it. Its first
    // index of 0 is a placeholder until Recount.
    if (into.objects.size() > 2 * kRunSize) {
        auto second = std::make_shared<Run>();
        second->objects.assign(into.objects.begin() + ptrdiff_t(kRunSize), into.objects.end());
        into.objects.resize(kRunSize);
        target.runs.insert(target.runs.begin() + ptrdiff_t(run) + 1, {std::move(second), 0});
    }
    target.Recount();
    // Same split one level up: 65 runs become 32 and 33. Both halves need a Recount, since
    // CountChunks trusts their counts.
    if (target.runs.size() > 2 * kRunsPerChunk) {
        auto second = std::make_shared<Chunk>();
        second->runs.assign(target.runs.begin() + ptrdiff_t(kRunsPerChunk), target.runs.end());
        target.runs.resize(kRunsPerChunk);
        target.Recount();
        second->Recount();
        chunks.insert(chunks.begin() + ptrdiff_t(chunk) + 1, {std::move(second), 0, 0});
    }
    CountChunks();
}

void PenNodeList::Erase(int index)
{
    if (index < 0 || index >= count)
        return;
    size_t chunk = 0, run = 0, offset = 0;
    Locate(index, chunk, run, offset);
    Chunk& target = OwnChunk(chunk);
    Run& from = OwnRun(target, run);
    from.objects.erase(from.objects.begin() + ptrdiff_t(offset));
    // Erasers thin runs and chunks out; small neighbours join so that copies stay a few
    // pointers.
    if (from.objects.empty()) {
        // An empty run must go, as the iterators and the searches rely on every run holding an
        // object.
        target.runs.erase(target.runs.begin() + ptrdiff_t(run));
    } else if (run + 1 < target.runs.size()
               && from.objects.size() + target.runs[run + 1].run->objects.size() <= kRunSize) {
        // The neighbour may be shared with another list, so it is only read: its object pointers
        // are copied over and this list drops its own reference. Runs of 20 and 40 join, runs of
        // 30 and 40 stay apart.
        const std::shared_ptr<Run> next = target.runs[run + 1].run;
        from.objects.insert(from.objects.end(), next->objects.begin(), next->objects.end());
        target.runs.erase(target.runs.begin() + ptrdiff_t(run) + 1);
    }
    target.Recount();
    if (target.runs.empty()) {
        // This may destroy the chunk that target refers to, so target is not used after it.
        chunks.erase(chunks.begin() + ptrdiff_t(chunk));
    } else if (chunk + 1 < chunks.size()
               && target.runs.size() + chunks[chunk + 1].chunk->runs.size() <= kRunsPerChunk) {
        const std::shared_ptr<Chunk> next = chunks[chunk + 1].chunk;
        target.runs.insert(target.runs.end(), next->runs.begin(), next->runs.end());
        target.Recount();
        chunks.erase(chunks.begin() + ptrdiff_t(chunk) + 1);
    }
    CountChunks();
}

// With each chunk held once, OwnChunk no longer replaces a chunk pointer, and OwnRun writes only
// to the slot of the run being edited.
void PenNodeList::PrepareRunEdits()
{
    // The objects stay as they are: no new stamp.
    for (ChunkRef& c : chunks)
        if (c.chunk.use_count() > 1)
            c.chunk = std::make_shared<Chunk>(*c.chunk);
}

void PenNodeList::ReleaseRun(size_t run)
{
    if (run < runCount) {
        ChunkRef& in = chunks[ChunkOfRun(run)];
        // Only the run pointer is emptied. The cached firstRun numbers stay, so ChunkOfRun still
        // finds the remaining runs.
        if (in.chunk.use_count() == 1)
            in.chunk->runs[run - in.firstRun].run.reset();
    }
    Restamp();
}

void PenNodeList::Clear()
{
    Restamp();
    chunks.clear();
    count = 0;
    runCount = 0;
}

// The first edit after a snapshot copies the chunk, the run and the object; a second edit in that
// run clones just its own object, and a repeat on the same object copies nothing. The end position
// gives null.
PenNode* PenNodeList::Edit(const_iterator at)
{
    if (at.index < 0 || at.index >= count)
        return nullptr;
    std::shared_ptr<PenNode>& object = OwnRun(OwnChunk(at.chunk), at.run).objects[at.offset];
    if (object.use_count() > 1)
        object = std::shared_ptr<PenNode>(object->Clone());
    return object.get();
}

void PenNodeList::SkipRun(const_iterator& at) const
{
    const Chunk& in = *chunks[at.chunk].chunk;
    at.index += int(in.runs[at.run].run->objects.size() - at.offset);
    at.offset = 0;
    if (++at.run == in.runs.size()) {
        at.run = 0;
        ++at.chunk;
    }
}

// Adds the whole chunk's count, so from the middle of a chunk the index would come out too high.
void PenNodeList::SkipChunk(const_iterator& at) const
{
    at.index += chunks[at.chunk].chunk->count;
    at.run = at.offset = 0;
    ++at.chunk;
}

// Both iterators advance by the same number of objects, so their indices stay equal even where the
// lists are cut into runs differently.
bool PenNodeList::IsEqual(const PenNodeList& other, SameObject same) const
{
    if (count != other.count)
        return false;
    const_iterator a = begin(), b = other.begin();
    while (a.index < count) {
        // A shared run or chunk may be skipped only when both sides stand at its start; at
        // different offsets the same run would pair different objects.
        const bool atRuns = a.offset == 0 && b.offset == 0;
        const Chunk& chunkA = *chunks[a.chunk].chunk;
        const Chunk& chunkB = *other.chunks[b.chunk].chunk;
        if (atRuns && a.run == 0 && b.run == 0 && &chunkA == &chunkB) {
            SkipChunk(a);
            other.SkipChunk(b);
            continue;
        }
        if (atRuns && chunkA.runs[a.run].run == chunkB.runs[b.run].run) {
            SkipRun(a);
            other.SkipRun(b);
            continue;
        }
        const PenNode* objectA = *a;
        const PenNode* objectB = *b;
        if (objectA != objectB && !(same ? same(*objectA, *objectB) : objectA->IsEqual(*objectB)))
            return false;
        ++a;
        ++b;
    }
    return true;
}

// All three counts are needed: copying a list raises only the chunk's count, so an object in a
// snapshot can itself still have a count of 1.
bool PenNodeList::IsOwnObject(int index) const
{
    if (index < 0 || index >= count)
        return false;
    const const_iterator at = At(index);
    const std::shared_ptr<Chunk>& chunk = chunks[at.chunk].chunk;
    const std::shared_ptr<Run>& run = chunk->runs[at.run].run;
    return chunk.use_count() == 1 && run.use_count() == 1 && run->objects[at.offset].use_count() == 1;
}

int PenNodeList::CountOwnObjects() const
{
    int own = 0;
    for (const ChunkRef& c : chunks) {
        if (c.chunk.use_count() != 1)
            continue;
        // A run pointer is null here after ReleaseRun.
        for (const Chunk::Part& part : c.chunk->runs)
            if (part.run && part.run.use_count() == 1)
                own += int(std::count_if(part.run->objects.begin(), part.run->objects.end(),
                                         [](const std::shared_ptr<PenNode>& o) { return o.use_count() == 1; }));
    }
    return own;
}
