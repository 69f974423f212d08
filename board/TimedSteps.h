#pragma once
// A sequence of steps run on the interface thread by a single-shot timer: each step does its
// work (change objects, draw a frame) and returns how long to wait before the next one, or a
// negative number when the sequence is over. Players built on it never block the interface
// thread and never touch objects from another thread.

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

class TimedSteps {
public:
    using Step = std::function<int32_t()>;

    TimedSteps();
    ~TimedSteps();
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    // Replaces any running sequence; the first step runs from the event loop at once.
    // onEnd runs once when the sequence ends by itself (not on Stop).
    void Start(Step step, std::function<void()> onEnd = {});
    // Ends the sequence before its next step; onEnd is not called.
    void Stop();
    bool IsRunning() const { return bool(step); }

    // Runs the remaining steps now, one after the other without waiting, and appends the
    // wait each step asked for to waits (when given). For tests and for headless use.
    // Stops after maxSteps steps as a guard against a sequence that never ends; the rest then
    // runs from the event loop after the wait the last step asked for.
    void RunNow(std::function<void(int32_t)> onWait = {}, int32_t maxSteps = 1000000);

private:
    void RunOne();
    void Finish();

    Step step;
    std::function<void()> onEnd;
    std::unique_ptr<QTimer> timer;
    uint64_t generation = 0; // changes on every Start and Stop
};
