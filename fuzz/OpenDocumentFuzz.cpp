// Arbitrary bytes opened as a board document. Whatever opens must save, and what is saved
// must open again and settle: from the second save on the bytes no longer change.
#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "fuzz/FuzzSupport.h"

namespace {

QByteArray Saved(const BoardDocument& document)
{
    DataStream out(kDocumentStreamCapacity);
    WriteBoardDocument(out, document.pages, document.currentIndex, document.recorder);
    return out.ToByteArray();
}

bool Open(const QByteArray& bytes, BoardDocument& document)
{
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    return ReadBoardDocument(in, nullptr, nullptr, document) == DocumentRead::Ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    BoardDocument document;
    if (!Open(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)), document))
        return 0;
    const QByteArray first = Saved(document);
    BoardDocument again;
    Check(Open(first, again), "a saved document opens");
    const QByteArray second = Saved(again);
    BoardDocument third;
    Check(Open(second, third), "a document saved twice opens");
    Check(Saved(third) == second, "saving what was opened again gives the same bytes");
    return 0;
}
