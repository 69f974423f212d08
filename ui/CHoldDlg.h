#pragma once
// The veil: a topmost layer over the whole screen that takes every press, so nothing below
// can be touched, with one exit button at the bottom. It is almost invisible (black at alpha
// 2), so the screen stays in view; where nothing composites it shows the screen as it was
// when the veil came up. It always has a way out: Escape ends it too, and a drawn button
// stands in for a missing exit picture.

#include "ui/CPictureDlg.h"

class CHoldDlg : public CPictureDlg {
    Q_OBJECT
public:
    explicit CHoldDlg(QWidget* parent);

    // left = W/2 - w/2, top = H - h - 20 for a window of W x H and an exit picture of w x h.
    static QRect GetExitRect(QSize window, QSize exit);
    QRect GetExitRect() const;
    QImage Render() const override;
    // Covers the screen and runs until the exit: 1.
    int Run();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage backdrop; // the screen beneath, where nothing composites
};
