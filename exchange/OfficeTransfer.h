#pragma once
// Office and PDF documents taken in as pages, run behind the board: LibreOffice and the page
// rendering (board/ConvertDocument.h) on a thread of its own, so the board goes on taking the
// pen while they run; the board's half (putting the pages in, or telling the user) on the
// interface thread, which the end is queued to. One transfer at a time. A transfer that is
// cancelled or fails changes nothing on the board: its pages arrive all together or not at all.

#include "exchange/BehindBoard.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileNode;
class PageNode;

// The document's pages as picture pages, read from the converter's pictures in target's folder
// (page 1 at target, then "temp(n).jpg"); empty when there is none. Any thread.
std::vector<std::unique_ptr<PageNode>> ReadConvertedPages(const QString& target);

class OfficeTransfer {
public:
    // progressChanged runs on the interface thread whenever the progress moved on by a whole
    // percent, and once more when the transfer has ended (IsRunning false).
    OfficeTransfer(FileNode& board, std::function<void()> progressChanged);
    // Stops the work, ending LibreOffice, and waits for it; nothing then reaches the board.
    ~OfficeTransfer() = default;
    OfficeTransfer(const OfficeTransfer&) = delete;
    OfficeTransfer& operator=(const OfficeTransfer&) = delete;

    // The document's pages, one picture page a page, after the page current when they arrive;
    // that page stays shown. False while a transfer runs.
    bool StartImport(const QString& path);
    bool IsRunning() const { return behind.IsRunning(); }
    // 0 to 1.
    double GetProgress() const { return behind.GetProgress(); }
    // The work stops and LibreOffice ends; the board is left as it is. The end is still told.
    void Cancel();
    // Waits for the work and ends the transfer at once, as its queued end would.
    void Finish() { behind.Finish(); }
    // How the last transfer that ended came out (CConvertAgent::Result).
    int32_t GetLastResult() const { return lastResult; }

private:
    struct Import;
    void EndImport(Import& import);

    FileNode& board;
    int32_t lastResult = 0;
    // Set by Cancel until the next start: a cancelled transfer gives nothing even when its
    // work was already done.
    bool cancelled = false;
    BehindBoard behind; // last: its work ends before what it uses goes
};
