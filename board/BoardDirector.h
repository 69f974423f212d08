#pragma once
// What plays on the board: the current page's object animations (added for the selection,
// stepped one at a time, stopped with the pages), the page transitions played as a page is
// entered, and the count of players that hold the board's pointer input while they play (the
// recorder's replay and every animation) with the motion game's running flag, and the runs of
// the objects that play by themselves (board/ObjectRuns.h).

#include "board/ObjectRuns.h"

#include <atomic>
#include <cstdint>
#include <vector>

class BoardRenderer;
class PageList;
struct PointNode;

class BoardDirector : private IObjectRunHost {
public:
    BoardDirector(PageList& pages, BoardRenderer& renderer);
    ~BoardDirector() override;

    // An animation of the current page's selection; false without a page.
    bool AddAnimation(int32_t kind);
    // The current page's next animation step.
    void PlayNextAnimation();
    // The newest animation of the current page moves along the points; false without a page.
    bool SetAnimationPath(const std::vector<PointNode>& points);
    // The object animations still playing on any page are stopped (before pages go). The
    // recorder's replay works on its own copies and needs no stop.
    void StopAnimations();

    // The current page's transition effect (0-13).
    void SetPageTransition(int32_t effect);
    // The transition of the page just entered, played over the old picture in frames shown
    // at once; the redraw after it shows the page exactly.
    void PlayPageTransition();

    // Each player sets the flag when it starts and clears it when it ends; the board takes
    // pointer input again only when all of them have given it back.
    void SetPlaying(int32_t flag);
    bool IsPlaying() const { return playing.load() != 0; }
    // Counted as the players are: set while any game that said 1 has not said 0.
    void SetGameRunning(int32_t flag);
    bool IsGameRunning() const { return gameRunning.load() != 0; }

    // The runs of objects that play by themselves; they end when the current page is left.
    ObjectRuns& GetObjectRuns() { return runs; }

private:
    PageNode* FindRunPage(int32_t pageId) override;
    PageNode* ShownPage() override;
    void RedrawRunArea(const QRect& area, int index, uint64_t editsSince) override;
    void PrepareRunDrawing(int index) override;
    void RunsOver() override;

    PageList& pages;
    BoardRenderer& renderer;
    std::atomic<int32_t> playing{0};
    int32_t playingUsers = 0; // players that set the flag and have not given it back
    std::atomic<int32_t> gameRunning{0};
    int32_t gameUsers = 0; // games that said 1 and have not said 0
    ObjectRuns runs{*this};
};
