#include "exchange/BehindBoard.h"

#include <QObject>
#include <atomic>
#include <thread>

struct BehindBoard::Job {
    std::function<void()> ended;
    std::atomic<double> progress{0.0};
    int toldPercent = 0; // the worker's own
    std::atomic<bool> cancel{false};
    std::thread thread;
};

BehindBoard::BehindBoard(std::function<void()> progressChanged)
    : progressChanged(std::move(progressChanged)), context(std::make_unique<QObject>())
{
}

BehindBoard::~BehindBoard()
{
    if (job) {
        job->cancel = true;
        if (job->thread.joinable())
            job->thread.join();
    }
}

bool BehindBoard::IsRunning() const
{
    return job != nullptr;
}

double BehindBoard::GetProgress() const
{
    return job ? job->progress.load() : 0.0;
}

void BehindBoard::Cancel()
{
    if (job)
        job->cancel = true;
}

bool BehindBoard::Start(std::function<void(const Progress&)> work, std::function<void()> ended)
{
    if (job)
        return false;
    job = std::make_unique<Job>();
    Job* j = job.get();
    j->ended = std::move(ended);
    // Told on the interface thread: the progress by whole percents, then the end. The context
    // outlives the worker (the destructor waits for it), so the notices always find it.
    QObject* notices = context.get();
    const auto tell = [this, j, notices](bool end) {
        QMetaObject::invokeMethod(
            notices,
            [this, j, end] {
                if (job.get() != j)
                    return; // ended already (Finish)
                if (end)
                    End(j);
                else if (progressChanged)
                    progressChanged();
            },
            Qt::QueuedConnection);
    };
    // Called on the worker alone.
    const Progress progress = [j, tell](double done) {
        j->progress = done;
        if (const int percent = int(done * 100.0); percent > j->toldPercent) {
            j->toldPercent = percent;
            tell(false);
        }
        return !j->cancel.load();
    };
    j->thread = std::thread([work = std::move(work), progress, tell] {
        work(progress);
        tell(true);
    });
    if (progressChanged)
        progressChanged();
    return true;
}

void BehindBoard::Finish()
{
    if (job)
        End(job.get());
}

void BehindBoard::End(const Job* which)
{
    if (!job || job.get() != which)
        return;
    if (job->thread.joinable())
        job->thread.join();
    // Out of the way before the end runs: it may wait for the user in a message box.
    std::unique_ptr<Job> over = std::move(job);
    if (progressChanged)
        progressChanged();
    if (over->ended)
        over->ended();
}
