#pragma once
// The broad brush (type 2): a stroke drawn with a nib five times taller than wide, so its
// line is thin where it runs up and down and broad where it runs across. Dash and arrow
// styles are kept in its record but never drawn.

#include "board/PenNode_Curve.h"

class PenNode_Brush : public PenNode_Curve {
public:
    PenNode_Brush();
    std::unique_ptr<PenNode> Clone() const override;
    // Draws whatever the state; the page skips hidden objects.
    void Draw(QPainter& g) const override;
    void MakeGeometry(LineCoverage coverage) const override;
    // The brush takes no property, not even the rectangle.
    void SetProperty(int id, const PropertyArgs& args) override;

protected:
    PenNode_Brush(const PenNode_Brush& other) = default;
    void DrawIncrementPiece(QPainter& g) override;
    // Clears what the brush's round nib covers at p.
    void CutNibPrint(QPainter& g, QPointF p) const;
};
