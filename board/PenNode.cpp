#include "board/PenNode.h"

#include "board/BitmapHelpers.h"
#include "board/FastStroke.h"
#include "board/Geometry.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/SelectionMarks.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Gfx.h"
#include "platform/IwbFolders.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

constexpr int kHandleSize = 20;
constexpr int kRotateDistance = 20;
constexpr uint32_t kBlue = 0xFF0000FF;
// An object whose diagonal is under this many pixels does not shrink further.
constexpr float kSmallestScaleDiagonal = 50.0f;
// Touch gestures: a jump this large is a new finger, not a move.
constexpr int kTouchJump = 30;
constexpr int kTouchHold = 20;
constexpr float kTouchMinScale = 0.7f, kTouchMaxScale = 1.3f;
constexpr float kTouchMaxTurn = 10.0f;
// The smallest bytes one stored point takes: three one-character texts and the byte, or
// the tick text, two int32 and the byte of older documents.
constexpr uint32_t kSmallestPointBytes = 15;
// An object's picture: a board of a 4K screen and some panning, at most.
constexpr int kLargestPictureSide = 6144;
constexpr int kPictureBandStart = -1024;
constexpr int kPictureQuality = 80;

// A square of size s centred on p; halves are integer halves of s, the edges truncated.
CRect HandleRect(QPointF p, int size)
{
    const double x = HeldOnBoard(p.x());
    const double y = HeldOnBoard(p.y());
    const int half = size / 2;
    return CRect(int(x - half), int(y - half), int(x + half), int(y + half));
}

