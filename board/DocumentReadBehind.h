#pragma once
// A board document read on a thread of its own, so that the board shows the first page as
// soon as it is read and takes the rest as they come. The reading thread never waits for the
// interface thread: it hands each page over through a short queue, and the interface thread
// takes what is there when the event loop tells it (PagesReady), or all of it at once when
// the board needs the whole document (Finish: saving, another document, closing).
//
// The pages are read exactly as ReadBoardDocument reads them; what comes after the pages (the
// current page, the records, the embedded files) arrives with the end.

#include "board/BoardDocument.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IPageEventHandler;
class IPenEventHandler;
class PageNode;

class DocumentReadBehind {
public:
    // pagesReady runs on the reading thread whenever pages (or the end) wait to be taken: it
    // must only ask the interface thread to call Take, never take them itself.
    DocumentReadBehind(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                       std::function<void()> pagesReady);
    ~DocumentReadBehind(); // waits for the reading thread
    DocumentReadBehind(const DocumentReadBehind&) = delete;
    DocumentReadBehind& operator=(const DocumentReadBehind&) = delete;

    // Waits until the first page is read or the reading has ended.
    void WaitForFirstPage();
    // The pages read since the last call, in page order. Once Ended, nothing more comes.
    std::vector<std::unique_ptr<PageNode>> TakePages();
    // Waits until the reading has ended.
    void WaitForEnd();
    // After the end: the outcome and what follows the pages (its pages are empty: they were
    // all handed over).
    bool Ended() const;
    DocumentRead Result() const { return result; }
    BoardDocument& Document() { return document; }

private:
    void Read(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner);

    std::function<void()> pagesReady;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<PageNode>> waiting; // read, not yet taken
    bool anyPage = false;
    bool ended = false;
    DocumentRead result = DocumentRead::Damaged;
    BoardDocument document;
    std::thread thread; // last: it starts once everything above exists
};
