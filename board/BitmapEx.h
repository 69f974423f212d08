#pragma once
// Direct, clamped pixel access to a 32-bit ARGB picture: a point outside the picture reads
// or writes the nearest edge pixel. Used where pixels are touched one by one (the fill tool,
// the scratch-off cover).

#include <QImage>
#include <cstdint>

class BitmapEx {
public:
    // Works on the picture in place (not owned). A picture of another format is converted to
    // ARGB32 for the access and back to its format by Unlock.
    explicit BitmapEx(QImage& bitmap);
    virtual ~BitmapEx();
    BitmapEx(const BitmapEx&) = delete;
    BitmapEx& operator=(const BitmapEx&) = delete;

    // Ends the access (no pixel access after it) and hands the picture back.
    QImage* Unlock();

    // The colour as R + G·256 + B·65536 (no alpha); 0 for an empty or unlocked picture.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, QRgb argb);
    // Colour R + G·256 + B·65536, always opaque.
    void SetPixelRgb(int x, int y, uint32_t rgb);

    int Width() const { return width; }
    int Height() const { return height; }

private:
    uchar* PixelAt(int x, int y) const;

    QImage* bitmap;
    QImage::Format originalFormat;
    uchar* scan0 = nullptr;
    int rowPadding = 0;
    int width = 0;
    int height = 0;
};

// The colour value R + G·256 + B·65536 of an ARGB colour.
constexpr uint32_t RgbValue(QRgb argb)
{
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}