QRectF EllipseRect(const CRect& r)
{
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

bool SameMatrix(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22()
        && a.dx() == b.dx() && a.dy() == b.dy();
}

// Loaded once: every selected object with a link draws it.
const QImage& LinkIcon()
{
    static const QImage icon(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Link.png")));
    return icon;
}

// The handle circle, and the menu handle, drawn once by the painter as DrawSelection draws
// them on a handle square of kHandleSize whose corner lies kHandleMargin pixels in: a
// whole-pixel square always shows these pixels, so a selection blends them instead of
// drawing its handles again.
constexpr int kHandleMargin = 2;
// Selection marks reach this many pixels past their corners and squares: the frame a pixel
// either side, a handle picture its margin, the painter's anti-aliasing a pixel more.
constexpr int kMarkSlack = kHandleMargin + 1;

struct HandlePictures {
    QImage circle, menu;
};

const HandlePictures& GetHandlePictures()
{
    static const HandlePictures pictures = [] {
        HandlePictures made;
        const int side = kHandleSize + 2 * kHandleMargin;
        const CRect square(kHandleMargin, kHandleMargin, kHandleMargin + kHandleSize, kHandleMargin + kHandleSize);
        for (QImage* picture : {&made.circle, &made.menu}) {
            *picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            picture->fill(Qt::transparent);
            QPainter g(picture);
            g.setRenderHint(QPainter::Antialiasing, true);
            if (picture == &made.menu)
                PenNode::DrawMenuHandleAt(g, square);
            else
                PenNode::DrawHandleCircle(g, square);
        }
        return made;
    }();
    return pictures;
}

// The one-pixel line from the top edge up to the rotate handle, between whole points. On an
// upright object it is one of a few short shapes, the same on every object: each shape's
// coverage is worked out once (per thread, as bands draw at once) and then only blended.
void DrawRotateLine(QPainter& dc, QPoint from, QPoint to)
{
    const QPoint d = to - from;
    constexpr int kLongestKept = 64;
    const bool kept = d.x() != 0 && d.y() != 0 && std::abs(d.x()) <= kLongestKept && std::abs(d.y()) <= kLongestKept;
    if (kept) {
        thread_local std::vector<std::pair<QPoint, FastLine>> shapes;
        auto it = std::find_if(shapes.begin(), shapes.end(), [&](const auto& shape) { return shape.first == d; });
        if (it == shapes.end()) {
            FastLine line(QPolygonF{QPointF(0, 0), QPointF(d)}, 1.0f, StrokeEnds::Flat);
            line.KeepCoverage();
            it = shapes.emplace(shapes.end(), d, std::move(line));
        }
        dc.translate(from);
        const bool drawn = it->second.Draw(dc, kBlue);
        dc.translate(-from);
        if (drawn)
            return;
    } else if (DrawPolylineFast(dc, QPolygonF{QPointF(from), QPointF(to)}, 1.0f, kBlue)) {
        return;
    }
    dc.setPen(MakePen(kBlue, 1.0));
    dc.drawLine(from, to);
}

bool FiniteMatrix(const QTransform& m)
{
    return std::isfinite(m.m11()) && std::isfinite(m.m12()) && std::isfinite(m.m21()) && std::isfinite(m.m22())
        && std::isfinite(m.dx()) && std::isfinite(m.dy());
}

} // namespace

// ---- PointNode ----

PointNode::PointNode() : tick(GetTickCount()) {}

PointNode::PointNode(QPointF p) : x(float(p.x())), y(float(p.y())), tick(GetTickCount()) {}

PointNode::PointNode(QPointF p, uint8_t visible, uint32_t tick)
    : x(float(p.x())), y(float(p.y())), tick(tick), visible(visible)
{
}

PointNode::PointNode(float x, float y, uint8_t visible, uint32_t tick) : x(x), y(y), tick(tick), visible(visible) {}

// ---- construction ----

namespace {

std::atomic<uint64_t> lastRevision{0};

} // namespace

PenNode::PenNode()
    : matrix(std::make_unique<QTransform>()), id(int32_t(GetTickCount())), revision(++lastRevision),
      shapeRevision(revision), outlineRevision(revision)
{
}

PenNode::PenNode(const PenNode& other)
    : mode(other.mode),
      owner(other.owner),
      points(other.points),
      bounds(other.bounds),
      matrix(std::make_unique<QTransform>(*other.matrix)),
      state(other.state),
      color(other.color),
      locked(other.locked),
      type(other.type),
      width(other.width),
      link(other.link),
      id(other.id),
      flags(other.flags),
      revision(other.revision),
      shapeRevision(other.shapeRevision),
      outlineRevision(other.outlineRevision),
      geometry(other.geometry.load())
{
}

void PenNode::MarkChanged()
{
    revision = shapeRevision = outlineRevision = ++lastRevision;
}

void PenNode::MarkMoved()
{
    revision = shapeRevision = ++lastRevision;
}

void PenNode::MarkVisibilityChanged()
{
    revision = outlineRevision = ++lastRevision;
}

namespace {

// The whole-pixel part of an affine matrix's translation; none for a perspective matrix or
// a translation beyond any board.
QPoint WholeTranslation(const QTransform& m)
{
    constexpr double kFarthest = 1.0e6;
    if (m.type() == QTransform::TxProject)
        return QPoint();
    const double x = std::floor(m.dx()), y = std::floor(m.dy());
    if (!(std::abs(x) <= kFarthest && std::abs(y) <= kFarthest))
        return QPoint();
    return QPoint(int(x), int(y));
}

// m less that translation. The rest of a translation, its fraction, is exact, so a matrix
// moved by whole pixels leaves exactly the same local matrix.
QTransform LocalMatrix(const QTransform& m, QPoint origin)
{
    if (origin.isNull())
        return m;
    return QTransform(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.dx() - origin.x(),
                      m.dy() - origin.y(), m.m33());
}

bool SameElements(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21()
        && a.m22() == b.m22() && a.m23() == b.m23() && a.dx() == b.dx() && a.dy() == b.dy() && a.m33() == b.m33();
}

} // namespace

QPoint PenNode::GeometryOrigin() const
{
    return WholeTranslation(*matrix);
}

QPolygonF PenNode::GeometryPoints() const
{
    const QPoint origin = GeometryOrigin();
    if (origin.isNull())
        return TransformedPoints();
    const QTransform local = LocalMatrix(*matrix, origin);
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const PointNode& p : points)
        polygon.append(local.map(QPointF(p.x, p.y)));
    return polygon;
}

std::shared_ptr<const StrokeGeometry> PenNode::FreshGeometry(int variant) const
{
    std::shared_ptr<const StrokeGeometry> kept = geometry.load(std::memory_order_acquire);
    if (!kept || kept->variant != variant || kept->width != width || kept->pointCount != points.size())
        return nullptr;
    // Not edited since: the same look, so the same matrix (each band of a redraw asks again).
    if (kept->revision == revision)
        return kept;
    if (kept->outlineRevision == outlineRevision && SameElements(kept->matrix, LocalMatrix(*matrix, GeometryOrigin())))
        return kept;
    return nullptr;
}

std::shared_ptr<const StrokeGeometry> PenNode::FreshGeometry(int variant, LineCoverage coverage) const
{
    std::shared_ptr<const StrokeGeometry> kept = FreshGeometry(variant);
    if (!kept || kept->coverageKept || coverage != LineCoverage::Keep)
        return kept;
    // Kept geometry is shared and never changed: the coverage goes into a copy.
    auto copy = std::make_shared<StrokeGeometry>(*kept);
    for (FastLine& line : copy->lines)
        line.KeepCoverage();
    copy->coverageKept = true;
    KeepGeometry(copy);
    return copy;
}

void PenNode::StampGeometry(StrokeGeometry& made, int variant) const
{
    made.revision = revision;
    made.shapeRevision = shapeRevision;
    made.outlineRevision = outlineRevision;
    made.matrix = LocalMatrix(*matrix, GeometryOrigin());
    made.width = width;
    made.pointCount = points.size();
    made.variant = variant;
}

