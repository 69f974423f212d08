#pragma once
// The screen capture's window: the board's full-screen window that shows the frozen screen
// dimmed while the teacher chooses a part of it with the pointer, and hands the part to the
// board's page as a picture. Made hidden on the first capture and kept for the board's life;
// its mode and source hold from one capture to the next. Escape drops a capture.

#include "exchange/CCamera.h"

#include <QWidget>

class CVantoraDlg;

class CCameraDlg : public QWidget, public CCamera, public ICameraWindow {
    Q_OBJECT
public:
    static constexpr int kDialogId = 136;

    // board: its parent, whose page takes the pictures.
    explicit CCameraDlg(CVantoraDlg& board);
    ~CCameraDlg() override;

    // Over the whole screen, hidden.
    bool OnInitDialog();
    // The capture begun; the window shows unless the whole screen is taken at once.
    void Start() override;
    // The screen source grabs the desktop with the board's windows out of the way; the page
    // source grabs the board as it is shown.
    QImage Grab() override;
    // The cut becomes a picture on the board's page where it was taken; then the window hides.
    void Deliver() override;
    // The capture dropped and the board given back as it was.
    void CancelCapture();

    CRect ClientRect() const override;
    void ShowFrame(const QImage& frame) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The board and its own windows back over everything, the board taking the keyboard.
    void ReturnToBoard();

    CVantoraDlg& board;
};
