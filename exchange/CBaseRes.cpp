/*
 * Lays out a strip of equal cells, pages through them and turns presses into a selection, a
 * removal or a drag. Place sets the cell width and the visible range, and hit testing and drawing
 * work from that range, so nothing can be hit or drawn before it has run. BeginPress records the
 * point and cell that OnMouseMove compares with to start a drag. Derived lists supply the item
 * count, the erasing and the drag itself, while the sink redraws and asks the user.
 */
#include "exchange/CBaseRes.h"

#include "board/TextTable.h"
#include "exchange/ResourcePanelLayout.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <algorithm>

CBaseRes::CBaseRes()
{
    deleteIcon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kResDeleteFile));
}

CBaseRes::~CBaseRes() = default;

int CBaseRes::ItemWidthForScreen(int screenWidth, int screenHeight)
{
    if (screenHeight <= 0)
        return kItemHeight;
    // The aspect is rounded to a float first: 1280 x 1024 gives 102, not 102.5 truncated
    // from a double that may lie a hair below.
    const float aspect = float(double(screenWidth) / double(screenHeight));
    return int(float(kItemHeight) * aspect);
}

bool CBaseRes::InDeleteIcon(const CRect& cell, int x, int y)
{
    return CRect(cell.right - kDeleteInset, cell.bottom - kDeleteInset, cell.right - kGap, cell.bottom - kGap)
        .PtInRect(x, y);
}

void CBaseRes::SetSink(IResIndexEvent* eventSink, FileNode* boardDocument)
{
    sink = eventSink;
    document = boardDocument;
}

void CBaseRes::SetFolder(const QString& path)
{
    folder = path;
    Reload();
}

void CBaseRes::SetRect(int left, int top, int right, int bottom)
{
    Place(left, top, right, bottom, ItemWidthForScreen(GetScreenWidth(), GetScreenHeight()));
}

void CBaseRes::Place(int left, int top, int right, int bottom, int width)
{
    stripRect = CRect(left, top, right, bottom);
    itemHeight = kItemHeight;
    itemWidth = std::max(1, width);
    // Each cell takes its width and one gap: a strip 1000 wide with cells of 145 holds (1000 - 10)
    // / 150 = 6. When none fits, lastVisible becomes -1 and the loops over visible cells do
    // nothing.
    itemsPerPage = std::max(0, (stripRect.Width() - 2 * kGap) / (itemWidth + kGap));
    firstVisible = 0;
    lastVisible = itemsPerPage - 1;
}

CRect CBaseRes::GetItemRect(int index) const
{
    // In an empty list this gives -1 and a cell that belongs to no item, so the count has to be
    // checked before the result is used.
    if (index >= GetItemCount())
        index = GetItemCount() - 1;
    const int left = stripRect.left + (index - firstVisible) * (itemWidth + kGap) + kGap;
    const int top = stripRect.top + kGap;
    return CRect(left, top, left + itemWidth, top + itemHeight);
}

int CBaseRes::HitTest(int x, int y) const
{
    // Slots past the last item answer the last item's cell, so a press on an empty slot hits
    // nothing.
    for (int i = firstVisible; i <= lastVisible; ++i)
        if (GetItemCount() > 0 && GetItemRect(i).PtInRect(x, y))
            return std::min(i, GetItemCount() - 1);
    return -1;
}

void CBaseRes::Draw(QPainter& g)
{
    for (int i = firstVisible; i <= lastVisible; ++i)
        DrawItem(g, i);
}

void CBaseRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    const CRect r = GetItemRect(index);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setBrush(Qt::NoBrush);
    if (index == selected) {
        g.setPen(QPen(QColor::fromRgba(0xFF0000FF), 2));
        g.drawRect(QRectF(r.left, r.top, r.Width(), r.Height()));
        if (!deleteIcon.isNull())
            g.drawImage(QRect(r.right - kDeleteInset, r.bottom - kDeleteInset, kDeleteSize, kDeleteSize), deleteIcon);
    } else {
        // Without antialiasing a one-pixel pen covers one column and row more than the rectangle's
        // size, hence the minus one: the frame of a cell 145 wide ends at left + 144, inside the
        // cell.
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(QPen(QColor::fromRgba(0xFF000000), 1));
        g.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
    g.restore();
}

void CBaseRes::DrawCell(QPainter& g, int index, const QImage& content)
{
    if (!HasItem(index))
        return;
    if (!content.isNull())
        g.drawImage(GetItemRect(index).ToQRect().topLeft(), content);
    // Named with its class to bypass the override: a DrawItem that calls DrawCell would otherwise
    // be called again from here without end.
    CBaseRes::DrawItem(g, index);
}

void CBaseRes::PrevPage()
{
    if (firstVisible <= 0)
        return;
    firstVisible = std::max(0, firstVisible - itemsPerPage);
    lastVisible = firstVisible + itemsPerPage - 1;
}

void CBaseRes::NextPage()
{
    if (firstVisible + itemsPerPage >= GetItemCount())
        return;
    // Moves by whole pages: with 8 items and 6 to a page it goes from 0 to 6, and the last page
    // keeps four empty slots.
    firstVisible += itemsPerPage;
    lastVisible = firstVisible + itemsPerPage - 1;
}

void CBaseRes::Reload()
{
    firstVisible = 0;
    lastVisible = itemsPerPage - 1;
}

bool CBaseRes::ConfirmRemoval()
{
    if (!RemovalAsks())
        return true;
    const bool yes = sink && sink->Confirm(kTextDeleteResource);
    // The question took the release: the press is over.
    pressed = 0;
    return yes;
}

int CBaseRes::BeginPress(int x, int y)
{
    pressed = 1;
    dragStarted = 0;
    pressX = lastX = x;
    pressY = lastY = y;
    pressedIndex = HitTest(x, y);
    pressedRect = pressedIndex == -1 ? CRect() : GetItemRect(pressedIndex);
    return pressedIndex;
}

bool CBaseRes::OnMouseDown(int x, int y)
{
    if (!stripRect.PtInRect(x, y))
        return false;
    if (BeginPress(x, y) == -1)
        return true;
    // The delete icon works only on a cell that was selected before this press; the first press on
    // a cell just selects it, even in that corner.
    if (pressedIndex == selected) {
        if (InDeleteIcon(pressedRect, x, y)) {
            const int doomed = selected;
            pressedIndex = -1;
            if (ConfirmRemoval()) {
                RemoveItem(doomed);
                selected = -1;
            }
            if (sink)
                sink->Redraw();
        }
        return true;
    }
    selected = pressedIndex;
    if (sink)
        sink->Redraw();
    return true;
}

bool CBaseRes::OnMouseMove(int x, int y)
{
    // Anywhere above the strip's bottom: a drag may pass over the tabs, and a quick one may
    // leave the panel between two moves.
    if (x < stripRect.left || x >= stripRect.right || y >= stripRect.bottom)
        return false;
    if (!pressed)
        return false;
    // A press between cells left an empty rectangle, so it starts no drag; dragStarted keeps
    // BeginDrag to one call for each press.
    if (!dragStarted && pressedRect.PtInRect(pressX, pressY) && !pressedRect.PtInRect(x, y)) {
        BeginDrag();
        dragStarted = 1;
    }
    lastX = x;
    lastY = y;
    return true;
}

bool CBaseRes::OnMouseUp(int x, int y)
{
    pressed = 0;
    pressedIndex = -1;
    return stripRect.PtInRect(x, y);
}

void CBaseRes::RemoveItem(int index)
{
    // EraseItem may index its container unchecked, as ResItems does, so the range is tested here.
    if (HasItem(index))
        EraseItem(index);
}
