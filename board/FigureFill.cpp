/*
 * Holds a closed figure's fill as a colour plus an optional owned picture, paints and stores the
 * two in that order, and maps SVG paint attributes onto the same state. A colour whose top byte is
 * 0 means no fill, which SetAlpha and Paint both test.
 */
#include "board/FigureFill.h"

#include "board/DataStream.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/SvgParse.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

// The copy owns its own QImage; Qt shares the pixels until one side is written.
FigureFill::FigureFill(const FigureFill& other)
    : color(other.color), image(other.image ? std::make_unique<QImage>(*other.image) : nullptr)
{
}

void FigureFill::SetImage(const QImage& picture)
{
    if (!picture.isNull())
        image = std::make_unique<QImage>(picture);
}

void FigureFill::SetColor(uint32_t argb)
{
    image.reset();
    color = argb;
}

void FigureFill::SetAlpha(int alpha)
{
    // Only the low byte counts, so 256 masks to 0 and becomes 1; 128 turns 0xFF112233 into
    // 0x80112233.
    const uint32_t a = uint32_t(alpha & 0xFF) == 0 ? 1 : uint32_t(alpha & 0xFF);
    if (color >> 24)
        color = (a << 24) | (color & 0x00FFFFFF);
    if (image)
        SetImageAlpha(*image, int(a));
}

void FigureFill::Paint(QPainter& g, const QPainterPath& path) const
{
    if (color >> 24)
        g.fillPath(path, QColor::fromRgba(color));
    if (image)
        g.fillPath(path, QBrush(*image));
}

void FigureFill::Write(DataStream& s) const
{
    // Read must take the fields in this same order.
    s.WriteColor(color).WriteImage(image.get());
}

void FigureFill::Read(DataStream& s)
{
    s.ReadColor(color).ReadImage(image);
}

QPen FigureOutlinePen(uint32_t argb, float width)
{
    QPen pen = MakePen(argb, width);
    pen.setJoinStyle(Qt::SvgMiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

bool ReadSvgPaint(const QString& name, const QString& value, uint32_t& outline, float& width, FigureFill& fill)
{
    if (name == QLatin1String("stroke")) {
        outline = ParseSvgColor(value);
    } else if (name == QLatin1String("stroke-width")) {
        // "inf" would be stored, and the document then refused on its next opening.
        const float w = float(ParseDoublePrefix(value));
        // A rejected number keeps the old width, yet the result is still true because the name was
        // recognised.
        if (std::isfinite(w))
            width = w;
    } else if (name == QLatin1String("fill")) {
        fill.SetColor(ParseSvgColor(value));
    } else {
        return false;
    }
    return true;
}

int32_t SvgCoordinate(const QString& value)
{
    // Values beyond either limit land on that limit.
    return std::clamp(ParseLongPrefix(value), -kMaxSvgCoordinate, kMaxSvgCoordinate);
}
