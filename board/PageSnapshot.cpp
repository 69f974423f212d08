#include "board/PageSnapshot.h"

#include "board/PageNode.h"

namespace {

bool SameAnimations(const AnimationList* a, const AnimationList* b)
{
    if (!a || !b)
        return a == b;
    return a->step == b->step && a->finished == b->finished && a->animations.size() == b->animations.size();
}

} // namespace

PageSnapshot::PageSnapshot() = default;
PageSnapshot::~PageSnapshot() = default;

void PageSnapshot::Take(const PageNode* source)
{
    if (!source)
        return;
    page = source;
    zoom = source->GetZoom();
    panX = source->GetPanX();
    panY = source->GetPanY();
    background = source->GetBackground();
    animations = source->GetAnimations() ? source->GetAnimations()->Clone() : nullptr;
    objects = source->GetObjects();
}

void PageSnapshot::RestoreInto(PageNode* target) const
{
    if (!target)
        return;
    target->SetView(zoom, panX, panY);
    target->SetBackground(background);
    if (animations)
        target->SetAnimations(animations->Clone());
    target->SetObjects(objects);
}

bool PageSnapshot::IsEqual(const PageSnapshot* other) const
{
    if (!other || other->objects.size() != objects.size())
        return false;
    if (!SameAnimations(animations.get(), other->animations.get()))
        return false;
    return objects.IsEqual(other->objects);
}
