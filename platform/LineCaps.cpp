#include "platform/LineCaps.h"

#include "platform/Gfx.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace {

// A rounded dash of length 1 would have no straight part at all; a sliver keeps it a dot.
constexpr qreal kShortestDash = 1e-3;

struct EndFrame {
    QPointF tip;
    QPointF along;  // unit vector pointing out of the line at this end
    QPointF across; // unit vector at a right angle to it
    bool valid = false;
};

// The end of the path and the direction in which the line leaves it, taken over the last
// `reach` pixels so that the jitter of a hand-drawn end does not swing the head.
EndFrame FrameAt(const QPainterPath& path, qreal length, bool atStart, qreal reach)
{
    EndFrame f;
    reach = std::min(reach, length);
    if (reach <= 0)
        return f;
    f.tip = path.pointAtPercent(atStart ? 0.0 : 1.0);
    const QPointF inner = path.pointAtPercent(path.percentAtLength(atStart ? reach : length - reach));
    const QPointF d = f.tip - inner;
    const qreal n = std::hypot(d.x(), d.y());
    if (n <= 0)
        return f;
    f.along = d / n;
    f.across = QPointF(-f.along.y(), f.along.x());
    f.valid = true;
    return f;
}

qreal CapReach(LineCap cap, qreal w)
{
    switch (cap) {
    case LineCap::OpenArrow:
    case LineCap::FilledArrow: return kArrowHeadLength * w;
    case LineCap::None: return 0;
    default: return kAnchorSize * w;
    }
}

// Cuts `cut` pixels off the start (or the end) of a polyline; false when nothing is left.
bool TrimPolyline(QPolygonF& poly, qreal cut, bool atStart)
{
    if (cut <= 0)
        return poly.size() >= 2;
    if (!atStart)
        std::reverse(poly.begin(), poly.end());
    int i = 0;
    while (i + 1 < poly.size()) {
        const qreal seg = QLineF(poly[i], poly[i + 1]).length();
        if (seg > cut) {
            poly[i] = poly[i] + (poly[i + 1] - poly[i]) * (cut / seg);
            break;
        }
        cut -= seg;
        ++i;
    }
    poly.remove(0, i);
    if (!atStart)
        std::reverse(poly.begin(), poly.end());
    return poly.size() >= 2;
}

void DrawCap(QPainter& g, LineCap cap, const EndFrame& f, const QPen& pen, qreal w)
{
    if (cap == LineCap::None || !f.valid)
        return;
    if (cap == LineCap::RoundAnchor) {
        g.setPen(Qt::NoPen);
        g.setBrush(pen.brush());
        const qreal r = kAnchorSize * w / 2;
        g.drawEllipse(f.tip, r, r);
        return;
    }
    const QPointF a = f.along, n = f.across;
    if (cap == LineCap::OpenArrow || cap == LineCap::FilledArrow) {
        const QPointF base = f.tip - a * (kArrowHeadLength * w);
        const QPointF half = n * (kArrowHeadWidth * w / 2);
        const QPolygonF head{base + half, f.tip, base - half};
        if (cap == LineCap::OpenArrow) {
            QPen solid = pen;
            solid.setStyle(Qt::SolidLine);
            g.setPen(solid);
            g.setBrush(Qt::NoBrush);
            g.drawPolyline(head);
        } else {
            g.setPen(Qt::NoPen);
            g.setBrush(pen.brush());
            g.drawPolygon(head);
        }
        return;
    }
    const qreal h = kAnchorSize * w / 2;
    QPolygonF shape;
    if (cap == LineCap::DiamondAnchor)
        shape = {f.tip + a * h, f.tip + n * h, f.tip - a * h, f.tip - n * h};
    else // arrow anchor
        shape = {f.tip + a * h, f.tip - a * h + n * h, f.tip - a * h - n * h};
    g.setPen(Qt::NoPen);
    g.setBrush(pen.brush());
    g.drawPolygon(shape);
}

} // namespace

