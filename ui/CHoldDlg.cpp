#include "ui/CHoldDlg.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/BoardWindowImages.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// A plain exit button, for a program folder without its picture.
QImage DrawnExitButton()
{
    QImage image(kVeilExitWidth, kVeilExitHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(190, 50, 40));
    p.drawRoundedRect(QRectF(1, 1, kVeilExitWidth - 2, kVeilExitHeight - 2), 12, 12);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(kVeilExitWidth / 2.0, kVeilExitHeight / 2.0);
    p.drawLine(c + QPointF(-10, -10), c + QPointF(10, 10));
    p.drawLine(c + QPointF(10, -10), c + QPointF(-10, 10));
    return image;
}

} // namespace

CHoldDlg::CHoldDlg(QWidget* parent)
    : CPictureDlg(parent, Qt::WindowStaysOnTopHint)
{
    // The picture is the exit button.
    picture = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/ExitHodeN.png")));
    if (picture.isNull())
        picture = DrawnExitButton();
    setFocusPolicy(Qt::StrongFocus);
}

QRect CHoldDlg::GetExitRect(QSize window, QSize exit)
{
    const int left = window.width() / 2 - exit.width() / 2;
    const int right = window.width() / 2 + exit.width() / 2;
    const int top = window.height() - exit.height() - 20;
    return QRect(QPoint(left, top), QPoint(right - 1, window.height() - 20 - 1));
}

QRect CHoldDlg::GetExitRect() const
{
    return GetExitRect(size(), picture.size());
}

QImage CHoldDlg::Render() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    if (!backdrop.isNull()) {
        QPainter b(&image);
        b.drawImage(image.rect(), backdrop);
    } else {
        image.fill(qRgba(0, 0, 0, 2)); // still takes the mouse, shows what is below
    }
    QPainter g(&image);
    g.drawImage(GetExitRect(), picture);
    return image;
}

int CHoldDlg::Run()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    setGeometry(area);
    // Where nothing blends the almost invisible layer, it would be a black screen: show the
    // screen as it is instead.
    if (!IsComposited() && screen)
        backdrop = screen->grabWindow(0).toImage();
    return DoModal();
}

void CHoldDlg::mousePressEvent(QMouseEvent* event)
{
    // Presses elsewhere are taken and do nothing.
    if (event->button() == Qt::LeftButton && GetExitRect().contains(event->position().toPoint()))
        End(1);
}

void CHoldDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        End(1);
}
