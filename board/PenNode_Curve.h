#pragma once
// The plain pen (type 1) and the base of every freehand kind: a stroke whose points are
// smoothed as they come in, whose newest piece is drawn on its own while the pen moves
// (BoundsFromIndex, then DrawIncrement), and which is drawn whole from its points on every
// redraw as cardinal splines through the runs of visible points.

#include "board/PenNode.h"
#include "platform/CRect.h"

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <memory>
#include <vector>

class QPainterPath;
class QPen;
class QTransform;
struct LineEnds;

class PenNode_Curve : public PenNode {
public:
    PenNode_Curve();
    ~PenNode_Curve() override;

    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    bool DrawsConcurrently() const override;
    bool DrawsSelectionConcurrently() const override;
    void MakeGeometry(LineCoverage coverage) const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    void SetProperty(int id, const PropertyArgs& args) override;
    using PenNode::AddPoint;
    // Smooths the point before storing it; a point that the smoothing left more than 10 px
    // behind is smoothed again, so two points are stored for it.
    void AddPoint(float x, float y, uint8_t visible, uint32_t tick) override;
    void ImportSvgElement(CXmlNodeWrapper& element) override;

    // The newest piece, from point drawnUpTo to the last, drawn in page pixels into a new
    // transparent image whose top-left corner is the BoundsFromIndex rectangle's; then
    // drawnUpTo moves to the last point. Null when hidden, with fewer than two points, or
    // when no point came since the last piece (a pointer move the filter dropped).
    // Ask for BoundsFromIndex first: the image covers exactly that rectangle.
    virtual std::unique_ptr<QImage> DrawIncrement();
    // The screen rectangle of the points from drawnUpTo on, widened by 5 pen widths + 10.
    virtual CRect BoundsFromIndex() const;

    // One smoothing step on `point` (in and out), with the last raw points in `window`: the
    // result is the mean of the five points before the newest, so the first point of a
    // stroke comes out as itself and every later one enters the mean a call late.
    static void SmoothPoint(std::vector<QPointF>& window, QPointF& point);

    // (0, 0) and 0 for a stroke without points.
    QPointF GetLastPoint() const;
    uint32_t GetLastTick() const;
    void SetDashStyle(int style)
    {
        dashStyle = style;
        MarkChanged();
    }
    void SetArrowStyle(int style)
    {
        arrowStyle = style;
        MarkChanged();
    }
    int32_t GetDashStyle() const { return dashStyle; }
    int32_t GetArrowStyle() const { return arrowStyle; }
    int32_t GetDrawnUpTo() const { return drawnUpTo; }
    const std::vector<QPointF>& GetSmoothWindow() const { return smoothWindow; }

protected:
    // A picture the stroke owns (stamp or texture): copied with the stroke, written as an
    // optional PNG after the styles.
    class Picture {
    public:
        Picture() = default;
        Picture(const Picture& other);
        Picture& operator=(const Picture&) = delete;
        // A copy of the image; a null image leaves no picture.
        void Set(const QImage& picture);
        void SetAlpha(int alpha);
        const QImage* Get() const { return image.get(); }
        explicit operator bool() const { return image != nullptr; }
        void Write(DataStream& stream) const;
        void Read(DataStream& stream);

    private:
        std::unique_ptr<QImage> image;
        QByteArray undecoded; // stored bytes that could not be shown, saved as they were read
    };

    // Copies the object and both styles; the drawing progress and the smoothing window
    // start afresh.
    PenNode_Curve(const PenNode_Curve& other);

    // Draws the newest piece (points drawnUpTo..end, untransformed) into g, which is
    // already moved to the increment's image. drawnUpTo has not moved yet.
    virtual void DrawIncrementPiece(QPainter& g);
    // The raw points from drawnUpTo to the end.
    std::vector<QPointF> NewestPoints() const;
    // A pen of the colour and width with rounded ends, dashes and joins.
    QPen RoundPen() const;
    // Each run of visible points (after the matrix) as a cardinal spline; hidden points
    // split the line, a lone visible point draws nothing. The runs come from the kept
    // geometry, made again only after an edit.
    void DrawRuns(QPainter& g, const QPen& pen, double tension, const LineEnds& ends,
                  const QTransform* nib = nullptr) const;
    // The kept geometry for drawing the runs with that tension: for the rasteriser when the
    // pen is plain (see SolidRuns; a dashed pen's dashes cut once), else the curves, or under
    // a nib its outline.
    std::shared_ptr<const StrokeGeometry> RunGeometry(const QPen& pen, double tension, const LineEnds& ends,
                                                      const QTransform* nib, LineCoverage coverage) const;
    // Whether the rasteriser draws runs of this pen (solid or dashed) and these ends.
    static bool SolidRuns(const QPen& pen, const LineEnds& ends, const QTransform* nib);
    // Strokes path with a pen whose nib is the round nib under `nib` (a broad brush is five
    // times taller than wide); the map's translation is ignored.
    static void StrokeWithNib(QPainter& g, const QPainterPath& path, const QPen& pen, const QTransform& nib);
    static QPainterPath NibOutline(const QPainterPath& path, const QPen& pen, const QTransform& nib);
    void ReadStyles(DataStream& stream);
    void WriteStyles(DataStream& stream) const;

    int32_t dashStyle = 1;
    int32_t arrowStyle = 0;
    int32_t drawnUpTo = 0;
    std::vector<QPointF> smoothWindow;
};
