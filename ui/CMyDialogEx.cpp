#include "ui/CMyDialogEx.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int kEdgeZone = 20;
constexpr int kWatchMs = 200;
constexpr int kSlideMs = 5;

} // namespace

QRect DockingState::OnMoving(QRect proposed, QPoint cursor, QSize screen, bool& stopWatch)
{
    stopWatch = false;
    const int h = proposed.height();
    const int w = proposed.width();
    const int sw = screen.width();
    const int sh = screen.height();
    QRect r = proposed;
    if (cursor.y() <= kEdgeZone) {
        r = QRect(r.left(), -topOffset, w, h);
        edge = Top;
    } else if (cursor.y() >= sh - kEdgeZone - bottomMargin) {
        r = QRect(r.left(), sh - bottomMargin - h, w, h);
        edge = Bottom;
    } else if (cursor.x() < kEdgeZone || cursor.x() >= sw - kEdgeZone) {
        if (!sideDocked)
            savedHeight = h;
        r = QRect(cursor.x() < kEdgeZone ? 0 : sw - w, r.top(), w, h);
        sideDocked = 1;
        edge = cursor.x() < kEdgeZone ? Left : Right;
    } else {
        if (sideDocked) {
            r.setHeight(savedHeight);
            sideDocked = 0;
        }
        if (watching) {
            stopWatch = true;
            watching = 0;
        }
        edge = None;
    }
    return r;
}

bool DockingState::OnPointerOver(int x, QSize screen)
{
    if (edge == None || watching || x >= screen.width() + kEdgeZone)
        return false;
    watching = 1;
    hiding = 0;
    slideDone = 0;
    return true;
}

bool DockingState::OnWatchTick(QPoint cursor, QRect window)
{
    if (!autoHide)
        return false;
    if (window.adjusted(-kEdgeZone, -kEdgeZone, kEdgeZone, kEdgeZone).contains(cursor))
        return false;
    watching = 0;
    hiding = 1;
    slideDone = 0;
    return true;
}

QRect DockingState::SlideStep(QRect window, QSize screen)
{
    if (edge == None || !autoHide)
        return window;
    const int w = window.width();
    const int h = window.height();
    const int sw = screen.width();
    const int sh = screen.height();
    // A window narrower or shorter than 10 px still moves, a pixel a step.
    const int sideStep = std::max(1, w / 10);
    const int upStep = std::max(1, h / 10);
    // Positions are moved by their edge; each branch clamps at the end and sets slideDone.
    auto place = [&](int left, int top) {
        window.moveTo(left, top);
        return window;
    };
    switch (edge) {
    case Left: {
        const int right = window.left() + w; // exclusive right edge
        if (hiding) {
            const int next = right - sideStep;
            if (next <= strip) {
                slideDone = 1;
                return place(strip - w, window.top());
            }
            return place(next - w, window.top());
        }
        const int next = right + sideStep;
        if (next >= w) {
            slideDone = 1;
            return place(0, window.top());
        }
        return place(next - w, window.top());
    }
    case Top: {
        const int bottom = window.top() + h;
        if (hiding) {
            const int next = bottom - upStep;
            if (next <= strip) {
                slideDone = 1;
                return place(window.left(), strip - h);
            }
            return place(window.left(), next - h);
        }
        const int next = window.top() + upStep;
        if (next >= -topOffset) {
            slideDone = 1;
            return place(window.left(), -topOffset);
        }
        return place(window.left(), next);
    }
    case Right: {
        if (hiding) {
            const int next = window.left() + sideStep;
            if (next >= sw - strip) {
                slideDone = 1;
                return place(sw - strip, window.top());
            }
            return place(next, window.top());
        }
        const int next = window.left() - sideStep;
        if (next <= sw - w) {
            slideDone = 1;
            return place(sw - w, window.top());
        }
        return place(next, window.top());
    }
    case Bottom: {
        if (hiding) {
            const int next = window.top() + upStep;
            if (next >= sh - strip) {
                slideDone = 1;
                return place(window.left(), sh - strip);
            }
            return place(window.left(), next);
        }
        // Sliding in ends flush with the screen bottom, not at the docking margin.
        const int next = window.top() - upStep;
        if (next <= sh - h) {
            slideDone = 1;
            return place(window.left(), sh - h);
        }
        return place(window.left(), next);
    }
    default:
        return window;
    }
}

bool CMyDialogEx::activatedByClick = false;

CMyDialogEx::CMyDialogEx(QWidget* parent) : QWidget(parent)
{
    watchTimer.setInterval(kWatchMs);
    slideTimer.setInterval(kSlideMs);
    connect(&watchTimer, &QTimer::timeout, this, &CMyDialogEx::WatchTick);
    connect(&slideTimer, &QTimer::timeout, this, &CMyDialogEx::SlideTick);
}

QSize CMyDialogEx::ScreenSize() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

void CMyDialogEx::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (placing || !isVisible())
        return;
    bool stopWatch = false;
    const QRect docked = docking.OnMoving(frameGeometry(), QCursor::pos(), ScreenSize(), stopWatch);
    if (stopWatch)
        watchTimer.stop();
    if (docked != frameGeometry()) {
        placing = true;
        setGeometry(docked);
        placing = false;
    }
}

void CMyDialogEx::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (docking.OnPointerOver(QCursor::pos().x(), ScreenSize())) {
        watchTimer.start();
        slideTimer.start();
    }
}

void CMyDialogEx::WatchTick()
{
    if (docking.OnWatchTick(QCursor::pos(), frameGeometry())) {
        watchTimer.stop();
        slideTimer.start();
    }
}

void CMyDialogEx::SlideTick()
{
    if (docking.slideDone) {
        slideTimer.stop();
        return;
    }
    const QRect next = docking.SlideStep(frameGeometry(), ScreenSize());
    placing = true;
    move(next.topLeft());
    show();
    placing = false;
}

void CMyDialogEx::mousePressEvent(QMouseEvent* event)
{
    if (!isActiveWindow())
        activatedByClick = true;
    QWidget::mousePressEvent(event);
}

void CMyDialogEx::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && activatedByClick) {
        activatedByClick = false;
        OnClickDeactivate();
    }
}
