/*
 * Keeps animations in order and starts them one call at a time. The next to play is at index step,
 * and finished becomes 1 once the last is reached. Adding one clears finished, so play resumes
 * there. Save and Load must keep the same field order.
 */
#include "board/AnimationList.h"

#include "board/DataStream.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"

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

void AnimationList::Add(int32_t kind, PageNode& page)
{
    if (page.CountSelected() == 0)
        return;
    animations.push_back(std::make_unique<CAnimationNode>(kind, owner, page));
    finished = 0;
}

void AnimationList::SetLastPath(const std::vector<PointNode>& points)
{
    if (!animations.empty())
        animations.back()->SetPath(points);
}

void AnimationList::PlayNext()
{
    const int32_t count = int32_t(animations.size());
    if (count == 0)
        return;
    if (finished == 0) {
        if (owner)
            owner->SaveUndo();
        // A damaged document may point past the list: that step plays nothing.
        if (step >= 0 && step < count)
            animations[size_t(step)]->Start();
    }
    // With three animations the third call starts index 2, sets finished and leaves step at 3; one
    // added later gets index 3 and so plays next.
    if (step >= count - 1)
        finished = 1;
    if (step < count)
        ++step;
}

bool AnimationList::HasPending() const
{
    return !animations.empty() && finished == 0;
}

bool AnimationList::IsEqual(const AnimationList& other) const
{
    // Position and count decide; the animations themselves are not compared.
    return step == other.step && finished == other.finished && animations.size() == other.animations.size();
}

void AnimationList::StopAll()
{
    for (const auto& a : animations)
        a->Stop();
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
    // A count that the remaining bytes cannot hold, at the smallest record size, fails the stream
    // before any record is read.
    if (count < 0 || uint32_t(count) > stream.BytesLeft() / kMinAnimationRecordBytes)
        stream.SetFailed();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        auto animation = std::make_unique<CAnimationNode>(owner);
        // A record that does not load while the stream is still good is left out, and reading goes
        // on.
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
