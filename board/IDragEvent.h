#pragma once
// A drag of a library item over the board ends in a drop: the board turns it into objects.

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class PenNode;

// What is dragged, chosen by the resource library.
enum DragKind : int32_t {
    kDragPicture = 1, // the image is the value
    kDragText = 2,    // text
    kDragObject = 3,  // object
    kDragFile = 4,    // text: the library file's path
    kDragOther = 5,   // 5 and 6: other library items, dropped for nothing
    kDragOtherToo = 6,
};

// The value that goes with a drag: a text or path, or a page object of the library.
struct DragValue {
    QString text;
    std::shared_ptr<const PenNode> object;
};

class IDragEvent {
public:
    virtual ~IDragEvent() = default;
    // The drag of that kind ended at (x, y) in board pixels.
    virtual void OnDrop(int32_t kind, const QImage& image, const DragValue& value, int32_t x, int32_t y) = 0;
};
