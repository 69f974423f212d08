#pragma once
// What the style popups share: a skinned window over the board, created once and kept, that
// opens under the button that asked for it, composes its whole picture on every redraw, takes
// the left button's press, move and release in its own pixels, and hides when the keyboard
// focus leaves it. Losing the focus may also hide a companion window (the sub-toolbar the
// popup was opened from), except when the focus goes to that companion itself: the user is
// pressing another of its buttons.

#include "ui/CLayeredWindow.h"

#include <QImage>
#include <QPointer>
#include <QSize>

class FileNode;
class QPainter;

class CSkinPopup : public CLayeredWindow {
    Q_OBJECT
public:
    // board: the document the popup applies its choice to; parent: the board window.
    CSkinPopup(FileNode& board, QWidget* parent, QSize layoutSize);
    ~CSkinPopup() override;

    // Placed under the anchor (flipped or pushed inside the screen), shown, given the focus.
    void ShowAt(QPoint anchor);
    void Redraw();
    // The window as it is drawn, at its own size: the skin shown now, stretched over it, with
    // what DrawOver adds.
    QImage Render() const;
    // The left button in window pixels.
    virtual void OnMouseDown(int x, int y) {}
    virtual void OnMouseMove(int x, int y) {}
    virtual void OnMouseUp(int x, int y) {}
    // The focus went to `to` (null: to no window of the board): the popup hides, and the
    // companion with it unless the focus went there.
    virtual void OnFocusLost(QWidget* to);
    void SetCompanion(QWidget* window) { companion = window; }

    // The skin "UI/Icon/<file>" of the program folder; null when missing (the popup then
    // paints its skin itself, so it still opens at its size with its cells where they belong).
    static QImage LoadSkin(const QString& file);

protected:
    virtual const QImage& CurrentSkin() const = 0;
    // Texts, the thumb and highlights over the skin (anti-aliased).
    virtual void DrawOver(QPainter& g) const = 0;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

    FileNode& board;

private:
    QPointer<QWidget> companion;
};
