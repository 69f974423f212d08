#pragma once
// Where drawing differs from plain QPainter use: matrix operation order, dash patterns,
// point-sized fonts at a fixed 96 dpi, the one text-measuring function, and image encoders
// chosen by MIME type.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

class QIODevice;
class QPainter;

// --- Matrix order -------------------------------------------------------------------------
// Qt's QTransform::translate/scale/rotate put the new operation BEFORE the existing ones
// (a point is translated first, then mapped by the old matrix). Stored object transforms are
// built the other way round: each new operation applies AFTER the existing ones. These
// helpers append.
void AppendTranslate(QTransform& m, double dx, double dy);
void AppendScale(QTransform& m, double sx, double sy);
void AppendRotate(QTransform& m, double degrees); // clockwise on screen, about the origin
void AppendRotateAt(QTransform& m, double degrees, QPointF centre);
void AppendScaleAt(QTransform& m, double sx, double sy, QPointF centre);
void AppendMultiply(QTransform& m, const QTransform& next); // next acts after m

// --- Dash patterns ------------------------------------------------------------------------
// Dash styles by their stored numbers; dash and gap lengths are in pen widths.
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4 };
QVector<qreal> DashPattern(DashStyle style); // empty for solid
void SetPenDashStyle(QPen& pen, DashStyle style);
// A pen as the board's drawing expects one: flat caps and mitred joins (a QPen's square caps
// would lengthen every dash and fill its gaps).
QPen MakePen(QRgb argb, qreal width, DashStyle style = DashStyleSolid);

// --- Hatch brushes ------------------------------------------------------------------------
// Backward-diagonal hatch: thin lines rising to the right ("/") in the colour, one every 8 px
// along each axis, over a clear background (a fill with it leaves the pixels between the
// lines as they were).
QBrush BackwardDiagonalHatch(QRgb argb);

// --- Arcs -------------------------------------------------------------------------------
// Stored angles grow clockwise on screen (y down) from the positive x axis; QPainterPath
// angles grow counter-clockwise. Adds the arc of the ellipse in rect from `startAngle` over
// `sweep` degrees, both clockwise. An empty path starts at the arc's start; a path that holds
// anything is joined from its current position by a straight line.
void AddArcClockwise(QPainterPath& path, const QRectF& rect, double startAngle, double sweep);

// --- Path gradients -----------------------------------------------------------------------
// A fill that runs from a colour at a centre point out to another colour at the edge of a
// convex polygon, measured along each ray from the centre through a point: the ray has the
// centre colour up to the polygon shrunk about the centre by the focus scales (x and y
// apart), then blends evenly into the surround colour where it leaves the polygon. The
// centre may lie outside the polygon (a ray is then measured to where it leaves).
struct PathGradient {
    QPolygonF polygon;
    QPointF centre;
    QRgb centreColor = 0xFFFFFFFF;
    QRgb surroundColor = 0xFF000000;
    QPointF focusScales{0.0, 0.0};
};
// The colour (not premultiplied) at a point; the surround colour where no ray from the centre
// through the point leaves the polygon beyond it.
QRgb PathGradientColorAt(const PathGradient& gradient, QPointF p);
// Fills the polygon through the painter's transform, each device pixel it covers coloured as
// its middle maps back; only the pixels inside the device and the clip are worked out.
void FillPathGradient(QPainter& g, const PathGradient& gradient);

// --- Fonts --------------------------------------------------------------------------------
constexpr double kFontDpi = 96.0;
// Style bits as stored with fonts.
enum FontStyleBits { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4, FontStyleStrikeout = 8 };
// A font of `points` points; it is points * 96 / 72 px tall on every device (see PixelsForPoints).
QFont PointFont(const QString& family, double points, int styleBits = FontStyleRegular);
double PixelsForPoints(double points);
int FontStyleBitsOf(const QFont& font);
// The font to paint with on `device`: its point size scaled so the text is 96-dpi sized even
// where the device reports another resolution. Fonts set in pixels are returned unchanged.
QFont FontForDevice(const QFont& font, const QPaintDevice* device);

// --- Text measuring -----------------------------------------------------------------------
// The one measure of text used by layout code, drawing helpers and tests. layout's width
// wraps words when it is > 0 (0: one unbounded line per line break); its height does not
// cut the text, so a text taller than its box measures its full height. A trailing blank is
// measured as "_" so that it counts. Measured at 96 dpi.
QSizeF MeasureText(const QFont& font, const QString& text, const QRectF& layout = QRectF());
// The flags MeasureText lays text out with, for drawing that must match it.
int MeasureTextFlags(const QRectF& layout);

// --- Image encoders -----------------------------------------------------------------------
// Index of the encoder of that MIME type ("image/bmp", "image/jpeg", "image/gif",
// "image/tiff", "image/png"), or -1 when none is installed for it.
int GetEncoderClsid(const QString& mimeType);
// Encodes into bytes; quality 0-100 for JPEG, -1 for the encoder's default. False for a
// null image or an unknown type.
bool EncodeImage(const QImage& image, const QString& mimeType, QByteArray& out, int quality = -1);
bool EncodeImage(const QImage& image, const QString& mimeType, QIODevice& out, int quality = -1);
// Written whole to a temporary file and renamed over the target; false on any failure.
bool SaveImageToFile(const QImage& image, const QString& path, const QString& mimeType, int quality = -1);
