#pragma once
// A fast anti-aliased rasteriser for solid polylines, the bulk of every board redraw: the
// painter's general path stroker costs about 1.5 µs per segment, too slow to redraw a page
// of handwriting at frame rate. With flat ends (a plain pen) each piece of the line is a
// rectangle anti-aliased over one pixel at its edges; the pieces reach half the width past
// the inner points, so turns get mitred corners (cut off at sharp turns). With round ends
// (a rounded pen) each piece is a capsule, so ends and joins are round. Overlapping pieces
// cover a pixel once, so a translucent line is even.
//
// It draws only where the result is plain: a painter on a 32-bit QImage, a transform that
// at most translates, no clipping, source-over composition and full opacity. Otherwise it
// draws nothing and returns false, and the caller draws with the painter.
//
// A FastLine is the prepared form of one polyline (its pieces, joins and bounds): strokes
// keep it between redraws, so a redraw, and every band of one, only fills pixels.

#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QTransform>

class QImage;
#include <cstdint>
#include <utility>
#include <vector>

class QPainter;

enum class StrokeEnds { Flat, Round };

// Whether the painter is plain as above, so that its picture's rows may be written directly.
bool PaintsPlainImage(QPainter& g);

// Whether the rasteriser takes a line of this width (at least 1 pixel, finite).
bool FastLineWidth(float width);

class FastLine {
public:
    FastLine() = default;
    // points in page pixels; the width must pass FastLineWidth.
    FastLine(const QPolygonF& points, float width, StrokeEnds ends);
    // Several polylines drawn as one line (each pixel covered once), such as the dashes of
    // a dashed line; each has its own joins and ends.
    FastLine(const std::vector<QPolygonF>& polylines, float width, StrokeEnds ends);

    // Works out which pixels the line covers, and by how much, once: every later Draw at a
    // whole-pixel translation then only blends the kept coverage. Lines kept with a stroke
    // do this before they are shared; a line far larger than any board keeps none.
    void KeepCoverage();

    bool HasKeptCoverage() const { return kept; }

    // Draws the line at the painter's translation, moved by shift. False, drawing nothing,
    // when the painter is not plain. A line without kept coverage at a whole-pixel translation covers
    // only its pieces that reach the picture, each as KeepCoverage does, so its pixels come
    // out the same as from the kept coverage at a fraction of the cost for a small picture.
    bool Draw(QPainter& g, uint32_t argb, QPoint shift = QPoint()) const;

    // The rasteriser's working coverage (in FastStroke.cpp).
    struct Mask;

    // One piece in page pixels: from (ax, ay) along the unit direction for `length`.
    struct Piece {
        float ax, ay;
        float ux, uy;
        float length;
    };

private:
    // Pixels, inclusive.
    struct Box {
        int left, top, right, bottom;
    };
    void AddPieces(const QPolygonF& points);
    void FinishBatches();
    // The coverage of the line moved by (tx, ty) into the mask, over the pixels from
    // (left, top) to (right, bottom); with reaching, only of the pieces that reach that box.
    void Cover(Mask& mask, float tx, float ty, int left, int top, int right, int bottom,
               const Box* reaching = nullptr) const;
    // The pixels KeepCoverage works over; false for a line too large to keep.
    bool CoverageBox(Box& box) const;
    bool DrawKept(QImage& image, int tx, int ty, uint32_t argb) const;
    bool DrawReaching(QImage& image, int tx, int ty, uint32_t argb) const;

    std::vector<Piece> pieces;
    // Flat ends only: how far each piece reaches before its first point and past its last
    // (half the mitre at a join, 0 at the line's ends). Round pieces reach half the width.
    std::vector<std::pair<float, float>> reaches;
    // The box of the points of each batch of kBatch pieces, so a band or a small part of
    // the picture passes over the batches outside it at once.
    static constexpr size_t kBatch = 32;
    struct BatchBox {
        float left, top, right, bottom;
    };
    std::vector<BatchBox> batchBoxes;
    float longestPiece = 0.0f;
    // Whether a batch comes near the box (pixels, inclusive) at the shift.
    bool BatchReaches(size_t batch, float tx, float ty, float left, float top, float right, float bottom) const;
    float halfWidth = 0.0f;
    bool round = false;
    float minX = 0.0f, minY = 0.0f, maxX = -1.0f, maxY = -1.0f;

