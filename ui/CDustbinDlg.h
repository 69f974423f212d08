#pragma once
// The dustbin: a picture in the screen's bottom-right corner, shown while objects are
// dragged; the board deletes a selection released over it (it tests the drop point against
// WindowRect). Not topmost; losing the focus hides it.

#include "ui/CPictureDlg.h"

class CDustbinDlg : public CPictureDlg {
    Q_OBJECT
public:
    explicit CDustbinDlg(QWidget* parent);

    // 5 px in from the bottom-right corner of a screen of that size, at the picture's size.
    static QRect PlaceOnScreen(QSize screen, QSize picture);
    // The window's rectangle on the screen.
    QRect WindowRect() const { return geometry(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The about box: one picture centred on the screen; a left press closes it.
class CAboutDlg : public CPictureDlg {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);

    static QRect PlaceOnScreen(QSize screen, QSize picture);
    // Centres the box and runs it until a press: 1.
    int Run();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
