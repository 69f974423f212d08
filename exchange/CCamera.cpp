/*
 * Freezes the screen in a picture, lets the pointer choose a part of it and hands that part on
 * after a closing animation. Start grabs and shows the dimmed screen; the mouse methods build a
 * rectangle or an outline, and each move composes a new picture for the owner. The release, or
 * Start itself in full-screen mode, goes to CutAndDeliver, which cuts at once and delivers when
 * the shutter has ended. The grabbed picture stays undimmed throughout, since the cut is taken
 * from it.
 */
#include "exchange/CCamera.h"

#include "board/BitmapHelpers.h"
#include "platform/Utilities.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr QRgb kDimDot = 0xFF000000;
constexpr QRgb kOutline = 0xFFFF0000;
constexpr double kOutlineWidth = 2.0;
constexpr int kDimPitch = 3;
constexpr int kShutterParts = 20;

// The shutter's step across and down; never 0, so a tiny window's shutter ends too.
QPoint ShutterStep(const CRect& screen)
{
    return QPoint(std::max(1, screen.Width() / kShutterParts), std::max(1, screen.Height() / kShutterParts));
}

} // namespace

QImage DimScreen(const QImage& screen)
{
    // The conversion may share its pixels with the source; the non-const scanLine detaches them,
    // so the dots never reach the caller's picture. The 32-bit format is what makes the QRgb cast
    // below valid.
    QImage dimmed = screen.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < dimmed.height() - 2; y += kDimPitch) {
        auto* row = reinterpret_cast<QRgb*>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width() - 2; x += kDimPitch)
            row[x] = kDimDot;
    }
    return dimmed;
}

int ShutterFrameCount(const CRect& screen)
{
    const QPoint step = ShutterStep(screen);
    // At 1920 x 1080 the step is 96 by 54, giving 960 / 96 + 1 = 11 and 540 / 54 + 1 = 11 frames.
    // The smaller count is enough, because one pair of bands meeting in the middle already covers
    // everything.
    const int across = screen.Width() / 2 / step.x() + 1;
    const int down = screen.Height() / 2 / step.y() + 1;
    return std::min(across, down);
}

std::array<QRect, 4> ShutterBands(const CRect& screen, int frame)
{
    const QPoint step = ShutterStep(screen);
    const int x = step.x() * frame, y = step.y() * frame;
    const int w = screen.Width(), h = screen.Height();
    return {QRect(screen.left, screen.top, x, h), QRect(screen.right - x, screen.top, x, h),
            QRect(screen.left, screen.top, w, y), QRect(screen.left, screen.bottom - y, w, y)};
}

CCamera::CCamera() : screenRect(0, 0, GetScreenWidth(), GetScreenHeight()) {}

CCamera::~CCamera() = default;

int CCamera::ToggleState()
{
    if (source == kCaptureScreen)
        source = kCapturePage;
    else if (source == kCapturePage)
        source = kCaptureScreen;
    return source;
}

QImage CCamera::Grab()
{
    return CaptureScreenRect(0, 0, GetScreenWidth(), GetScreenHeight());
}

void CCamera::Start()
{
    // A shutter still running from an earlier capture has to end first, or it would go on drawing
    // over the new screen.
    shutter.Stop();
    selecting = 0;
    screenImage = Grab();
    DrawScreen();
    if (mode == kCaptureFullScreen) {
        selectionRect = screenRect;
        CutAndDeliver();
    }
}

CRect CCamera::GetCutRect() const
{
    switch (mode) {
    case kCaptureRect: return selectionRect;
    case kCaptureFullScreen: return screenRect;
    case kCaptureFreeForm: {
        const QRectF bounds = path.boundingRect();
        const int left = int(bounds.left()), top = int(bounds.top());
        return CRect(left, top, left + int(bounds.width()), top + int(bounds.height()));
    }
    default: return CRect();
    }
}

QImage CCamera::Cut()
{
    const CRect part = GetCutRect();
    // QImage::copy takes an empty rectangle for the whole picture.
    if (screenImage.isNull() || part.IsRectEmpty())
        return {};
    if (mode != kCaptureFreeForm)
        return screenImage.copy(part.ToQRect());
    if (screenRect.IsRectEmpty())
        return {};
    const QImage texture = screenImage.copy(screenRect.ToQRect());
    QImage area(part.Width(), part.Height(), QImage::Format_ARGB32);
    area.fill(Qt::transparent);
    QPainter g(&area);
    // The screen's pixels stay where they were: the area's corner is the outline's.
    g.setTransform(QTransform::fromTranslate(-part.left, -part.top));
    // The brush moves with the translation: for an outline whose bounds start at (100, 50), screen
    // pixel (120, 60) lands at (20, 10). An open outline is filled as if closed, and what lies
    // outside it stays transparent.
    g.fillPath(path, QBrush(texture));
    return area;
}

