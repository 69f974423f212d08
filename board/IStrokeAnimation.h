#pragma once
// What the board's stroke-order timer asks of a stroke-order object (type 33): its writing
// animation, one more stroke per tick.

class IStrokeAnimation {
public:
    virtual ~IStrokeAnimation() = default;
    // Animating, with no stroke shown yet.
    virtual void StartAnimation() = 0;
    // -1 when not animating; otherwise one more stroke is shown (the animation stops once all
    // are) and the number of strokes shown is returned.
    virtual int NextStroke() = 0;
};
