#pragma once
// Plays one animation's effect on the objects it names, a step per timer tick on the
// interface thread. Each step looks the objects up again by page and id through the
// document, changes them, asks for a redraw and says how long to wait before the next step:
//   enter   the objects jump above the top edge, then fall into place in 20 steps of 20 ms;
//   scale   grow (or shrink) about each centre in steps of 50 ms until the target is passed;
//   rotate  turn about each centre in steps of 50 ms until the total is passed;
//   move    follow the drawn path with the path's own timing;
//   show    fade in from alpha 0 to 254 in steps of 2 every 20 ms;
//   hide    fade out from alpha 255 to 1 in the same steps.
// While it runs the document's playing flag is set and the board ignores the pointer.

#include "board/CAnimationNode.h"
#include "board/TimedSteps.h"

#include <cstdint>
#include <vector>

class PenNode;

// Effect timing.
constexpr int32_t kEnterSteps = 20;
constexpr int32_t kEnterDelay = 20;
constexpr int32_t kScaleDelay = 50;
constexpr int32_t kRotateDelay = 50;
constexpr int32_t kFadeDelay = 20;
constexpr int32_t kFadeAlphaStep = 2;

class AnimationPlayer {
public:
    // Takes what it needs of the animation; the animation may change or go meanwhile.
    explicit AnimationPlayer(const CAnimationNode& animation);
    // A player stopped before its end gives the pointer back.
    ~AnimationPlayer();
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    void Start();
    void Stop();
    bool IsRunning() const { return steps.IsRunning(); }
    TimedSteps& GetSteps() { return steps; }

    // One step of the effect: changes the objects that still exist, redraws and returns the
    // wait after it; -1 once the effect is over (nothing changed then).
    int32_t Step();

private:
    std::vector<PenNode*> Objects() const;
    int32_t StepEnter(const std::vector<PenNode*>& objects);
    int32_t StepScale(const std::vector<PenNode*>& objects);
    int32_t StepRotate(const std::vector<PenNode*>& objects);
    int32_t StepMove(const std::vector<PenNode*>& objects);
    int32_t StepFade(const std::vector<PenNode*>& objects);
    void Finish();

    int32_t kind;
    int32_t pageId;
    float scaleTarget, scaleStep, rotateTotal, rotateStep;
    std::vector<int32_t> objectIds;
    std::vector<PointNode> path;
    IPenEventHandler* owner;

    TimedSteps steps;
    bool playingSet = false;
    int32_t stepIndex = 0;
    float lift = 0.0f;  // enter: how far the objects were lifted
    float sum = 0.0f;   // scale: the size reached; rotate: the angle turned
};
