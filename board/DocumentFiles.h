#pragma once
// The board document on disk: the document written whole, saved through a temporary file,
// read with its damage told, taken into the board, and the Open, Save As and New commands
// with their dialogs and questions. The pages and records are the board's; what else the
// files need of the board they ask of it (IDocumentBoard).

#include "board/BoardDocument.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class BoardRecorder;
class DataStream;
class DocumentReadBehind;
class IBoardHost;
class IPageEventHandler;
class IPenEventHandler;
class PageList;
class PageNode;
class QObject;

class IDocumentBoard {
public:
    virtual ~IDocumentBoard() = default;
    // Questions, dialogs and texts.
    virtual IBoardHost& Host() = 0;
    // What the pages and objects read are given as their owners.
    virtual IPageEventHandler* PageOwner() = 0;
    virtual IPenEventHandler* ObjectOwner() = 0;
    // The board's own page commands: the current page chosen, a white page after it, and
    // every page gone with what works on them.
    virtual void SetCurrentPage(int32_t index) = 0;
    virtual void NewWhitePage() = 0;
    virtual void DeletePage(int32_t index) = 0;
    virtual void ClearPages() = 0;
    virtual int32_t GetModified() const = 0;
    virtual void SetModified(int32_t modified) = 0;
    virtual void Redraw() = 0;
};

class DocumentFiles {
public:
    DocumentFiles(IDocumentBoard& board, PageList& pages, BoardRecorder& recorder);
    ~DocumentFiles();
    DocumentFiles(const DocumentFiles&) = delete;
    DocumentFiles& operator=(const DocumentFiles&) = delete;

    // The whole document, newest version: pages, current page index, recorder records.
    void Write(DataStream& stream) const;
    // Writes the document to path through a temporary file (a document still read behind the
    // board taken whole first); a failure is told to the user and leaves the old file as it
    // was. The modified flag is not changed.
    bool Save(const QString& path);
    // The document file read whole; damage, and pictures that will not show, told to the user.
    DocumentRead Read(const QString& path, BoardDocument& document);
    // The read document's pages behind the board's own, its current page and records; its
    // embedded files reach the disk only now. The board is never left without a page.
    void Append(BoardDocument& document);
    // Read, then appended when it was read whole. A file that cannot be read or holds another
    // version changes nothing, silently; a damaged one changes nothing and the user is told.
    DocumentRead Open(const QString& path);
    // Open, but it returns once the document's first page is read, which becomes current; the
    // other pages follow behind it as they are read (taken when the event loop comes to them),
    // and its records at the end. A file that cannot be read or holds another version changes
    // nothing; a damaged one takes its pages away again and the user is told.
    DocumentRead OpenBehind(const QString& path);
    // The document read behind the board taken whole now.
    void FinishRead();
    bool IsReading() const { return readBehind != nullptr; }
    // The document read behind the board dropped with the pages it goes into.
    void DropRead();
    // The save dialog, then Save; the modified flag is cleared only when the document was
    // saved. False on Cancel or a failed save.
    bool ShowSaveAsDialog();
    // The open dialog, then the chosen document in place of the open one (first page current).
    // A document that cannot be opened leaves the board as it was.
    void ShowOpenDialog();
    // Asks to save; after No, or Yes and a completed save, one white page in place of the
    // document. A Save As cancelled (or failed) keeps the document.
    void NewDocument();
    // The current user's default folder (made when missing), else the documents folder.
    static QString GetDocumentsFolder();

private:
    // The pages read behind that wait, taken; at the end, what follows them too.
    void TakePagesBehind();
    void EndRead();

    IDocumentBoard& board;
    PageList& pages;
    BoardRecorder& recorder;
    // The document read behind the board, while it is read, and the pages it gave so far.
    std::unique_ptr<DocumentReadBehind> readBehind;
    std::unique_ptr<QObject> readBehindContext; // where the reader's notices are queued to
    std::vector<const PageNode*> pagesBehind;
    std::atomic<bool> pagesBehindQueued{false};
};
