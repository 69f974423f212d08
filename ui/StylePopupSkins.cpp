/*
 * Paints the style popups' skins into images in memory, at the rectangles of the layout tables.
 * The popup painters start from one shared helper that returns a rounded panel with a gradient,
 * then open a painter of their own on it and add swatches, preset cells or tabs with sample lines.
 * The slider thumb is a small separate picture without that panel. Nothing is kept between calls,
 * so each call paints a new image.
 */
#include "ui/StylePopupSkins.h"

#include "platform/LineCaps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage Panel(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; outside the rounded corners
    // this transparency is what remains.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor::fromRgba(kPopupFillTop));
    fill.setColorAt(1, QColor::fromRgba(kPopupFillBottom));
    g.setPen(QPen(QColor::fromRgba(kPopupFrame), 1));
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 6, 6);
    return image;
}

// Moves the edges to pixel centres so that a 1 px pen fills whole pixels: {11, 38, 30, 56} gives x
// 11.5 and width 18, and the frame covers columns 11 to 29, inside the right edge 30.
QRectF Inner(const CRect& r)
{
    return QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
}

void Cell(QPainter& g, const CRect& r, const QColor& fill)
{
    g.setPen(QPen(QColor::fromRgba(kPopupCellFrame), 1));
    g.setBrush(fill);
    g.drawRect(Inner(r));
}

void Button(QPainter& g, const CRect& r)
{
    QLinearGradient fill(0, r.top, 0, r.bottom);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(0xC8, 0xD6, 0xE4));
    g.setPen(QPen(QColor::fromRgba(kPopupCellFrame), 1));
    g.setBrush(fill);
    g.drawRoundedRect(Inner(r), 3, 3);
}

} // namespace

QImage PaintColorSkin()
{
    QImage image = Panel(kColorPopupWidth, kColorPopupHeight);
    QPainter g(&image);
    // Render hints belong to a painter, so the one set inside Panel() does not carry over to this
    // one.
    g.setRenderHint(QPainter::Antialiasing);
    // The two panels apart.
    g.setPen(QPen(QColor::fromRgba(kPopupCellFrame), 1));
    g.drawLine(QPointF(127.5, 12), QPointF(127.5, kColorPopupHeight - 10));
    // Items count from 1, the arrays from 0. Items 1 to 20 and 23 to 42 are swatches, item 23
    // taking preset 0 and item 42 preset 19; 21, 22, 43 and 44 become buttons.
    for (int item = 1; item <= int(kColorItems.size()); ++item) {
        const CRect& r = kColorItems[size_t(item - 1)];
        if (item <= kColorSwatchCount)
            Cell(g, r, QColor::fromRgba(kColorPresets[size_t(item - 1)]));
        else if (item >= kColorRightFirst && item < kColorRightFirst + kColorSwatchCount)
            Cell(g, r, QColor::fromRgba(kColorPresets[size_t(item - kColorRightFirst)]));
        else
            Button(g, r);
    }
    return image;
}

QImage PaintValueSkin(const ValuePopupKind& kind)
{
    QImage image = Panel(kValuePopupWidth, kValuePopupHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The groove the thumb runs along.
    const double mid = (kValueSlider.top + kValueSlider.bottom) / 2.0;
    g.setPen(QPen(QColor::fromRgba(kPopupCellFrame), 1));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(kValueSlider.left, mid - 2.5, kValueSlider.Width(), 5), 2.5, 2.5);
    // The maximum alone tells the kinds apart, 50 against 100, so a change of range must keep the
    // two different.
    const bool widths = kind.maximum == kLineWidthKind.maximum;
    for (size_t i = 0; i < kValuePresetCells.size(); ++i) {
        const CRect& r = kValuePresetCells[i];
        Cell(g, r, Qt::white);
        const int preset = kind.presets[i];
        // The first cell leaves 22 by 25 px inside this margin, so even the widest preset, 20, is
        // drawn at full thickness.
        const QRectF inside = Inner(r).adjusted(3, 3, -3, -3);
        if (widths) {
            // The line as thick as the preset, as far as the cell allows.
            const double w = std::min<double>(preset, inside.height());
            g.setPen(Qt::NoPen);
            g.setBrush(QColor::fromRgba(kPopupInk));
            g.drawRect(QRectF(inside.left(), inside.center().y() - w / 2, inside.width(), w));
        } else {
            // A blue square over a checker board, as see-through as the preset.
            g.setPen(Qt::NoPen);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 3; ++x) {
                    g.setBrush((x + y) % 2 ? QColor(200, 200, 200) : Qt::white);
                    g.drawRect(QRectF(inside.left() + x * inside.width() / 3, inside.top() + y * inside.height() / 4,
                                      inside.width() / 3, inside.height() / 4));
                }
            // Transparency in percent becomes alpha, with the fraction cut off: preset 30 gives
            // 255 - 76 = 179.
            g.setBrush(QColor(30, 90, 200, 255 - int(preset * 2.55)));
            g.drawRect(inside);
        }
    }
    return image;
}

QImage PaintSliderThumb()
{
    QImage image(kSliderThumbWidth, kSliderThumbHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, kSliderThumbWidth, 0);
    fill.setColorAt(0, QColor(0x5A, 0x86, 0xB4));
    fill.setColorAt(1, QColor(0x2F, 0x5A, 0x88));
    g.setPen(QPen(QColor::fromRgba(kPopupFrame), 1));
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(0.5, 0.5, kSliderThumbWidth - 1, kSliderThumbHeight - 1), 3, 3);
    return image;
}

QImage PaintLineStyleSkin(int page)
{
    QImage image = Panel(kStylePopupWidth, kStylePopupHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The tab of the page shown stands out.
    Button(g, kCapTab);
    Button(g, kStyleTab);
    g.setPen(QPen(QColor::fromRgba(kPopupFrame), 1));
    g.setBrush(QColor(255, 255, 255));
    // The two tabs share pixel column 65, so the shown one is painted last to keep its whole
    // frame.
    g.drawRoundedRect(Inner(page == 0 ? kStyleTab : kCapTab), 3, 3);
    for (int k = 0; k < kStyleRowCount; ++k) {
        const CRect& r = kStyleRows[size_t(k)];
        const double y = (r.top + r.bottom) / 2.0;
        QPainterPath line;
        line.moveTo(r.left + 10, y);
        line.lineTo(r.right - 10, y);
        // Made afresh for each row, so a dash style or the faint colour never leaks into the next
        // one. On page 0 only the pen varies; on the other page the line stays solid and the row
        // number picks its ends.
        QPen pen(QColor::fromRgba(kPopupInk), page == 0 ? 3.0 : 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        LineEnds ends;
        if (page == 0) {
            if (k == kDashInvisible) {
                // Drawn but unseen: the row shows a faint outline of the line.
                pen.setColor(QColor(0xB4, 0xC0, 0xCC));
                pen.setWidthF(1.0);
                pen.setStyle(Qt::DotLine);
            } else {
                ApplyDashStyle(pen, k);
            }
        } else {
            ApplyArrowStyle(ends, k);
        }
        StrokeWithCaps(g, line, pen, ends);
    }
    return image;
}