    // The kept coverage: runs of cells along page pixel rows, sorted by row, their cells one
    // after the other in keptCells, each run's filled up to whole groups of four. A run is
    // kept small, its row and first column from the kept box's corner and its length: the
    // bands read the runs from the cache of the thread that made them.
    struct KeptRun {
        uint16_t row, first, count;
    };
    std::vector<KeptRun> keptRuns;
    std::vector<uint8_t> keptCells;
    int32_t keptLeft = 0, keptTop = 0; // the kept box's corner
    int32_t keptFirstRow = 0, keptLastRow = -1; // of the first and the last run
    // For each block of kRowBlock rows from the first run's, the first run at or below it and
    // where its cells start: a band of the picture starts there without a search.
    static constexpr int kRowBlock = 8;
    struct RowBlock {
        uint32_t run, offset;
    };
    std::vector<RowBlock> keptRowBlocks;
    bool kept = false;
};

// What making a stroke's geometry does about its lines' coverage.
enum class LineCoverage {
    Keep, // work it out, for drawing the whole stroke again and again
    Skip, // leave it out: a small part of the board redrawn after each edit draws only its pixels
    AsMade // keep it for new geometry; geometry kept already stays as it is
};

// points are in the painter's coordinates; width in pixels (at least 1 here). Curves are
// drawn by passing their flattened points.
bool DrawPolylineFast(QPainter& g, const QPolygonF& points, float width, uint32_t argb,
                      StrokeEnds ends = StrokeEnds::Flat);

// The dashes of a polyline: the pattern (dash, gap, ..., in pixels) starts `offset` pixels
// into itself at the first point and runs on round the corners, a dash that passes a corner
// bending with it. A line far longer than any board is cut only along its sides within its
// first 250,000 px.
std::vector<QPolygonF> DashesOfPolyline(const QPolygonF& points, const std::vector<float>& pattern,
                                        float offset = 0.0f);
// The same round a closed polygon, from its first point back to it.
std::vector<QPolygonF> DashesOfPolygon(const QPolygonF& closed, const std::vector<float>& pattern);

// A closed polygon's outline, dashed as DashesOfPolygon cuts it, one pixel wide. A polygon
// of four whole-pixel corners along the pixel rows and columns is written straight into the
// picture: the pixels on both sides of each dash at half coverage, as the drawing of a one
// pixel line between pixel rows shows it. False, drawing nothing, on painters that are not
// plain (PaintsPlainImage) and for sides longer than a hundred thousand pixels.
bool DrawDashedPolygonFast(QPainter& g, const QPolygonF& closed, const std::vector<float>& pattern, uint32_t argb);

// A premultiplied picture blended source-over with its top-left corner at a whole-pixel
// point of the painter, clipped to the painter's picture. False, drawing nothing, when the
// painter is not plain, its translation is not whole or the picture is not premultiplied.
bool DrawImageFast(QPainter& g, const QImage& image, QPoint topLeft);

// What a stroke draws from, made from its points, width and matrix once and kept with the
// stroke until one of them changes (see PenNode::GetRevision). Shared between a stroke and
// its unedited copies; never changed once made, so any number of painters may read it.
// Made in page pixels less a whole-pixel origin (the integer part of the matrix's
// translation), which drawing adds: moved by whole pixels, a stroke keeps it.
struct StrokeGeometry {
    uint64_t revision = 0;
    uint64_t shapeRevision = 0;   // see PenNode::MarkVisibilityChanged
    uint64_t outlineRevision = 0; // see PenNode::MarkMoved
    // Whether the lines were made with their coverage kept (FastLine::KeepCoverage).
    bool coverageKept = true;
    QTransform matrix; // the stroke's matrix less the origin
    float width = 0.0f;
    size_t pointCount = 0;
    int variant = 0; // what the stroke drew it for (its kind of line)

    // Each run of the line, as the rasteriser draws it (solid lines, their coverage kept) ...
    std::vector<FastLine> lines;
    // ... the first and last point of each such run ...
    std::vector<std::pair<size_t, size_t>> runs;
    // ... and as curves for the painter (styled lines, or painters the rasteriser leaves).
    std::vector<QPainterPath> paths;
};