void SetDashPattern(QPen& pen, const QVector<qreal>& pattern)
{
    if (pattern.isEmpty()) {
        pen.setStyle(Qt::SolidLine);
        return;
    }
    if (pen.capStyle() == Qt::FlatCap) {
        pen.setDashPattern(pattern);
        pen.setDashOffset(0);
        return;
    }
    // Round and square caps reach half a width past each dash end: shorten every dash and
    // widen every gap by one width, and start half a width into the pattern.
    QVector<qreal> shifted = pattern;
    qreal total = 0;
    for (int i = 0; i < shifted.size(); ++i) {
        total += shifted[i];
        shifted[i] = i % 2 == 0 ? std::max(kShortestDash, shifted[i] - 1) : shifted[i] + 1;
    }
    pen.setDashPattern(shifted);
    pen.setDashOffset(total - 0.5);
}

void ApplyDashStyle(QPen& pen, int dashStyle)
{
    switch (dashStyle) {
    case kDashInvisible:
        pen.setColor(QColor::fromRgba(0x00000000));
        pen.setStyle(Qt::SolidLine);
        return;
    case kDashDash: SetDashPattern(pen, DashPattern(DashStyleDash)); return;
    case kDashDot: SetDashPattern(pen, DashPattern(DashStyleDot)); return;
    case kDashDashDot:
    case kDashDashDotAlt: SetDashPattern(pen, DashPattern(DashStyleDashDot)); return;
    case kDashDashDotDot: SetDashPattern(pen, DashPattern(DashStyleDashDotDot)); return;
    default: pen.setStyle(Qt::SolidLine); return;
    }
}

void ApplyArrowStyle(LineEnds& ends, int arrowStyle)
{
    using C = LineCap;
    static constexpr LineEnds kStyles[] = {
        {C::None, C::None},
        {C::None, C::OpenArrow},
        {C::OpenArrow, C::OpenArrow},
        {C::None, C::FilledArrow},
        {C::FilledArrow, C::FilledArrow},
        {C::DiamondAnchor, C::ArrowAnchor},
        {C::RoundAnchor, C::ArrowAnchor},
    };
    if (arrowStyle >= 0 && arrowStyle < int(std::size(kStyles)))
        ends = kStyles[arrowStyle];
}

void ApplyLineStyle(QPen& pen, LineEnds& ends, int dashStyle, int arrowStyle)
{
    ApplyDashStyle(pen, dashStyle);
    ApplyArrowStyle(ends, arrowStyle);
}

void StrokeWithCaps(QPainter& g, const QPainterPath& path, const QPen& pen, const LineEnds& ends)
{
    if (path.isEmpty())
        return;
    if (ends.start == LineCap::None && ends.end == LineCap::None) {
        g.strokePath(path, pen);
        return;
    }
    const qreal w = pen.widthF() > 0 ? pen.widthF() : 1.0;
    const qreal length = path.length();
    const EndFrame startFrame = FrameAt(path, length, true, CapReach(ends.start, w));
    const EndFrame endFrame = FrameAt(path, length, false, CapReach(ends.end, w));

    // A filled head covers the line's last stretch; the line stops half-way into the head so
    // its own round end cannot poke out past the tip.
    const qreal startCut = ends.start == LineCap::FilledArrow && startFrame.valid ? kArrowHeadLength * w / 2 : 0;
    const qreal endCut = ends.end == LineCap::FilledArrow && endFrame.valid ? kArrowHeadLength * w / 2 : 0;
    if (startCut > 0 || endCut > 0) {
        QList<QPolygonF> parts = path.toSubpathPolygons();
        bool keep = !parts.isEmpty();
        if (keep)
            keep = TrimPolyline(parts.front(), startCut, true) && TrimPolyline(parts.back(), endCut, false);
        if (keep) {
            QPainterPath trimmed;
            for (const QPolygonF& part : parts)
                trimmed.addPolygon(part);
            g.strokePath(trimmed, pen);
        }
    } else {
        g.strokePath(path, pen);
    }

    g.save();
    DrawCap(g, ends.start, startFrame, pen, w);
    DrawCap(g, ends.end, endFrame, pen, w);
    g.restore();
}
