/*
 * Shows the document's pages as pictures and turns mouse actions on them into page changes,
 * deletions and swaps. The items are pointers the document owns, so Draw fetches them again before
 * DrawItem uses them. Pictures are cached by page pointer and rendered anew when the page or the
 * cell size changes. A press records whether it began on the selected page, and the release uses
 * that to decide on a swap.
 */
#include "exchange/CPageIndex.h"

#include "board/FileNode.h"
#include "board/PageNode.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

CPageIndex::CPageIndex() = default;
CPageIndex::~CPageIndex() = default;

void CPageIndex::Reload()
{
    items.clear();
    if (!document)
        return;
    // Once the items are rebuilt, cached pictures whose page is no longer among them are dropped.
    // The old pointers are only compared as keys, so it does not matter that their pages may be
    // gone.
    for (int32_t i = 0; i < document->GetPageCount(); ++i)
        items.push_back(document->GetPage(i));
    // Pictures of deleted pages go.
    for (auto it = pictures.begin(); it != pictures.end();)
        it = std::find(items.begin(), items.end(), it->first) == items.end() ? pictures.erase(it) : std::next(it);
}

void CPageIndex::Draw(QPainter& g)
{
    Reload();
    CBaseRes::Draw(g);
}

QImage CPageIndex::RenderPage(PageNode& page, int width, int height)
{
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const QRect pageRect = page.GetPageRect();
    // The white picture is returned as it is, since the scale below divides by the page's width
    // and height.
    if (pageRect.isEmpty())
        return picture;
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The two directions scale separately, so the page fills the cell even if its proportions
    // differ: 1600 by 1200 in a 160 by 160 cell is scaled by 0.1 across and about 0.133 down.
    g.scale(double(picture.width()) / pageRect.width(), double(picture.height()) / pageRect.height());
    // A transparent page's background lets the white through.
    page.DrawBackground(g);
    page.DrawWithoutSelection(g);
    return picture;
}

void CPageIndex::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    PageNode* page = items[size_t(index)];
    // A page without an entry gets one with a null picture, which forces the first rendering.
    Kept& kept = pictures[page];
    const uint64_t objects = page->GetObjects().Stamp();
    if (kept.picture.isNull() || kept.picture.size() != QSize(itemWidth, itemHeight) || kept.revision != page->GetRevision()
        || kept.objects != objects) {
        kept.picture = RenderPage(*page, itemWidth, itemHeight);
        kept.revision = page->GetRevision();
        kept.objects = objects;
    }
    DrawCell(g, index, kept.picture);
}

bool CPageIndex::OnMouseDown(int x, int y)
{
    if (!stripRect.PtInRect(x, y))
        return false;
    pressOnPage = BeginPress(x, y) != -1;
    if (!pressOnPage)
        return true;
    // A press on another page just selects it. The delete icon is tested only when the page was
    // already selected, so a first press on that corner deletes nothing.
    if (pressedIndex != selected) {
        selected = pressedIndex;
        if (sink)
            sink->Redraw();
        if (document)
            document->GotoPage(selected);
        return true;
    }
    if (InDeleteIcon(pressedRect, x, y)) {
        RemoveItem(selected);
        // The press is forgotten so that its release cannot count as a drag. The page before
        // becomes current: deleting index 4 selects 3, deleting index 0 selects the new first
        // page.
        pressedIndex = -1;
        pressOnPage = false;
        selected = std::max(0, selected - 1);
        if (document)
            document->GotoPage(selected);
        if (sink)
            sink->Redraw();
    }
    return true;
}

bool CPageIndex::OnMouseMove(int x, int y)
{
    if (!CBaseRes::OnMouseMove(x, y))
        return false;
    if (pressed && selected != -1 && pressedIndex != -1 && sink)
        sink->ShowDragCursor();
    return true;
}

bool CPageIndex::OnMouseUp(int x, int y)
{
    // Taken and cleared before the base can refuse the release, so the flag never carries over to
    // a later one.
    const bool fromPage = pressOnPage;
    pressOnPage = false;
    if (!CBaseRes::OnMouseUp(x, y))
        return false;
    const int over = HitTest(x, y);
    pressedIndex = over;
    // Only a drag that began on the selected page moves it: a press beside the pictures that
    // ends on one is no move.
    if (fromPage && over != -1 && over != selected && selected != -1
        && std::hypot(double(x - pressX), double(y - pressY)) > kSwapDistance) {
        // The distance must exceed 20 pixels: a move of 12 across and 16 down is exactly 20 and
        // swaps nothing.
        SwapPages(selected, over);
        // The dragged page now stands at this index, so the selection follows it.
        selected = over;
        if (sink)
            sink->Redraw();
    }
    return true;
}

void CPageIndex::SwapPages(int a, int b)
{
    if (document)
        document->SwapPages(a, b);
    // Brings the items into the new order at once. Pictures are keyed by page, not by position, so
    // the swap itself needs no new rendering.
    Reload();
}

void CPageIndex::RemoveItem(int index)
{
    if (!HasItem(index))
        return;
    // The items are not reloaded between these two steps, because EraseItem still needs the
    // deleted page's pointer at this index to find its picture.
    if (document)
        document->DeletePage(index);
    EraseItem(index);
}

void CPageIndex::EraseItem(int index)
{
    // A later page could be allocated at the same address and would then find this entry.
    pictures.erase(items[size_t(index)]);
    ResItems::EraseItem(index);
}

bool CPageIndex::DropObjectsOnPage(const PageNode& page, int x, int y)
{
    Reload();
    const int at = HitTest(x, y);
    if (at == -1 || items[size_t(at)] == &page)
        return false;
    PageNode* target = items[size_t(at)];
    bool any = false;
    // The target is a different page, so adding copies to it does not alter the list being walked.
    for (const PenNode* object : page.GetObjects()) {
        if (object->GetState() != kStateSelected)
            continue;
        std::unique_ptr<PenNode> copy = object->Clone();
        // The copy arrives unselected, while the original keeps its selection.
        copy->SetState(kStateNormal);
        target->AddObject(std::move(copy));
        any = true;
    }
    if (any && document)
        document->SetModified();
    if (sink)
        sink->Redraw();
    return any;
}
