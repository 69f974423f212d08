#pragma once
// Objects that play by themselves (the motion game) are stepped on the interface thread by
// timed steps (board/TimedSteps.h) that the document keeps, one run per object. Each step finds
// the object again on its page (the page's own copy to change: board/PageNode.h), lets it
// move and has only what it changed drawn again.
//
// A run ends by itself when its step says so. The document ends it when its object has left
// the page, when its page is no longer the page shown (turned, left for a new page, deleted)
// and when the board closes; then the run's kind is told (stopped), so that the object is put
// back at rest and its owner hears that it stopped. Nothing waits or spins meanwhile.

#include "board/TimedSteps.h"

#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PageNode;
class PenNode;

struct ObjectRun {
    // Before the first step, in milliseconds.
    int32_t firstWait = 0;
    // One step on the object as its page holds it now, the page's own to change. changed: what
    // the step drew outside the object's bounds, if anything (board pixels; the bounds before
    // and after are drawn again anyway). The wait before the next step; negative when the run
    // is over (the object has told its owner what it tells).
    std::function<int32_t(PenNode& object, QRect& changed)> step;
    // The run was ended otherwise than by its step: the object as its page holds it now, the
    // page's own to change, or null when it is gone.
    std::function<void(PenNode* object)> stopped;
};

// What the runs need of the document.
class IObjectRunHost {
public:
    virtual ~IObjectRunHost() = default;
    // The page with that id; null when there is none.
    virtual PageNode* FindRunPage(int32_t pageId) = 0;
    // The page the board shows; null when there is none.
    virtual PageNode* ShownPage() = 0;
    // The object at index of the shown page changed inside area (its list's stamp before the
    // change was editsSince): that much of the board drawn again.
    virtual void RedrawRunArea(const QRect& area, int index, uint64_t editsSince) = 0;
    // The object at index of the shown page is about to play: what its steps draw from may
    // be made ahead.
    virtual void PrepareRunDrawing(int index) {}
    // The last run has ended: what was kept for drawing runs may go.
    virtual void RunsOver() {}
};

class ObjectRuns {
public:
    explicit ObjectRuns(IObjectRunHost& host);
    // Every run ends, each told.
    ~ObjectRuns();
    ObjectRuns(const ObjectRuns&) = delete;
    ObjectRuns& operator=(const ObjectRuns&) = delete;

    // The objects are named by their page and their index on it now. A run follows its object
    // by its id and kind, and by where it stood: objects copied from one card of the library
    // share their id.

    // The run of the object at that index of that page; a run the object had ends first, told.
    // Nothing for an index the page does not have.
    void Start(int32_t pageId, int index, ObjectRun run);
    // Ends the object's run, told; nothing when it has none.
    void Stop(int32_t pageId, int index);
    bool IsRunning(int32_t pageId, int index);
    // Ends, told, the runs whose page is not shown or whose object has left its page.
    void StopStray();
    void StopAll();
    int Count() const;
    // The steps of the object's run, for tests to run them on their own clock; null when it
    // has none.
    TimedSteps* GetSteps(int32_t pageId, int index);

private:
    struct Entry {
        int32_t pageId = 0;
        int32_t objectId = 0;
        int32_t type = 0;
        int index = -1;       // where the object stood when last found
        ObjectRun run;
        TimedSteps steps;
        bool started = false; // the first wait is over
        bool over = false;    // ended: left for the next sweep
    };

    // The page and index of the entry's object now (the index noted), or null and -1.
    PageNode* Locate(Entry& entry, int& index);
    Entry* Find(int32_t pageId, int index);
    int32_t Step(Entry& entry);
    // The run ends; its kind is told with the object where its page still holds it.
    void End(Entry& entry);
    // Drops the ended runs, unless a step is running (its runner must outlive it).
    void Sweep();
    // The host told when no run is left.
    void NoteEnded();

    IObjectRunHost& host;
    std::vector<std::unique_ptr<Entry>> entries;
    int stepping = 0;
};
