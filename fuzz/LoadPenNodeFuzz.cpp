// Arbitrary bytes read as one object record by the object factory; the first byte picks
// the document version the record is read in. Whatever loads must save, and what is saved
// must load again and settle.
#include "board/DataStream.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "fuzz/FuzzSupport.h"

namespace {

QByteArray Saved(const PenNode& object)
{
    DataStream out(4096);
    SavePenNode(out, object);
    return out.ToByteArray();
}

std::unique_ptr<PenNode> Load(const QByteArray& bytes)
{
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    return LoadPenNode(in);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    PrepareFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    DataStream in(data + 1, uint32_t(size - 1));
    in.SetFileVersion(VersionFromByte(data[0]));
    std::unique_ptr<PenNode> object = LoadPenNode(in);
    if (!object)
        return 0;
    Check(in.GetPosition() <= int32_t(size - 1), "the reader stays inside the stream");
    const QByteArray first = Saved(*object);
    std::unique_ptr<PenNode> again = Load(first);
    Check(again != nullptr, "a saved object loads");
    const QByteArray second = Saved(*again);
    std::unique_ptr<PenNode> third = Load(second);
    Check(third != nullptr, "an object saved twice loads");
    Check(Saved(*third) == second, "saving what was loaded again gives the same bytes");
    Check(third->GetType() == object->GetType(), "the type survives");
    return 0;
}
