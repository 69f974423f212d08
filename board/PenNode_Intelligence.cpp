/*
 * Turns a finished stroke into a clean shape and draws it from its few defining points. Recognize
 * runs at most once, replacing the points and setting shapeKind; Draw then reads the points
 * according to that kind. The two must therefore change together, and Save and Load carry both.
 */
#include "board/PenNode_Intelligence.h"

#include "board/TypeTable.h"
#include "platform/Tick.h"

#include <QPainter>
#include <QPainterPath>

PenNode_Intelligence::PenNode_Intelligence()
{
    type = kTypeSmartPen;
}

std::unique_ptr<PenNode> PenNode_Intelligence::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Intelligence(*this));
}

void PenNode_Intelligence::SetProperty(int id, const PropertyArgs& args)
{
    if (id == kPropertyRecognize)
        Recognize();
}

void PenNode_Intelligence::Recognize()
{
    if (shapeKind != kShapeNone || recognized || points.size() < 2)
        return;
    // Set before the attempt, so a stroke that matches nothing is not tried again either.
    recognized = true;
    MarkChanged();
    std::vector<QPointF> stroke;
    stroke.reserve(points.size());
    for (const PointNode& p : points)
        stroke.push_back(p.ToPointF());
    int32_t kind = kShapeNone;
    std::vector<QPointF> shape;
    if (!RecognizeShape(stroke, kind, shape))
        return;
    // Done only after a match; until then the drawn points are untouched and shapeKind stays
    // kShapeNone.
    ClearPoints();
    shapeKind = kind;
    // The qualified call goes straight to the base's AddPoint, past any override.
    for (const QPointF& p : shape)
        PenNode::AddPoint(float(p.x()), float(p.y()), 1, GetTickCount());
}

void PenNode_Intelligence::Draw(QPainter& g) const
{
    // Below, box and the line case read points 0 and 1 without a further check.
    if (points.size() < 2)
        return;
    QPolygonF pts;
    for (const PointNode& p : points)
        pts << p.ToPointF();
    // Rectangles and ellipses stand in the whole pixels between their two corners.
    const QRectF box(int(pts[0].x()), int(pts[0].y()), int(pts[1].x() - pts[0].x()), int(pts[1].y() - pts[0].y()));
    QPainterPath path;
    switch (shapeKind) {
    case kShapeTriangle:
    case kShapePolygon:
        path.addPolygon(pts);
        path.closeSubpath();
        break;
    case kShapeRectangle: path.addRect(box); break;
    case kShapeCircle:
    case kShapeEllipse: path.addEllipse(box); break;
    case kShapeLine:
        path.moveTo(pts[0]);
        path.lineTo(pts[1]);
        break;
    case kShapeNone:
    case kShapePolyline: path.addPolygon(pts); break;
    default: return; // a kind this program does not know draws nothing
    }
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    g.setRenderHint(QPainter::Antialiasing, true);
    // The path is mapped, not the painter, so the pen keeps its width when the matrix scales the
    // shape.
    g.strokePath(matrix->map(path), pen);
}

void PenNode_Intelligence::Save(DataStream& s) const
{
    PenNode_Curve::Save(s);
    s.WriteInt(shapeKind);
}

bool PenNode_Intelligence::Load(DataStream& s)
{
    if (!PenNode_Curve::Load(s))
        return false;
    s.ReadInt(shapeKind);
    recognized = true;
    return !s.Failed();
}
