#pragma once
// One animation of a page as the document stores it: its kind, the page it was made on,
// its four numbers, the ids of the objects it animates and the motion path drawn for it.
// The objects themselves are looked up by id each time the animation plays.

#include "board/PenNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataStream;
class IPenEventHandler;

// Kinds, numbered as stored.
enum AnimationKind : int32_t {
    kAnimationNone = 0,
    kAnimationEnter = 1,   // drop in from above the top edge
    kAnimationScale = 2,   // grow or shrink in steps
    kAnimationRotate = 3,  // turn in steps
    kAnimationMove = 4,    // follow the drawn path
    kAnimationShow = 5,    // fade in
    kAnimationHide = 6,    // fade out
};

// Documents from this version on store the motion path.
constexpr int32_t kFirstVersionWithMotionPath = 20121203;
// The shortest stored animation (two ints, four empty texts, no ids), to refuse a count
// that a damaged stream cannot hold.
constexpr uint32_t kMinAnimationRecordBytes = 4 + 4 + 4 * 4 + 4;

class CAnimationNode {
public:
    explicit CAnimationNode(IPenEventHandler* owner);
    virtual ~CAnimationNode();

    // Kind, page, numbers, ids, path and owner.
    std::unique_ptr<CAnimationNode> Clone() const;
    // Replaces the path by copies of the points.
    void SetPath(const std::vector<PointNode>& points);

    // The newest layout, path included. The scale step is not stored (the slot after the
    // rotate step holds the rotate step a second time), so a loaded animation has the
    // default step.
    void Save(DataStream& stream) const;
    // Replaces the stored fields; reads the path only from documents that have one (the
    // stream's file version). False, with nothing half-read kept, when the stream is short.
    bool Load(DataStream& stream);

    int32_t kind = kAnimationNone;
    int32_t pageId = 0;
    float scaleTarget = 2.0f;
    float scaleStep = 0.1f;
    float rotateTotal = 360.0f; // degrees
    float rotateStep = 10.0f;   // degrees
    std::vector<int32_t> objectIds;
    std::vector<PointNode> path;
    IPenEventHandler* owner = nullptr;

private:
    CAnimationNode(const CAnimationNode&) = default;
};
