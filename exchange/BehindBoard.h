#pragma once
// Work run behind the board: on a thread of its own, so that the board goes on taking the pen
// while it runs, its progress and its end told on the interface thread, which they are queued
// to. The board's halves (what the work starts from, what it gives the board) belong to the
// caller and run on the interface thread. One piece of work at a time.

#include <functional>
#include <memory>

class QObject;

class BehindBoard {
public:
    // How far the work has come, 0 to 1; false when it is to stop. Called on the worker.
    using Progress = std::function<bool(double done)>;

    // progressChanged runs on the interface thread whenever the progress moved on by a whole
    // percent, when work starts, and once more when it has ended (IsRunning false).
    explicit BehindBoard(std::function<void()> progressChanged);
    // Asks the work to stop and waits for it; its end does not run.
    ~BehindBoard();
    BehindBoard(const BehindBoard&) = delete;
    BehindBoard& operator=(const BehindBoard&) = delete;

    // work runs on the worker; then ended on the interface thread. False, starting nothing,
    // while other work runs.
    bool Start(std::function<void(const Progress&)> work, std::function<void()> ended);
    bool IsRunning() const;
    // 0 to 1.
    double GetProgress() const;
    // The work's progress answers false from now on; its end still runs.
    void Cancel();
    // Waits for the work and runs its end at once, as the queued end would.
    void Finish();

private:
    struct Job;
    void End(const Job* which);

    std::function<void()> progressChanged;
    std::unique_ptr<QObject> context; // where the worker's notices are queued to
    std::unique_ptr<Job> job;
};