void PenNode::KeepGeometry(std::shared_ptr<const StrokeGeometry> made) const
{
    geometry.store(std::move(made), std::memory_order_release);
}

PenNode::~PenNode() = default;

std::unique_ptr<PenNode> PenNode::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode(*this));
}

bool PenNode::IsEqual(const PenNode& other) const
{
    return state == other.state && color == other.color && type == other.type && SameMatrix(*matrix, *other.matrix)
        && width == other.width && locked == other.locked && link == other.link && flags == other.flags
        && points.size() == other.points.size()
        // A point hidden by the eraser is an edit of its own: undo must be able to go back to it.
        && std::equal(points.begin(), points.end(), other.points.begin(),
                      [](const PointNode& a, const PointNode& b) { return a.visible == b.visible; });
}

// ---- geometry ----

QPointF PenNode::GetTransformedBoundsPoint(int index) const
{
    const double left = bounds.x(), top = bounds.y();
    const double right = left + bounds.width(), bottom = top + bounds.height();
    switch (index) {
    case 0: return matrix->map(QPointF(left, top));
    case 1: return matrix->map(QPointF(right, top));
    case 2: return matrix->map(QPointF(right, bottom));
    case 3: return matrix->map(QPointF(left, bottom));
    case 4: {
        const QPointF a = GetTransformedBoundsPoint(0), c = GetTransformedBoundsPoint(2);
        return QPointF((a.x() + c.x()) / 2, (a.y() + c.y()) / 2);
    }
    default: return QPointF(0, 0);
    }
}

QRect PenNode::GetTransformedBounds() const
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (matrix->type() <= QTransform::TxTranslate) {
        // Most objects are only moved: the corners as the matrix maps them, without a call
        // per corner (pages walk every object's bounds on each redraw).
        const double x0 = bounds.x() + matrix->dx(), x1 = bounds.x() + double(bounds.width()) + matrix->dx();
        const double y0 = bounds.y() + matrix->dy(), y1 = bounds.y() + double(bounds.height()) + matrix->dy();
        minX = std::min(x0, x1);
        maxX = std::max(x0, x1);
        minY = std::min(y0, y1);
        maxY = std::max(y0, y1);
    } else {
        for (int i = 0; i < 4; ++i) {
            const QPointF p = GetTransformedBoundsPoint(i);
            if (i == 0 || p.x() < minX) minX = p.x();
            if (i == 0 || p.y() < minY) minY = p.y();
            if (i == 0 || p.x() > maxX) maxX = p.x();
            if (i == 0 || p.y() > maxY) maxY = p.y();
        }
    }
    // The covering integer box; exact for unrotated objects on whole pixels.
    const int left = int(std::floor(HeldOnBoard(minX) + 1e-9)), top = int(std::floor(HeldOnBoard(minY) + 1e-9));
    const int right = int(std::ceil(HeldOnBoard(maxX) - 1e-9)), bottom = int(std::ceil(HeldOnBoard(maxY) - 1e-9));
    return QRect(left, top, right - left, bottom - top);
}

QPoint PenNode::GetTransformedPoint(int index) const
{
    if (index < 0 || index >= int(points.size()))
        return QPoint(0, 0);
    const QPointF p = matrix->map(points[index].ToPointF());
    return HeldOnBoard(p);
}

QPolygonF PenNode::TransformedPoints() const
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const PointNode& p : points)
        polygon.append(QPointF(p.x, p.y));
    return matrix->isIdentity() ? polygon : matrix->map(polygon);
}

bool PenNode::InsideTransformedBounds(QPointF p) const
{
    QPolygonF quad;
    for (int i = 0; i < 4; ++i)
        quad << GetTransformedBoundsPoint(i);
    return quad.containsPoint(p, Qt::OddEvenFill);
}

CRect PenNode::GetMenuHandleRect(int size) const
{
    return HandleRect(GetTransformedBoundsPoint(1), size);
}

CRect PenNode::GetScaleHandleRect(int size) const
{
    return HandleRect(GetTransformedBoundsPoint(2), size);
}

CRect PenNode::GetLinkHandleRect(int size) const
{
    return HandleRect(GetTransformedBoundsPoint(3), size);
}

