#include "ui/CViewerWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb kGripColor = 0xFF0000FF;

} // namespace

CViewerWindow::CViewerWindow(QWidget* parent, int gripSize, int gripInset)
    : CLayeredWindow(parent), gripSize(gripSize), gripInset(gripInset), message(new QLabel(this))
{
    // Opaque: the view is a window of its own inside this one, and the band is drawn solid.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setFocusPolicy(Qt::ClickFocus);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setMargin(12);
    message->setStyleSheet(QStringLiteral("QLabel { background: #30343c; color: white; font-size: 16px; }"));
    message->hide();
    Attach(this, this);
}

CViewerWindow::~CViewerWindow() = default;

CRect CViewerWindow::GetGripRect() const
{
    return CRect(width() - gripSize, height() - gripSize, width(), height());
}

void CViewerWindow::ShowMessage(const QString& text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        message->raise();
}

QString CViewerWindow::GetMessage() const
{
    return message->isVisible() ? message->text() : QString();
}

void CViewerWindow::Layout()
{
    message->setGeometry(ViewRect(size()));
}

void CViewerWindow::DrawBackground(QPainter& g)
{
    CVirToolBar::DrawBackground(g);
    // Hatching across the grip's lower-right half, one line every 4 px.
    const CRect grip = GetGripRect();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(QColor::fromRgba(kGripColor), 1.0));
    for (int b = 2; b < grip.Width() - 4; b += 4)
        g.drawLine(QPointF(grip.right - gripInset, grip.top + b), QPointF(grip.left + b, grip.bottom - gripInset));
}

void CViewerWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    resizing = false;
    dragging = false;
    if (OnMouseDown(p.x(), p.y()))
        return;
    if (GetGripRect().ToQRect().contains(p)) {
        resizing = true;
        lastCursor = event->globalPosition().toPoint();
        return;
    }
    dragging = true;
    grabOffset = event->globalPosition().toPoint() - pos();
}

void CViewerWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    TrackTip(global);
    if (dragging) {
        move(global - grabOffset);
        return;
    }
    if (resizing && IsPressed()) {
        const QPoint delta = global - lastCursor;
        lastCursor = global;
        ResizeBy(delta);
        return;
    }
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
}

void CViewerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    const QPoint p = event->position().toPoint();
    OnMouseUp(p.x(), p.y());
    if (resizing) {
        resizing = false;
        OnResizeEnd();
    }
}

void CViewerWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape close nothing here.
    if (IsSwallowedKey(event->key()))
        return;
    CLayeredWindow::keyPressEvent(event);
}

void CViewerWindow::focusOutEvent(QFocusEvent* event)
{
    CLayeredWindow::focusOutEvent(event);
    pressed = 0;
    resizing = false;
    dragging = false;
}

void CViewerWindow::resizeEvent(QResizeEvent* event)
{
    CLayeredWindow::resizeEvent(event);
    Layout();
    Redraw();
}
