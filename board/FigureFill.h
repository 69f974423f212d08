#pragma once
// The inside of a closed figure: a solid colour, a tiled picture over it, or both. Polygon and
// fixed figures own one; it is copied with its figure and stored after the figure's kind.

#include <QImage>
#include <QPen>
#include <QString>
#include <cstdint>
#include <memory>

class DataStream;
class QPainter;
class QPainterPath;

class FigureFill {
public:
    FigureFill() = default;
    FigureFill(const FigureFill& other);
    FigureFill& operator=(const FigureFill&) = delete;

    uint32_t GetColor() const { return color; }
    const QImage* GetImage() const { return image.get(); }

    // A copy of the picture, tiled over the colour; a null picture changes nothing.
    void SetImage(const QImage& picture);
    // The colour alone: any picture is dropped.
    void SetColor(uint32_t argb);
    // Alpha 0 is taken as 1 so a faded fill still hits; a colour that was fully transparent
    // (no fill) stays so.
    void SetAlpha(int alpha);

    // The colour, then the picture tiled from the origin.
    void Paint(QPainter& g, const QPainterPath& path) const;

    // ARGB colour, then the picture as an optional PNG.
    void Write(DataStream& stream) const;
    void Read(DataStream& stream);

private:
    uint32_t color = 0x00000000;
    std::unique_ptr<QImage> image;
};

// The outline pen of figures: flat ends, sharp corners. A dash is a closed figure that turns
// back on itself; there the corner is cut square instead of mitred, or it would run on over
// the gap after it.
QPen FigureOutlinePen(uint32_t argb, float width);

// Attributes of an imported SVG figure shared by the figure kinds: "stroke" (outline colour),
// "stroke-width" (a number; one that is not finite is ignored) and "fill". False for any
// other name.
bool ReadSvgPaint(const QString& name, const QString& value, uint32_t& outline, float& width, FigureFill& fill);
// A whole-pixel SVG coordinate, kept within the range imports accept.
int32_t SvgCoordinate(const QString& value);