QPointF PenNode::GetRotatePoint(int distance) const
{
    const QPointF p0 = GetTransformedBoundsPoint(0), p1 = GetTransformedBoundsPoint(1);
    const QPointF p2 = GetTransformedBoundsPoint(2);
    // Out along the side edge's direction, from the middle of the top edge, away from the centre.
    const float m = GetSlope(p1, p2);
    const QPointF mid((p0.x() + p1.x()) / 2, (p0.y() + p1.y()) / 2);
    const QPointF centre((p0.x() + p2.x()) / 2, (p0.y() + p2.y()) / 2);
    const float u = std::sqrt(float(distance) * float(distance) / (m * m + 1.0f));
    const QPointF first(mid.x() - u, mid.y() - u * m);
    const QPointF second(mid.x() + u, mid.y() + u * m);
    return GetPointFDistance(second, centre) < GetPointFDistance(first, centre) ? first : second;
}

CRect PenNode::GetRotateHandleRect(int distance, int size) const
{
    return HandleRect(GetRotatePoint(distance), size);
}

// ---- drawing ----

void PenNode::MakeGeometry(LineCoverage coverage) const
{
    if (points.size() < 2 || !FastLineWidth(width) || FreshGeometry(0, coverage))
        return;
    auto made = std::make_shared<StrokeGeometry>();
    StampGeometry(*made, 0);
    made->coverageKept = coverage != LineCoverage::Skip;
    made->lines.emplace_back(GeometryPoints(), width, StrokeEnds::Flat);
    if (made->coverageKept)
        made->lines.back().KeepCoverage();
    KeepGeometry(std::move(made));
}

void PenNode::Draw(QPainter& g) const
{
    if (points.size() < 2)
        return;
    if (FastLineWidth(width) && PaintsPlainImage(g)) {
        MakeGeometry(LineCoverage::AsMade);
        if (const std::shared_ptr<const StrokeGeometry> kept = FreshGeometry(0); kept && kept->lines.size() == 1) {
            kept->lines.front().Draw(g, color, GeometryOrigin());
            return;
        }
    }
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(MakePen(color, width));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(TransformedPoints());
}

void PenNode::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden || points.size() < 2)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

bool PenNode::DrawsConcurrently() const
{
    return typeid(*this) == typeid(PenNode);
}

bool PenNode::DrawsSelectionConcurrently() const
{
    return typeid(*this) == typeid(PenNode);
}

void PenNode::DrawSelection(QPainter& dc) const
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    if (DrawSelectionFast(dc))
        return;
    DrawSelectionFrame(dc);
    DrawMenuHandle(dc, kHandleSize);

    if (locked)
        return;
    const QPointF p0 = GetTransformedBoundsPoint(0), p1 = GetTransformedBoundsPoint(1);
    const QPoint topMiddle = HeldOnBoard((p0 + p1) / 2);
    const CRect rotate = GetRotateHandleRect(kRotateDistance, kHandleSize);
    dc.setPen(MakePen(kBlue, 1.0));
    dc.drawLine(topMiddle, QPoint((rotate.left + rotate.right) / 2, (rotate.top + rotate.bottom) / 2));
    DrawHandleCircle(dc, rotate);
    DrawHandleCircle(dc, GetScaleHandleRect(kHandleSize));
    DrawLinkHandle(dc, kHandleSize);
}

bool PenNode::DrawSelectionFast(QPainter& dc) const
{
    // The same marks as the painter's way below, blended straight into a plain picture: a
    // page of thousands of selected strokes shows its selection within a frame.
    if (!PaintsPlainImage(dc))
        return false;
    SelectionMarkSet marks;
    GetSelectionMarks(marks);
    DrawSelectionMarks(dc, marks);
    return true;
}

