#include "exchange/IwbTransfer.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "platform/Utilities.h"

#include <QObject>
#include <atomic>
#include <thread>
#include <vector>

struct IwbTransfer::Job {
    bool importing = false;
    QString path;
    QSize screen;
    IPenEventHandler* owner = nullptr;
    std::vector<std::unique_ptr<PageNode>> copies; // what an export writes
    IwbPages read;                                 // what an import read
    IwbResult result = IwbResult::kOk;
    std::atomic<double> progress{0.0};
    int toldPercent = 0; // the worker's own
    std::atomic<bool> cancel{false};
    std::thread thread;
};

IwbTransfer::IwbTransfer(FileNode& board, std::function<void()> progressChanged)
    : board(board), progressChanged(std::move(progressChanged)), context(std::make_unique<QObject>())
{
}

IwbTransfer::~IwbTransfer()
{
    if (job) {
        job->cancel = true;
        if (job->thread.joinable())
            job->thread.join();
    }
}

bool IwbTransfer::IsRunning() const
{
    return job != nullptr;
}

bool IwbTransfer::IsImporting() const
{
    return job && job->importing;
}

double IwbTransfer::GetProgress() const
{
    return job ? job->progress.load() : 0.0;
}

bool IwbTransfer::StartExport(const QString& chosenPath)
{
    if (job || board.GetPageCount() == 0)
        return false;
    auto next = std::make_unique<Job>();
    next->path = IwbPackagePath(chosenPath);
    // The screen is asked here: the package states the size of the screen it was made on.
    next->screen = QSize(GetScreenWidth(), GetScreenHeight());
    next->copies = CopyPagesForExport(board);
    Start(std::move(next));
    return true;
}

bool IwbTransfer::StartImport(const QString& path)
{
    if (job)
        return false;
    auto next = std::make_unique<Job>();
    next->importing = true;
    next->path = path;
    next->owner = board.GetObjectOwner();
    Start(std::move(next));
    return true;
}

void IwbTransfer::Start(std::unique_ptr<Job> started)
{
    job = std::move(started);
    Job* j = job.get();
    // Told on the interface thread: the progress by whole percents, then the end. The context
    // outlives the worker (the destructor waits for it), so the notices always find it.
    QObject* notices = context.get();
    const auto tell = [this, j, notices](bool ended) {
        QMetaObject::invokeMethod(
            notices,
            [this, j, ended] {
                if (job.get() != j)
                    return; // ended already (Finish)
                if (ended)
                    End(j);
                else if (progressChanged)
                    progressChanged();
            },
            Qt::QueuedConnection);
    };
    // Called on the worker alone.
    const ArchiveProgress progress = [j, tell](double done) {
        j->progress = done;
        if (const int percent = int(done * 100.0); percent > j->toldPercent) {
            j->toldPercent = percent;
            tell(false);
        }
        return !j->cancel.load();
    };
    j->thread = std::thread([j, progress, tell] {
        if (j->importing) {
            j->read = ReadIwbPackage(j->path, j->owner, {}, progress);
            j->result = j->read.result;
        } else {
            std::vector<PageNode*> pages;
            for (const auto& copy : j->copies)
                pages.push_back(copy.get());
            j->result = WriteIwbPackage(pages, j->screen, j->path, progress);
        }
        tell(true);
    });
    if (progressChanged)
        progressChanged();
}

void IwbTransfer::Finish()
{
    if (job)
        End(job.get());
}

void IwbTransfer::End(const Job* which)
{
    if (!job || job.get() != which)
        return;
    if (job->thread.joinable())
        job->thread.join();
    // Out of the way before the board is told: a message box waits for the user.
    std::unique_ptr<Job> ended = std::move(job);
    lastResult = ended->result;
    if (progressChanged)
        progressChanged();
    if (ended->importing)
        TakeImportedPages(board, std::move(ended->read));
    else
        TellExportResult(board, ended->result);
}
