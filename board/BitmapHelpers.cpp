#include "board/BitmapHelpers.h"

#include "board/BitmapEx.h"
#include "board/IBoardWindow.h"
#include "platform/Gfx.h"
#include "platform/ScreenGrab.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <cstdlib>
#include <vector>

QImage CaptureDCToBitmap(const QImage& surface, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage copy(width, height, QImage::Format_ARGB32);
    copy.fill(Qt::transparent);
    if (!surface.isNull()) {
        QPainter painter(&copy);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, surface);
    }
    return copy;
}

QImage CaptureScreenRect(int x1, int y1, int x2, int y2)
{
    return GrabScreenArea(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QImage FloodFillToBitmap(const QImage& surface, int x, int y, uint32_t fillColour, CRect& rect)
{
    const int w = rect.Width(), h = rect.Height();
    if (surface.isNull() || w <= 0 || h <= 0 || x < 0 || y < 0 || x >= w || y >= h || x >= surface.width()
        || y >= surface.height())
        return {};
    const uint32_t target = RgbValue(surface.pixel(x, y));
    fillColour &= 0xFFFFFF;
    if (target == fillColour)
        return {};

    QImage sourceImage = CaptureDCToBitmap(surface, w, h);
    QImage resultImage(w, h, QImage::Format_ARGB32);
    resultImage.fill(Qt::transparent);
    BitmapEx source(sourceImage);
    BitmapEx result(resultImage);

    int minX = w - 1, minY = h - 1, maxX = 0, maxY = 0;
    const auto paint = [&](int px, int py) {
        source.SetPixelRgb(px, py, fillColour);
        result.SetPixelRgb(px, py, fillColour);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    };
    // Seeds still to fill; it grows as a ragged area needs.
    std::vector<QPoint> seeds{QPoint(x, y)};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        const int sy = seed.y();
        int runRight = seed.x() - 1;
        for (int px = seed.x(); px <= w - 1 && source.GetPixel(px, sy) == target; ++px) {
            paint(px, sy);
            runRight = px;
        }
        int runLeft = seed.x();
        for (int px = seed.x() - 1; px >= 0 && source.GetPixel(px, sy) == target; --px) {
            paint(px, sy);
            runLeft = px;
        }
        if (runLeft > runRight)
            continue;
        for (const int row : {sy + 1, sy - 1}) {
            if (row < 0 || row > h - 1)
                continue;
            for (int px = runLeft; px <= runRight;) {
                if (source.GetPixel(px, row) != target) {
                    ++px;
                    continue;
                }
                while (px <= runRight && source.GetPixel(px, row) == target)
                    ++px;
                // The column after the stretch: the fill from there runs left over it.
                seeds.emplace_back(px > runRight ? runRight : px, row);
            }
        }
    }
    result.Unlock();
    rect = CRect(minX, minY, maxX, maxY);
    return resultImage.copy(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

bool SaveImageAsPng(const QImage& image, const QString& path)
{
    if (image.isNull() || path.isEmpty() || !CreateFolderPath(path))
        return false;
    return SaveImageToFile(image, path, QStringLiteral("image/png"));
}

QImage CaptureWindowBitmap(IBoardWindow& window)
{
    return window.GetWindowImage().copy();
}