void PenNode::GetSelectionMarks(SelectionMarkSet& marks) const
{
    const QPointF corners[4] = {GetTransformedBoundsPoint(0), GetTransformedBoundsPoint(1),
                                GetTransformedBoundsPoint(2), GetTransformedBoundsPoint(3)};
    marks.frame.resize(4);
    std::copy(std::begin(corners), std::end(corners), marks.frame.begin());
    double top = corners[0].y(), bottom = top;
    for (const QPointF& corner : corners) {
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    marks.frameTop = int(std::floor(HeldOnBoard(top)));
    marks.frameBottom = int(std::floor(HeldOnBoard(bottom)));
    marks.menu = HandleRect(corners[1], kHandleSize); // GetMenuHandleRect
    marks.locked = locked != 0;
    marks.rotate = GetRotateHandleRect(kRotateDistance, kHandleSize);
    marks.scale = HandleRect(corners[2], kHandleSize); // GetScaleHandleRect
    marks.link = HandleRect(corners[3], kHandleSize);  // GetLinkHandleRect
    marks.topMiddle = HeldOnBoard((corners[0] + corners[1]) / 2);
    marks.rotateCentre = QPoint((marks.rotate.left + marks.rotate.right) / 2, (marks.rotate.top + marks.rotate.bottom) / 2);
    marks.linkIcon = !link.isEmpty() && !LinkIcon().isNull();
    marks.top = marks.frameTop - kMarkSlack;
    marks.bottom = marks.frameBottom + kMarkSlack;
    const auto reach = [&](int from, int to) {
        marks.top = std::min(marks.top, std::min(from, to) - kMarkSlack);
        marks.bottom = std::max(marks.bottom, std::max(from, to) + kMarkSlack);
    };
    reach(marks.menu.top, marks.menu.bottom);
    if (marks.locked)
        return;
    for (const CRect* r : {&marks.rotate, &marks.scale, &marks.link})
        reach(r->top, r->bottom);
    reach(marks.topMiddle.y(), marks.rotateCentre.y());
}

void PenNode::DrawSelectionMarks(QPainter& dc, const SelectionMarkSet& marks)
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    // A band of a picture draws only the marks that reach its rows (in the painter's
    // coordinates).
    int shownTop = std::numeric_limits<int>::min(), shownBottom = std::numeric_limits<int>::max();
    if (dc.transform().type() <= QTransform::TxTranslate && dc.device()) {
        shownTop = int(std::floor(HeldOnBoard(-dc.transform().dy())));
        shownBottom = shownTop + dc.device()->height();
    }
    const auto shown = [&](int from, int to) {
        return std::max(from, to) + kMarkSlack >= shownTop && std::min(from, to) - kMarkSlack <= shownBottom;
    };
    const HandlePictures& pictures = GetHandlePictures();
    const auto handle = [&](const QImage& picture, const CRect& r) {
        if (!shown(r.top, r.bottom))
            return;
        if (r.Width() != kHandleSize || r.Height() != kHandleSize
            || !DrawImageFast(dc, picture, QPoint(r.left - kHandleMargin, r.top - kHandleMargin))) {
            if (&picture == &pictures.menu)
                DrawMenuHandleAt(dc, r);
            else
                DrawHandleCircle(dc, r);
        }
    };
    if (shown(marks.frameTop, marks.frameBottom))
        DrawFrame(dc, marks.frame);
    handle(pictures.menu, marks.menu);
    if (marks.locked)
        return;
    if (shown(marks.topMiddle.y(), marks.rotateCentre.y()))
        DrawRotateLine(dc, marks.topMiddle, marks.rotateCentre);
    handle(pictures.circle, marks.rotate);
    handle(pictures.circle, marks.scale);
    handle(pictures.circle, marks.link);
    if (marks.linkIcon && shown(marks.link.top, marks.link.bottom))
        DrawImageFit(dc, LinkIcon(), marks.link);
}

void PenNode::DrawLinkHandle(QPainter& dc, int size) const
{
    const CRect linkHandle = GetLinkHandleRect(size);
    DrawHandleCircle(dc, linkHandle);
    if (!link.isEmpty() && !LinkIcon().isNull())
        DrawImageFit(dc, LinkIcon(), linkHandle);
}

void PenNode::DrawSelectionFrame(QPainter& dc) const
{
    QPolygonF frame;
    for (int i = 0; i < 4; ++i)
        frame << GetTransformedBoundsPoint(i);
    DrawFrame(dc, frame);
}

void PenNode::DrawFrame(QPainter& dc, const QPolygonF& frame)
{
    // The dash pattern of a one-pixel pen, in pixels.
    static const std::vector<float> kDashes = [] {
        const QVector<qreal> dashes = DashPattern(DashStyleDash);
        return std::vector<float>(dashes.begin(), dashes.end());
    }();
    if (DrawDashedPolygonFast(dc, frame, kDashes, 0xFFFF0000))
        return;
    dc.setPen(MakePen(0xFFFF0000, 1.0, DashStyleDash));
    dc.setBrush(Qt::NoBrush);
    dc.drawPolygon(frame);
}

void PenNode::DrawHandleCircle(QPainter& dc, const CRect& r)
{
    dc.setPen(MakePen(kBlue, 1.0));
    dc.setBrush(Qt::white);
    dc.drawEllipse(EllipseRect(r));
}

void PenNode::DrawMenuHandle(QPainter& dc, int size) const
{
    DrawMenuHandleAt(dc, GetMenuHandleRect(size));
}

void PenNode::DrawMenuHandleAt(QPainter& dc, const CRect& menu)
{
    DrawHandleCircle(dc, menu);
    const QPointF triangle[3] = {QPointF(menu.left + 4, menu.top + 6), QPointF(menu.right - 4, menu.top + 6),
                                 QPointF((menu.left + menu.right) / 2, menu.bottom - 4)};
    dc.setPen(Qt::NoPen);
    dc.setBrush(Qt::black);
    dc.drawPolygon(triangle, 3);
}

bool PenNode::RenderToFile(const QString& path) const
{
    const QRect r = GetTransformedBounds();
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter g(&image);
        g.translate(-r.x(), -r.y());
        g.setRenderHint(QPainter::Antialiasing, true);
        Draw(g);
    }
    return SaveImageAsPng(image, path);
}

