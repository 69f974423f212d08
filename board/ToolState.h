#pragma once
// What the tools keep between pointer events: the object a pointer drag is creating, the
// strokes of touch contacts still down, the motion path being drawn, and the three erasers
// (each made on the first use of its tool and kept). None of it is in a page until a tool
// puts it there; a page change drops what was unfinished.

#include "board/MotionPathTrack.h"

#include <cstdint>
#include <map>
#include <memory>

class CoverEraser;
class IPenEventHandler;
class LassoEraser;
class PenNode;
class PointEraser;

class ToolState {
public:
    // eraserOwner: where the point eraser asks for the redraw of what it hid.
    explicit ToolState(IPenEventHandler* eraserOwner);
    ~ToolState();
    ToolState(const ToolState&) = delete;
    ToolState& operator=(const ToolState&) = delete;

    // The object being created gets a point stamped now, or its rectangle from two corners.
    void AddCreatingPoint(int32_t x, int32_t y);
    void SetCreatingRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // The object being created is dropped unfinished.
    void DiscardCreating() { creating.reset(); }
    // The object being created and the touch strokes are dropped with the page they belong to.
    void DiscardUnfinished();

    PointEraser& GetPointEraser();
    LassoEraser& GetLassoEraser();
    CoverEraser& GetCoverEraser();

    // The object being created by a pointer drag, or null.
    std::unique_ptr<PenNode> creating;
    // Strokes of touch contacts still down, by contact id. An entry may be null: a contact
    // that went down with a tool that draws nothing.
    std::map<uint32_t, std::unique_ptr<PenNode>> touchStrokes;
    uint32_t lastTouchTick = 0;
    int32_t activeContacts = 0;
    MotionPathTrack motionPath;

private:
    IPenEventHandler* eraserOwner;
    std::unique_ptr<PointEraser> pointEraser;
    std::unique_ptr<LassoEraser> lassoEraser;
    std::unique_ptr<CoverEraser> coverEraser;
};
