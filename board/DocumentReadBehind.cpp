/*
 * Reads a document file on a thread that starts with the object, passes each page through the
 * waiting list, and delivers the rest of the document with the end. The mutex guards what both
 * threads touch, and changed wakes the waiting methods. Result and Document take no lock, so they
 * may be used only once Ended has returned true or WaitForEnd has returned.
 */
#include "board/DocumentReadBehind.h"

#include "board/DataStream.h"
#include "board/PageNode.h"

#include <new>

DocumentReadBehind::DocumentReadBehind(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                                       std::function<void()> pagesReady)
    : pagesReady(std::move(pagesReady)), thread([this, path, pageOwner, objectOwner] { Read(path, pageOwner, objectOwner); })
{
}

DocumentReadBehind::~DocumentReadBehind()
{
    thread.join();
}

void DocumentReadBehind::Read(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner)
{
    const auto takePage = [this](std::unique_ptr<PageNode> page) {
        {
            std::lock_guard lock(mutex);
            waiting.push_back(std::move(page));
            anyPage = true;
        }
        changed.notify_all();
        pagesReady();
    };
    DocumentRead outcome = DocumentRead::Damaged;
    // Filled by this thread alone and handed over below in one locked step together with ended, so
    // what follows the pages is never seen half read.
    BoardDocument read;
    try {
        DataStream stream;
        if (!stream.LoadFromFile(path)) {
            outcome = DocumentRead::CannotOpen;
        } else {
            stream.ForgetReadBytes(); // read once, front to back
            outcome = ReadBoardDocument(stream, pageOwner, objectOwner, read, takePage);
        }
    } catch (const std::bad_alloc&) {
        outcome = DocumentRead::Damaged; // more than memory holds: no document of ours
    }
    {
        std::lock_guard lock(mutex);
        result = outcome;
        document.currentIndex = read.currentIndex;
        document.recorder.TakeRecords(read.recorder);
        document.version = read.version;
        document.embeddedFiles = std::move(read.embeddedFiles);
        document.undecodablePictures = read.undecodablePictures;
        document.picturesOverBudget = read.picturesOverBudget;
        ended = true;
    }
    changed.notify_all();
    // The end needs a notice of its own: when no page follows the last notice, nothing else would
    // announce it.
    pagesReady();
}

void DocumentReadBehind::WaitForFirstPage()
{
    std::unique_lock lock(mutex);
    // The end counts too, or a file that gives no page would keep the caller waiting for ever.
    changed.wait(lock, [this] { return anyPage || ended; });
}

void DocumentReadBehind::WaitForEnd()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return ended; });
}

std::vector<std::unique_ptr<PageNode>> DocumentReadBehind::TakePages()
{
    std::lock_guard lock(mutex);
    return std::exchange(waiting, {});
}

bool DocumentReadBehind::Ended() const
{
    std::lock_guard lock(mutex);
    return ended;
}
