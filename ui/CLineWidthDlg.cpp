/*
 * Keeps one number in step between a drawn slider, the preset cells and the picture of the popup.
 * The slider is offered each mouse event first; a press or release it does not take goes to the
 * presets, while a drag reaches the value through OnSliderChange. A release then calls the
 * subclass's Apply, which hands the value to the board, and saves the undo step after it.
 */
#include "ui/CLineWidthDlg.h"

#include "board/FileNode.h"
#include "platform/SkinDraw.h"
#include "ui/LanguageText.h"
#include "ui/StylePopupSkins.h"

#include <QPainter>
#include <algorithm>

CValuePopup::CValuePopup(FileNode& b, QWidget* parent, const ValuePopupKind& k)
    : CSkinPopup(b, parent, QSize(kValuePopupWidth, kValuePopupHeight)), kind(k),
      skin(LoadSkin(QString::fromLatin1(k.skinFile))), thumb(LoadSkin(kSliderThumbFile))
{
    if (skin.isNull())
        skin = PaintValueSkin(kind);
    if (thumb.isNull())
        thumb = PaintSliderThumb();
    // The loaded or painted skin decides the final window size, replacing the size given to the
    // base class.
    resize(skin.size());
    slider.Init(this, kValueSlider.left, kValueSlider.top, kValueSlider.right, kValueSlider.bottom, kind.minimum,
                kind.maximum);
    // The slider starts from the same value as the number drawn beside it.
    slider.SetValue(value);
}

int CValuePopup::HitPreset(int x, int y) const
{
    for (size_t i = 0; i < kValuePresetCells.size(); ++i)
        if (kValuePresetCells[i].PtInRect(x, y))
            return kind.presets[i];
    return 0;
}

void CValuePopup::DrawOver(QPainter& g) const
{
    const QPoint t = slider.GetThumbPoint();
    // The thumb point is the centre of the thumb, so half the picture is taken off each way: a 20
    // pixel wide thumb at x 100 is drawn from 90.
    g.drawImage(t.x() - thumb.width() / 2, t.y() - thumb.height() / 2, thumb);
    DrawTextInRectAtSize(g, 0xFF000000, LoadLanguageText(kind.titleTextId), kind.textSize, kValueTitle, false);
    DrawTextInRectAtSize(g, 0xFF000000, QString::number(value), kind.textSize, kValueNumber, true);
    const auto preset = std::find(kind.presets.begin(), kind.presets.end(), value);
    if (preset != kind.presets.end()) {
        const CRect& r = kValuePresetCells[size_t(preset - kind.presets.begin())];
        // One pixel is added on each side, so a cell 30 wide gets a fill 32 wide.
        const QRect grown(r.left - 1, r.top - 1, r.Width() + 2, r.Height() + 2);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.fillRect(grown, QColor::fromRgba(kPresetHighlightFill));
        g.setPen(QPen(QColor::fromRgba(kPresetHighlightFrame), 1));
        g.setBrush(Qt::NoBrush);
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so one is
        // taken off to keep the frame on the outer pixels of the fill.
        g.drawRect(grown.adjusted(0, 0, -1, -1));
    }
}

void CValuePopup::OnSliderChange()
{
    value = slider.GetValue();
    Redraw();
}

void CValuePopup::TakePreset(int x, int y)
{
    // The slider did not take this event, so its thumb is let go before a preset can move it.
    slider.SetPressed(false);
    if (const int p = HitPreset(x, y)) {
        value = p;
        slider.SetValue(p);
        Redraw();
    }
}

void CValuePopup::OnMouseDown(int x, int y)
{
    if (!slider.OnMouseDown(x, y))
        TakePreset(x, y);
}

void CValuePopup::OnMouseMove(int x, int y)
{
    // Nothing is applied while dragging.
    if (!slider.OnMouseMove(x, y))
        slider.SetPressed(false);
}

void CValuePopup::OnMouseUp(int x, int y)
{
    if (!slider.OnMouseUp(x, y))
        TakePreset(x, y);
    Apply();
    // What the value changed on the page is an undo step of its own.
    board.SaveUndo();
}

void CValuePopup::OnFocusLost(QWidget* to)
{
    slider.SetPressed(false);
    CSkinPopup::OnFocusLost(to);
}

CLineWidthDlg::CLineWidthDlg(FileNode& b, QWidget* parent) : CValuePopup(b, parent, kLineWidthKind)
{
    setWindowTitle(QStringLiteral("Vantora line width"));
}

void CLineWidthDlg::Apply()
{
    board.SetWidth(float(GetValue()));
}

CTransparenceSettingDlg::CTransparenceSettingDlg(FileNode& b, QWidget* parent) : CValuePopup(b, parent, kTransparencyKind)
{
    setWindowTitle(QStringLiteral("Vantora transparency"));
}

void CTransparenceSettingDlg::Apply()
{
    board.SetTransparency(GetValue());
}
