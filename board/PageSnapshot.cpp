#include "board/PageSnapshot.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"

#include <algorithm>

namespace {

QByteArray Saved(const AnimationList& list)
{
    DataStream s;
    list.Save(s);
    return s.ToByteArray();
}

QByteArray Saved(const PenNode& object)
{
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

bool SameAnimations(const AnimationList* a, const AnimationList* b)
{
    if (!a || !b)
        return a == b;
    return a->IsEqual(*b) && Saved(*a) == Saved(*b);
}

// Objects that are not the very same one: an edit copied it. What the comparison of
// objects does not look at (points moved, a text's characters, a cell, a picture) changed
// when the revision did, unless the record says otherwise (an edit undone in the same drag).
bool SameObject(const PenNode& a, const PenNode& b)
{
    return a.IsEqual(b) && (a.GetRevision() == b.GetRevision() || Saved(a) == Saved(b));
}

// Orders of different page sets (a page was added or deleted since) are no undo step of
// their own: the page's history only follows moves among the same pages.
bool SameOrder(const std::vector<const PageNode*>& a, const std::vector<const PageNode*>& b)
{
    if (a == b || a.empty() || b.empty() || a.size() != b.size())
        return true;
    std::vector<const PageNode*> sortedA = a, sortedB = b;
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    return sortedA != sortedB;
}

} // namespace

PageInsertion::PageInsertion() = default;
PageInsertion::~PageInsertion() = default;

PageSnapshot::PageSnapshot() = default;
PageSnapshot::~PageSnapshot() = default;

bool PageSnapshot::Refers(const PageNode* somePage) const
{
    return somePage == page
        || (insertion && std::find(insertion->pages.begin(), insertion->pages.end(), somePage) != insertion->pages.end());
}

void PageSnapshot::Take(const PageNode* source)
{
    if (!source)
        return;
    page = source;
    zoom = source->GetZoom();
    panX = source->GetPanX();
    panY = source->GetPanY();
    background = source->GetBackground();
    link = source->GetLink();
    transition = source->GetTransition();
    animations = source->GetAnimations() ? source->GetAnimations()->Clone() : nullptr;
    objects = source->GetObjects();
}

void PageSnapshot::RestoreInto(PageNode* target) const
{
    if (!target)
        return;
    target->SetView(zoom, panX, panY);
    target->SetBackground(background);
    target->SetLink(link);
    target->SetTransition(transition);
    // An animation added since goes with the undo that takes the page back before it.
    target->SetAnimations(animations ? animations->Clone() : nullptr);
    target->SetObjects(objects);
}

bool PageSnapshot::IsEqual(const PageSnapshot* other) const
{
    if (!other || other->objects.size() != objects.size())
        return false;
    if (zoom != other->zoom || panX != other->panX || panY != other->panY || background != other->background
        || link != other->link || transition != other->transition)
        return false;
    if (!SameOrder(pageOrder, other->pageOrder))
        return false;
    if (!SameAnimations(animations.get(), other->animations.get()))
        return false;
    return objects.IsEqual(other->objects, SameObject);
}
