/*
 * Both directions fill a Job on the calling thread and pass it to Start, whose first lambda reads
 * or writes the package and whose second brings the outcome to the board. The two lambdas share
 * the Job, so it lives as long as either needs it. The work lambda uses only the Job and the
 * progress callback; lastResult and the board belong to the end lambda.
 */
#include "exchange/IwbTransfer.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "platform/Utilities.h"

#include <vector>

struct IwbTransfer::Job {
    bool importing = false;
    QString path;
    QSize screen;
    IPenEventHandler* owner = nullptr;
    std::vector<std::unique_ptr<PageNode>> copies; // what an export writes
    IwbPages read;                                 // what an import read
    IwbResult result = IwbResult::kOk;
};

IwbTransfer::IwbTransfer(FileNode& board, std::function<void()> progressChanged)
    : board(board), behind(std::move(progressChanged))
{
}

bool IwbTransfer::StartExport(const QString& chosenPath)
{
    // Tested before the pages are copied, so a refused start costs nothing.
    if (IsRunning() || board.GetPageCount() == 0)
        return false;
    auto next = std::make_shared<Job>();
    next->path = IwbPackagePath(chosenPath);
    // The screen is asked here: the package states the size of the screen it was made on.
    next->screen = QSize(GetScreenWidth(), GetScreenHeight());
    next->copies = CopyPagesForExport(board);
    return Start(std::move(next));
}

bool IwbTransfer::StartImport(const QString& path)
{
    if (IsRunning())
        return false;
    auto next = std::make_shared<Job>();
    next->importing = true;
    next->path = path;
    // Fetched now because the work lambda does not go to the board.
    next->owner = board.GetObjectOwner();
    return Start(std::move(next));
}

bool IwbTransfer::Start(std::shared_ptr<Job> j)
{
    importing = j->importing;
    return behind.Start(
        [j](const BehindBoard::Progress& progress) {
            if (j->importing) {
                j->read = ReadIwbPackage(j->path, j->owner, {}, progress);
                j->result = j->read.result;
            } else {
                // Borrowed pointers: the Job keeps the copies alive through the write.
                std::vector<PageNode*> pages;
                for (const auto& copy : j->copies)
                    pages.push_back(copy.get());
                j->result = WriteIwbPackage(pages, j->screen, j->path, progress);
            }
        },
        [this, j] {
            lastResult = j->result;
            // Runs for a failed read too; the result was copied out before the pages are moved.
            if (j->importing)
                TakeImportedPages(board, std::move(j->read));
            else
                TellExportResult(board, j->result);
        });
}
