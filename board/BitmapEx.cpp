#include "board/BitmapEx.h"

#include <algorithm>

BitmapEx::BitmapEx(QImage& bitmap) : bitmap(&bitmap), originalFormat(bitmap.format())
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_ARGB32);
    width = bitmap.width();
    height = bitmap.height();
    scan0 = bitmap.bits();
    rowPadding = int(bitmap.bytesPerLine()) - 4 * width;
}

BitmapEx::~BitmapEx()
{
    Unlock();
}

QImage* BitmapEx::Unlock()
{
    if (scan0 && originalFormat != QImage::Format_ARGB32 && originalFormat != QImage::Format_Invalid)
        bitmap->convertTo(originalFormat);
    scan0 = nullptr;
    return bitmap;
}

uchar* BitmapEx::PixelAt(int x, int y) const
{
    if (!scan0 || width <= 0 || height <= 0)
        return nullptr;
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return scan0 + size_t(y) * size_t(4 * width + rowPadding) + size_t(4 * x);
}

uint32_t BitmapEx::GetPixel(int x, int y) const
{
    const uchar* p = PixelAt(x, y);
    return p ? uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16) : 0;
}

void BitmapEx::SetPixel(int x, int y, QRgb argb)
{
    if (uchar* p = PixelAt(x, y)) {
        p[0] = uchar(qBlue(argb));
        p[1] = uchar(qGreen(argb));
        p[2] = uchar(qRed(argb));
        p[3] = uchar(qAlpha(argb));
    }
}

void BitmapEx::SetPixelRgb(int x, int y, uint32_t rgb)
{
    if (uchar* p = PixelAt(x, y)) {
        p[0] = uchar(rgb >> 16);
        p[1] = uchar(rgb >> 8);
        p[2] = uchar(rgb);
        p[3] = 255;
    }
}
