#pragma once
// The function plot (type 35): y = f(X) for a function text such as "sin[X]" (the expression
// language of subjects/CExpress.h, degrees for the angle functions), drawn on a pair of axes
// with ticks and number labels inside its bounds, with the function text beneath. The whole
// drawing is built afresh from the settings on every drawing, with a 1-pixel pen in the
// object's colour; the text is read once per drawing and evaluated every 3 pixels of the plot.
//
// Settings take the constants: a text that passes the check has "E" and "PI" replaced by
// their numbers, so that is what is labelled, shown in the settings dialog and saved. A text
// that fails the check draws nothing at all (the plot stays selectable by its bounds), as does
// a text without "X" that cannot be evaluated; such a text is a horizontal line at its value.
//
// The curve joins the samples whose value lies in [YMin, YMax], and breaks at every sample
// outside that range or without a value (a pole, a logarithm of a negative number): it never
// joins across a gap. Ranges that make no progress (a step of 0 or less, a minimum not below
// its maximum, a step too small to change the running value) draw no ticks on that axis and
// no curve, never a loop that does not end; an axis that would have more than kMostTicks
// ticks gets none, and a plot wider than a screen samples at most kMostSamples times.
//
// Record, after the figure's: the function text (string), then XMin, XMax, XStep, XZero, YMin,
// YMax, YStep, YZero as float texts.

#include "board/PenNode_FixFigure.h"
#include "board/SubjectObjects.h"

#include <QPainterPath>
#include <vector>

class PenNode_MathsCurve : public PenNode_FixFigure, public IMathsCurveObject {
public:
    static constexpr int kMostTicks = 1000;
    // Every 3 pixels of an 8K screen's width.
    static constexpr int kMostSamples = 2560;
    static constexpr int kSampleSpacing = 3;

    PenNode_MathsCurve();
    ~PenNode_MathsCurve() override;

    // "sin[X]" from 0 to 360 by 90 on X, -2 to 2 by 1 on Y, axes through 0.
    static MathsCurveSettings DefaultSettings();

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
    // At least 70 x 70.
    void SetRect(int left, int top, int right, int bottom) override;

    MathsCurveSettings GetSettings() const override { return settings; }
    void SetSettings(const MathsCurveSettings& settings) override;

    // The drawing in its parts, which BuildPath joins in this order.
    struct Label {
        QString text;
        float size = 0;
        CRect rect; // centred in it
    };
    struct Drawing {
        QPainterPath axes;         // axis lines, arrowheads and ticks, each piece a figure
        std::vector<Label> labels; // axis names, tick numbers, the function text
        QPainterPath curve;        // one open figure per run of joined samples
    };
    // False, the drawing left empty, when the function cannot be drawn at all.
    bool BuildDrawing(Drawing& drawing) const;
    // A tick's number: "%.1f" when the step has a fraction, else the whole number.
    static QString TickLabel(double value, float step);

    // The plot's area in the bounds: 30 px in at the left, top and right, 35 at the bottom.
    CRect GetPlotRect() const;
    // Where a value lies in the plot, truncated to a pixel; the left or bottom edge when the
    // range is narrower than 1e-6 (or no range at all).
    int MapX(const CRect& plot, double x) const;
    int MapY(const CRect& plot, double y) const;

protected:
    PenNode_MathsCurve(const PenNode_MathsCurve& other);

private:
    void BuildAxes(const CRect& plot, Drawing& drawing) const;
    // False when the function cannot be drawn at all.
    bool BuildCurve(const CRect& plot, QPainterPath& curve) const;

    MathsCurveSettings settings;
};
