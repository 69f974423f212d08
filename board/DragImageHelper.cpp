/*
 * Shows an image following the pointer by drawing straight into the window's image, and undoes
 * each step from a snapshot taken at the start. BeginDrag comes first, DragTo repeats, and Drop or
 * Cancel ends the drag and empties the state. shownSquare links the steps: it holds the square to
 * restore next.
 */
#include "board/DragImageHelper.h"

#include "board/BitmapHelpers.h"
#include "board/IBoardWindow.h"

#include <QPainter>

void DragImageHelper::BeginDrag(int32_t id, const QImage& dragged, const DragValue& dragValue)
{
    dragging = true;
    dragId = id;
    value = dragValue;
    image = dragged.copy();
    snapshot = CaptureWindowBitmap(window);
    shownSquare = QRect();
}

bool DragImageHelper::DragTo(int32_t x, int32_t y)
{
    if (!dragging || image.isNull())
        return false;
    QImage& shown = window.GetWindowImage();
    // Once the window's size has changed, the snapshot no longer fits it, so nothing is drawn; the
    // drag is still on, hence true.
    if (shown.isNull() || snapshot.size() != shown.size())
        return true;
    const QRect square(x - imageSize / 2, y - imageSize / 2, imageSize, imageSize);
    {
        QPainter g(&shown);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        // Only the squares change: the old one goes back to the snapshot.
        const QRect changed = shownSquare.united(square) & shown.rect();
        g.drawImage(changed.topLeft(), snapshot, changed);
        // Not quite transparent, so the square stays the board's under the pointer.
        g.fillRect(square, QColor::fromRgba(qRgba(0, 0, 0, 1)));
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = image.size().scaled(square.size(), Qt::KeepAspectRatio);
        // QRect rounds the centre of an even side down, hence the + 1. A 400 x 200 image in a
        // square from 150 to 249 both ways is fitted to 100 x 50: x is 199 - 50 + 1 = 150 and y is
        // 199 - 25 + 1 = 175.
        g.drawImage(QRect(QPoint(square.center().x() - fitted.width() / 2 + 1, square.center().y() - fitted.height() / 2 + 1),
                          fitted),
                    image);
    }
    window.RepaintRect(shownSquare.united(square) & shown.rect());
    shownSquare = square;
    return true;
}

bool DragImageHelper::Drop(int32_t x, int32_t y)
{
    if (!dragging || image.isNull())
        return false;
    // The drag is over before the sink works: a drop that starts another drag keeps it.
    const QImage dropped = std::move(image);
    const DragValue droppedValue = std::move(value);
    image = QImage();
    snapshot = QImage();
    value = DragValue();
    dragging = false;
    shownSquare = QRect();
    sink.OnDrop(dragId, dropped, droppedValue, x, y);
    return true;
}

void DragImageHelper::Cancel()
{
    if (!dragging)
        return;
    QImage& shown = window.GetWindowImage();
    const QRect wiped = shownSquare & shown.rect();
    if (!wiped.isEmpty() && snapshot.size() == shown.size()) {
        QPainter g(&shown);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(wiped.topLeft(), snapshot, wiped);
        // Painting is ended here, before the window is asked to repaint, not when g goes out of
        // scope.
        g.end();
        window.RepaintRect(wiped);
    }
    image = QImage();
    snapshot = QImage();
    value = DragValue();
    dragging = false;
    shownSquare = QRect();
}