QImage PenNode::RenderPicture(QRect& area) const
{
    area = QRect();
    const QRect bounds = GetTransformedBounds();
    QRect canvas = PageNode::DrawnArea(*this);
    // An object far larger than a board is taken as far as a board could show it, panned a
    // little: a side longer than kLargestPictureSide keeps the band from kPictureBandStart.
    if (canvas.width() > kLargestPictureSide)
        canvas &= QRect(kPictureBandStart, canvas.y(), kLargestPictureSide, canvas.height());
    if (canvas.height() > kLargestPictureSide)
        canvas &= QRect(canvas.x(), kPictureBandStart, canvas.width(), kLargestPictureSide);
    if (canvas.isEmpty())
        return {};
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter g(&image);
        g.translate(-canvas.x(), -canvas.y());
        g.setRenderHint(QPainter::Antialiasing, true);
        // Drawn from a copy: what drawing keeps (a stroke's outline and coverage) goes with the
        // copy, instead of piling up in every object of a whole board exported at once.
        Clone()->Draw(g);
    }
    // What the drawing reached, with the bounds: the picture covers both.
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int left = 0, right = image.width() - 1;
        while (left <= right && qAlpha(row[left]) == 0)
            ++left;
        if (left > right)
            continue;
        while (qAlpha(row[right]) == 0)
            --right;
        inked |= QRect(left, y, right - left + 1, 1);
    }
    area = (inked.translated(canvas.topLeft()) | bounds) & canvas;
    if (area.isEmpty()) {
        area = QRect();
        return {};
    }
    return image.copy(area.translated(-canvas.topLeft()));
}

void PenNode::ExportSvg(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent) const
{
    const QString folder = IwbExportFolder();
    if (folder.isEmpty())
        return;
    QRect area;
    const QImage picture = RenderPicture(area);
    if (picture.isNull())
        return;
    const QString images = JoinPath(folder, QStringLiteral("images"));
    if (!CreateFolderPath(images))
        return;
    // Clones keep their id, so the id alone does not name a picture uniquely; the name is
    // taken by creating its file, so pages exported side by side never share one.
    QString name = FormatIntQ(id) + QStringLiteral(".png");
    QFile file(JoinPath(images, name));
    for (int n = 2; !file.open(QIODevice::WriteOnly | QIODevice::NewOnly); ++n) {
        if (!file.exists())
            return; // the folder takes no file at all
        name = FormatIntQ(id) + QStringLiteral("_") + FormatIntQ(n) + QStringLiteral(".png");
        file.setFileName(JoinPath(images, name));
    }
    // A scratch file packed at once: written plainly, without the sync of a document's save,
    // and compressed fast (quality 80 is zlib level 1): the pictures of a whole board are many.
    if (!EncodeImage(picture, QStringLiteral("image/png"), file, kPictureQuality) || !file.flush()) {
        file.remove();
        return;
    }
    file.close();
    CXmlNodeWrapper element(parent.InsertNode(parent.NumNodes(), QStringLiteral("svg:image")));
    element.SetAttribute(QStringLiteral("x"), FormatIntQ(area.x()));
    element.SetAttribute(QStringLiteral("y"), FormatIntQ(area.y()));
    element.SetAttribute(QStringLiteral("width"), FormatIntQ(area.width()));
    element.SetAttribute(QStringLiteral("height"), FormatIntQ(area.height()));
    element.SetAttribute(QStringLiteral("xlink:href"), QStringLiteral("images/") + name);
}

void PenNode::ImportSvgElement(CXmlNodeWrapper& element) {}

// ---- bounds and points ----

void PenNode::RecalcBounds()
{
    if (points.empty()) {
        bounds = QRect();
        return;
    }
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const PointNode& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Far-off points (a damaged record) must not overflow the integer rectangle.
    const auto whole = [](float v) { return int(std::clamp(v, -1.0e9f, 1.0e9f)); };
    bounds = QRect(whole(minX - 5), whole(minY - 5), whole(maxX - minX + 10), whole(maxY - minY + 10));
}

void PenNode::AddPoint(int x, int y, uint8_t visible, uint32_t tick)
{
    AddPoint(float(x), float(y), visible, tick);
}

void PenNode::AddPoint(float x, float y, uint8_t visible, uint32_t tick)
{
    // A second point on top of the only one would make a line of no length.
    if (points.size() == 1 && points[0].x == x && points[0].y == y)
        y += 1.0f;
    points.emplace_back(x, y, visible, tick);
    MarkChanged();
}

void PenNode::SetRect(int left, int top, int right, int bottom)
{
    bounds = QRect(left, top, right - left, bottom - top);
    MarkChanged();
}

