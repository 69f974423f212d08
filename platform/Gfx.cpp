#include "platform/Gfx.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPaintDevice>
#include <gif_lib.h>

#include <array>
#include <cstring>
#include <vector>

// --- Matrix order -------------------------------------------------------------------------

void AppendTranslate(QTransform& m, double dx, double dy)
{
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
    m = m * QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(degrees)
        * QTransform::fromTranslate(centre.x(), centre.y());
}

void AppendScaleAt(QTransform& m, double sx, double sy, QPointF centre)
{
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
    if (path.elementCount() == 0)
        path.arcMoveTo(rect, -startAngle);
    path.arcTo(rect, -startAngle, -sweep);
}

// --- Dash patterns ------------------------------------------------------------------------

QVector<qreal> DashPattern(DashStyle style)
{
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
    QPen pen(QColor::fromRgba(argb), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    SetPenDashStyle(pen, style);
    return pen;
}

// --- Fonts --------------------------------------------------------------------------------

QFont PointFont(const QString& family, double points, int styleBits)
{
    QFont font(family);
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(styleBits & FontStyleBold);
    font.setItalic(styleBits & FontStyleItalic);
    font.setUnderline(styleBits & FontStyleUnderline);
    font.setStrikeOut(styleBits & FontStyleStrikeout);
    return font;
}

double PixelsForPoints(double points)
{
    return points * kFontDpi / 72.0;
}

int FontStyleBitsOf(const QFont& font)
{
    return (font.bold() ? FontStyleBold : 0) | (font.italic() ? FontStyleItalic : 0)
        | (font.underline() ? FontStyleUnderline : 0) | (font.strikeOut() ? FontStyleStrikeout : 0);
}

QFont FontForDevice(const QFont& font, const QPaintDevice* device)
{
    if (!device || font.pointSizeF() <= 0)
        return font;
    const int dpi = device->logicalDpiY();
    if (dpi <= 0 || dpi == int(kFontDpi))
        return font;
    QFont scaled = font;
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
    return Qt::AlignLeft | Qt::AlignTop | (layout.width() > 0 ? Qt::TextWordWrap : 0);
}

QSizeF MeasureText(const QFont& font, const QString& text, const QRectF& layout)
{
    if (text.isEmpty())
        return {0, 0};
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
    static const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return formats.contains(QByteArray(format));
}

int GifWrite(GifFileType* gif, const GifByteType* bytes, int length)
{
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
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(indexed.width());
    for (int y = 0; ok && y < indexed.height(); ++y) {
        std::memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), int(line.size())) == GIF_OK;
    }
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok;
}

} // namespace

int GetEncoderClsid(const QString& mimeType)
{
    for (size_t i = 0; i < kEncoders.size(); ++i) {
        if (mimeType == QLatin1String(kEncoders[i].mime))
            return !kEncoders[i].qtFormat || QtWrites(kEncoders[i].qtFormat) ? int(i) : -1;
    }
    return -1;
}

bool EncodeImage(const QImage& image, const QString& mimeType, QIODevice& out, int quality)
{
    const int index = GetEncoderClsid(mimeType);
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
    out.clear();
    return false;
}

bool SaveImageToFile(const QImage& image, const QString& path, const QString& mimeType, int quality)
{
    QByteArray bytes;
    return EncodeImage(image, mimeType, bytes, quality) && WriteFileAtomically(path, bytes);
}
