#include "board/PenNodeFactory.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PageNode_Screen.h"
#include "board/PageNode_Transparent.h"
#include "board/PenNode.h"
#include "board/PenNode_Brush.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Intelligence.h"
#include "board/PenNode_Laser.h"
#include "board/PenNode_Object.h"
#include "board/PenNode_Semitransparent.h"
#include "board/PenNode_Texture.h"
#include "board/PenNode_Writingbrush.h"

std::unique_ptr<PenNode> CreatePenNode(int32_t type)
{
    // One case per class that exists; every other number (the board modes 21-27 and 29,
    // negative numbers, numbers above 36, and kinds not built yet) makes nothing.
    switch (type) {
    case 0: return std::make_unique<PenNode>();
    case 1: return std::make_unique<PenNode_Curve>();
    case 2: return std::make_unique<PenNode_Brush>();
    case 3: return std::make_unique<PenNode_Semitransparent>();
    case 4: return std::make_unique<PenNode_Object>();
    case 5: return std::make_unique<PenNode_Writingbrush>();
    case 6: return std::make_unique<PenNode_Texture>();
    case 7: return std::make_unique<PenNode_Intelligence>();
    case 31: return std::make_unique<PenNode_Laser>();
    default: return nullptr;
    }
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
