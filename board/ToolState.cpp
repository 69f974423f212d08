/*
 * Holds what tools share between pointer events. Erasers are built on first request and then live
 * as long as this object, while the unfinished object and the touch strokes can be dropped
 * earlier.
 */
#include "board/ToolState.h"

#include "board/CoverEraser.h"
#include "board/LassoEraser.h"
#include "board/PenNode.h"
#include "board/PointEraser.h"
#include "board/PropertyIds.h"
#include "platform/CRect.h"
#include "platform/Tick.h"

#include <algorithm>

ToolState::ToolState(IPenEventHandler* eraserOwner) : eraserOwner(eraserOwner) {}

// Defined here because the header only forward-declares the owned types, and deleting them needs
// their full definitions.
ToolState::~ToolState() = default;

void ToolState::AddCreatingPoint(int32_t x, int32_t y)
{
    if (creating)
        creating->AddPoint(x, y, uint8_t(1), GetTickCount());
}

void ToolState::SetCreatingRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The corners may come in any order: (30,5) and (10,20) give 10, 5, 30, 20.
    if (creating)
        creating->SetProperty(kPropertyRect, {CRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))});
}

void ToolState::DiscardUnfinished()
{
    creating.reset();
    touchStrokes.clear();
}

PointEraser& ToolState::GetPointEraser()
{
    if (!pointEraser)
        pointEraser = std::make_unique<PointEraser>(eraserOwner);
    return *pointEraser;
}

LassoEraser& ToolState::GetLassoEraser()
{
    if (!lassoEraser)
        lassoEraser = std::make_unique<LassoEraser>();
    return *lassoEraser;
}

CoverEraser& ToolState::GetCoverEraser()
{
    if (!coverEraser)
        coverEraser = std::make_unique<CoverEraser>();
    return *coverEraser;
}
