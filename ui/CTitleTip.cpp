#include "ui/CTitleTip.h"

#include "platform/Gfx.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QTimerEvent>
#include <QTransform>
#include <cmath>

namespace {

constexpr float kTipFontSize = 13.0f;
constexpr int kCheckMs = 2000;
constexpr int kInset = 2;      // the box inside the window
constexpr int kCorner = 10;    // corner size, and the arrow's distance from the box's side
constexpr int kTextInset = 5;
constexpr int kMargin = 10;    // room beside the text
constexpr int kSpare = 20;     // room above and below the text

void AddCorner(QPainterPath& path, QPointF p, QPointF q)
{
    const QPointF mid((p.x() + q.x()) / 2, (p.y() + q.y()) / 2);
    if ((p.x() - q.x()) * (p.y() - q.y()) < 1)
        path.cubicTo(QPointF(p.x(), mid.y()), QPointF(mid.x(), q.y()), q);
    else
        path.cubicTo(QPointF(mid.x(), p.y()), QPointF(q.x(), mid.y()), q);
}

bool Below(int side)
{
    return side == kTipBelowLeft || side == kTipBelowRight;
}

bool ArrowRight(int side)
{
    return side == kTipAboveRight || side == kTipBelowRight;
}

} // namespace

TipPlacement PlaceTip(int x, int y, int tw, int th, int ah, int sw)
{
    const bool offTop = y - th - ah - kSpare < 0;
    const bool offRight = x + tw + kMargin > sw;
    if (offTop && offRight)
        return {kTipBelowRight, CRect(x - tw - kMargin, y, x + kMargin, y + th + ah + kSpare)};
    if (offTop)
        return {kTipBelowLeft, CRect(x - kMargin, y, x + tw + kMargin, y + th + ah + kSpare)};
    if (offRight)
        return {kTipAboveRight, CRect(x - tw - kMargin, y - th - ah - kSpare, x + kMargin, y)};
    return {kTipAboveLeft, CRect(x - kMargin, y - th - ah - kSpare, x + tw + kMargin, y)};
}

QPainterPath BalloonPath(int side, int w, int h, int aw, int ah)
{
    // Built for the box above the point with the arrow at its bottom-left, then mirrored.
    const double l = kInset, t = kInset, r = w - kInset, b = h - kInset;
    const double a = l + kCorner, c = a + aw, g = b - ah;
    QPainterPath path;
    path.moveTo(a, b);
    path.lineTo(c, g);
    path.lineTo(a, g);
    AddCorner(path, {a, g}, {l, g - kCorner});
    path.lineTo(l, t + kCorner);
    AddCorner(path, {l, t + kCorner}, {l + kCorner, t});
    path.lineTo(r - kCorner, t);
    AddCorner(path, {r - kCorner, t}, {r, t + kCorner});
    path.lineTo(r, g - kCorner);
    AddCorner(path, {r, g - kCorner}, {r - kCorner, g});
    path.lineTo(c + 5, g);
    path.lineTo(a, b);
    path.closeSubpath();
    const QTransform mirror(ArrowRight(side) ? -1 : 1, 0, 0, Below(side) ? -1 : 1, ArrowRight(side) ? w : 0,
                            Below(side) ? h : 0);
    return mirror.map(path);
}

CRect BalloonTextBox(int side, int w, int h, int ah)
{
    const int l = kInset, t = kInset, r = w - kInset, b = h - kInset;
    if (Below(side))
        return CRect(l + kTextInset, t + ah + kTextInset, r - kTextInset, b - kTextInset);
    return CRect(l + kTextInset, t + kTextInset, r - kTextInset, b - ah - kTextInset);
}

QImage RenderBalloon(int side, int w, int h, int aw, int ah, const QString& text, const QFont& font)
{
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawPath(BalloonPath(side, w, h, aw, ah));
    DrawTextInRect(g, 0xFF000000, text, font, BalloonTextBox(side, w, h, ah), true);
    return image;
}

CTitleTip::CTitleTip(QWidget* parent)
    // A tooltip window: no window manager frames it, so its empty input shape really lets
    // every click through to the button below.
    : CLayeredWindow(parent, Qt::ToolTip | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
                                 Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      parentWindow(parent), font(CreateTimesFont(kTipFontSize))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
}

CTitleTip::~CTitleTip() = default;

bool CTitleTip::ProgramHasFocus() const
{
    return QGuiApplication::focusWindow() != nullptr;
}

void CTitleTip::Show(const CRect& hover, QPoint point, const QString& tipText, int aw, int ah)
{
    if (hover.IsRectEmpty() || isVisible() || !hover.PtInRect(point))
        return;
    arrowWidth = aw;
    arrowHeight = ah;
    text = tipText.size() <= 2 ? QLatin1Char(' ') + tipText + QLatin1Char(' ') : tipText;
    const QPoint origin = parentWindow ? parentWindow->mapToGlobal(QPoint(0, 0)) : QPoint();
    hoverRect = CRect(hover.left + origin.x(), hover.top + origin.y(), hover.right + origin.x(),
                      hover.bottom + origin.y());
    if (!ProgramHasFocus())
        return;
    const QRectF limit(0, 0, GetScreenWidth() / 2, GetScreenHeight() / 2);
    const QSizeF measured = MeasureText(font, text, limit);
    const int tw = int(std::ceil(measured.width())), th = int(std::ceil(measured.height()));
    const TipPlacement placement = PlaceTip(point.x() + origin.x(), point.y() + origin.y(), tw, th, ah, GetScreenWidth());
    side = placement.side;
    tipRect = placement.rect;
    setGeometry(tipRect.ToQRect());
    show();
    raise();
    DrawBalloon();
    checkTimer.start(kCheckMs, this);
}

void CTitleTip::Hide()
{
    checkTimer.stop();
    hide();
}

void CTitleTip::DrawBalloon()
{
    ShowPicture(RenderBalloon(side, width(), height(), arrowWidth, arrowHeight, text, font));
}

void CTitleTip::OnPointerMove(QPoint globalPoint)
{
    if (isVisible() && !hoverRect.PtInRect(globalPoint))
        Hide();
}

void CTitleTip::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != checkTimer.timerId()) {
        CLayeredWindow::timerEvent(event);
        return;
    }
    if (!isVisible() || !hoverRect.PtInRect(QCursor::pos()))
        Hide();
}
