#include "board/BoardDirector.h"

#include "board/AnimationList.h"
#include "board/BoardRenderer.h"
#include "board/PageList.h"
#include "board/PageNode.h"

#include <algorithm>

BoardDirector::BoardDirector(PageList& pages, BoardRenderer& renderer) : pages(pages), renderer(renderer) {}

BoardDirector::~BoardDirector()
{
    // Before the pages and the renderer it reaches go.
    runs.StopAll();
}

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

void BoardDirector::SetGameRunning(int32_t flag)
{
    gameUsers = std::max(0, gameUsers + (flag ? 1 : -1));
    gameRunning = gameUsers > 0 ? 1 : 0;
}

PageNode* BoardDirector::FindRunPage(int32_t pageId)
{
    return pages.FindById(pageId);
}

PageNode* BoardDirector::ShownPage()
{
    return pages.GetCurrent();
}

void BoardDirector::RedrawRunArea(const QRect& area, int index, uint64_t editsSince)
{
    renderer.RedrawPlaying(area, index, editsSince);
}

void BoardDirector::PrepareRunDrawing(int index)
{
    renderer.PreparePlaying(index);
}

void BoardDirector::RunsOver()
{
    renderer.DropPlayingPicture();
}
