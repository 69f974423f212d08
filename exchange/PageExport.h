#pragma once
// Pages drawn for an export: every exporter that turns board pages into a file (pictures, HTML,
// PDF, printing, the office documents) hands a page writer to this pipeline. The pages are
// copied on the interface thread (the copies share the page objects), drawn with the board's
// own drawing in runs on its band threads, and handed to the writer in page order as they are
// ready, on a writer thread of their own; the board goes on taking the pen meanwhile, its
// progress and a Cancel shown over it.
//
// A writer:
//     class MyWriter : public IPageWriter {
//         bool Begin(int count) override;                 // open the output
//         bool Write(const ExportedPage& page) override;  // page.picture, page.index, page.count
//         bool End(bool complete) override;               // complete: put it in place; else remove it
//     };
// started behind the board with PageExport::Start, or run on the calling thread with ExportPages.

#include "exchange/BehindBoard.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class FileNode;
class PageNode;

// The folder the exports share in this user's temporary folder ("<temporary folder>/Plumix"),
// made when missing; no trailing separator. Empty when it cannot be made. Two exports may run
// at once: each works in a folder of its own inside it (a QTemporaryDir there).
QString GetExchangeFolder();

// One page as the writer gets it: drawn at the export's size, opaque (RGB32).
struct ExportedPage {
    int index = 0; // the page's place among the exported pages, from 0
    int count = 0; // how many pages the export has
    QImage picture;
};

// What an export does with its pages. Every call runs on the export's writer thread, the same
// thread from Begin to End and never the interface thread: a writer touches nothing of the
// board, and may paint (a PDF, a printer) with fonts of its own.
class IPageWriter {
public:
    virtual ~IPageWriter() = default;
    // Before the first page; false fails the export (End(false) follows).
    virtual bool Begin(int count) { return true; }
    // Each page in order; false fails the export (End(false) follows).
    virtual bool Write(const ExportedPage& page) = 0;
    // complete: every page was written, the result is to be put in place under its name; true
    // when it was. Otherwise (a failure, or Cancel) what was written is removed again, and
    // nothing is left under the chosen name.
    virtual bool End(bool complete) = 0;
    // Asked on the interface thread while the export runs: a writer whose End takes long (it
    // runs another program) stops it.
    virtual void Cancel() {}
};

enum class PageExportResult { kOk, kCancelled, kFailed };

// Progress from 0 to 1 after each page written; false cancels the export.
using PageExportProgress = std::function<bool(double done)>;

// The pages drawn at size and handed to the writer, all on the calling thread (which takes
// part in the drawing) and one writer thread. pages must not change while this runs: give
// copies (CopyPagesForWriting). At most a few pages are held at once, whatever the count.
PageExportResult ExportPages(std::span<PageNode* const> pages, QSize size, IPageWriter& writer,
                             const PageExportProgress& progress = {});

// The board's pages as an export reads them off the interface thread: copies sharing the
// objects the board only ever replaces, with their own copies of the objects that cannot be
// drawn on two threads at once, sized at size without asking the board. which: indices of the
// pages to copy, in the order wanted; empty: every page. Interface thread.
std::vector<std::unique_ptr<PageNode>> CopyPagesForWriting(FileNode& board, const std::vector<int>& which = {});

// One export behind the board at a time: the pages copied at the start, drawn and written on
// threads of their own, the end told on the interface thread.
class PageExport {
public:
    // changed runs on the interface thread whenever the progress moved on by a whole percent,
    // and once more when the export has ended (IsRunning false).
    PageExport(FileNode& board, std::function<void()> changed);
    // Cancels the work and waits for it; the writer is ended (nothing left under the name) and
    // done is not called.
    ~PageExport() { Cancel(); }
    PageExport(const PageExport&) = delete;
    PageExport& operator=(const PageExport&) = delete;

    // The pages (indices, in order; empty: every page) drawn at the screen's size and handed
    // to writer behind the board; label: what the progress shows. done runs on the interface
    // thread at the end, after changed. False, starting nothing, while an export runs or when
    // there is no page to export.
    bool Start(std::unique_ptr<IPageWriter> writer, const QString& label,
               std::function<void(PageExportResult)> done, const std::vector<int>& which = {});
    bool IsRunning() const;
    // 0 to 1.
    double GetProgress() const;
    QString GetLabel() const;
    // Asks the running export to stop; its end comes as usual, as kCancelled.
    void Cancel();
    // Waits for the work and ends the export at once, as its queued end would.
    void Finish();
    // How the last export that ended came out.
    PageExportResult GetLastResult() const { return lastResult; }

private:
    FileNode& board;
    BehindBoard behind;
    QString label;
    PageExportResult lastResult = PageExportResult::kOk;
    IPageWriter* writing = nullptr; // the running export's writer, told of a Cancel
};
