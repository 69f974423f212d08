#pragma once
// A Chinese character on a red writing grid (type 33), drawn from the stroke-order data it
// owns, that can write itself stroke by stroke in its writing order: the board starts the
// animation on a double click and steps it once a second (one more stroke each step, the
// whole character again at the end). Placed by dragging out a rectangle, whose width it
// takes and whose height follows the character's proportions (with a margin round it); it
// moves, scales and rotates by the base handles. The object's own colour is kept like any object's, but the character
// is drawn in its data's colour.
// Its record is the base record, then the stroke-order data's; the animation is not stored.

#include "board/IStrokeAnimation.h"
#include "board/PenNode.h"
#include "board/SubjectObjects.h"
#include "subjects/KaiStrokeOrderData.h"

#include <memory>

class PenNode_Stroke : public PenNode, public IStrokeOrderObject, public IStrokeAnimation {
public:
    // The character 我, not animating.
    PenNode_Stroke();
    explicit PenNode_Stroke(const StrokeOrderData& data);
    ~PenNode_Stroke() override;

    std::unique_ptr<PenNode> Clone() const override;
    // The data's character, colour and order, then the base's fields; the animation is no
    // edit of the object.
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    // Nothing while hidden; the selection frame over the character when selected.
    void DrawOnDevice(QPainter& dc) const override;
    // The rectangle is what was set, nothing else.
    void RecalcBounds() override {}
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // The width as given; the height as the character's proportions make it.
    void SetRect(int left, int top, int right, int bottom) override;

    const StrokeOrderData* GetStrokeData() const override { return data.get(); }
    // A copy is kept; the animation goes on as it was.
    void SetStrokeData(const StrokeOrderData& given) override;
    const KaiStrokeOrderData& Data() const { return *data; }

    void StartAnimation() override;
    int NextStroke() override;
    bool IsAnimating() const { return animating != 0; }
    int GetStrokesShown() const { return strokesShown; }

    // The white square with the dashed red cross and frame, in the bounds.
    void DrawGuideGrid(QPainter& g) const;

protected:
    PenNode_Stroke(const PenNode_Stroke& other);

private:
    std::unique_ptr<KaiStrokeOrderData> data;
    int32_t animating = 0;
    int32_t strokesShown = -1;
};
