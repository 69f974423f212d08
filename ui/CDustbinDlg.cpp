#include "ui/CDustbinDlg.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/BoardWindowImages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

QImage ProgramPicture(const char* name)
{
    return LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + QLatin1String(name)));
}

// A plain framed panel of the picture's size, for a program folder without it.
QImage PlainPanel(QSize size, const QString& text)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(70, 76, 88));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(QRect(1, 1, size.width() - 2, size.height() - 2));
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

CDustbinDlg::CDustbinDlg(QWidget* parent) : CPictureDlg(parent)
{
    picture = ProgramPicture("DustbinDlg.png");
    if (picture.isNull())
        picture = PlainPanel(QSize(kDustbinSize, kDustbinSize), QStringLiteral("X"));
    setGeometry(PlaceOnScreen(ScreenSize(), picture.size()));
    Redraw();
}

QRect CDustbinDlg::PlaceOnScreen(QSize screen, QSize size)
{
    return QRect(QPoint(screen.width() - size.width() - 5, screen.height() - size.height() - 5),
                 QPoint(screen.width() - 5 - 1, screen.height() - 5 - 1));
}

void CDustbinDlg::focusOutEvent(QFocusEvent* event)
{
    CPictureDlg::focusOutEvent(event);
    hide();
}

CAboutDlg::CAboutDlg(QWidget* parent) : CPictureDlg(parent)
{
    picture = ProgramPicture("AboutDlg.png");
    if (picture.isNull())
        picture = PlainPanel(QSize(kAboutWidth, kAboutHeight), QStringLiteral("Vantora"));
}

QRect CAboutDlg::PlaceOnScreen(QSize screen, QSize size)
{
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

int CAboutDlg::Run()
{
    setGeometry(PlaceOnScreen(ScreenSize(), picture.size()));
    return DoModal();
}

void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        End(1);
}
