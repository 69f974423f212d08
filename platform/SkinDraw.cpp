/*
 * Paints skins, pictures and text through a QPainter, and adds text outlines, rounded rectangles
 * and dashes to a QPainterPath. Painted text goes through DrawTextInRect, which drops oversized
 * text before touching the painter; outlined text ends in AddWrappedTextToPath, which lays out the
 * lines itself. The painter's pen, font, render hints and composition mode are changed and not
 * restored, so a caller that needs the old ones must save them. The path functions append to what
 * the path already holds.
 */
#include "platform/SkinDraw.h"

#include "platform/Gfx.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

const QString kTimesFamily = QStringLiteral("Times New Roman");

void DrawPiece(QPainter& g, const QImage& image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    // A skin smaller than the pieces asked for has nothing to give them.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    g.drawImage(QRectF(dx, dy, dw, dh), image, QRectF(sx, sy, sw, sh));
}

} // namespace

void DrawNineSlice(QPainter& g, const QImage& image, const CRect& dest, int L, int T, int R, int B)
{
    if (image.isNull())
        return;
    const int X = dest.left, Y = dest.top, W = dest.Width(), H = dest.Height();
    const int IW = image.width(), IH = image.height();
    const int rightW = W - R, bottomH = H - B;
    // The middle of the skin is what its fixed borders leave. With W 200, L 15, R 185 and a skin
    // 100 wide, the right column is 15 and midW is 100 + 185 - 200 - 15 = 70.
    const int midW = IW + R - W - L, midH = IH + B - H - T;
    if (L > 0 && T > 0)
        DrawPiece(g, image, 0, 0, L, T, X, Y, L, T);
    if (L > 0 && B < H)
        DrawPiece(g, image, 0, IH - bottomH, L, bottomH, X, Y + B, L, bottomH);
    if (L > 0 && T < B)
        DrawPiece(g, image, 0, T, L, midH, X, Y + T, L, B - T);
    if (R < W && T > 0)
        DrawPiece(g, image, IW - rightW, 0, rightW, T, X + R, Y, rightW, T);
    if (R < W && B < H)
        DrawPiece(g, image, IW - rightW, IH - bottomH, rightW, bottomH, X + R, Y + B, rightW, bottomH);
    if (R < W && T < B)
        DrawPiece(g, image, IW - rightW, T, rightW, midH, X + R, Y + T, rightW, B - T);
    if (L < R && T > 0)
        DrawPiece(g, image, L, 0, midW, T, X + L, Y, R - L, T);
    if (L < R && B < H)
        DrawPiece(g, image, L, IH - bottomH, midW, bottomH, X + L, Y + B, R - L, bottomH);
    if (L < R && T < B)
        DrawPiece(g, image, L, T, midW, midH, X + L, Y + T, R - L, B - T);
}

void DrawImageFit(QPainter& g, const QImage& image, const CRect& dest)
{
    // A null image has zero width and height, which are the divisors below.
    if (image.isNull())
        return;
    const int W = dest.Width(), H = dest.Height(), IW = image.width(), IH = image.height();
    const float sx = float(W) / float(IW);
    const float sy = float(H) / float(IH);
    float scale;
    int dx = 0, dy = 0;
    // The smaller ratio is the one that fits both ways. A 100 x 100 picture in a 200 x 100
    // rectangle has ratios 2 and 1, so it keeps scale 1 and moves right by 50.
    if (sx > sy) {
        scale = sy;
        dx = int(W - IW * sy) / 2;
    } else {
        scale = sx;
        dy = int(H - IH * sx) / 2;
    }
    // Truncation can bring a very thin picture down to 0 pixels on one axis, and then nothing is
    // drawn.
    const int w = int(IW * scale), h = int(IH * scale);
    if (w <= 0 || h <= 0)
        return;
    g.drawImage(QRectF(dest.left + dx, dest.top + dy, w, h), image, QRectF(0, 0, IW, IH));
}

bool TextTooLargeToDraw(const QPainter& g, const QFont& font)
{
    // Glyphs taller than this on the device are no text anyone reads (three screens high);
    // Qt's glyph cache fails on huge ones (objects sheared a thousand and a million times
    // over, from damaged documents, crashed it).
    constexpr double kTallestGlyph = 4096;
    const QTransform m = g.combinedTransform();
    // The lengths of the transformed unit axes, the longer one taken, so rotation does not change
    // the result while scaling and shearing do.
    const double stretch = std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
    const double height = QFontMetricsF(font).height() * stretch;
    // A NaN height would pass the comparison alone, hence the separate test for finite values.
    return !std::isfinite(height) || height > kTallestGlyph;
}

void DrawTextInRect(QPainter& g, QRgb argb, const QString& text, const QFont& font, const CRect& rect, bool centred)
{
    if (TextTooLargeToDraw(g, font))
        return;
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF layout(0, 0, rect.Width(), rect.Height());
    const double h = MeasureText(font, text, layout).height();
    // The 2 px offset stays when the text is centred too: text 30 high in a rectangle 100 high
    // starts 2 + 35 = 37 below the top.
    int y = rect.top + 2;
    if (h < rect.Height())
        y += int(rect.Height() - h) / 2;
    int flags = MeasureTextFlags(layout);
    // The left flag has to go first, since Qt expects a single horizontal alignment.
    if (centred)
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
    g.setPen(QPen(QColor::fromRgba(argb)));
    g.setFont(FontForDevice(font, g.device()));
    g.drawText(QRectF(rect.left, y, rect.Width(), h), flags, text);
}

