#pragma once
// What the media player and the document viewer share: a captionless window over the board
// with a view (the video, the document), a band of drawn buttons beneath it and a resize grip
// in the bottom-right corner drawn as blue hatching. A press outside the buttons and the grip
// drags the window; a drag from the grip resizes it. Where nothing can be shown the view
// gives way to a message, never to an empty window.

#include "platform/CRect.h"
#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QPoint>

class QLabel;

class CViewerWindow : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    // gripSize: the grip square's side; gripInset: how far the hatching keeps from the
    // window's right and bottom edges.
    CViewerWindow(QWidget* parent, int gripSize, int gripInset);
    ~CViewerWindow() override;

    // The grip square, in window coordinates.
    CRect GetGripRect() const;
    // The message over the view; an empty text takes it away.
    void ShowMessage(const QString& text);
    // The message shown, or empty.
    QString GetMessage() const;

    void DrawBackground(QPainter& g) override;

protected:
    // The view's place in the window, for a window of this size.
    virtual QRect ViewRect(QSize window) const = 0;
    // The grip was dragged by delta since the last move: the window's new size follows.
    virtual void ResizeBy(QPoint delta) = 0;
    virtual void OnResizeEnd() {}
    // The view and the buttons placed for the window's size.
    virtual void Layout();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int gripSize;
    int gripInset;
    QLabel* message; // a child: the window owns it
    bool resizing = false;
    bool dragging = false;
    QPoint lastCursor;
    QPoint grabOffset;
};
