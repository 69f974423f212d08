#include "ui/CSkinPopup.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "ui/PopupPlacement.h"
#include "ui/CVirToolBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CSkinPopup::CSkinPopup(FileNode& b, QWidget* parent, QSize layoutSize) : CLayeredWindow(parent), board(b)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(layoutSize);
}

CSkinPopup::~CSkinPopup() = default;

QImage CSkinPopup::LoadSkin(const QString& file)
{
    const QImage loaded = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + file));
    return loaded.isNull() ? QImage() : loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void CSkinPopup::ShowAt(QPoint anchor)
{
    move(PlacePopup(anchor, size(), ScreenRectAt(anchor)));
    Redraw();
    show();
    raise();
    activateWindow();
    setFocus();
}

QImage CSkinPopup::Render() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.drawImage(image.rect(), CurrentSkin());
    DrawOver(g);
    return image;
}

void CSkinPopup::Redraw()
{
    ShowPicture(Render());
}

void CSkinPopup::OnFocusLost(QWidget* to)
{
    hide();
    if (companion && to != companion)
        companion->hide();
}

void CSkinPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSkinPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSkinPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSkinPopup::keyPressEvent(QKeyEvent* event)
{
    // Like the toolbars, the popups swallow Return and Escape.
    if (IsSwallowedKey(event->key())) {
        event->accept();
        return;
    }
    CLayeredWindow::keyPressEvent(event);
}

void CSkinPopup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        OnFocusLost(QApplication::activeWindow());
    CLayeredWindow::changeEvent(event);
}
