#pragma once
// The line-style popup: two pages of seven rows, the dash styles ("Line Style") and the line
// ends ("Line Cap"), switched by two tabs. A click on a row gives its style to the selected
// strokes and lines and to the tools at once; the popup stays open, with the chosen row
// highlighted, until it loses the focus (then it hides the sub-toolbar too). Page and
// highlight survive until the next opening.

#include "ui/CSkinPopup.h"

class CLineStyleDlg : public CSkinPopup {
    Q_OBJECT
public:
    CLineStyleDlg(FileNode& board, QWidget* parent);

    // 1 the Line Style tab, 9 the Line Cap tab, 2 to 8 the rows of the Line Style page and
    // 10 to 16 those of the Line Cap page, else 0.
    int HitTest(int x, int y) const;
    void OnItem(int hit);
    void ApplyDashStyle(int index);
    void ApplyArrowStyle(int index);
    int GetPage() const { return page; }
    int GetHover() const { return hover; }

    void OnMouseDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnFocusLost(QWidget* to) override;

protected:
    const QImage& CurrentSkin() const override { return page == 0 ? styleSkin : capSkin; }
    void DrawOver(QPainter& g) const override;

private:
    QImage styleSkin;
    QImage capSkin;
    int hover = 0;
    int page = 0;
    bool pressed = false;
};
