#include "board/TimedSteps.h"

#include <QTimer>

TimedSteps::TimedSteps()
    : timer(std::make_unique<QTimer>())
{
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, [this] { RunOne(); });
}

TimedSteps::~TimedSteps() = default;

void TimedSteps::Start(Step newStep, std::function<void()> end)
{
    timer->stop();
    ++generation;
    step = std::move(newStep);
    onEnd = std::move(end);
    if (step)
        timer->start(0);
}

void TimedSteps::Stop()
{
    timer->stop();
    ++generation;
    step = nullptr;
    onEnd = nullptr;
}

void TimedSteps::Finish()
{
    timer->stop();
    step = nullptr;
    // The end may start another sequence on this runner.
    std::function<void()> end = std::move(onEnd);
    onEnd = nullptr;
    if (end)
        end();
}

void TimedSteps::RunOne()
{
    if (!step)
        return;
    // The step may stop or restart the runner: keep the function alive while it runs.
    Step current = step;
    const uint64_t running = generation;
    const int32_t wait = current();
    if (generation != running)
        return;
    if (wait < 0)
        Finish();
    else
        timer->start(wait);
}

void TimedSteps::RunNow(std::function<void(int32_t)> onWait, int32_t maxSteps)
{
    timer->stop();
    int32_t asked = 0;
    for (int32_t n = 0; step && n < maxSteps; ++n) {
        Step current = step;
        const uint64_t running = generation;
        const int32_t wait = current();
        if (generation != running)
            return;
        if (wait < 0) {
            Finish();
            return;
        }
        if (onWait)
            onWait(wait);
        asked = wait;
    }
    // What is left goes on on its own clock, after the wait the last step asked for.
    if (step)
        timer->start(asked);
}
