#pragma once
// The screen-capture toolbar: a small skinned bar that opens under the board's screen-camera
// button with three capture buttons (a dragged rectangle, the whole screen, a free-form area)
// and one two-faced button for the source (the screen or the page). It captures nothing
// itself: every button posts its id to the board as a toolbar command. The face shown is the
// source in force; pressing it shows the other. It hides when its close mark is pressed and
// when it loses the focus, taking the sub-toolbar it was opened from with it.

#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QImage>
#include <QPoint>
#include <QPointer>

class CCameraToolBarDlg : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    static constexpr int kDialogId = 170;

    // board: the window the commands go to.
    explicit CCameraToolBarDlg(QWidget* board);
    ~CCameraToolBarDlg() override;

    // Sized to its skin, its buttons made, drawn.
    bool OnInitDialog();
    void LoadButtons();
    // Centred on the point's x with its top edge at the point, shown and given the focus.
    void ShowAt(QPoint anchor);

    void DrawBackground(QPainter& g) override;
    void OnButtonClicked(int buttonId) override;
    void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) override;
    const QImage* SelectedUnderlay(int) override { return underlays[0].isNull() ? nullptr : &underlays[0]; }
    const QImage* PressedUnderlay(int) override { return underlays[1].isNull() ? nullptr : &underlays[1]; }
    const QImage* FourthUnderlay(int) override { return underlays[2].isNull() ? nullptr : &underlays[2]; }

    // A left press at a client point, after the buttons had it: the close mark hides the bar.
    void OnLeftDown(QPoint p);
    // The focus went to `to` (null: to no window of the program): the bar hides, and the
    // companion with it unless the focus went there.
    void OnFocusLost(QWidget* to);
    void SetCompanion(QWidget* window) { companion = window; }
    // 1 while the "Screen" face shows, 0 while the "Page" face does.
    int GetSourceFlag() const { return sourceFlag; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The source button's face that matches the flag shown, the other hidden.
    void ShowSourceFace();

    QImage underlays[3]; // selected, pressed, unavailable
    int sourceFlag = 1;
    QPointer<QWidget> companion;
};
