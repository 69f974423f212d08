/*
 * Keeps one timed run per object and steps it until its step answers a negative wait or the run is
 * ended from outside. Entries hold ids and an index, not object pointers, because the page may
 * change between steps; Locate turns them back into a page and an index each time. An ended run is
 * only marked over, and Sweep frees it later, never while a step is executing, since the running
 * TimedSteps lives inside its entry.
 */
#include "board/ObjectRuns.h"

#include "board/PageNode.h"
#include "board/PenNode.h"

#include <algorithm>

ObjectRuns::ObjectRuns(IObjectRunHost& host) : host(host) {}

ObjectRuns::~ObjectRuns()
{
    StopAll();
}

PageNode* ObjectRuns::Locate(Entry& entry, int& index)
{
    index = -1;
    PageNode* page = host.FindRunPage(entry.pageId);
    if (!page)
        return nullptr;
    const auto matches = [&](int i) {
        const PenNode* object = page->GetObject(i);
        return object && object->GetId() == entry.objectId && object->GetType() == entry.type;
    };
    // The last known index is tried first, which also tells apart copies that share an id. Failing
    // that, the first match from the front is taken. A miss is noted as -1, for which GetObject
    // gives null, so the next call searches the whole page again.
    if (matches(entry.index)) {
        index = entry.index;
    } else {
        for (int i = 0; i < page->GetObjectCount() && index < 0; ++i)
            if (matches(i))
                index = i;
        entry.index = index;
    }
    return page;
}

ObjectRuns::Entry* ObjectRuns::Find(int32_t pageId, int index)
{
    for (const auto& entry : entries) {
        if (entry->over || entry->pageId != pageId)
            continue;
        int at = -1;
        Locate(*entry, at);
        if (at == index)
            return entry.get();
    }
    return nullptr;
}

void ObjectRuns::Start(int32_t pageId, int index, ObjectRun run)
{
    Sweep();
    const PageNode* page = host.FindRunPage(pageId);
    const PenNode* object = page ? page->GetObject(index) : nullptr;
    if (!object)
        return;
    if (Entry* old = Find(pageId, index))
        End(*old);
    auto entry = std::make_unique<Entry>();
    entry->pageId = pageId;
    entry->objectId = object->GetId();
    entry->type = object->GetType();
    entry->index = index;
    entry->run = std::move(run);
    // The lambda below keeps this pointer; the entry is on the heap, so its address holds when the
    // vector grows or is swept of others.
    Entry* e = entry.get();
    entries.push_back(std::move(entry));
    // The first call only waits: the first step comes after the run's first wait.
    e->steps.Start([this, e]() -> int32_t {
        if (!e->started) {
            e->started = true;
            int index = -1;
            if (const PageNode* page = Locate(*e, index); page && page == host.ShownPage() && index >= 0)
                host.PrepareRunDrawing(index);
            // A firstWait of -5 becomes 0, as a negative answer would mean the run is over.
            return std::max(e->run.firstWait, 0);
        }
        return Step(*e);
    });
}

void ObjectRuns::Stop(int32_t pageId, int index)
{
    if (Entry* entry = Find(pageId, index))
        End(*entry);
    Sweep();
}

bool ObjectRuns::IsRunning(int32_t pageId, int index)
{
    return Find(pageId, index) != nullptr;
}

int ObjectRuns::Count() const
{
    return int(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->over; }));
}

TimedSteps* ObjectRuns::GetSteps(int32_t pageId, int index)
{
    Entry* entry = Find(pageId, index);
    return entry ? &entry->steps : nullptr;
}

void ObjectRuns::StopStray()
{
    const PageNode* shown = host.ShownPage();
    // A kind told of its end may end others: each entry is looked at by index.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (entry.over)
            continue;
        int index = -1;
        const PageNode* page = Locate(entry, index);
        if (!page || page != shown || index < 0)
            End(entry);
    }
    Sweep();
}

void ObjectRuns::StopAll()
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i]->over)
            End(*entries[i]);
    Sweep();
}

void ObjectRuns::End(Entry& entry)
{
    // Marked before the kind is told: if stopped calls back into the runs, Find and the stop loops
    // pass this entry over and it is not ended twice.
    entry.over = true;
    entry.steps.Stop();
    int index = -1;
    PageNode* page = Locate(entry, index);
    PenNode* object = page && index >= 0 ? page->EditObject(index) : nullptr;
    if (entry.run.stopped)
        entry.run.stopped(object);
    NoteEnded();
}

void ObjectRuns::NoteEnded()
{
    if (Count() == 0)
        host.RunsOver();
}

void ObjectRuns::Sweep()
{
    if (stepping)
        return;
    std::erase_if(entries, [](const auto& e) { return e->over; });
}

int32_t ObjectRuns::Step(Entry& entry)
{
    // What the step or a kind told of an end asks of the runs must not free this runner.
    ++stepping;
    int32_t wait = -1;
    int index = -1;
    PageNode* page = Locate(entry, index);
    if (!page || page != host.ShownPage() || index < 0) {
        End(entry);
    } else {
        const uint64_t editsSince = page->GetObjects().Stamp();
        // Measured before the step and joined with the area after it, so the place the object
        // leaves is drawn again too: moving from x 0-50 to 40-90 redraws 0-90, margins aside.
        QRect area = PageNode::DrawnArea(*page->GetObject(index));
        PenNode* object = page->EditObject(index);
        QRect changed;
        wait = entry.run.step ? entry.run.step(*object, changed) : -1;
        // Drawn again where the object is found after the step (its owner, told of an end,
        // may have changed the page).
        int now = -1;
        if (Locate(entry, now) == page && now == index) {
            area |= PageNode::DrawnArea(*page->GetObject(index)) | changed;
            host.RedrawRunArea(area, index, editsSince);
        }
        // Ended by its own step, so End is bypassed and stopped is not called.
        if (wait < 0) {
            entry.over = true;
            NoteEnded();
        }
    }
    // No sweep here, as this entry's runner is still on the stack; the next Start, Stop, StopStray
    // or StopAll frees it.
    --stepping;
    return wait;
}
