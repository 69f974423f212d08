#include "exchange/PageExport.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr int kMostPagesARun = 2;

} // namespace

QString GetExchangeFolder()
{
    const QString temp = GetTempFolder();
    if (temp.isEmpty())
        return {};
    const QString folder = JoinPath(temp, QStringLiteral("Plumix"));
    return QDir().mkpath(folder) ? folder : QString();
}

PageExportResult ExportPages(std::span<PageNode* const> pages, QSize size, IPageWriter& writer,
                             const PageExportProgress& progress)
{
    const int count = int(pages.size());
    // Pages are drawn a run at a time, one page to each band thread, and the next run starts
    // while the writer still has half a run to go: the writer is rarely kept waiting, and no
    // more than about two runs of pictures are held at once. A page is drawn faster than it
    // is written, so a few threads keep the writer busy.
    const int run = std::clamp(BandThreadCount(), 2, kMostPagesARun);
    std::mutex lock;
    std::condition_variable moved;
    std::deque<ExportedPage> ready;
    bool drawingDone = false;
    bool stop = false;
    PageExportResult result = PageExportResult::kOk;
    const auto stopWith = [&](PageExportResult why) {
        {
            std::lock_guard<std::mutex> hold(lock);
            stop = true;
            result = why;
        }
        moved.notify_all();
    };

    // Every call of the writer on this one thread: a painter's fonts belong to the thread
    // that drew with them.
    std::thread writing([&] {
        bool goOn = writer.Begin(count);
        if (!goOn)
            stopWith(PageExportResult::kFailed);
        while (goOn) {
            ExportedPage page;
            {
                std::unique_lock<std::mutex> hold(lock);
                moved.wait(hold, [&] { return drawingDone || !ready.empty(); });
                if (ready.empty())
                    break; // all drawn and written
                page = std::move(ready.front());
                ready.pop_front();
            }
            moved.notify_all();
            const bool written = !page.picture.isNull() && writer.Write(page);
            page.picture = QImage();
            goOn = written && (!progress || progress(double(page.index + 1) / double(count)));
            if (!goOn)
                stopWith(written ? PageExportResult::kCancelled : PageExportResult::kFailed);
        }
        const bool complete = goOn;
        if (!writer.End(complete) && complete)
            result = PageExportResult::kFailed; // the drawing has ended: no one else reads it now
    });

    std::vector<QImage> drawn(static_cast<size_t>(run));
    for (int from = 0; from < count; from += run) {
        {
            std::unique_lock<std::mutex> hold(lock);
            moved.wait(hold, [&] { return stop || int(ready.size()) <= run / 2; });
            if (stop)
                break;
        }
        const int n = std::min(run, count - from);
        std::atomic<int> next{0};
        const std::function<void()> drawSome = [&] {
            for (int i = next++; i < n; i = next++) {
                // Drawn from a copy of its own, objects and all, gone once drawn: what drawing
                // makes and keeps (stroke geometry) goes with it, not onto the board's objects,
                // which would hold it for every page long after the export.
                const std::unique_ptr<PageNode> own = pages[size_t(from + i)]->Clone();
                for (int j = 0; j < own->GetObjectCount(); ++j)
                    own->EditObject(j);
                drawn[size_t(i)] = own->RenderPicture(size);
            }
        };
        // The board's redraw holds the threads for a moment: this run is drawn here alone.
        if (!RunOnBandThreads(drawSome))
            drawSome();
        {
            std::lock_guard<std::mutex> hold(lock);
            for (int i = 0; i < n; ++i)
                ready.push_back({from + i, count, std::move(drawn[size_t(i)])});
        }
        moved.notify_all();
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        drawingDone = true;
    }
    moved.notify_all();
    writing.join();
    return result;
}

std::vector<std::unique_ptr<PageNode>> CopyPagesForWriting(FileNode& board, const std::vector<int>& which)
{
    board.FinishDocumentRead(); // the pages still read behind the board belong to it
    std::vector<int> indices = which;
    if (indices.empty())
        for (int32_t i = 0; i < board.GetPageCount(); ++i)
            indices.push_back(i);
    std::vector<std::unique_ptr<PageNode>> copies;
    for (const int i : indices) {
        PageNode* page = board.GetPage(i);
        if (!page)
            continue;
        std::unique_ptr<PageNode> copy = page->Clone();
        for (int j = 0; j < copy->GetObjectCount(); ++j)
            if (!copy->GetObject(j)->DrawsConcurrently())
                copy->EditObject(j); // its own copy, which only the export draws
        // Drawn at the picture's size without asking the board window from another thread.
        copy->SetOwner(nullptr, 0);
        copies.push_back(std::move(copy));
    }
    return copies;
}

// ---- behind the board ----------------------------------------------------------------------

struct PageExport::Job {
    std::unique_ptr<IPageWriter> writer;
    QString label;
    std::function<void(PageExportResult)> done;
    std::vector<std::unique_ptr<PageNode>> copies;
    QSize size;
    PageExportResult result = PageExportResult::kOk;
    std::atomic<double> progress{0.0};
    int toldPercent = 0; // the writer thread's own
    std::atomic<bool> cancel{false};
    std::thread thread;
};

PageExport::PageExport(FileNode& board, std::function<void()> changed)
    : board(board), changed(std::move(changed)), context(std::make_unique<QObject>())
{
}

PageExport::~PageExport()
{
    if (job) {
        job->cancel = true;
        if (job->thread.joinable())
            job->thread.join();
    }
}

bool PageExport::IsRunning() const
{
    return job != nullptr;
}

double PageExport::GetProgress() const
{
    return job ? job->progress.load() : 0.0;
}

QString PageExport::GetLabel() const
{
    return job ? job->label : QString();
}

void PageExport::Cancel()
{
    if (job)
        job->cancel = true;
}

bool PageExport::Start(std::unique_ptr<IPageWriter> writer, const QString& label,
                       std::function<void(PageExportResult)> done, const std::vector<int>& which)
{
    if (job || !writer)
        return false;
    auto next = std::make_unique<Job>();
    next->copies = CopyPagesForWriting(board, which);
    if (next->copies.empty())
        return false;
    next->writer = std::move(writer);
    next->label = label;
    next->done = std::move(done);
    next->size = QSize(GetScreenWidth(), GetScreenHeight());
    job = std::move(next);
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
                else if (changed)
                    changed();
            },
            Qt::QueuedConnection);
    };
    const PageExportProgress progress = [j, tell](double done) {
        j->progress = done;
        if (const int percent = int(done * 100.0); percent > j->toldPercent) {
            j->toldPercent = percent;
            tell(false);
        }
        return !j->cancel.load();
    };
    j->thread = std::thread([j, progress, tell] {
        std::vector<PageNode*> pages;
        for (const auto& copy : j->copies)
            pages.push_back(copy.get());
        j->result = j->cancel ? PageExportResult::kCancelled : ExportPages(pages, j->size, *j->writer, progress);
        tell(true);
    });
    if (changed)
        changed();
    return true;
}

void PageExport::Finish()
{
    if (job)
        End(job.get());
}

void PageExport::End(const Job* which)
{
    if (!job || job.get() != which)
        return;
    if (job->thread.joinable())
        job->thread.join();
    // Out of the way before the board is told: a message box waits for the user.
    std::unique_ptr<Job> ended = std::move(job);
    lastResult = ended->result;
    if (changed)
        changed();
    if (ended->done)
        ended->done(ended->result);
}
