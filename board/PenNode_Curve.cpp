#include "board/PenNode_Curve.h"

#include "board/FastStroke.h"
#include "board/Geometry.h"
#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/CardinalSpline.h"
#include "platform/LineCaps.h"
#include "platform/NumberText.h"
#include "platform/SvgParse.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <span>

namespace {

// A smoothed point further than this behind the pen would cut the corner visibly.
constexpr float kSmoothLag = 10.0f;
constexpr double kIncrementTension = 0.5;
constexpr double kRunTension = 0.6;
// No increment is larger than a few screens; anything bigger is not a pen stroke.
constexpr int kLargestIncrement = 16384;

QPointF MeanOf(const std::vector<QPointF>& window, size_t count)
{
    float x = 0, y = 0;
    for (size_t i = 0; i < count; ++i) {
        x += float(window[i].x());
        y += float(window[i].y());
    }
    return QPointF(x / float(count), y / float(count));
}

} // namespace

PenNode_Curve::PenNode_Curve()
{
    type = kTypeCurve;
}

PenNode_Curve::PenNode_Curve(const PenNode_Curve& other)
    : PenNode(other), dashStyle(other.dashStyle), arrowStyle(other.arrowStyle)
{
}

PenNode_Curve::~PenNode_Curve() = default;

std::unique_ptr<PenNode> PenNode_Curve::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Curve(*this));
}

// ---- points ----

void PenNode_Curve::SmoothPoint(std::vector<QPointF>& window, QPointF& point)
{
    // Each test sees the size the one before left: the first point of a stroke runs through
    // all of them and fills the window with five copies of itself.
    if (window.empty())
        window.push_back(point);
    for (size_t size = 1; size <= 4; ++size) {
        if (window.size() == size) {
            window.push_back(point);
            point = MeanOf(window, size);
        }
    }
    if (window.size() == 5) {
        window.push_back(point);
        point = MeanOf(window, 5);
        window.erase(window.begin());
    }
}

void PenNode_Curve::AddPoint(float x, float y, uint8_t visible, uint32_t tick)
{
    const QPointF raw(x, y);
    QPointF q = raw;
    SmoothPoint(smoothWindow, q);
    PenNode::AddPoint(float(q.x()), float(q.y()), visible, tick);
    if (GetPointFDistance(q, raw) > kSmoothLag) {
        q = raw;
        SmoothPoint(smoothWindow, q);
        PenNode::AddPoint(float(q.x()), float(q.y()), visible, tick);
    }
}

QPointF PenNode_Curve::GetLastPoint() const
{
    return points.empty() ? QPointF() : points.back().ToPointF();
}

uint32_t PenNode_Curve::GetLastTick() const
{
    return points.empty() ? 0 : points.back().tick;
}

std::vector<QPointF> PenNode_Curve::NewestPoints() const
{
    std::vector<QPointF> out;
    for (size_t i = size_t(std::max(drawnUpTo, 0)); i < points.size(); ++i)
        out.push_back(points[i].ToPointF());
    return out;
}

// ---- incremental drawing ----