void PenNode::SetProperty(int id, const PropertyArgs& args)
{
    if (id != kPropertyRect || args.size() != 1)
        return;
    if (const CRect* r = std::get_if<CRect>(&args[0]))
        SetRect(r->left, r->top, r->right, r->bottom);
}

void PenNode::SetColor(uint32_t argb)
{
    if (argb != color)
        MarkChanged();
    color = argb;
}

void PenNode::SetAlpha(int alpha)
{
    const uint32_t argb = (uint32_t(alpha & 0xFF) << 24) | (color & 0x00FFFFFF);
    if (argb != color)
        MarkChanged();
    color = argb;
}

// ---- hit tests and handles ----

int PenNode::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    if (GetRotateHandleRect(kRotateDistance, kHandleSize).PtInRect(x, y))
        return kHandleRotate;
    if (const int corner = CornerHandleAt(x, y, kHandleSize))
        return corner;
    if (InsideTransformedBounds(QPointF(x, y)))
        return kHandleInside;
    return kHandleNone;
}

int PenNode::CornerHandleAt(int x, int y, int size) const
{
    if (GetMenuHandleRect(size).PtInRect(x, y))
        return kHandleMenu;
    if (GetScaleHandleRect(size).PtInRect(x, y))
        return kHandleScale;
    if (GetLinkHandleRect(size).PtInRect(x, y))
        return kHandleLink;
    return kHandleNone;
}

bool PenNode::HitSelect(int x, int y)
{
    if (state == kStateHidden || !InsideTransformedBounds(QPointF(x, y)))
        return false;
    state = kStateSelected;
    return true;
}

bool PenNode::CoveredBy(const CRect& rect) const
{
    if (state == kStateHidden)
        return false;
    const QRect r = GetTransformedBounds();
    return rect.PtInRect(r.x(), r.y()) && rect.PtInRect(r.x() + r.width(), r.y() + r.height());
}

bool PenNode::RectSelect(const CRect& rect)
{
    if (!CoveredBy(rect))
        return false;
    state = kStateSelected;
    return true;
}

void PenNode::BeginHandle(int code)
{
    mode = code;
    if (!owner)
        return;
    if (code == kHandleMenu) {
        const CRect menu = GetMenuHandleRect(kHandleSize);
        owner->ShowObjectMenu((menu.left + menu.right) / 2, menu.bottom);
    } else if (code == kHandleLink) {
        owner->OpenLink(link);
    }
}

void PenNode::DragHandle(int x0, int y0, int x1, int y1)
{
    if (!owner)
        return;
    switch (mode) {
    case kHandleRotate: {
        const float a = GetAngleBetweenF(QPointF(x0, y0), GetTransformedBoundsPoint(4), QPointF(x1, y1));
        owner->OnTransform(kTransformRotate, 0, 0, 1, 1, a);
        break;
    }
    case kHandleInside:
        owner->OnTransform(kTransformMove, float(x1 - x0), float(y1 - y0), 1, 1, 0);
        break;
    case kHandleScale: {
        const QPointF corner = GetTransformedBoundsPoint(0);
        const float d0 = GetPointFDistance(corner, GetTransformedBoundsPoint(2));
        const float d1 = GetPointFDistance(corner, QPointF(x1, y1));
        if (d0 == 0.0f)
            return;
        const float r = d1 / d0;
        if (!std::isfinite(r) || (d0 < kSmallestScaleDiagonal && r < 1.0f))
            return;
        owner->OnTransform(kTransformScale, 0, 0, r, r, 0);
        break;
    }
    default:
        break;
    }
}

// ---- touch gestures ----

std::vector<QPoint> PenNode::ContactsInside(std::span<const QPoint> contacts) const
{
    std::vector<QPoint> kept;
    for (const QPoint& c : contacts)
        if (InsideTransformedBounds(QPointF(c)))
            kept.push_back(c);
    return kept;
}

void PenNode::TouchBegin(std::span<const QPoint> contacts)
{
    const std::vector<QPoint> kept = ContactsInside(contacts);
    if (kept.empty()) {
        touchActive = false;
        return;
    }
    touchActive = true;
    touchLast0 = touchStart0 = kept[0];
    if (kept.size() == 1) {
        touchLast1 = touchStart1 = kept[0];
        return;
    }
    touchLast1 = touchStart1 = kept[1];
    touchAngle = GetAngle(kept[0], kept[1]);
    touchPivot = QPointF((kept[0].x() + kept[1].x()) / 2.0f, (kept[0].y() + kept[1].y()) / 2.0f);
}

