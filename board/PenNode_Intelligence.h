#pragma once
// The smart pen (type 7): drawn like the pen while it moves, then, when the stroke is added to
// a page, turned into the clean shape it resembles (board/ShapeRecognition.h). The shape stays
// a type-7 object: its points become the shape's defining points and shapeKind says how to
// draw them.

#include "board/PenNode_Curve.h"
#include "board/ShapeRecognition.h"

class PenNode_Intelligence : public PenNode_Curve {
public:
    PenNode_Intelligence();
    std::unique_ptr<PenNode> Clone() const override;
    // The shape by shapeKind, whatever the state; no dash or arrow style.
    void Draw(QPainter& g) const override;
    // The shape is drawn from the points as they are; nothing is kept.
    void MakeGeometry(LineCoverage) const override {}
    void Save(DataStream& stream) const override;
    // A stroke read from a record went through recognition before it was stored: it is not
    // recognised again, so opening and saving a document keeps every stroke as it was.
    bool Load(DataStream& stream) override;
    // Only recognition (property 7, no argument).
    void SetProperty(int id, const PropertyArgs& args) override;

    // Replaces the points by the recognised shape's; a stroke is recognised once.
    void Recognize();
    int32_t GetShapeKind() const { return shapeKind; }

protected:
    PenNode_Intelligence(const PenNode_Intelligence& other) = default;

private:
    int32_t shapeKind = kShapeNone;
    // Recognition has run (or the stroke came from a record): a stroke that matched nothing
    // stays as drawn even if the screen it is judged on has changed since.
    bool recognized = false;
};
