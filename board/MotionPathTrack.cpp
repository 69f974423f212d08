/*
 * Records pointer positions with their tick counts and paints them as one polyline once there are
 * two. Draw restores the painter, so its pen and antialiasing do not reach the caller's later
 * drawing.
 */
#include "board/MotionPathTrack.h"

#include "platform/Gfx.h"
#include "platform/Tick.h"

#include <QPainter>
#include <QPolygonF>

void MotionPathTrack::AddPoint(int32_t x, int32_t y)
{
    points.emplace_back(float(x), float(y), uint8_t(1), GetTickCount());
}

void MotionPathTrack::CopyPointsTo(std::vector<PointNode>& target) const
{
    // Appended: whatever target already held stays in front.
    target.insert(target.end(), points.begin(), points.end());
}

void MotionPathTrack::Draw(QPainter& g) const
{
    if (points.size() < 2)
        return;
    QPolygonF line;
    for (const PointNode& p : points)
        line << p.ToPointF();
    QPen pen = MakePen(color, penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(pen);
    g.drawPolyline(line);
    g.restore();
}
