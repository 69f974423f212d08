#pragma once
// A circular arc, a sector or an angle (two rays from one vertex) in the square dragged out
// (type 12). Angles are degrees from the positive x axis, growing clockwise on screen. The
// ends of the arc or rays have handles (101 start, 102 end) that turn them about the centre;
// a selected angle marks its vertex with a small red arc and its size in degrees.

#include "board/PenNode_FixFigure.h"

enum ArcKind : int32_t {
    kArc = 0,
    kSector = 1,
    kAngle = 2,
};

class PenNode_ArcAndAngle : public PenNode_FixFigure {
public:
    PenNode_ArcAndAngle();
    ~PenNode_ArcAndAngle() override;

    std::unique_ptr<PenNode> Clone() const override;
    void DrawSelection(QPainter& dc) const override;
    int HitTest(int x, int y) const override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    // Fails on an angle that is not a finite number.
    bool Load(DataStream& stream) override;
    void SetProperty(int id, const PropertyArgs& args) override;
    void BuildPath(QPainterPath& path) const override;
    // Bounds squared over their top-left corner for the kinds drawn (arc, sector, angle).
    void SetRect(int left, int top, int right, int bottom) override;

    // Stored as given; an angle that is not a finite number is ignored.
    void SetAngles(float start, float end);
    float GetStartAngle() const { return startAngle; }
    float GetEndAngle() const { return endAngle; }
    // Into -360 .. 360 by whole turns: above 360 down to (0, 360], below -360 up to [-360, 0).
    static void NormalizeAngle(float& angle);
    // endAngle - startAngle normalised; negative runs counter-clockwise.
    float GetSweep() const;

    // Squares of `size` on the arc's or rays' ends after the matrix; empty for other kinds.
    CRect GetStartHandleRect(int size) const;
    CRect GetEndHandleRect(int size) const;
    void DrawAngleHandles(QPainter& dc) const;
    void DrawAngleMark(QPainter& dc) const;

protected:
    PenNode_ArcAndAngle(const PenNode_ArcAndAngle& other);

    // Where the figure lies, in untransformed page pixels: the square, its centre, and the
    // points of the two angles on the circle.
    struct Figure {
        QRectF square;
        QPointF centre, start, end;
    };
    // False for a kind or a size that draws nothing.
    bool Locate(Figure& figure) const;
    // The centre and the two handle points after the matrix, in whole pixels: an arc's ends,
    // or the far ends of a sector's radii or an angle's rays.
    bool GetEnds(QPoint& centre, QPoint& start, QPoint& end) const;

    float startAngle = 30.0f;
    float endAngle = 120.0f;
};
