/*
 * Turns the objects selected on a page into an animation record and keeps that record apart from
 * its playing. The record holds ids, numbers and path points, which can be cloned, saved and
 * loaded; playing is handed to an AnimationPlayer that is given the node itself. Save and Load
 * must walk the same fields in the same order, because the stream carries no field names.
 */
#include "board/CAnimationNode.h"

#include "board/AnimationPlayer.h"
#include "board/DataStream.h"
#include "board/PageNode.h"

namespace {

// The smallest stored forms, to refuse counts that a damaged stream cannot hold.
constexpr uint32_t kMinPathPointBytes = 4 + 4 + 4 + 1; // tick, two empty texts, byte

} // namespace

CAnimationNode::CAnimationNode(IPenEventHandler* owner)
    : owner(owner)
{
}

CAnimationNode::CAnimationNode(int32_t kind, IPenEventHandler* owner, PageNode& page)
    : kind(kind)
    , pageId(page.GetId())
    , owner(owner)
{
    const auto selected = [](const PenNode& o) { return o.GetState() == kStateSelected; };
    for (const PenNode* object : page.GetObjects())
        if (selected(*object))
            objectIds.push_back(object->GetId());
    // The ids are gathered first: hiding changes the very state the selection test looks at, so
    // hidden objects would no longer match it.
    if (kind == kAnimationEnter || kind == kAnimationShow)
        page.EditObjects(selected, [](PenNode& o) { o.SetState(kStateHidden); });
}

// The player is left out because it was made for the other node; the copy has none until its own
// Start.
CAnimationNode::CAnimationNode(const CAnimationNode& other)
    : kind(other.kind)
    , pageId(other.pageId)
    , scaleTarget(other.scaleTarget)
    , scaleStep(other.scaleStep)
    , rotateTotal(other.rotateTotal)
    , rotateStep(other.rotateStep)
    , objectIds(other.objectIds)
    , path(other.path)
    , owner(other.owner)
{
}

CAnimationNode::~CAnimationNode() = default;

std::unique_ptr<CAnimationNode> CAnimationNode::Clone() const
{
    // The copying constructor is private, which make_unique could not reach.
    return std::unique_ptr<CAnimationNode>(new CAnimationNode(*this));
}

void CAnimationNode::Start()
{
    player = std::make_unique<AnimationPlayer>(*this);
    player->Start();
}

void CAnimationNode::Stop()
{
    if (player)
        player->Stop();
}

bool CAnimationNode::IsPlaying() const
{
    return player && player->IsRunning();
}

void CAnimationNode::SetPath(const std::vector<PointNode>& points)
{
    path = points;
}

void CAnimationNode::Save(DataStream& stream) const
{
    stream.WriteInt(kind).WriteInt(pageId);
    stream.WriteFloat(rotateTotal).WriteFloat(scaleTarget).WriteFloat(rotateStep).WriteFloat(rotateStep);
    stream.WriteIntArray(objectIds);
    stream.WriteInt(int32_t(path.size()));
    for (const PointNode& p : path)
        stream.WriteUInt(p.tick).WritePointF(QPointF(p.x, p.y)).WriteByte(p.visible);
}

bool CAnimationNode::Load(DataStream& stream)
{
    objectIds.clear();
    path.clear();
    stream.ReadInt(kind).ReadInt(pageId);
    stream.ReadFloat(rotateTotal).ReadFloat(scaleTarget).ReadFloat(rotateStep).ReadFloat(rotateStep);
    scaleStep = 0.1f;
    stream.ReadIntArray(objectIds);
    if (stream.GetFileVersion() >= kFirstVersionWithMotionPath) {
        int32_t count = 0;
        stream.ReadInt(count);
        // A point takes at least 13 bytes, so with 26 bytes left a count of 3 is refused here, and
        // the failed state keeps the loop below from running.
        if (count < 0 || uint32_t(count) > stream.BytesLeft() / kMinPathPointBytes)
            stream.SetFailed();
        for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
            uint32_t tick = 0;
            QPointF xy;
            uint8_t visible = 1;
            stream.ReadUInt(tick).ReadPointF(xy).ReadByte(visible);
            path.emplace_back(xy, visible, tick);
        }
    }
    if (stream.Failed()) {
        objectIds.clear();
        path.clear();
        return false;
    }
    return true;
}
