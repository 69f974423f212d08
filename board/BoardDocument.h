#pragma once
// The board document file (".tavdoc"): the version, the pages in page order (each its kind
// and its record), the current page index and the lesson recorder's records. No header
// beyond the version, no lengths, no checksum: the file ends after the last record.
//
// Writing always gives the newest version. Reading accepts the four versions below; they
// share this layout and differ only inside records (the stream's file version tells the
// record readers which form to expect). A document is read whole into a BoardDocument of
// its own before anything of the open board changes, so a damaged file changes nothing.

#include "board/BoardRecorder.h"
#include "board/DataStream.h"
#include "board/FileVersions.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IPageEventHandler;
class IPenEventHandler;
class PageNode;

// One of kBoardDocumentVersions (board/FileVersions.h).
bool IsBoardDocumentVersion(int32_t version);

// The document stream starts at this capacity.
constexpr uint32_t kDocumentStreamCapacity = 1048576;

// Outcome of reading a document.
enum class DocumentRead {
    Ok,
    CannotOpen,   // no such file, or it cannot be read
    OtherVersion, // not a board document of an accepted version: loads nothing, silently
    Damaged,      // truncated or damaged: loads nothing, and the user is told
};

// What one document file holds.
struct BoardDocument {
    BoardDocument();
    ~BoardDocument(); // where pages are complete
    BoardDocument(const BoardDocument&) = delete;
    BoardDocument& operator=(const BoardDocument&) = delete;

    std::vector<std::unique_ptr<PageNode>> pages;
    int32_t currentIndex = -1;
    BoardRecorder recorder;
    int32_t version = 0; // of the file read
    // The files the records embed, where their links point; not written yet
    // (WriteEmbeddedFiles, once the board takes the document).
    std::vector<EmbeddedFile> embeddedFiles;
    // Pictures kept undecoded (they are saved unchanged): they could not be decoded, or the
    // document's pictures took all the decoded pixels a read may use.
    int32_t undecodablePictures = 0;
    int32_t picturesOverBudget = 0;
};

// Version, page count, every page (kind and record), current index, the records.
void WriteBoardDocument(DataStream& stream, const std::vector<std::unique_ptr<PageNode>>& pages, int32_t currentIndex,
                        const BoardRecorder& recorder);

// Reads a whole document from the stream; every page gets both owners. Anything but Ok
// leaves the document as it was. Bytes after the last record are ignored. With takePage, each
// page goes there as soon as it is read instead of into the document (a later failure then
// leaves the caller with pages of a document that is not Ok).
DocumentRead ReadBoardDocument(DataStream& stream, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                               BoardDocument& document,
                               const std::function<void(std::unique_ptr<PageNode>)>& takePage = {});
DocumentRead ReadBoardDocumentFile(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                                   BoardDocument& document);
