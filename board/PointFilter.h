#pragma once
// Thinning of freehand input: a pointer reports far more positions than a stroke needs, and
// points packed close together only add noise to the smoothing and cost drawing time.

#include <QPointF>
#include <cstdint>

// Points closer than this to the stroke's last point add nothing but noise.
constexpr float kFilterMinDistance = 4.0f;
// A fast hand: points closer than kFilterNearDistance that come sooner than kFilterMinInterval
// after the last one are dropped too.
constexpr float kFilterNearDistance = 30.0f;
constexpr uint32_t kFilterMinInterval = 14;

// Whether the next point is kept for a stroke that holds pointCount points, the last of them
// at `last` taken at lastTick. A stroke of fewer than two points keeps every point, so a short
// tap still has a line to draw. The tick difference is unsigned, so it survives the wrap.
bool FilterDecision(int pointCount, QPointF last, uint32_t lastTick, QPointF next, uint32_t tick);
