/*
 * An import converts the document into numbered pictures in a temporary folder, makes a page from
 * each and leaves them in a shared Import for EndImport. The work lambda fills the Import without
 * using the transfer or the board. EndImport then weighs the result against the cancelled flag and
 * either inserts the pages, tells the user or stays silent.
 */
#include "exchange/OfficeTransfer.h"

#include "board/ConvertDocument.h"
#include "board/FileNode.h"
#include "board/IBoardHost.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/TextTable.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QTemporaryDir>

std::vector<std::unique_ptr<PageNode>> ReadConvertedPages(const QString& target)
{
    std::vector<std::unique_ptr<PageNode>> pages;
    // Counts up until a picture is missing, so a gap ends the document: with pictures 1, 2 and 4
    // there, two pages come back.
    for (int n = 1;; ++n) {
        const QString picture = ConvertedPagePath(target, n);
        if (!QFileInfo(picture).isFile())
            break;
        std::unique_ptr<PageNode> page = CreatePageNode(kPageImage);
        page->Command(kPageCommandLoadPicture, {picture});
        pages.push_back(std::move(page));
    }
    return pages;
}

// Shared by the work and end lambdas; the work is finished with it before the end reads it.
struct OfficeTransfer::Import {
    QString path;
    std::vector<std::unique_ptr<PageNode>> pages;
    int32_t result = CConvertAgent::kOk;
};

OfficeTransfer::OfficeTransfer(FileNode& board, std::function<void()> progressChanged)
    : board(board), behind(std::move(progressChanged))
{
}

void OfficeTransfer::Cancel()
{
    if (!IsRunning())
        return;
    // Kept apart from the work's own result, so a cancel that comes after the conversion still
    // stops the insertion.
    cancelled = true;
    behind.Cancel();
}

bool OfficeTransfer::StartImport(const QString& path)
{
    if (IsRunning())
        return false;
    // Cleared for each start, or an earlier cancel would discard this import.
    cancelled = false;
    auto import = std::make_shared<Import>();
    import->path = path;
    return behind.Start(
        [import](const BehindBoard::Progress& progress) {
            // A folder of its own, so that two boards importing at once never meet.
            QTemporaryDir folder(JoinPath(GetTempFolder(), QStringLiteral("import-XXXXXX")));
            if (!folder.isValid()) {
                import->result = CConvertAgent::kNotWritten;
                return;
            }
            // The folder is deleted when this lambda returns, so the pages are made here while the
            // pictures exist.
            const QString target = folder.filePath(QStringLiteral("temp.jpg"));
            import->result = ConvertDocument(import->path, target, progress);
            if (import->result == CConvertAgent::kOk)
                import->pages = ReadConvertedPages(target);
        },
        [this, import] { EndImport(*import); });
}

void OfficeTransfer::EndImport(Import& import)
{
    // Cancelling wins over any result, even kOk.
    lastResult = cancelled ? CConvertAgent::kCancelled : import.result;
    if (lastResult == CConvertAgent::kOk && !import.pages.empty()) {
        board.InsertPages(std::move(import.pages), false);
        board.Redraw();
    } else if (lastResult != CConvertAgent::kCancelled) {
        // Also reached when the conversion succeeded but gave no pages; lastResult is then still
        // kOk.
        const int text = lastResult == CConvertAgent::kNoConverter ? kTextNoOffice : kTextDocumentNotImported;
        board.Ask(board.Host().GetLanguageText(text), kAskOk);
    }
}
