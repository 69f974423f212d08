#include "board/AnimationPlayer.h"

#include "board/BoardRecorder.h"
#include "board/IPenEventHandler.h"
#include "board/PenNode.h"

#include <algorithm>

AnimationPlayer::AnimationPlayer(const CAnimationNode& a)
    : kind(a.kind)
    , pageId(a.pageId)
    , scaleTarget(a.scaleTarget)
    , scaleStep(a.scaleStep)
    , rotateTotal(a.rotateTotal)
    , rotateStep(a.rotateStep)
    , objectIds(a.objectIds)
    , path(a.path)
    , owner(a.owner)
{
}

AnimationPlayer::~AnimationPlayer()
{
    Stop();
}

void AnimationPlayer::Start()
{
    stepIndex = 0;
    lift = 0.0f;
    sum = 0.0f;
    if (owner && !playingSet) {
        owner->SetPlaying(1);
        playingSet = true;
    }
    steps.Start([this] { return Step(); }, [this] { Finish(); });
}

void AnimationPlayer::Stop()
{
    steps.Stop();
    Finish();
}

void AnimationPlayer::Finish()
{
    if (owner && playingSet)
        owner->SetPlaying(0);
    playingSet = false;
}

std::vector<PenNode*> AnimationPlayer::Objects() const
{
    std::vector<PenNode*> objects;
    if (!owner)
        return objects;
    for (int32_t id : objectIds)
        if (PenNode* object = owner->FindPageObject(pageId, id))
            objects.push_back(object);
    return objects;
}

int32_t AnimationPlayer::Step()
{
    const std::vector<PenNode*> objects = Objects();
    int32_t wait = -1;
    switch (kind) {
    case kAnimationEnter: wait = StepEnter(objects); break;
    case kAnimationScale: wait = StepScale(objects); break;
    case kAnimationRotate: wait = StepRotate(objects); break;
    case kAnimationMove: wait = StepMove(objects); break;
    case kAnimationShow:
    case kAnimationHide: wait = StepFade(objects); break;
    default: break;
    }
    if (wait >= 0) {
        ++stepIndex;
        if (owner)
            owner->Redraw();
    }
    return wait;
}

int32_t AnimationPlayer::StepEnter(const std::vector<PenNode*>& objects)
{
    if (stepIndex == 0) {
        // Lifted just above the top edge, by the lowest bottom edge among them.
        int32_t bottom = 0;
        for (PenNode* object : objects) {
            object->SetState(kStateNormal);
            const QRect r = object->GetTransformedBounds();
            bottom = std::max(bottom, r.y() + r.height());
        }
        lift = float(bottom);
        for (PenNode* object : objects)
            object->Translate(0.0f, -lift);
        return 0;
    }
    if (stepIndex > kEnterSteps)
        return -1;
    for (PenNode* object : objects)
        object->Translate(0.0f, lift / float(kEnterSteps));
    return kEnterDelay;
}

int32_t AnimationPlayer::StepScale(const std::vector<PenNode*>& objects)
{
    // The running size is a single-precision sum, as it always was: with the defaults the
    // tenth step lands just above 2.0 and is not taken.
    const bool grow = scaleTarget > 1.0f && scaleStep > 0.0f;
    const bool shrink = scaleTarget < 1.0f && scaleStep < 0.0f;
    if (!grow && !shrink)
        return -1;
    if (stepIndex == 0)
        sum = 1.0f;
    sum += scaleStep;
    if ((grow && sum > scaleTarget) || (shrink && sum < scaleTarget))
        return -1;
    const float factor = 1.0f + scaleStep / sum;
    for (PenNode* object : objects)
        object->ScaleAt(factor, factor, object->GetTransformedBoundsPoint(4));
    return kScaleDelay;
}

int32_t AnimationPlayer::StepRotate(const std::vector<PenNode*>& objects)
{
    const bool forward = rotateTotal > 0.0f && rotateStep > 0.0f;
    const bool backward = rotateTotal < 0.0f && rotateStep < 0.0f;
    if (!forward && !backward)
        return -1;
    sum += rotateStep;
    if ((forward && sum > rotateTotal) || (backward && sum < rotateTotal))
        return -1;
    for (PenNode* object : objects)
        object->RotateAt(rotateStep, object->GetTransformedBoundsPoint(4));
    return kRotateDelay;
}

int32_t AnimationPlayer::StepMove(const std::vector<PenNode*>& objects)
{
    // Segments 1 to count - 2: the last point of the drawn path is not followed.
    const size_t i = size_t(stepIndex) + 1;
    if (path.size() < 3 || i > path.size() - 2)
        return -1;
    const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    for (PenNode* object : objects)
        object->Translate(dx, dy);
    // The path's own timing; a damaged path's time stamps must not stall the board.
    return int32_t(ReplayGap(path[i - 1].tick, path[i].tick));
}

int32_t AnimationPlayer::StepFade(const std::vector<PenNode*>& objects)
{
    const int32_t alpha = kind == kAnimationShow ? stepIndex * kFadeAlphaStep : 255 - stepIndex * kFadeAlphaStep;
    if (alpha < 0 || alpha > 255 || (kind == kAnimationHide && alpha < 1))
        return -1;
    for (PenNode* object : objects) {
        if (kind == kAnimationShow)
            object->SetState(kStateNormal);
        object->SetAlpha(alpha);
    }
    return kFadeDelay;
}