CRect PenNode_Curve::BoundsFromIndex() const
{
    float minX = float(GetScreenWidth()), minY = float(GetScreenHeight()), maxX = 0, maxY = 0;
    for (size_t i = size_t(std::max(drawnUpTo, 0)); i < points.size(); ++i) {
        minX = std::min(minX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    const float m = width * 5 + 10;
    return CRect(int(minX - m), int(minY - m), int(maxX + m), int(maxY + m));
}

std::unique_ptr<QImage> PenNode_Curve::DrawIncrement()
{
    if (state == kStateHidden || points.size() < 2 || drawnUpTo >= int32_t(points.size()) - 1)
        return nullptr;
    const CRect r = BoundsFromIndex();
    if (r.IsRectEmpty() || r.Width() > kLargestIncrement || r.Height() > kLargestIncrement)
        return nullptr;
    auto image = std::make_unique<QImage>(r.Width(), r.Height(), QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter g(image.get());
        g.translate(-r.left, -r.top);
        DrawIncrementPiece(g);
    }
    drawnUpTo = int32_t(points.size()) - 1;
    return image;
}

QPen PenNode_Curve::RoundPen() const
{
    return QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PenNode_Curve::DrawIncrementPiece(QPainter& g)
{
    const std::vector<QPointF> piece = NewestPoints();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.strokePath(CardinalSplinePath(piece, kIncrementTension), RoundPen());
}

// ---- full drawing ----

QPainterPath PenNode_Curve::NibOutline(const QPainterPath& path, const QPen& pen, const QTransform& nib)
{
    // The outline of the path drawn in the nib's own space, mapped back, gives every point of
    // the line the nib's shape; it is filled in page space so the texture of a pattern pen
    // stays fixed to the page. A nib that cannot be undone strokes the path as it is.
    const QTransform shape(nib.m11(), nib.m12(), nib.m21(), nib.m22(), 0, 0);
    bool invertible = false;
    const QTransform inverse = shape.inverted(&invertible);
    QPainterPathStroker stroker(pen);
    if (!invertible)
        return stroker.createStroke(path);
    return shape.map(stroker.createStroke(inverse.map(path)));
}

void PenNode_Curve::StrokeWithNib(QPainter& g, const QPainterPath& path, const QPen& pen, const QTransform& nib)
{
    g.fillPath(NibOutline(path, pen, nib), pen.brush());
}

bool PenNode_Curve::SolidRuns(const QPen& pen, const LineEnds& ends, const QTransform* nib)
{
    return !nib && ends.start == LineCap::None && ends.end == LineCap::None
        && (pen.style() == Qt::SolidLine || pen.style() == Qt::CustomDashLine) && pen.capStyle() == Qt::RoundCap
        && pen.joinStyle() == Qt::RoundJoin && pen.brush().style() == Qt::SolidPattern
        && FastLineWidth(float(pen.widthF()));
}

std::shared_ptr<const StrokeGeometry> PenNode_Curve::RunGeometry(const QPen& pen, double tension, const LineEnds& ends,
                                                                 const QTransform* nib, LineCoverage coverage) const
{
    // The variant tells the kinds of geometry apart: lines, curves, or a nib's outline (of
    // this width; the pen's own width is part of every key).
    const bool solid = SolidRuns(pen, ends, nib);
    const int variant = (int(std::lround(tension * 1000)) << 3) | (solid ? 1 : 0) | (nib ? 2 : 0)
        | (pen.style() == Qt::CustomDashLine ? 4 : 0);
    if (std::shared_ptr<const StrokeGeometry> kept = FreshGeometry(variant, coverage))
        return kept;
    auto made = std::make_shared<StrokeGeometry>();
    StampGeometry(*made, variant);
    made->coverageKept = coverage != LineCoverage::Skip;
    // After points were only hidden or shown, the lines of the runs that kept their points
    // are the same: taken over, not made again (the eraser hides a few points per move).
    const std::shared_ptr<const StrokeGeometry> before = geometry.load(std::memory_order_acquire);
    const bool reuse = before && before->shapeRevision == made->shapeRevision && before->variant == variant
        && before->width == made->width && before->pointCount == made->pointCount && before->matrix == made->matrix
        && before->runs.size() == before->lines.size();
    size_t reused = 0; // the first run of before not yet passed
    const QPolygonF transformed = GeometryPoints();
    std::span<const QPointF> run; // the visible points since the last hidden one
    size_t runEnd = 0; // one past the run's last point
    const auto flush = [&] {
        if (run.size() >= 2 && solid) {
            const std::pair<size_t, size_t> range{runEnd - run.size(), runEnd - 1};
            made->runs.push_back(range);
            while (reuse && reused < before->runs.size() && before->runs[reused].first < range.first)
                ++reused;
            if (reuse && reused < before->runs.size() && before->runs[reused] == range) {
                made->lines.push_back(before->lines[reused]);
                if (made->coverageKept)
                    made->lines.back().KeepCoverage();
                run = {};
                return;
            }
        }
        if (run.size() >= 2) {
            if (solid && pen.style() == Qt::CustomDashLine) {
                // The dashes as the painter lays them out, in pen widths from the dash
                // offset; each a rounded piece of the flattened curve.
                QPolygonF line;
                FlattenCardinalSpline(run, tension, line);
                const float width = float(pen.widthF());
                std::vector<float> pattern;
                for (const qreal part : pen.dashPattern())
                    pattern.push_back(float(part) * width);
                made->lines.emplace_back(DashesOfPolyline(line, pattern, float(pen.dashOffset()) * width), width,
                                         StrokeEnds::Round);
                if (made->coverageKept)
                    made->lines.back().KeepCoverage();
            } else if (solid) {
                QPolygonF line;
                FlattenCardinalSpline(run, tension, line);
                made->lines.emplace_back(line, float(pen.widthF()), StrokeEnds::Round);
                if (made->coverageKept)
                    made->lines.back().KeepCoverage();
            } else if (nib) {
                made->paths.push_back(NibOutline(CardinalSplinePath(run, tension), pen, *nib));
            } else {
                made->paths.push_back(CardinalSplinePath(run, tension));
            }
        }
        run = {};
    };
    for (size_t i = 0; i < points.size() && i < size_t(transformed.size()); ++i) {
        if (points[i].visible == 1) {
            run = std::span<const QPointF>(transformed.constData() + (i - run.size()), run.size() + 1);
            runEnd = i + 1;
        } else {
            flush();
        }
    }
    flush();
    KeepGeometry(made);
    return made;
}

void PenNode_Curve::DrawRuns(QPainter& g, const QPen& pen, double tension, const LineEnds& ends,
                             const QTransform* nib) const
{
    const std::shared_ptr<const StrokeGeometry> geometry = RunGeometry(pen, tension, ends, nib, LineCoverage::AsMade);
    if (!geometry->lines.empty()) {
        // A plain solid line goes through the fast rasteriser; painters it cannot serve get
        // the painter's own stroking of the same curves.
        if (g.renderHints().testFlag(QPainter::Antialiasing) && PaintsPlainImage(g)) {
            const uint32_t argb = pen.color().rgba();
            const QPoint origin = GeometryOrigin();
            for (const FastLine& line : geometry->lines)
                line.Draw(g, argb, origin);
            return;
        }
        std::vector<QPointF> run;
        const QPolygonF transformed = TransformedPoints();
        for (size_t i = 0; i <= points.size(); ++i) {
            if (i < points.size() && points[i].visible == 1) {
                run.push_back(transformed[int(i)]);
                continue;
            }
            if (run.size() >= 2)
                StrokeWithCaps(g, CardinalSplinePath(run, tension), pen, ends);
            run.clear();
        }
        return;
    }
    const QPoint origin = GeometryOrigin();
    if (!origin.isNull()) {
        g.save();
        g.translate(origin);
    }
    for (const QPainterPath& kept : geometry->paths) {
        // The painter fills a cache inside the path it draws, unguarded: bands drawn at once
        // would race on a shared one (garbled pixels, lost memory), so each draws its own copy.
        QPainterPath path;
        path.addPath(kept);
        path.setFillRule(kept.fillRule());
        if (nib)
            g.fillPath(path, pen.brush());
        else
            StrokeWithCaps(g, path, pen, ends);
    }
    if (!origin.isNull())
        g.restore();
}

void PenNode_Curve::Draw(QPainter& g) const
{
    if (state == kStateHidden || points.size() < 2)
        return;
    QPen pen = RoundPen();
    LineEnds ends;
    ApplyLineStyle(pen, ends, dashStyle, arrowStyle);
    g.setRenderHint(QPainter::Antialiasing, true);
    DrawRuns(g, pen, kRunTension, ends);
}

void PenNode_Curve::MakeGeometry(LineCoverage coverage) const
{
    if (state == kStateHidden || points.size() < 2)
        return;
    QPen pen = RoundPen();
    LineEnds ends;
    ApplyLineStyle(pen, ends, dashStyle, arrowStyle);
    RunGeometry(pen, kRunTension, ends, nullptr, coverage);
}

// ---- record and properties ----

void PenNode_Curve::WriteStyles(DataStream& s) const
{
    s.WriteInt(dashStyle).WriteInt(arrowStyle);
}

void PenNode_Curve::ReadStyles(DataStream& s)
{
    s.ReadInt(dashStyle).ReadInt(arrowStyle);
}

void PenNode_Curve::Save(DataStream& s) const
{
    PenNode::Save(s);
    WriteStyles(s);
}

bool PenNode_Curve::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    ReadStyles(s);
    return !s.Failed();
}

void PenNode_Curve::SetProperty(int id, const PropertyArgs& args)
{
    PenNode::SetProperty(id, args);
    if (args.size() != 1)
        return;
    const int32_t* value = std::get_if<int32_t>(&args[0]);
    if (!value)
        return;
    if (id == kPropertyDashStyle)
        SetDashStyle(*value);
    else if (id == kPropertyArrowStyle)
        SetArrowStyle(*value);
}

// ---- owned pictures ----

PenNode_Curve::Picture::Picture(const Picture& other)
    : image(other.image ? std::make_unique<QImage>(*other.image) : nullptr), undecoded(other.undecoded)
{
}

void PenNode_Curve::Picture::Set(const QImage& picture)
{
    image = picture.isNull() ? nullptr : std::make_unique<QImage>(picture);
    undecoded.clear();
}

void PenNode_Curve::Picture::SetAlpha(int alpha)
{
    if (image)
        SetImageAlpha(*image, alpha);
}

void PenNode_Curve::Picture::Write(DataStream& s) const
{
    s.WriteImage(image.get(), undecoded);
}

void PenNode_Curve::Picture::Read(DataStream& s)
{
    s.ReadImage(image, &undecoded);
}

// ---- IWB import ----

void PenNode_Curve::ImportSvgElement(CXmlNodeWrapper& element)
{
    for (int i = 0; i < element.NumAttributes(); ++i) {
        const QString name = element.GetAttribName(i);
        const QString value = element.GetAttribValue(i);
        if (name == QLatin1String("stroke")) {
            SetColor(ParseSvgColor(value));
        } else if (name == QLatin1String("stroke-width")) {
            width = float(ParseLongPrefix(value));
        } else if (name == QLatin1String("points")) {
            std::vector<QPoint> pts;
            ParseSvgPoints(value, pts);
            for (const QPoint& p : pts)
                AddPoint(float(p.x()), float(p.y()), 1, GetTickCount());
        }
    }
    RecalcBounds();
}

bool PenNode_Curve::DrawsConcurrently() const
{
    // Drawing only reads the stroke, so crowded pages may draw it in bands on several threads.
    return true;
}

bool PenNode_Curve::DrawsSelectionConcurrently() const
{
    // Every freehand kind draws the common frame and handles.
    return true;
}
