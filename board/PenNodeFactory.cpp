#include "board/PenNodeFactory.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PageNode_Screen.h"
#include "board/PageNode_Transparent.h"
#include "board/PenNode.h"
#include "board/TypeTable.h"

std::unique_ptr<PenNode> CreatePenNode(int32_t type)
{
    // Board modes, numbers outside the table and kinds not built yet make nothing.
    const TypeRow* row = FindTypeRow(type);
    return row && row->make ? row->make() : nullptr;
}

namespace {

// The number in front of a record and the node it makes. A record carries no length, so
// after a number that makes nothing the stream cannot be read on: it is marked failed.
template <class Node>
std::unique_ptr<Node> MakeFromNumber(DataStream& stream, std::unique_ptr<Node> (*make)(int32_t))
{
    int32_t number = 0;
    stream.ReadInt(number);
    if (stream.Failed())
        return nullptr;
    std::unique_ptr<Node> node = make(number);
    if (!node)
        stream.SetFailed();
    return node;
}

} // namespace

std::unique_ptr<PenNode> LoadPenNode(DataStream& stream)
{
    std::unique_ptr<PenNode> object = MakeFromNumber(stream, &CreatePenNode);
    if (!object || !object->Load(stream))
        return nullptr;
    return object;
}

void SavePenNode(DataStream& stream, const PenNode& object)
{
    stream.WriteInt(object.GetType());
    object.Save(stream);
}

std::unique_ptr<PageNode> CreatePageNode(int32_t kind)
{
    switch (kind) {
    case kPagePlain: return std::make_unique<PageNode>();
    case kPageImage: return std::make_unique<PageNode_Image>();
    case kPageScreen: return std::make_unique<PageNode_Screen>();
    case kPageTransparent: return std::make_unique<PageNode_Transparent>();
    default: return nullptr;
    }
}

void SavePageNode(DataStream& stream, const PageNode& page)
{
    stream.WriteInt(page.GetKind());
    page.Save(stream);
}

std::unique_ptr<PageNode> LoadPageNode(DataStream& stream, IPageEventHandler* pageOwner, IPenEventHandler* objectOwner)
{
    std::unique_ptr<PageNode> page = MakeFromNumber(stream, &CreatePageNode);
    if (!page)
        return nullptr;
    page->SetObjectHandler(objectOwner);
    page->SetOwner(pageOwner, 1);
    if (!page->Load(stream))
        return nullptr;
    return page;
}
