#pragma once
// The picture of a library item dragged over the board: drawn in a square over a snapshot of
// the board's window while the pointer moves, handed to the drop's sink at the end.

#include "board/IDragEvent.h"

#include <QImage>
#include <cstdint>

class IBoardWindow;

class DragImageHelper {
public:
    DragImageHelper(IBoardWindow& window, IDragEvent& sink) : window(window), sink(sink) {}

    // The side of the square the image is fitted into (100 until set).
    void SetImageSize(int32_t side) { imageSize = side; }
    int32_t GetImageSize() const { return imageSize; }
    // Keeps a copy of the image, the kind and the value, and a snapshot of the window.
    void BeginDrag(int32_t id, const QImage& image, const DragValue& value);
    // The image in its square centred on the point, over the snapshot. False unless a drag
    // with an image is on.
    bool DragTo(int32_t x, int32_t y);
    // The sink gets the drop; the drag ends. False unless a drag with an image is on.
    bool Drop(int32_t x, int32_t y);
    // The drag ends without a drop: the board shows what it showed before.
    void Cancel();
    bool IsDragging() const { return dragging; }

private:
    IBoardWindow& window;
    IDragEvent& sink;
    QImage image;
    QImage snapshot;
    bool dragging = false;
    int32_t dragId = 0;
    int32_t imageSize = 100;
    DragValue value;
    QRect shownSquare; // where the image was last drawn, to be wiped by the next step
};
