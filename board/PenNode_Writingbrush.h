#pragma once
// The writing brush (type 5): a slanted nib whose width follows the pen's speed, broad where
// the hand slows down and narrower where it hurries, as an ink brush writes.

#include "board/PenNode_Curve.h"

class PenNode_Writingbrush : public PenNode_Curve {
public:
    PenNode_Writingbrush();
    std::unique_ptr<PenNode> Clone() const override;
    // Draws whatever the state.
    void Draw(QPainter& g) const override;
    bool DrawsConcurrently() const override;
    // The writing brush takes no property.
    void SetProperty(int id, const PropertyArgs& args) override;

    // The width of the piece drawn last, shared by every writing-brush stroke in progress.
    static float GetRunningWidth() { return runningWidth; }

protected:
    PenNode_Writingbrush(const PenNode_Writingbrush& other) = default;
    void DrawIncrementPiece(QPainter& g) override;

private:
    // Width limits from the pen width; a width of exactly 1 is first made 2.
    void WidthLimits(float& least, float& most);
    void StrokeSegment(QPainter& g, const QPolygonF& segment, float w) const;

    static float runningWidth;
};