void CCamera::OnMouseDown(int x, int y)
{
    // The shutter closing on one capture takes no second one.
    if (shutter.IsRunning())
        return;
    selecting = 1;
    startPoint = lastPoint = QPoint(x, y);
}

void CCamera::OnMouseMove(int x, int y)
{
    if (selecting) {
        if (mode == kCaptureRect) {
            SetSelectionRect(startPoint.x(), startPoint.y(), x, y);
            DrawSelection();
        } else if (mode == kCaptureFreeForm) {
            AddPathLine(lastPoint.x(), lastPoint.y(), x, y);
            DrawSelection();
        }
    }
    lastPoint = QPoint(x, y);
}

void CCamera::OnMouseUp(int x, int y)
{
    // Only a drag that began in the window ends in a cut.
    if (!selecting)
        return;
    selecting = 0;
    if (mode == kCaptureRect) {
        SetSelectionRect(startPoint.x(), startPoint.y(), x, y);
        CutAndDeliver();
    } else if (mode == kCaptureFreeForm) {
        AddPathLine(lastPoint.x(), lastPoint.y(), x, y);
        CutAndDeliver();
    }
}

void CCamera::CutAndDeliver()
{
    // Cut before the shutter, so cutImage is ready while the frames play. A choice with no extent
    // leaves it null, and the shutter and Deliver still run.
    cutImage = Cut();
    PlayShutter([this] {
        Deliver();
        if (mode == kCaptureFreeForm)
            path = QPainterPath();
    });
}

void CCamera::SetSelectionRect(int x1, int y1, int x2, int y2)
{
    selectionRect = CRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void CCamera::AddPathLine(int x1, int y1, int x2, int y2)
{
    const QPointF from(x1, y1);
    // The start point is added only where it differs from the outline's end, so consecutive moves
    // make one unbroken line without doubled points.
    if (path.elementCount() == 0)
        path.moveTo(from);
    else if (path.currentPosition() != from)
        path.lineTo(from);
    path.lineTo(QPointF(x2, y2));
}

void CCamera::EnsureBackBitmap()
{
    const QSize size(screenRect.Width(), screenRect.Height());
    // Kept while the size stays the same, so a drag does not have to dim the screen again at each
    // move.
    if (backBitmap.size() != size) {
        backBitmap = QImage(size, QImage::Format_ARGB32);
        backBitmap.fill(Qt::black);
    }
}

void CCamera::Present(const QImage& picture)
{
    frame = picture;
    if (owner)
        owner->ShowFrame(frame);
}

void CCamera::DrawScreen()
{
    EnsureBackBitmap();
    if (!screenImage.isNull()) {
        QPainter g(&backBitmap);
        // Replaces the old pixels instead of blending with them, so nothing of an earlier capture
        // shows through.
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(QRect(0, 0, screenRect.Width(), screenRect.Height()), DimScreen(screenImage));
    }
    Present(backBitmap);
}

void CCamera::DrawSelection()
{
    if (owner)
        screenRect = owner->ClientRect();
    EnsureBackBitmap();
    // Drawn on a copy: the outline of the previous move would otherwise stay in the picture.
    QImage picture = backBitmap.copy();
    QPainter g(&picture);
    g.setPen(QPen(QColor::fromRgba(kOutline), kOutlineWidth));
    g.setBrush(Qt::NoBrush);
    if (mode == kCaptureRect)
        g.drawRect(QRectF(selectionRect.ToQRect()));
    else if (mode == kCaptureFreeForm)
        g.drawPath(path);
    g.end();
    Present(picture);
}

void CCamera::PlayShutter(std::function<void()> then)
{
    if (owner)
        screenRect = owner->ClientRect();
    // Held by value for the whole animation, so the frame count and the bands agree even if
    // screenRect changes meanwhile.
    const CRect screen = screenRect;
    const int frames = ShutterFrameCount(screen);
    // Shared, because a std::function may be copied and every copy has to advance the same count.
    auto shown = std::make_shared<int>(0);
    shutter.Start(
        [this, screen, frames, shown]() -> int32_t {
            if (*shown == frames)
                return -1;
            ++*shown;
            // Each picture builds on the one before, with the red outline still in it; this works
            // because the bands only grow and cover their earlier selves.
            QImage picture = frame.isNull() ? backBitmap.copy() : frame.copy();
            QPainter g(&picture);
            for (const QRect& band : ShutterBands(screen, *shown))
                g.fillRect(band, QColor::fromRgba(kDimDot));
            g.end();
            Present(picture);
            return kShutterFrameMs;
        },
        std::move(then));
}

void CCamera::Cancel()
{
    shutter.Stop();
    selecting = 0;
    // Emptied here because a stopped shutter does not run the ending that would otherwise clear
    // the outline, and the next drag would be joined to it.
    path = QPainterPath();
}