void DrawTextInRectAtSize(QPainter& g, QRgb argb, const QString& text, float size, const CRect& rect, bool centred)
{
    // Set before the size check in DrawTextInRect, so the mode changes even when the text is left
    // undrawn.
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawTextInRect(g, argb, text, PointFont(kTimesFamily, size), rect, centred);
}

void AddTextToPathInRect(QPainterPath& path, const QString& text, float size, const CRect& rect, bool centred)
{
    if (text.isEmpty() || size <= 0)
        return;
    const double h = MeasureText(PointFont(kTimesFamily, size), text).height();
    double y = rect.top + 2;
    if (h < rect.Height())
        y += (rect.Height() - h) / 2.0;
    AddWrappedTextToPath(path, text, kTimesFamily, size, QPointF(rect.left, y), rect.Width(), centred);
}

void AddWrappedTextToPath(QPainterPath& path, const QString& text, const QString& family, float size, QPointF topLeft,
                          int width, bool centred)
{
    if (text.isEmpty() || size <= 0)
        return;
    // Em size in path units: a font whose pixel size is `size` where the path is laid out.
    QFont font(family);
    // Qt turns points back into pixels with the same dpi, so the two factors cancel: at 96 dpi a
    // size of 32 becomes 24 points, which is 32 pixels again.
    font.setPointSizeF(size * 72.0 / qt_defaultDpiY());
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double lineTop = 0;
    // createLine returns an invalid line once the text is used up. Each line needs its width
    // before its height is read, as the width decides what text it takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (width > 0)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, lineTop));
        lineTop += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Without a wrap width, centring puts the middle of the line on topLeft.x, because x
        // becomes minus half the line's width.
        const double x = centred ? (width - line.naturalTextWidth()) / 2.0 : 0.0;
        const QString piece = text.mid(line.textStart(), line.textLength());
        // addText expects the baseline, so the ascent is added to the line's top.
        path.addText(QPointF(topLeft.x() + x, topLeft.y() + line.y() + line.ascent()), font, piece);
    }
}

void DrawRoundRect(int left, int top, int right, int bottom, int percent, QPainterPath& path)
{
    // In 64 bits: a rectangle near the integers' ends (a damaged document) would overflow.
    const int64_t l = left, t = top, r = right, b = bottom;
    // A width of 200 at 20 percent gives corners 40 wide. Above 50 percent the two corners of a
    // side would overlap.
    const int64_t dx = percent * (r - l) / 100;
    const int64_t dy = percent * (b - t) / 100;
    const auto at = [](int64_t x, int64_t y) { return QPointF(double(x), double(y)); };
    path.moveTo(at(l + dx, t));
    path.lineTo(at(r - dx, t));
    // The control points lie halfway between the corner and the curve's ends, so the curve leaves
    // and meets the straight sides without a kink.
    path.cubicTo(at(r - dx / 2, t), at(r, t + dy / 2), at(r, t + dy));
    path.lineTo(at(r, b - dy));
    path.cubicTo(at(r, b - dy / 2), at(r - dx / 2, b), at(r - dx, b));
    path.lineTo(at(l + dx, b));
    path.cubicTo(at(l + dx / 2, b), at(l, b - dy / 2), at(l, b - dy));
    path.lineTo(at(l, t + dy));
    path.cubicTo(at(l, t + dy / 2), at(l + dx / 2, t), at(l + dx, t));
    path.closeSubpath();
}

void DrawDashedLine(QPainterPath& path, int x1, int y1, int x2, int y2, int period)
{
    if (period <= 0)
        return;
    const auto dash = [&path](double ax, double ay, double bx, double by) {
        path.moveTo(ax, ay);
        path.lineTo(bx, by);
        path.closeSubpath();
    };
    // A line far longer than any board (a damaged document) would get a billion dashes: the
    // period grows so that there are at most this many. Walked in 64 bits, so that no step
    // near the integers' end overflows.
    constexpr int64_t kMostDashes = 4096;
    const auto periodOver = [period](int64_t span) {
        // A span of 10000 with period 2 would give 5000 dashes; the period becomes (10000 + 4095)
        // / 4096 = 3, which gives 3334. Rounding up is what keeps the count within the limit.
        return span / period > kMostDashes ? (span + kMostDashes - 1) / kMostDashes : int64_t(period);
    };
    if (x1 != x2) {
        // The walk below only goes rightwards, so the ends are swapped as pairs to keep the same
        // line.
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const float k = float(int64_t(y2) - y1) / float(int64_t(x2) - x1);
        const float b = float(y1) - float(x1) * k;
        const int64_t step = periodOver(int64_t(x2) - x1);
        for (int64_t x = x1; x < x2; x += step) {
            // The last dash is cut at the line's end: from 0 to 22 with period 10 the dashes are
            // 0-5, 10-15 and 20-22.
            const int64_t end = std::min<int64_t>(x + step / 2, x2);
            dash(double(x), k * float(x) + b, double(end), k * float(end) + b);
        }
    } else if (y1 < y2) {
        const int64_t step = periodOver(int64_t(y2) - y1);
        for (int64_t y = y1; y < y2; y += step)
            dash(x1, double(y), x1, double(std::min<int64_t>(y + step / 2, y2)));
    } else {
        // Reached for a line going up and also for equal ends, where the loop body never runs and
        // nothing is added.
        const int64_t step = periodOver(int64_t(y1) - y2);
        for (int64_t y = y1; y > y2; y -= step)
            dash(x1, double(y), x1, double(std::max<int64_t>(y - step / 2, y2)));
    }
}
