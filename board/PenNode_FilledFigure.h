#pragma once
// What the closed figures share: the polygon figure (type 10) and the figure drawn from its
// bounds (type 11, and the arcs built on it) have a kind and a fill, and store both after the
// base record. Every setter here is an edit of the figure's look (PenNode::MarkChanged).

#include "board/FigureFill.h"
#include "board/PenNode.h"

class PenNode_FilledFigure : public PenNode {
public:
    ~PenNode_FilledFigure() override;

    // The base record, the kind (int32), then the fill (FigureFill::Write).
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // With exactly one argument: the kind (13) goes to SetKind, the rectangle (15) to
    // TakeRect; any other property changes nothing.
    void SetProperty(int id, const PropertyArgs& args) override;
    // The outline's alpha and the fill's.
    void SetAlpha(int alpha) override;

    virtual void SetKind(int value) { kind = value; }
    int32_t GetKind() const { return kind; }
    void SetFillImage(const QImage& image);
    void SetFillColor(uint32_t argb);
    uint32_t GetFillColor() const { return fill.GetColor(); }
    const QImage* GetFillImage() const { return fill.GetImage(); }

protected:
    PenNode_FilledFigure(int32_t typeNumber, int32_t kind);
    PenNode_FilledFigure(const PenNode_FilledFigure& other);

    // The rectangle property: the figure made afresh in the rectangle.
    virtual void TakeRect(const CRect& r) = 0;

    int32_t kind;
    FigureFill fill;
};
