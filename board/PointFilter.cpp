/*
 * Thins stroke input by distance alone first, then by distance and time together.
 */
#include "board/PointFilter.h"

#include "board/Geometry.h"

bool FilterDecision(int pointCount, QPointF last, uint32_t lastTick, QPointF next, uint32_t tick)
{
    if (pointCount <= 1)
        return true;
    const float d = GetPointFDistance(last, next);
    const uint32_t dt = tick - lastTick;
    if (d < kFilterMinDistance)
        return false;
    // A point 10 away is dropped after 13 ticks, kept after 14.
    return !(dt < kFilterMinInterval && d < kFilterNearDistance);
}
