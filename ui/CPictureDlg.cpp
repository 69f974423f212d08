#include "ui/CPictureDlg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>

CPictureDlg::CPictureDlg(QWidget* parent, Qt::WindowFlags extra) : CLayeredWindow(parent, Qt::Tool | extra) {}

CPictureDlg::~CPictureDlg()
{
    if (loop)
        loop->quit();
}

QImage CPictureDlg::Render() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.drawImage(image.rect(), picture);
    return image;
}

void CPictureDlg::Redraw()
{
    ShowPicture(Render());
}

int CPictureDlg::DoModal()
{
    QEventLoop modal;
    loop = &modal;
    result = 0;
    Redraw();
    show();
    raise();
    activateWindow();
    setFocus();
    modal.exec();
    loop = nullptr;
    return result;
}

void CPictureDlg::End(int value)
{
    result = value;
    hide();
    if (loop)
        loop->quit();
}

void CPictureDlg::closeEvent(QCloseEvent* event)
{
    End(0);
    event->accept();
}
