#pragma once
// The closed figure drawn from its bounds (type 11): ellipse, circle, rounded rectangle, and
// the solids cube, cone and cylinder in an oblique view with their hidden edges dashed.
//
// It is also the base of the arc and angle and of the subject figures, which keep this
// contract:
// - Draw (either form) builds the outline afresh with BuildPath on an empty path, maps it by
//   the matrix, strokes it with the colour and width, then fills it with the fill colour and
//   the tiled fill picture. A subclass that supplies only BuildPath (and its own fields) gets
//   outline, fills, selection frame and hit testing.
// - HitTest and DragHandle are the base object's frame handles (rotate 1, menu 3, scale 4,
//   link 5, inside 2); subclasses call them for whatever is not their own handle.
// - Save and Load write and read the base record, the kind and the fill; a subclass calls
//   them first and appends its own fields.
// - RecalcBounds does nothing: a figure keeps the rectangle SetRect gave it (a subclass that
//   needs another rule replaces SetRect, as the circle and the arc square theirs there).
// - Drawing and hit testing change nothing; BuildPath is const.
// - SetProperty routes the kind (13) to SetKind and the rectangle (15) to SetRect, both
//   virtual, so a subclass replacing either gets them.
// - BuildPath receives an empty path and may add several figures; dashes are separate short
//   closed figures, which a fill leaves empty.

#include "board/PenNode_FilledFigure.h"

class QPainterPath;

enum FixFigureKind : int32_t {
    kFixEllipse = 0,
    kFixCircle = 1,
    kFixRoundRect = 2,
    kFixCube = 3,
    kFixCone = 4,
    kFixCylinder = 5,
};

// The bounds become the square over their top-left corner, its side the longer one; bounds
// too small to draw in stay as they are.
void SquareBounds(QRect& bounds);

class PenNode_FixFigure : public PenNode_FilledFigure {
public:
    PenNode_FixFigure();
    ~PenNode_FixFigure() override;

    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    void RecalcBounds() override;
    // "svg:ellipse": "stroke", "stroke-width", "fill", "cx", "cy", "rx", "ry".
    void ImportSvgElement(CXmlNodeWrapper& element) override;

    // The outline in untransformed page pixels, into an empty path.
    virtual void BuildPath(QPainterPath& path) const;
    // A circle's bounds become the square over their top-left corner, its side the longer one.
    void SetRect(int left, int top, int right, int bottom) override;

    // An ellipse of straight pieces, each its own closed figure: the far (upper) half dashed
    // every `step` px with dashes of half a step, the near half solid in thirds of a step.
    static void AddHalfDashedEllipse(QPainterPath& path, float x, float y, float w, float h, int step);

protected:
    PenNode_FixFigure(const PenNode_FixFigure& other);

    // The rectangle property goes to SetRect.
    void TakeRect(const CRect& r) override { SetRect(r.left, r.top, r.right, r.bottom); }
    // The outline built and mapped by the matrix, stroked and filled.
    void DrawFigure(QPainter& g) const;
    // The outline built and mapped by the matrix, stroked with the figure's pen; what was
    // stroked (empty: nothing was).
    QPainterPath StrokeOutline(QPainter& g) const;
};
