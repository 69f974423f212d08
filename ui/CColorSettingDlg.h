#pragma once
// The colour popup: two panels of twenty swatches. The left one ("ForeColor") colours the
// selected objects and the pen, the right one ("BackColor") fills the selected figures, or the
// plain page's background when nothing is selected. Each panel also offers the system colour
// dialog and a picture file instead of a colour. One click applies and closes the popup; losing
// the focus closes it and the sub-toolbar it was opened from.

#include "ui/CSkinPopup.h"

#include <QRgb>
#include <optional>

class CColorSettingDlg : public CSkinPopup {
    Q_OBJECT
public:
    CColorSettingDlg(FileNode& board, QWidget* parent);

    // The item (1 to 44) under the point, else 0.
    static int HitTest(int x, int y);
    // What a click on the item does (nothing for 0).
    void OnItem(int item);
    int LastHit() const { return lastHit; }
    // The colour of the selection and the pen; the fill of the selected figures (or the page).
    void SetObjectColor(QRgb argb);
    void SetFillColor(QRgb argb);
    // One picture file for the selected stamp, texture and picture objects; for the
    // selected figures' fill (or the picture page's background).
    void ChooseObjectTexture();
    void ChooseFillTexture();

    void OnMouseUp(int x, int y) override;

protected:
    const QImage& CurrentSkin() const override { return skin; }
    void DrawOver(QPainter& g) const override;
    // The system colour dialog, starting at black; nothing when cancelled.
    virtual std::optional<QRgb> RunColorDialog();
    // One picture chosen and loaded; null when cancelled or when the file gives no picture.
    QImage ChoosePicture();

private:
    QImage skin;
    int lastHit = 0;
};
