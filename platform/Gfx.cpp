/*
 * Supplies transforms built by appending, clockwise arcs, path gradients, dash and hatch patterns,
 * fonts sized at 96 dpi, text measuring and image encoding. The only lasting state is a one-pixel
 * measuring image and the list of formats Qt can write, both made on first use. A gradient fill
 * maps the middle of each device pixel block back to the polygon's coordinates, colours it along a
 * ray from the centre, and paints the finished picture as a brush. Saving runs from
 * SaveImageToFile through the byte-array EncodeImage to the device one, which picks Qt's writer or
 * the GIF writer from the encoder table.
 */
#include "platform/Gfx.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPainter>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

// --- Matrix order -------------------------------------------------------------------------

void AppendTranslate(QTransform& m, double dx, double dy)
{
    // QTransform maps row vectors, so the right-hand factor acts last. With m scaling by 2,
    // appending a translation of 10 takes x = 1 to 12; m.translate(10, 0) would give 22.
    m = m * QTransform::fromTranslate(dx, dy);
}

void AppendScale(QTransform& m, double sx, double sy)
{
    m = m * QTransform::fromScale(sx, sy);
}

void AppendRotate(QTransform& m, double degrees)
{
    m = m * QTransform().rotate(degrees);
}

void AppendRotateAt(QTransform& m, double degrees, QPointF centre)
{
    // The centre is given in the coordinates m maps to, not in the object's own. It is moved to
    // the origin, the rotation is applied there, and it is moved back, so the centre itself stays
    // fixed.
    m = m * QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(degrees)
        * QTransform::fromTranslate(centre.x(), centre.y());
}

void AppendScaleAt(QTransform& m, double sx, double sy, QPointF centre)
{
    // A point that m puts at x = 12, scaled by 2 about x = 10, goes 12 to 2 to 4 to 14.
    m = m * QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform::fromScale(sx, sy)
        * QTransform::fromTranslate(centre.x(), centre.y());
}

void AppendMultiply(QTransform& m, const QTransform& next)
{
    m = m * next;
}

// --- Arcs -------------------------------------------------------------------------------

void AddArcClockwise(QPainterPath& path, const QRectF& rect, double startAngle, double sweep)
{
    // On an empty path arcTo would draw a line from (0, 0) to the arc, so the path is first moved
    // to the arc's start.
    if (path.elementCount() == 0)
        path.arcMoveTo(rect, -startAngle);
    // Both angles change sign: start 0 and sweep 90 become 0 and -90, which runs from the
    // rightmost point down to the lowest.
    path.arcTo(rect, -startAngle, -sweep);
}

// --- Path gradients -----------------------------------------------------------------------

namespace {

// The largest s > 0 at which centre + s * d lies on an edge of the polygon; -1 when there is none.
double FarthestEdgeHit(const QPolygonF& polygon, QPointF centre, QPointF d)
{
    // Solves centre + s * d = a + t * e for each edge, using cross products to remove one unknown
    // at a time. For the square (0,0)-(10,10) with centre (5,5) and d = (2,0), the right edge has
    // cross = 20, s = 50 / 20 = 2.5 and t = 10 / 20 = 0.5: the ray meets it halfway down, at x =
    // 10.
    double farthest = -1.0;
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = polygon[i], e = polygon[(i + 1) % n] - a, ac = a - centre;
        const double cross = d.x() * e.y() - d.y() * e.x();
        if (cross == 0.0)
            continue; // along the edge: its ends are met by the edges beside it
        const double s = (ac.x() * e.y() - ac.y() * e.x()) / cross;
        const double t = (ac.x() * d.y() - ac.y() * d.x()) / cross;
        // t within 0 to 1 keeps the hit on the edge itself and not on its extension. Taking the
        // largest s gives the exit point when the centre lies outside and the ray crosses two
        // edges.
        if (t >= 0.0 && t <= 1.0 && s > farthest)
            farthest = s;
    }
    return farthest > 0.0 ? farthest : -1.0;
}

