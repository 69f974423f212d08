#include "ui/CLayeredWindow.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

bool gComposited = false;
// A light grey that suits every skin's edge.
constexpr QRgb kBackdrop = 0xFFE4EAF0;

} // namespace

QImage PictureForScreen(const QImage& picture, bool composited, QRgb backdrop)
{
    if (composited || picture.isNull())
        return picture;
    QImage flat(picture.size(), QImage::Format_ARGB32_Premultiplied);
    flat.fill(QColor::fromRgb(qRed(backdrop), qGreen(backdrop), qBlue(backdrop)));
    QPainter g(&flat);
    g.drawImage(0, 0, picture);
    return flat;
}

CLayeredWindow::CLayeredWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::FramelessWindowHint)
{
    // The alpha channel must be there from the window's first mapping on.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
}

CLayeredWindow::~CLayeredWindow() = default;

void CLayeredWindow::ShowPicture(const QImage& picture)
{
    shown = PictureForScreen(picture, gComposited, kBackdrop);
    update();
}

void CLayeredWindow::SetComposited(bool composited)
{
    gComposited = composited;
}

bool CLayeredWindow::IsComposited()
{
    return gComposited;
}

void CLayeredWindow::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The picture replaces what the window showed, alpha included.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(event->rect(), Qt::transparent);
    if (!shown.isNull())
        p.drawImage(event->rect(), shown, event->rect());
}
