#pragma once
// The maths teaching figure (type 16), drawn afresh from its rectangle: coordinate axes with
// unit ticks (kind 0), three-dimensional axes with an oblique z axis (kind 1), or one period
// of a wave starting upwards (kind 2) or downwards (kind 3); any other kind draws nothing.
//
// The axes cross at the origin, and the unit point ends their first unit on the x axis: its
// distance from the origin is the tick spacing. Both are handles the teacher drags (104, 105),
// besides the four edges that resize the figure (100-103). The unit point always lies on the
// x axis at least kSmallestUnit right of the origin; a stored point that does not is drawn
// there, and the next edit puts it there. A waves' origin and unit point stay (0, 0), unused.
//
// Record, after the figure's: the origin, then the unit point, each as a point (two int32).

#include "board/PenNode_FixFigure.h"

#include <QPoint>

enum MathsFigureKind : int32_t {
    kMathsAxes = 0,
    kMathsAxes3D = 1,
    kMathsWaveUp = 2,
    kMathsWaveDown = 3,
};

class PenNode_MathsFigure : public PenNode_FixFigure {
public:
    // The nearest the unit point comes to the origin: ticks are never closer.
    static constexpr int kSmallestUnit = 20;
    // How far right of the origin a new rectangle puts the unit point.
    static constexpr int kFirstUnit = 40;

    PenNode_MathsFigure();
    ~PenNode_MathsFigure() override;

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
    // At least 70 x 70; the axes' origin goes to the middle, the unit point kFirstUnit right of it.
    void SetRect(int left, int top, int right, int bottom) override;

    QPoint GetOrigin() const { return origin; }
    QPoint GetUnitPoint() const { return unitPoint; }
    // The unit point where the figure draws it: on the x axis, at least kSmallestUnit right.
    QPoint GetDrawnUnitPoint() const;
    // Whether the kind has the origin and unit handles.
    bool HasAxes() const { return kind == kMathsAxes || kind == kMathsAxes3D; }
    // The square of a handle (100-105) after the matrix; empty for another code, or for 104
    // and 105 where the kind has no axes.
    CRect GetHandleRect(int code) const;
    // The origin and the unit point, each unless it is (0, 0), back to the middle of the
    // bounds along each axis they left the bounds on.
    void KeepPointsInside();

protected:
    PenNode_MathsFigure(const PenNode_MathsFigure& other);

private:
    // The unit point as GetDrawnUnitPoint, stored.
    void SettleUnitPoint();
    void BuildAxes(QPainterPath& path) const;
    void BuildAxes3D(QPainterPath& path) const;
    void BuildWave(QPainterPath& path, bool upFirst) const;

    QPoint origin;
    QPoint unitPoint;
};
