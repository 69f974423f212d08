#pragma once
// Page transitions: when the board goes to another page, the new page is revealed over the
// old one in timed frames (scans, slides, blinds, grids, a fade, raindrops, a growing
// rectangle). Each effect copies blocks of the old or new page picture into the window and
// ends every frame by showing it and waiting; effect 0 (and any unknown number) plays none.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

// Where a transition draws.
class ITransitionTarget {
public:
    virtual ~ITransitionTarget() = default;
    // The block `from` of the source goes to `to` in the window (clipped to both).
    virtual void CopyBlock(const QImage& source, const QRect& from, const QPoint& to) = 0;
    // The frame is complete: show it now, then wait delay ms.
    virtual void EndFrame(int32_t delay) = 0;
};

enum TransitionEffectNumber : int32_t {
    kTransitionNone = 0,
    kTransitionHorizontalScan = 1,
    kTransitionVerticalScan = 2,
    kTransitionMoveDown = 3,
    kTransitionMoveRight = 4,
    kTransitionMoveLeft = 5,
    kTransitionMoveUp = 6,
    kTransitionHorizontalBlinds = 7,
    kTransitionVerticalBlinds = 8,
    kTransitionHorizontalGrid = 9,
    kTransitionVerticalGrid = 10,
    kTransitionFade = 11,
    kTransitionRaindrops = 12,
    kTransitionRectSpread = 13,
    kTransitionCount = 14,
};

struct TransitionEffect {
    int32_t delay; // ms after every frame
    int32_t step;  // px per frame (alpha per frame for the fade)
    bool usesOld;  // the old page shows in the frames
};

// By effect number.
constexpr TransitionEffect kTransitionEffects[kTransitionCount] = {
    {0, 0, false},   // none
    {10, 10, false}, {10, 12, false},                                   // scans
    {10, 10, true},  {10, 10, true},  {10, 10, true}, {10, 10, true},   // slides
    {10, 20, true},  {10, 20, true},                                    // blinds
    {10, 20, false}, {10, 20, false},                                   // grids
    {10, 10, true},                                                     // fade
    {10, 5, false},                                                     // raindrops
    {10, 10, false},                                                    // rectangle spread
};

// True for 1-13: the numbers that play something.
bool IsPlayedTransition(int32_t effect);

// Plays the effect from oldPage to newPage (pictures of the window's size, the new one's
// size is the window's) with the effect's own delay and step.
void PlayTransition(int32_t effect, const QImage& oldPage, const QImage& newPage, ITransitionTarget& target);
// The same with another delay and step.
void PlayTransition(int32_t effect, const QImage& oldPage, const QImage& newPage, ITransitionTarget& target,
                    int32_t delay, int32_t step);
