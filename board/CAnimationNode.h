#pragma once
// One animation of a page as the document stores it: its kind, the page it was made on,
// its four numbers, the ids of the objects it animates and the motion path drawn for it.
// The objects themselves are looked up by id each time the animation plays.
//
// Playing runs the kind's effect on the interface thread, one step per timer tick (see
// AnimationPlayer): every step looks the objects up again, so an object deleted meanwhile is
// simply left out, and nothing is ever drawn or changed off the interface thread.

#include "board/FileVersions.h"
#include "board/PenNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class AnimationPlayer;
class DataStream;
class IPenEventHandler;
class PageNode;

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

// The shortest stored animation (two ints, four empty texts, no ids), to refuse a count
// that a damaged stream cannot hold.
constexpr uint32_t kMinAnimationRecordBytes = 4 + 4 + 4 * 4 + 4;

class CAnimationNode {
public:
    explicit CAnimationNode(IPenEventHandler* owner);
    // An animation of the page's selected objects (in list order); an entrance (kinds 1 and
    // 5) hides them at once until it plays.
    CAnimationNode(int32_t kind, IPenEventHandler* owner, PageNode& page);
    virtual ~CAnimationNode();

    // Kind, page, numbers, ids, path and owner; never the player.
    std::unique_ptr<CAnimationNode> Clone() const;
    // Replaces the path by copies of the points.
    void SetPath(const std::vector<PointNode>& points);

    // Plays the effect from its beginning (a second start while it runs starts it again).
    void Start();
    void Stop();
    bool IsPlaying() const;
    // The player of the last Start; null before.
    AnimationPlayer* GetPlayer() const { return player.get(); }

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
    CAnimationNode(const CAnimationNode& other);

    std::unique_ptr<AnimationPlayer> player;
};
