#pragma once
// Handle codes: what PenNode::HitTest answers for a point and what BeginHandle and DragHandle
// then work with. Kinds with handles of their own number them from kHandleOwn up (100 + i for
// vertices and cells).

#include <cstdint>

enum PenHandle : int32_t {
    kHandleNone = 0,
    kHandleRotate = 1,
    kHandleInside = 2,
    kHandleMenu = 3,
    kHandleScale = 4,
    kHandleLink = 5,
    kHandleOwn = 6,
    kHandlePointBase = 100, // + i: line end i or polygon vertex i
    kHandleArcStart = 101,  // the two ends of an arc or angle
    kHandleArcEnd = 102,
    // The edges of a figure that is resized by them, the level of the liquid it holds, and the
    // axes' crossing and the end of their first unit.
    kHandleLeftEdge = 100,
    kHandleTopEdge = 101,
    kHandleRightEdge = 102,
    kHandleBottomEdge = 103,
    kHandleLiquidLevel = 104,
    kHandleOrigin = 104,
    kHandleUnitPoint = 105,
    // The physics apparatus' two points (a slider, a thimble, a pointer).
    kHandleFirstPoint = 104,
    kHandleSecondPoint = 105,
    // The parts of the motion game.
    kHandleBall = 104,
    kHandlePaddle = 105,
    kHandleGo = 106,
};
