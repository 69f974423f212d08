#pragma once
// The animations of one page, played one per step in list order, as the document stores
// them: the index of the next one to play and whether the last one has been started.

#include "board/CAnimationNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataStream;
class IPenEventHandler;
class PageNode;

class AnimationList {
public:
    explicit AnimationList(IPenEventHandler* owner);
    virtual ~AnimationList();

    // Deletes the animations and goes back to the first step.
    void Clear();
    std::unique_ptr<AnimationList> Clone() const;

    // A new animation of the page's selected objects; nothing without a selection.
    void Add(int32_t kind, PageNode& page);
    // The motion path of the newest animation; nothing when the list is empty.
    void SetLastPath(const std::vector<PointNode>& points);
    // Plays the next animation, after an undo snapshot of the page, until the last one has
    // been started; after that nothing more happens (and no snapshot is taken).
    void PlayNext();
    // Animations wait to be played.
    bool HasPending() const;
    // Same step, same finished flag and as many animations; the animations themselves are
    // not compared.
    bool IsEqual(const AnimationList& other) const;
    // Ends every animation still playing.
    void StopAll();

    void Save(DataStream& stream) const;
    // Replaces the list. False on a short or damaged stream; the list is then empty.
    bool Load(DataStream& stream);

    int32_t step = 0;     // index of the next animation to play
    int32_t finished = 0; // 1 once the last one was started
    IPenEventHandler* owner = nullptr;
    std::vector<std::unique_ptr<CAnimationNode>> animations;
};
