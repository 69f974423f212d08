#include "board/BoardDirector.h"

#include "board/AnimationList.h"
#include "board/BoardRenderer.h"
#include "board/PageList.h"
#include "board/PageNode.h"

#include <algorithm>

bool BoardDirector::AddAnimation(int32_t kind)
{
    PageNode* page = pages.GetCurrent();
    if (!page)
        return false;
    page->AddAnimation(kind);
    return true;
}

void BoardDirector::PlayNextAnimation()
{
    if (PageNode* page = pages.GetCurrent())
        page->PlayNextAnimation();
}

bool BoardDirector::SetAnimationPath(const std::vector<PointNode>& points)
{
    PageNode* page = pages.GetCurrent();
    if (!page)
        return false;
    page->SetAnimationPath(points);
    return true;
}

void BoardDirector::StopAnimations()
{
    for (const auto& page : pages.GetPages())
        if (AnimationList* list = page->GetAnimations())
            list->StopAll();
}

void BoardDirector::SetPageTransition(int32_t effect)
{
    if (PageNode* page = pages.GetCurrent())
        page->SetTransition(effect);
}

void BoardDirector::PlayPageTransition()
{
    renderer.PlayPageTransition();
}

void BoardDirector::SetPlaying(int32_t flag)
{
    playingUsers = std::max(0, playingUsers + (flag ? 1 : -1));
    playing = playingUsers > 0 ? 1 : 0;
}