QPolygonF FocusPolygon(const PathGradient& gradient)
{
    // Focus scales of 0 collapse this polygon onto the centre. Its edges then have no length,
    // FarthestEdgeHit skips them all and returns -1, and GradientColorAt takes that as a blend
    // starting at the centre.
    QPolygonF inner;
    for (const QPointF& p : gradient.polygon)
        inner << gradient.centre + QPointF((p.x() - gradient.centre.x()) * gradient.focusScales.x(),
                                           (p.y() - gradient.centre.y()) * gradient.focusScales.y());
    return inner;
}

QRgb Mix(QRgb from, QRgb to, double u)
{
    // Channels are blended unpremultiplied, alpha like the others, and rounded to the nearest
    // step. With u within 0 to 1 the result stays between the two inputs.
    const auto channel = [u](int a, int b) { return int(std::lround(a + (b - a) * u)); };
    return qRgba(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)),
                 channel(qAlpha(from), qAlpha(to)));
}

QRgb GradientColorAt(const PathGradient& gradient, const QPolygonF& inner, QPointF p)
{
    const QPointF d = p - gradient.centre;
    // The centre has no ray direction, so it must be answered before any edge is tested.
    if (d.x() == 0.0 && d.y() == 0.0)
        return gradient.centreColor;
    // The point lies at s = 1 along the ray; the ray leaves the focus polygon at `from` and
    // the polygon at `to`.
    const double to = FarthestEdgeHit(gradient.polygon, gradient.centre, d);
    if (to < 0.0)
        return gradient.surroundColor;
    const double from = std::max(FarthestEdgeHit(inner, gradient.centre, d), 0.0);
    if (from >= 1.0)
        return gradient.centreColor;
    // With to = 1.25 and from = 0.625, u = 0.375 / 0.625 = 0.6. A point past the polygon has to <
    // 1 and is clamped to the surround colour. When both polygons meet at the same place, as with
    // focus scales of 1, the division is skipped.
    const double u = to - from > 1e-12 ? std::clamp((1.0 - from) / (to - from), 0.0, 1.0) : 1.0;
    return Mix(gradient.centreColor, gradient.surroundColor, u);
}

// A device larger than any screen (a poster print) gets coarser pixels, so the picture
// worked out stays this small.
constexpr double kMostGradientPixels = 8.0e6;

} // namespace

QRgb PathGradientColorAt(const PathGradient& gradient, QPointF p)
{
    return GradientColorAt(gradient, FocusPolygon(gradient), p);
}

void FillPathGradient(QPainter& g, const PathGradient& gradient)
{
    if (gradient.polygon.size() < 3 || !g.device())
        return;
    const QTransform toDevice = g.combinedTransform();
    bool invertible = false;
    // The inverse is needed twice, for mapping pixels back and for placing the brush; a transform
    // that flattens the polygon has none and nothing is painted.
    const QTransform back = toDevice.inverted(&invertible);
    if (!invertible)
        return;
    QRectF reach = toDevice.map(gradient.polygon).boundingRect() & QRectF(0, 0, g.device()->width(), g.device()->height());
    // The clip's bounds come in the painter's logical coordinates, so they are mapped to device
    // pixels before the intersection.
    if (g.hasClipping())
        reach &= toDevice.mapRect(g.clipBoundingRect());
    const QRect box = reach.toAlignedRect();
    if (box.isEmpty())
        return;
    const double area = double(box.width()) * double(box.height());
    // One picture pixel covers step by step device pixels. An area of 32 million gives sqrt(4) =
    // 2, a quarter of the pixels. The picture's size is rounded up, so a partial block at the
    // right or bottom edge is still covered.
    const int step = area > kMostGradientPixels ? int(std::ceil(std::sqrt(area / kMostGradientPixels))) : 1;
    QImage picture((box.width() + step - 1) / step, (box.height() + step - 1) / step, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    // Worked out once here because it is the same for every pixel.
    const QPolygonF inner = FocusPolygon(gradient);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QPointF middle(box.x() + (x + 0.5) * step, box.y() + (y + 0.5) * step);
            // The image format holds premultiplied colours while GradientColorAt returns plain
            // ones.
            line[x] = qPremultiply(GradientColorAt(gradient, inner, back.map(middle)));
        }
    }
    // The picture lies on the device's pixels: its brush is placed there and taken back
    // through the painter's transform.
    QBrush brush(picture);
    // Read left to right: a picture pixel is enlarged by step, moved to the box, then taken to
    // logical coordinates, where the painter's own transform cancels `back`. Pixel 3 with step 2
    // and box.x() 100 starts at device x = 106.
    brush.setTransform(QTransform::fromScale(step, step) * QTransform::fromTranslate(box.x(), box.y()) * back);
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(brush);
    g.drawPolygon(gradient.polygon);
    g.restore();
}