void PenNode::TouchMove(std::span<const QPoint> contacts)
{
    if (!touchActive)
        return;
    const std::vector<QPoint> kept = ContactsInside(contacts);
    if (kept.empty())
        return;
    if (kept.size() == 1) {
        const QPoint c = kept[0];
        const int dx = c.x() - touchLast0.x(), dy = c.y() - touchLast0.y();
        if (std::abs(dx) < kTouchJump && std::abs(dy) < kTouchJump)
            Translate(float(dx), float(dy));
        touchLast0 = touchLast1 = c;
        return;
    }
    const QPoint c0 = kept[0], c1 = kept[1];
    const float angle = GetAngle(c0, c1);
    const float turn = angle - touchAngle;
    const float before = GetCPointDistance(touchLast0, touchLast1);
    const float s = before > 0.0f ? GetCPointDistance(c0, c1) / before : 0.0f;
    const auto near = [](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) < kTouchHold && std::abs(a.y() - b.y()) < kTouchHold;
    };
    QPointF pivot;
    if (near(c0, touchStart0)) {
        pivot = QPointF(c0);
    } else if (near(c1, touchStart1)) {
        pivot = QPointF(c1);
    } else {
        pivot = QPointF((c0.x() + c1.x()) / 2.0f, (c0.y() + c1.y()) / 2.0f);
        const QPointF shift = pivot - touchPivot;
        if (std::abs(shift.x()) < kTouchHold && std::abs(shift.y()) < kTouchHold)
            Translate(float(shift.x()), float(shift.y()));
    }
    if (s > kTouchMinScale && s < kTouchMaxScale)
        ScaleAt(s, s, pivot);
    if (std::abs(turn) < kTouchMaxTurn)
        RotateAt(turn, pivot);
    touchAngle = angle;
    touchPivot = pivot;
    touchLast0 = c0;
    touchLast1 = c1;
}

// ---- transforms ----

void PenNode::Translate(float dx, float dy)
{
    AppendTranslate(*matrix, dx, dy);
    MarkMoved();
}

void PenNode::Scale(float sx, float sy)
{
    ScaleAt(sx, sy, GetTransformedBoundsPoint(4));
}

void PenNode::Rotate(float angle)
{
    RotateAt(angle, GetTransformedBoundsPoint(4));
}

void PenNode::ScaleAt(float sx, float sy, QPointF p)
{
    AppendScaleAt(*matrix, sx, sy, p);
    MarkMoved();
}

void PenNode::RotateAt(float angle, QPointF p)
{
    AppendRotateAt(*matrix, angle, p);
    MarkMoved();
}

// ---- record ----

void PenNode::Save(DataStream& s) const
{
    s.WriteRect(bounds).WriteInt(state).WriteColor(color).WriteMatrix(matrix.get()).WriteInt(type);
    s.WriteFloat(width).WriteInt(locked).WriteInt(id).WriteFile(link);
    s.WriteInt(int32_t(points.size()));
    for (const PointNode& p : points)
        s.WriteIntText(int32_t(p.tick)).WriteFloat(p.x).WriteFloat(p.y).WriteByte(p.visible);
}

bool PenNode::Load(DataStream& s)
{
    MarkChanged();
    int32_t storedType = type;
    s.ReadRect(bounds).ReadInt(state).ReadColor(color).ReadMatrix(matrix).ReadInt(storedType);
    if (!matrix) // stored without a matrix: nothing transforms the object
        matrix = std::make_unique<QTransform>();
    // The number in front of the record chose this class; a record claiming another kind
    // is damaged, and saving it again would write a record no reader can follow.
    if (!s.Failed() && storedType != type)
        s.SetFailed();
    s.ReadFloat(width).ReadInt(locked).ReadInt(id).ReadFile(GetTempFolder(), link);
    if (!std::isfinite(width) || !FiniteMatrix(*matrix))
        s.SetFailed();

    int32_t count = 0;
    s.ReadInt(count);
    if (count < 0)
        s.SetFailed();
    if (s.Failed())
        return false;
    points.reserve(points.size() + std::min<size_t>(size_t(count), s.BytesLeft() / kSmallestPointBytes));
    const bool integerPoints = s.GetFileVersion() < kFirstVersionWithFloatPoints;
    for (int32_t i = 0; i < count && !s.Failed(); ++i) {
        int32_t tick = 0;
        float x = 0, y = 0;
        uint8_t visible = 0;
        if (integerPoints) {
            int32_t ix = 0, iy = 0;
            s.ReadIntText(tick).ReadInt(ix).ReadInt(iy).ReadByte(visible);
            x = float(ix);
            y = float(iy);
        } else {
            s.ReadTextPoint(tick, x, y, visible);
        }
        if (!std::isfinite(x) || !std::isfinite(y))
            s.SetFailed();
        if (!s.Failed())
            points.emplace_back(x, y, visible, uint32_t(tick));
    }
    return !s.Failed();
}
