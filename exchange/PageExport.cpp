#include "exchange/PageExport.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QDir>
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
        if (!writer.End(complete) && complete) // the drawing has ended: no one else reads it now
            result = progress && !progress(1.0) ? PageExportResult::kCancelled : PageExportResult::kFailed;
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

PageExport::PageExport(FileNode& board, std::function<void()> changed) : board(board), behind(std::move(changed)) {}

bool PageExport::IsRunning() const
{
    return behind.IsRunning();
}

double PageExport::GetProgress() const
{
    return behind.GetProgress();
}

QString PageExport::GetLabel() const
{
    return IsRunning() ? label : QString();
}

void PageExport::Cancel()
{
    if (!IsRunning())
        return;
    behind.Cancel();
    writing->Cancel();
}

void PageExport::Finish()
{
    behind.Finish();
}

bool PageExport::Start(std::unique_ptr<IPageWriter> writer, const QString& text,
                       std::function<void(PageExportResult)> done, const std::vector<int>& which)
{
    if (IsRunning() || !writer)
        return false;
    struct Job {
        std::unique_ptr<IPageWriter> writer;
        std::vector<std::unique_ptr<PageNode>> copies;
        QSize size;
        PageExportResult result = PageExportResult::kOk;
    };
    auto j = std::make_shared<Job>();
    j->copies = CopyPagesForWriting(board, which);
    if (j->copies.empty())
        return false;
    j->writer = std::move(writer);
    writing = j->writer.get();
    j->size = QSize(GetScreenWidth(), GetScreenHeight());
    label = text;
    return behind.Start(
        [j](const BehindBoard::Progress& progress) {
            std::vector<PageNode*> pages;
            for (const auto& copy : j->copies)
                pages.push_back(copy.get());
            j->result = ExportPages(pages, j->size, *j->writer, progress);
        },
        [this, j, done = std::move(done)] {
            writing = nullptr;
            lastResult = j->result;
            if (done)
                done(j->result);
        });
}