// --- Dash patterns ------------------------------------------------------------------------

QVector<qreal> DashPattern(DashStyle style)
{
    // Entries alternate dash and gap, so each list has an even length, as QPen requires. For a pen
    // 2 wide, {3, 1} draws 6 and skips 2. Solid and any number outside the enum fall through to
    // the empty list.
    switch (style) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleSolid: break;
    }
    return {};
}

void SetPenDashStyle(QPen& pen, DashStyle style)
{
    const QVector<qreal> pattern = DashPattern(style);
    if (pattern.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(pattern);
}

QPen MakePen(QRgb argb, qreal width, DashStyle style)
{
    // fromRgba keeps the alpha; building a QColor directly from a QRgb would make it opaque.
    QPen pen(QColor::fromRgba(argb), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    SetPenDashStyle(pen, style);
    return pen;
}

// --- Hatch brushes ------------------------------------------------------------------------

QBrush BackwardDiagonalHatch(QRgb argb)
{
    // A pattern brush paints only its lines while the painter's background stays clear, as
    // it does unless asked otherwise.
    return QBrush(QColor::fromRgba(argb), Qt::BDiagPattern);
}

// --- Fonts --------------------------------------------------------------------------------

QFont PointFont(const QString& family, double points, int styleBits)
{
    QFont font(family);
    // Qt rejects point sizes of zero or less, so those become 1 point.
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(styleBits & FontStyleBold);
    font.setItalic(styleBits & FontStyleItalic);
    font.setUnderline(styleBits & FontStyleUnderline);
    font.setStrikeOut(styleBits & FontStyleStrikeout);
    return font;
}

double PixelsForPoints(double points)
{
    // 12 points give 12 * 96 / 72 = 16 px.
    return points * kFontDpi / 72.0;
}

int FontStyleBitsOf(const QFont& font)
{
    return (font.bold() ? FontStyleBold : 0) | (font.italic() ? FontStyleItalic : 0)
        | (font.underline() ? FontStyleUnderline : 0) | (font.strikeOut() ? FontStyleStrikeout : 0);
}

QFont FontForDevice(const QFont& font, const QPaintDevice* device)
{
    // A font set in pixels reports a point size of -1 and needs no scaling.
    if (!device || font.pointSizeF() <= 0)
        return font;
    const int dpi = device->logicalDpiY();
    if (dpi <= 0 || dpi == int(kFontDpi))
        return font;
    QFont scaled = font;
    // The device multiplies points by its own dpi, so the size is reduced by the same ratio: 10
    // points at 192 dpi become 5, and 5 * 192 / 72 equals 10 * 96 / 72, about 13.3 px.
    scaled.setPointSizeF(font.pointSizeF() * kFontDpi / dpi);
    return scaled;
}

// --- Text measuring -----------------------------------------------------------------------

namespace {

// A 96-dpi device, so measures do not depend on the screen the program runs on.
const QImage& MeasureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780); // 96.01 dpi, which Qt rounds to 96
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

constexpr qreal kUnbounded = 1e7;

} // namespace

int MeasureTextFlags(const QRectF& layout)
{
    // Wrapping depends on the same width test that chooses the box in MeasureText; the two must
    // change together.
    return Qt::AlignLeft | Qt::AlignTop | (layout.width() > 0 ? Qt::TextWordWrap : 0);
}

QSizeF MeasureText(const QFont& font, const QString& text, const QRectF& layout)
{
    if (text.isEmpty())
        return {0, 0};
    // Works on a copy and replaces only the last character: of two trailing blanks the first then
    // stands before a visible character and counts anyway.
    QString measured = text;
    if (measured.endsWith(u' '))
        measured[measured.size() - 1] = u'_';
    const QFontMetricsF metrics(font, &MeasureDevice());
    const QRectF box(0, 0, layout.width() > 0 ? layout.width() : kUnbounded, kUnbounded);
    return metrics.boundingRect(box, MeasureTextFlags(layout), measured).size();
}

// --- Image encoders -----------------------------------------------------------------------

namespace {

struct Encoder {
    const char* mime;
    const char* qtFormat; // nullptr: our own writer
};
// In the order the encoder list is searched: the index is what GetEncoderClsid reports.
constexpr std::array<Encoder, 5> kEncoders{{
    {"image/bmp", "bmp"},
    {"image/jpeg", "jpeg"},
    {"image/gif", nullptr},
    {"image/tiff", "tiff"},
    {"image/png", "png"},
}};

bool QtWrites(const char* format)
{
    // Asked of Qt once, at the first call, and kept for the rest of the run.
    static const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return formats.contains(QByteArray(format));
}

int GifWrite(GifFileType* gif, const GifByteType* bytes, int length)
{
    // UserData is the QIODevice pointer that WriteGif passed to EGifOpen, so the cast must name
    // exactly that type. giflib compares the returned count with length, and a failed write's -1
    // therefore counts as an error.
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(bytes), length));
}

