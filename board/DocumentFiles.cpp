/*
 * Moves board documents between disk and the board's page list and recorder. A document is either
 * read whole into a BoardDocument and then appended, or read behind the board, where
 * TakePagesBehind appends pages as a DocumentReadBehind hands them over. The second way closes
 * with EndRead, which adds the records or takes the pages away again. readBehind stays set until
 * that end is taken, and Save, Open and OpenBehind finish such a reading first.
 */
#include "board/DocumentFiles.h"

#include "board/BoardRecorder.h"
#include "board/DataStream.h"
#include "board/DocumentReadBehind.h"
#include "board/IBoardHost.h"
#include "board/PageList.h"
#include "board/PageNode.h"
#include "board/TextTable.h"
#include "platform/Paths.h"
#include "platform/UserConfig.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <new>

namespace {

const QString kDocumentExtension = QStringLiteral("tavdoc");

// One entry: the extension's name, " Files (*.tavdoc)", and its pattern.
QString DocumentFilter()
{
    return kDocumentExtension + QStringLiteral(" Files (*.tavdoc)|*.tavdoc||");
}

} // namespace

DocumentFiles::DocumentFiles(IDocumentBoard& board, PageList& pages, BoardRecorder& recorder)
    : board(board), pages(pages), recorder(recorder)
{
}

DocumentFiles::~DocumentFiles() = default;

void DocumentFiles::Write(DataStream& stream) const
{
    WriteBoardDocument(stream, pages.GetPages(), pages.GetCurrentIndex(), recorder);
}

