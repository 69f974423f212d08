#include "board/BoardDocument.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"

#include <algorithm>

BoardDocument::BoardDocument() = default;
BoardDocument::~BoardDocument() = default;

bool IsBoardDocumentVersion(int32_t version)
{
    return std::find(std::begin(kBoardDocumentVersions), std::end(kBoardDocumentVersions), version) !=
           std::end(kBoardDocumentVersions);
}

void WriteBoardDocument(DataStream& stream, const std::vector<std::unique_ptr<PageNode>>& pages, int32_t currentIndex,
                        const BoardRecorder& recorder)
{
    stream.SetFileVersion(kNewestFileVersion);
    stream.WriteInt(kNewestFileVersion);
    stream.WriteInt(int32_t(pages.size()));
    for (const auto& page : pages)
        SavePageNode(stream, *page);
    stream.WriteInt(currentIndex);
    recorder.Save(stream);
}

DocumentRead ReadBoardDocument(DataStream& stream, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                               BoardDocument& document, const std::function<void(std::unique_ptr<PageNode>)>& takePage)
{
    BoardDocument read;
    stream.ReadInt(read.version);
    if (stream.Failed())
        return DocumentRead::Damaged;
    if (!IsBoardDocumentVersion(read.version))
        return DocumentRead::OtherVersion;
    stream.SetFileVersion(read.version);

    int32_t count = 0;
    stream.ReadInt(count);
    if (count < 0)
        stream.SetFailed();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        std::unique_ptr<PageNode> page = LoadPageNode(stream, pageOwner, objectOwner);
        if (page && takePage)
            takePage(std::move(page));
        else if (page)
            read.pages.push_back(std::move(page));
    }
    stream.ReadInt(read.currentIndex);
    read.recorder.Load(stream);
    // Bytes after the last record are left alone: everything the file promised was read.
    const bool failed = stream.Failed();
    stream.SetFileVersion(kNewestFileVersion);
    if (failed)
        return DocumentRead::Damaged;
    document.pages = std::move(read.pages);
    document.currentIndex = read.currentIndex;
    document.recorder.ClearRecords();
    document.recorder.TakeRecords(read.recorder);
    document.version = read.version;
    document.embeddedFiles = stream.TakeEmbeddedFiles();
    document.undecodablePictures = stream.GetUndecodablePictures();
    document.picturesOverBudget = stream.GetPicturesOverBudget();
    return DocumentRead::Ok;
}

DocumentRead ReadBoardDocumentFile(const QString& path, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner,
                                   BoardDocument& document)
{
    DataStream stream;
    if (!stream.LoadFromFile(path))
        return DocumentRead::CannotOpen;
    stream.ForgetReadBytes(); // read once, front to back
    return ReadBoardDocument(stream, pageOwner, objectOwner, document);
}
