/*
 * A two-page popup for dash styles and line ends, driven by hit codes. HitTest turns a point into
 * a code, the mouse handlers keep it in hover and redraw, and releasing passes it to OnItem, which
 * switches the page or sets the style on the board. DrawOver works the highlighted row back out of
 * the same code.
 */
#include "ui/CLineStyleDlg.h"

#include "board/FileNode.h"
#include "platform/SkinDraw.h"
#include "ui/LanguageText.h"
#include "ui/StylePopupLayout.h"
#include "ui/StylePopupSkins.h"

#include <QPainter>

namespace {

// 0 means no hit. Dash rows count up from 2 and must stay below 9, so this numbering has room for
// at most seven rows.
constexpr int kHitStyleTab = 1;
constexpr int kHitCapTab = 9;
constexpr int kFirstDashHit = 2;
constexpr int kFirstCapHit = 10;

} // namespace

CLineStyleDlg::CLineStyleDlg(FileNode& b, QWidget* parent)
    : CSkinPopup(b, parent, QSize(kStylePopupWidth, kStylePopupHeight)), styleSkin(LoadSkin(kLineStyleSkinFile)),
      capSkin(LoadSkin(kLineCapSkinFile))
{
    setWindowTitle(QStringLiteral("Vantora line style"));
    // A skin that cannot be loaded is painted instead, so the resize below has a real size.
    if (styleSkin.isNull())
        styleSkin = PaintLineStyleSkin(0);
    if (capSkin.isNull())
        capSkin = PaintLineStyleSkin(1);
    resize(styleSkin.size());
}

int CLineStyleDlg::HitTest(int x, int y) const
{
    if (kStyleTab.PtInRect(x, y))
        return kHitStyleTab;
    if (kCapTab.PtInRect(x, y))
        return kHitCapTab;
    // Both pages share the row rectangles, and the page picks the code: the third row is 4 on page
    // 0 and 12 on page 1.
    for (int k = 0; k < kStyleRowCount; ++k)
        if (kStyleRows[size_t(k)].PtInRect(x, y))
            return (page == 0 ? kFirstDashHit : kFirstCapHit) + k;
    return 0;
}

void CLineStyleDlg::OnItem(int hit)
{
    if (hit == kHitStyleTab)
        page = 0;
    else if (hit == kHitCapTab)
        page = 1;
    else if (hit >= kFirstDashHit && hit < kFirstDashHit + kStyleRowCount)
        ApplyDashStyle(hit - kFirstDashHit);
    else if (hit >= kFirstCapHit && hit < kFirstCapHit + kStyleRowCount)
        ApplyArrowStyle(hit - kFirstCapHit);
    // What the row changed on the page is an undo step of its own.
    board.SaveUndo();
}

void CLineStyleDlg::ApplyDashStyle(int index)
{
    board.SetDashStyle(index);
}

void CLineStyleDlg::ApplyArrowStyle(int index)
{
    board.SetArrowStyle(index);
}

void CLineStyleDlg::DrawOver(QPainter& g) const
{
    DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextLineStyle), kStyleTextSize, kStyleTab, true);
    DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kTextLineCap), kStyleTextSize, kCapTab, true);
    // Stays -1 over a tab or nothing, so only rows are highlighted.
    int row = -1;
    if (hover >= kFirstDashHit && hover < kFirstDashHit + kStyleRowCount)
        row = hover - kFirstDashHit;
    else if (hover >= kFirstCapHit && hover < kFirstCapHit + kStyleRowCount)
        row = hover - kFirstCapHit;
    if (row >= 0)
        g.fillRect(kStyleRows[size_t(row)].ToQRect(), QColor::fromRgba(kStyleHoverFill));
}

void CLineStyleDlg::OnMouseDown(int x, int y)
{
    hover = HitTest(x, y);
    if (hover != 0)
        Redraw();
    pressed = true;
}

void CLineStyleDlg::OnMouseMove(int x, int y)
{
    // The highlight follows the pointer only while the button is held.
    if (!pressed)
        return;
    const int hit = HitTest(x, y);
    if (hit != hover) {
        hover = hit;
        Redraw();
    }
}

void CLineStyleDlg::OnMouseUp(int x, int y)
{
    // The release point decides, not the press: sliding to another row before letting go chooses
    // that one.
    hover = HitTest(x, y);
    if (hover != 0)
        OnItem(hover);
    // Also after a click on an empty part: its highlight goes.
    Redraw();
    pressed = false;
}

void CLineStyleDlg::OnFocusLost(QWidget* to)
{
    // The release may never arrive once focus is gone; without this, later moves would still count
    // as a drag.
    pressed = false;
    CSkinPopup::OnFocusLost(to);
}
