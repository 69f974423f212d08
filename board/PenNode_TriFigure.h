#pragma once
// The polygon figure (type 10): one of ten outlines (triangles, rectangle, star, pentagon,
// hexagon, rhombus, arrows, parallelogram) made inside the dragged rectangle, optionally
// filled. Its vertices are the points, in drawing order, closed back to the first; each has a
// handle (100 + i), and a selected figure shows every vertex's angle and every side's length
// (a quarter of its pixels). Triangles can show their inscribed and circumscribed circles.

#include "board/PenNode_FilledFigure.h"

#include <span>

enum TriFigureKind : int32_t {
    kTriIsosceles = 0,
    kTriRight = 1,
    kTriRectangle = 2,
    kTriStar = 3,
    kTriPentagon = 4,
    kTriHexagon = 5,
    kTriRhombus = 6,
    kTriArrow = 7,
    kTriDoubleArrow = 8,
    kTriParallelogram = 9,
};

// Flags of a triangle (not stored with it): which of its circles it shows.
constexpr uint32_t kFlagIncircle = 1;
constexpr uint32_t kFlagCircumcircle = 2;

class PenNode_TriFigure : public PenNode_FilledFigure {
public:
    PenNode_TriFigure();
    ~PenNode_TriFigure() override;

    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    // The box of the vertices widened by 10 on every side.
    void RecalcBounds() override;
    void DrawSelection(QPainter& dc) const override;
    // Vertex handles before the frame's.
    int HitTest(int x, int y) const override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    // "svg:rect": "stroke", "stroke-width", "fill", "x", "y", "width", "height".
    void ImportSvgElement(CXmlNodeWrapper& element) override;

    // Bounds (l, t, r - l, b - t) and the vertices of the kind; kinds outside 0-9 keep theirs.
    void MakePolygon(int left, int top, int right, int bottom);
    // The vertices replaced, all visible, with one tick.
    void SetPoints(std::span<const QPointF> vertices);

    // Moves the stored vertex i; nothing for an index outside the vertices.
    void MoveVertex(int index, float dx, float dy);
    CRect GetVertexHandleRect(int index, int size) const;
    // The angle at vertex i (0-180) and where it is written, and the side from vertex i to the
    // next with its midpoint, after the matrix. False when the angle has no value: a side
    // meeting the vertex has no length, or the vertices of a triangle lie on one line.
    bool GetVertexLabels(int index, float& angle, QPointF& anglePosition, float& sideLength, QPointF& sideMidpoint) const;
    void DrawVertexLabels(QPainter& dc) const;

protected:
    PenNode_TriFigure(const PenNode_TriFigure& other);

    // The rectangle property makes the vertices afresh.
    void TakeRect(const CRect& r) override { MakePolygon(r.left, r.top, r.right, r.bottom); }
    // A triangle kind whose three vertices lie on one line: no angles, no circles.
    bool IsFlatTriangle() const;
};
