#pragma once
// What the veil, the dustbin and the about box share: a skinned window that shows one
// composed picture, and a modal run that ends with a result.

#include "ui/CLayeredWindow.h"

#include <QImage>

class QEventLoop;

class CPictureDlg : public CLayeredWindow {
    Q_OBJECT
public:
    CPictureDlg(QWidget* parent, Qt::WindowFlags extra = {});
    ~CPictureDlg() override;

    // Shows the window and waits until End; the result given to End (0 when it was closed).
    int DoModal();
    void End(int result);
    // The window as it is drawn, its own size: the picture stretched over it.
    virtual QImage Render() const;
    // Composes the picture again and shows it.
    void Redraw();

protected:
    void closeEvent(QCloseEvent* event) override;

    QImage picture;

private:
    QEventLoop* loop = nullptr; // the running DoModal's loop, not owned
    int result = 0;
};
