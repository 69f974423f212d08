#pragma once
// The straight line (type 9): pressed at one end, released at the other, optionally dashed
// and with arrow heads or anchors on its ends. Its two ends are points 0 (start) and 1 (end);
// each has a handle of its own, and a selected line shows its length at its middle.

#include "board/PenNode.h"

class PenNode_Line : public PenNode {
public:
    PenNode_Line();
    ~PenNode_Line() override;

    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    // The box of the ends widened by 10 on every side.
    void RecalcBounds() override;
    void DrawSelection(QPainter& dc) const override;
    // End handles (100, 101) before the frame's.
    int HitTest(int x, int y) const override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    void SetProperty(int id, const PropertyArgs& args) override;
    // The first two calls give the ends; every later one moves the end (point 1).
    void AddPoint(int x, int y, uint8_t visible, uint32_t tick) override;
    void AddPoint(float x, float y, uint8_t visible, uint32_t tick) override;
    // "svg:line": "x1", "y1", "x2", "y2", "stroke", "stroke-width" (whole pixels).
    void ImportSvgElement(CXmlNodeWrapper& element) override;

    // Stored as given; numbers outside 0-6 draw solid / leave the ends plain.
    void SetDashStyle(int style) { dashStyle = style; }
    void SetArrowStyle(int style) { arrowStyle = style; }
    int32_t GetDashStyle() const { return dashStyle; }
    int32_t GetArrowStyle() const { return arrowStyle; }

    CRect GetPointHandleRect(int index, int size) const;
    // Moves the stored point i (before the matrix); nothing for an index outside the points.
    void MovePoint(int index, float dx, float dy);
    // Segment i joins point i and the next one (the last back to point 0), after the matrix.
    void GetSegmentLabel(int index, float& length, QPointF& midpoint) const;
    void DrawLengthLabels(QPainter& dc) const;

protected:
    PenNode_Line(const PenNode_Line& other);

    int32_t dashStyle = 1;
    int32_t arrowStyle = 0;
};
