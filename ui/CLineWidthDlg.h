#pragma once
// The twin popups that set a number with a drawn slider or one of six preset cells: the
// line-width popup (1 to 50 px, the selection's and the tools' pen width) and the transparency
// popup (0 to 100 per cent, the selection's transparency). Each stays open while it is used and
// applies its value on every release of the button inside it; it hides when it loses the
// focus, and the line-width popup hides the sub-toolbar it was opened from too. The value
// survives between openings.

#include "ui/CSkinPopup.h"
#include "ui/CVirSlider.h"
#include "ui/StylePopupLayout.h"

class CValuePopup : public CSkinPopup, public ISliderEvent {
    Q_OBJECT
public:
    CValuePopup(FileNode& board, QWidget* parent, const ValuePopupKind& kind);

    // The preset value of the first cell under the point, else 0.
    int HitPreset(int x, int y) const;
    int GetValue() const { return value; }
    const CVirSlider& Slider() const { return slider; }
    // The value to the document.
    virtual void Apply() = 0;

    void OnMouseDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnFocusLost(QWidget* to) override;
    // The slider's value is taken before the redraw, so the number and the highlight follow
    // the thumb during a drag.
    void OnSliderChange() override;
    void OnSliderRelease() override {}

protected:
    const QImage& CurrentSkin() const override { return skin; }
    void DrawOver(QPainter& g) const override;

private:
    // A press or release the slider did not take: a preset cell under it becomes the value.
    void TakePreset(int x, int y);

    const ValuePopupKind& kind;
    QImage skin;
    QImage thumb;
    CVirSlider slider;
    int value = 1;
};

class CLineWidthDlg : public CValuePopup {
    Q_OBJECT
public:
    CLineWidthDlg(FileNode& board, QWidget* parent);
    void Apply() override;
};

class CTransparenceSettingDlg : public CValuePopup {
    Q_OBJECT
public:
    CTransparenceSettingDlg(FileNode& board, QWidget* parent);
    void Apply() override;
};
