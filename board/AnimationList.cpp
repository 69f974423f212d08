#include "board/AnimationList.h"

#include "board/DataStream.h"

AnimationList::AnimationList(IPenEventHandler* owner)
    : owner(owner)
{
}

AnimationList::~AnimationList() = default;

void AnimationList::Clear()
{
    animations.clear();
    step = 0;
}

std::unique_ptr<AnimationList> AnimationList::Clone() const
{
    auto copy = std::make_unique<AnimationList>(owner);
    copy->step = step;
    copy->finished = finished;
    copy->animations.reserve(animations.size());
    for (const auto& a : animations)
        copy->animations.push_back(a->Clone());
    return copy;
}

void AnimationList::Save(DataStream& stream) const
{
    stream.WriteInt(step).WriteInt(finished).WriteInt(int32_t(animations.size()));
    for (const auto& a : animations)
        a->Save(stream);
}

bool AnimationList::Load(DataStream& stream)
{
    Clear();
    int32_t count = 0;
    stream.ReadInt(step).ReadInt(finished).ReadInt(count);
    if (count < 0 || uint32_t(count) > stream.BytesLeft() / kMinAnimationRecordBytes)
        stream.SetFailed();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        auto animation = std::make_unique<CAnimationNode>(owner);
        if (animation->Load(stream))
            animations.push_back(std::move(animation));
    }
    if (stream.Failed()) {
        Clear();
        finished = 0;
        return false;
    }
    return true;
}
