#pragma once

#include <QImage>
#include <QSize>

// Pictures the size of the screen made ahead on a helper thread while the board starts. The
// board's first paint needs several such pictures, and a picture's first writing costs the
// system a fresh page of memory every 4 KiB: on the helper thread that overlaps with the
// rest of the start instead of delaying the first paint.
//
// Prepare once, as soon as the screen's size is known; each Take hands out one picture of
// that size and format (its pixels undefined, as a new QImage's are) or, when none is left,
// makes a new one. Release drops what was not taken.
void PrepareScreenImages(QSize size, QImage::Format format, int count);
QImage TakeScreenImage(QSize size, QImage::Format format);
void ReleaseScreenImages();