// GIF holds at most 256 colours: more are reduced to a colour cube with error diffusion.
// Alpha is dropped, as the other opaque formats drop it.
bool WriteGif(const QImage& image, QIODevice& out)
{
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::AutoDither);
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty() || table.size() > 256)
        return false;
    // A GIF colour table holds a power of two entries, at least 2: 200 colours need 256. The
    // entries left over stay black.
    int mapSize = 2;
    while (mapSize < table.size())
        mapSize *= 2;
    std::vector<GifColorType> colours(mapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};

    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif)
        return false;
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    // The steps stop at the first failure, including a null map, and the closing code below still
    // runs.
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(indexed.width());
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // Indexed8 rows hold one byte per pixel but may be padded, so only the width is copied.
        // EGifPutLine takes a writable buffer, which the image's constant row is not.
        std::memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), int(line.size())) == GIF_OK;
    }
    // Closing writes the trailer and releases the handle, so it is called after a failed step too,
    // and its own failure makes the whole result false.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok;
}

} // namespace

int GetEncoderClsid(const QString& mimeType)
{
    for (size_t i = 0; i < kEncoders.size(); ++i) {
        // The type must match exactly, case included. GIF needs no Qt plugin, so its index is
        // returned without asking QtWrites.
        if (mimeType == QLatin1String(kEncoders[i].mime))
            return !kEncoders[i].qtFormat || QtWrites(kEncoders[i].qtFormat) ? int(i) : -1;
    }
    return -1;
}

bool EncodeImage(const QImage& image, const QString& mimeType, QIODevice& out, int quality)
{
    const int index = GetEncoderClsid(mimeType);
    // The index is checked before it is used on the table, where -1 would be out of range.
    if (image.isNull() || index < 0)
        return false;
    const Encoder& encoder = kEncoders[index];
    if (!encoder.qtFormat)
        return WriteGif(image, out);
    QImageWriter writer(&out, encoder.qtFormat);
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(image);
}

bool EncodeImage(const QImage& image, const QString& mimeType, QByteArray& out, int quality)
{
    out.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (EncodeImage(image, mimeType, buffer, quality))
        return true;
    // A writer may fail after producing some bytes; the caller gets an empty array instead of part
    // of a picture.
    out.clear();
    return false;
}

bool SaveImageToFile(const QImage& image, const QString& path, const QString& mimeType, int quality)
{
    QByteArray bytes;
    // The image is encoded fully in memory first, so a failed encoding never reaches the target
    // file.
    return EncodeImage(image, mimeType, bytes, quality) && WriteFileAtomically(path, bytes);
}
