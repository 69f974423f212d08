#pragma once
// A physics apparatus (type 14): one of the eight drawings of subjects/PhysicalDrawings.h in
// the rectangle dragged out with the physics tool. The measuring instruments show readable
// scales: the teacher sets the micrometer's thimble, the vernier's slider and the spring
// balance's pointer by dragging the figure's first point, and the micrometer's sleeve by its
// width. The whole drawing, labels included, is one path stroked with the figure's pen (the
// lenses also hatched), so it moves, scales and rotates with the matrix like other figures.
//
// Handles of its own, tried before the common ones, locked or not: the four edges (100 left,
// 101 top, 102 right, 103 bottom), which resize it but never to 70 px or less, and its two
// points (104 first, 105 second; no kind sets the second, a document may). A point at (0, 0)
// is absent: it has no handle.
//
// The kind's rules (proportions, where its point may stand) hold after every edit and after
// reading, so the drawing never changes the figure. Stored after the figure record: the first
// point, then the second, each as int32 x, y. The fill is kept and stored but not drawn.

#include "board/PenNode_FixFigure.h"

#include <QPoint>

class PenNode_PhysicalFigure : public PenNode_FixFigure {
public:
    PenNode_PhysicalFigure();
    ~PenNode_PhysicalFigure() override;

    std::unique_ptr<PenNode> Clone() const override;
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    void DrawSelection(QPainter& dc) const override;
    int HitTest(int x, int y) const override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    void BuildPath(QPainterPath& path) const override;
    // Never smaller than 70 x 70; the kind's point placed afresh from the rectangle.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetKind(int value) override;

    QPoint GetFirstPoint() const { return first; }
    QPoint GetSecondPoint() const { return second; }
    // Where the points stand, then the kind's rules.
    void SetPoints(QPoint firstPoint, QPoint secondPoint);
    // The square of a handle of its own (100 to 105) of that size, after the matrix; empty for
    // another code or an absent point.
    CRect HandleRect(int code, int size) const;

protected:
    PenNode_PhysicalFigure(const PenNode_PhysicalFigure& other);

private:
    // After an edge moved: a point outside the bounds goes to their middle, each axis alone.
    void ClampPoints();
    // The kind's rules on the bounds and the first point.
    void HoldToKind();

    QPoint first;
    QPoint second;
};