bool DocumentFiles::Save(const QString& path)
{
    FinishRead(); // never a part of a document
    bool saved = false;
    try {
        DataStream stream(kDocumentStreamCapacity);
        Write(stream);
        saved = stream.SaveToFile(path);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    if (!saved)
        board.Host().Ask(board.Host().GetLanguageText(kTextSaveFailed), kAskOk);
    return saved;
}

DocumentRead DocumentFiles::Read(const QString& path, BoardDocument& document)
{
    DocumentRead result = DocumentRead::Damaged;
    try {
        result = ReadBoardDocumentFile(path, board.PageOwner(), board.ObjectOwner(), document);
    } catch (const std::bad_alloc&) {
        result = DocumentRead::Damaged; // more than memory holds: no document of ours
    }
    IBoardHost& host = board.Host();
    if (result == DocumentRead::Damaged)
        host.Ask(host.GetLanguageText(kTextDocumentDamaged), kAskOk);
    // Once per document: what is not shown is still kept and saved.
    if (result == DocumentRead::Ok && document.undecodablePictures > 0)
        host.Ask(host.GetLanguageText(kTextPictureNotShown), kAskOk);
    if (result == DocumentRead::Ok && document.picturesOverBudget > 0)
        host.Ask(host.GetLanguageText(kTextPicturesOverBudget), kAskOk);
    return result;
}

void DocumentFiles::Append(BoardDocument& document)
{
    // Only now that the board takes the document do its embedded files reach the disk.
    WriteEmbeddedFiles(document.embeddedFiles);
    document.embeddedFiles.clear();
    for (auto& page : document.pages)
        pages.Append(std::move(page));
    document.pages.clear();
    board.SetCurrentPage(document.currentIndex);
    recorder.TakeRecords(document.recorder);
    if (pages.GetCount() == 0) {
        // A board needs a page to write on; the white page it gets is no edit of the user's.
        const int32_t wasModified = board.GetModified();
        board.NewWhitePage();
        board.SetModified(wasModified);
    } else if (!pages.GetCurrent())
        board.SetCurrentPage(0);
}

DocumentRead DocumentFiles::Open(const QString& path)
{
    FinishRead();
    BoardDocument document;
    const DocumentRead result = Read(path, document);
    if (result == DocumentRead::Ok)
        Append(document);
    return result;
}

DocumentRead DocumentFiles::OpenBehind(const QString& path)
{
    FinishRead();
    if (!readBehindContext)
        readBehindContext = std::make_unique<QObject>();
    readBehind = std::make_unique<DocumentReadBehind>(path, board.PageOwner(), board.ObjectOwner(), [this] {
        // Notices are merged: if three pages arrive before the event loop turns, the first finds
        // false and queues a call, the other two find true and queue none, and that one call takes
        // all three.
        if (!pagesBehindQueued.exchange(true))
            QMetaObject::invokeMethod(readBehindContext.get(), [this] {
                // Cleared before the pages are taken, so a page that arrives during the taking
                // queues a new call. Cleared afterwards, such a page could wait with no call to
                // fetch it.
                pagesBehindQueued = false;
                TakePagesBehind();
            }, Qt::QueuedConnection);
    });
    // Only as long as the first page takes to read: the board then shows it.
    readBehind->WaitForFirstPage();
    DocumentReadBehind* reading = readBehind.get();
    // Noted before TakePagesBehind, which may run EndRead and destroy the reader. Result is read
    // only once Ended is true; until then Ok means no failure so far, and a later one reaches the
    // host through OnDocumentRead.
    const bool ended = reading->Ended();
    const DocumentRead early = ended ? reading->Result() : DocumentRead::Ok;
    TakePagesBehind();
    return early;
}

void DocumentFiles::FinishRead()
{
    if (!readBehind)
        return;
    readBehind->WaitForEnd();
    TakePagesBehind();
}

void DocumentFiles::DropRead()
{
    // Destroying the reader waits for its thread to finish. Pages it still holds go with it, the
    // outcome is not reported, and a call already queued finds readBehind null and does nothing.
    readBehind.reset();
    pagesBehind.clear();
}

void DocumentFiles::TakePagesBehind()
{
    if (!readBehind)
        return;
    // Read before the pages: every page given before the end is then among them.
    const bool ended = readBehind->Ended();
    for (auto& page : readBehind->TakePages()) {
        // Noted before the move empties the pointer. The list owns the page; this address only
        // serves EndRead to find it again.
        pagesBehind.push_back(page.get());
        pages.Append(std::move(page));
        // The document's first page becomes current: with 3 pages on the board it lands at index
        // 3. Later pages leave the current page alone.
        if (pagesBehind.size() == 1)
            board.SetCurrentPage(pages.GetCount() - 1);
    }
    if (ended)
        EndRead();
}

void DocumentFiles::EndRead()
{
    // Taken out of the member first: IsReading is false from here, and a TakePagesBehind that
    // comes in during a question returns at once. The reader lives to the end of this method, as
    // document refers into it.
    const std::unique_ptr<DocumentReadBehind> read = std::move(readBehind);
    const DocumentRead result = read->Result();
    BoardDocument& document = read->Document();
    IBoardHost& host = board.Host();
    if (result == DocumentRead::Ok) {
        WriteEmbeddedFiles(document.embeddedFiles);
        document.embeddedFiles.clear();
        recorder.TakeRecords(document.recorder);
        if (document.undecodablePictures > 0)
            host.Ask(host.GetLanguageText(kTextPictureNotShown), kAskOk);
        if (document.picturesOverBudget > 0)
            host.Ask(host.GetLanguageText(kTextPicturesOverBudget), kAskOk);
    } else {
        // Nothing of a document that could not be read whole stays.
        const int32_t wasModified = board.GetModified();
        // Pages are found by address, not index, since the page list may have changed during the
        // reading. Each deletion shifts the later pages down, so pages at 3, 4 and 5 are all
        // deleted at index 3.
        for (const PageNode* given : pagesBehind)
            for (int32_t i = 0; i < pages.GetCount(); ++i)
                if (pages.Get(i) == given) {
                    board.DeletePage(i);
                    break;
                }
        board.SetModified(wasModified);
        if (result == DocumentRead::Damaged)
            host.Ask(host.GetLanguageText(kTextDocumentDamaged), kAskOk);
    }
    if (pages.GetCount() == 0) {
        const int32_t wasModified = board.GetModified();
        board.NewWhitePage();
        board.SetModified(wasModified);
    }
    pagesBehind.clear();
    host.OnDocumentRead(int32_t(result));
    board.Redraw();
}

bool DocumentFiles::ShowSaveAsDialog()
{
    const QString initialName = JoinPath(GetDocumentsFolder(), GetTimeStampText());
    const QString path = board.Host().ChooseSaveFile(DocumentFilter(), kDocumentExtension, initialName);
    // An empty path means no file was chosen. Save has already told the user of its own failure,
    // so both cases just return false with the modified flag kept.
    if (path.isEmpty() || !Save(path))
        return false;
    board.SetModified(0);
    board.Redraw();
    return true;
}

void DocumentFiles::ShowOpenDialog()
{
    const QStringList chosen
        = board.Host().ChooseFiles(DocumentFilter(), JoinPath(GetDocumentsFolder(), QStringLiteral("1")), false);
    if (chosen.isEmpty())
        return;
    BoardDocument document;
    if (Read(chosen.first(), document) != DocumentRead::Ok)
        return;
    board.ClearPages();
    recorder.ClearRecords();
    Append(document);
    board.SetCurrentPage(0);
    board.Redraw();
}

void DocumentFiles::NewDocument()
{
    IBoardHost& host = board.Host();
    const int32_t answer = host.Ask(host.GetLanguageText(kTextSaveThisFile), kAskYesNo);
    // Yes without a completed save stops here; any other answer goes on to discard the pages and
    // records.
    if (answer == kAnswerYes && !ShowSaveAsDialog())
        return;
    board.ClearPages();
    recorder.ClearRecords();
    board.NewWhitePage();
}

QString DocumentFiles::GetDocumentsFolder()
{
    UserConfig config;
    config.Load();
    // mkdir makes one level only: a missing folder in an existing parent is made, while one whose
    // parent is missing too falls back to the documents folder.
    const QString folder = config.GetDefaultPath();
    // A folder of another system ("D:\Lessons") or one that cannot be made is no place to start.
    if (QDir::isAbsolutePath(folder) && (QFileInfo(folder).isDir() || QDir().mkdir(folder)))
        return folder;
    return GetMyDocumentsFolder();
}
