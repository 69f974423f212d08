#pragma once
// The objects of a page in z-order (index 0 is drawn first), shared between copies. A copy of
// the list (an undo snapshot, a copied page) shares the objects and the parts of the list that
// hold them: objects are held in runs, runs in chunks, and a copy costs a pointer per chunk of
// a few thousand objects, not a copy of each object nor of the list's index, so a page of ten
// thousand strokes keeps one copy of every stroke however many snapshots hold it, and taking
// one costs the same on a full page as on an empty one.
//
// The rule that keeps copies apart: an object in a list is changed only through Edit (or
// EditWhere), which first gives this list its own copy of the chunk, of the run and of the
// object when any other list still holds them (the object's Clone). Reading (operator[], the
// iterators) gives const objects, so an edit that skips Edit does not compile. A pointer that
// Edit returned serves the change at hand only: once the list is copied again (the next undo
// snapshot) the object is shared again and must be asked for once more.

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

class PenNode;

class PenNodeList {
    struct Run;
    struct Chunk;

public:
    // Walks the objects in z-order; stays valid across Edit, not across Insert or Erase.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = const PenNode*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const PenNode*;

        const_iterator() = default;
        const PenNode* operator*() const;
        const_iterator& operator++();
        const_iterator& operator--();
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }
        // Position in the list.
        int Index() const { return index; }

    private:
        friend class PenNodeList;
        const_iterator(const PenNodeList* list, size_t chunk, size_t run, size_t offset, int index)
            : list(list), chunk(chunk), run(run), offset(offset), index(index)
        {
        }
        const PenNodeList* list = nullptr;
        size_t chunk = 0;
        size_t run = 0; // in the chunk
        size_t offset = 0;
        int index = 0;
    };

    PenNodeList();
    ~PenNodeList();
    PenNodeList(const PenNodeList& other); // shares every object
    PenNodeList& operator=(const PenNodeList& other);
    PenNodeList(PenNodeList&& other) noexcept;
    PenNodeList& operator=(PenNodeList&& other) noexcept;

    int size() const { return count; }
    bool empty() const { return count == 0; }
    // The object at index (0 <= index < size()).
    const PenNode* operator[](int index) const;
    // The bottom and the top object of a list that is not empty.
    const PenNode* front() const { return (*this)[0]; }
    const PenNode* back() const { return (*this)[count - 1]; }
    const_iterator begin() const;
    const_iterator end() const;
    // end() for an index outside the list.
    const_iterator At(int index) const;

    // Index clamped to 0..size(); null adds nothing.
    void Insert(int index, std::unique_ptr<PenNode> object);
    void Append(std::unique_ptr<PenNode> object) { Insert(count, std::move(object)); }
    // Nothing for an index outside the list.
    void Erase(int index);
    void Clear();

    // The object at the position, this list's own: copied first when another list shares it.
    PenNode* Edit(const_iterator at);
    PenNode* Edit(int index) { return Edit(At(index)); }
    // Edits only the objects that `which` picks, so a change of a few objects on a full page
    // copies those few. The number edited.
    template <class Which, class Change>
    int EditWhere(Which which, Change change)
    {
        int edited = 0;
        for (const_iterator it = begin(); it != end(); ++it)
            if (which(**it)) {
                change(*Edit(it));
                ++edited;
            }
        return edited;
    }

    // The list is held in runs of objects (see below). EditWhere over the objects of one run:
    // after PrepareRunEdits, edits of different runs may go at once on several threads while
    // nothing else reads or changes the list. The number edited.
    size_t RunCount() const { return runCount; }
    // The list's own copy of every chunk (not of the runs nor of the objects), so that edits
    // of different runs change different memory.
    void PrepareRunEdits();
    template <class Which, class Change>
    int EditWhereInRun(size_t run, Which which, Change change)
    {
        int first = 0, last = 0;
        if (!RunBounds(run, first, last))
            return 0;
        int edited = 0;
        for (const_iterator it = At(first); it.Index() < last; ++it)
            if (which(**it)) {
                change(*Edit(it));
                ++edited;
            }
        return edited;
    }

    // Lets go of the run's objects when no other list shares its chunk (a shared one goes at
    // Clear) and leaves the list unusable until Clear: runs may be let go at once on several
    // threads while nothing else reads the list.
    void ReleaseRun(size_t run);

    // Same count and every object equal to its partner at the same index (`same`, by default
    // PenNode::IsEqual); objects, runs and chunks both lists share count as equal without a look.
    using SameObject = bool (*)(const PenNode& a, const PenNode& b);
    bool IsEqual(const PenNodeList& other, SameObject same = nullptr) const;
    // Whether the object at index is held by this list alone (for tests of the sharing).
    bool IsOwnObject(int index) const;
    // The objects that letting go of the list would free: those no other list shares.
    int CountOwnObjects() const;

    // A number no other list state ever had: it changes whenever an object may change (Edit,
    // EditWhere), comes or goes, and when the list is copied, moved or assigned. Equal
    // stamps mean the same objects, unchanged.
    uint64_t Stamp() const { return stamp.load(std::memory_order_relaxed); }

private:
    // A run holds up to kRunSize objects when filled by appends, up to twice that after
    // inserts in its middle; a chunk holds up to kRunsPerChunk runs when filled by appends,
    // up to twice that after inserts. A copy of the list copies the chunk pointers only, an
    // edit copies the one chunk and run it changes.
    static constexpr size_t kRunSize = 64;
    static constexpr size_t kRunsPerChunk = 32;

    struct ChunkRef {
        std::shared_ptr<Chunk> chunk; // never empty
        int first = 0;                // the index of the chunk's first object
        size_t firstRun = 0;          // the number of runs in the chunks before it
    };

    // The chunk, run and offset of an index of the list (0 <= index < size()). A search of
    // the chunks' and the runs' first indices, so a walk by index over a full page stays
    // linear.
    void Locate(int index, size_t& chunk, size_t& run, size_t& offset) const;
    // The first and one past the last index of the run counted over the whole list; false
    // outside the list.
    bool RunBounds(size_t run, int& first, int& last) const;
    size_t ChunkOfRun(size_t run) const;
    // Sets each chunk's first index and run after chunks were added, removed or resized.
    void CountChunks();
    // This list's own copy of the chunk, and of the run in it. Every change of an object or
    // of the list passes here.
    Chunk& OwnChunk(size_t chunk);
    static Run& OwnRun(Chunk& chunk, size_t run);
    // Moves the iterator past the rest of its run, or of its chunk (at the start of one).
    void SkipRun(const_iterator& at) const;
    void SkipChunk(const_iterator& at) const;

    std::vector<ChunkRef> chunks;
    int count = 0;
    size_t runCount = 0;
    // Edits of different runs may go at once (EditWhereInRun).
    std::atomic<uint64_t> stamp;
    void Restamp();
};
