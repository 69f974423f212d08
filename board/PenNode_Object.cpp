/*
 * Repeats one small picture along a curve. The full drawing and the piece drawn while the pen
 * moves share one walk, DrawStamps, which starts at the first point both times; they differ in the
 * points they pass and in the index from which they paint. The picture also widens the bounds and
 * follows the curve's data in the record.
 */
#include "board/PenNode_Object.h"

#include "board/Geometry.h"
#include "board/TypeTable.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargestStamp = 50;

} // namespace

PenNode_Object::PenNode_Object()
{
    type = kTypeStamp;
    width = 1.0f;
}

std::unique_ptr<PenNode> PenNode_Object::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Object(*this));
}

void PenNode_Object::SetImage(const QImage& picture)
{
    image.Set(picture);
    MarkChanged();
}

void PenNode_Object::SetAlpha(int value)
{
    image.SetAlpha(value);
    MarkChanged();
}

void PenNode_Object::SetProperty(int id, const PropertyArgs& args)
{
    if (id != kPropertyStampImage || args.size() != 1)
        return;
    if (const QImage* picture = std::get_if<QImage>(&args[0]))
        SetImage(*picture);
}

// Each side is capped on its own, so a 200 x 30 picture is drawn 50 x 30. Without a picture the
// size is invalid, so callers test the picture first.
QSize PenNode_Object::StampSize() const
{
    return image ? QSize(std::min(image.Get()->width(), kLargestStamp), std::min(image.Get()->height(), kLargestStamp)) : QSize();
}

CRect PenNode_Object::BoundsFromIndex() const
{
    CRect r = PenNode_Curve::BoundsFromIndex();
    if (image) {
        const QSize s = StampSize();
        r = CRect(r.left - s.width() / 2, r.top - s.height() / 2, r.right + s.width() / 2, r.bottom + s.height() / 2);
    }
    return r;
}

void PenNode_Object::DrawStamps(QPainter& g, const QPolygonF& pts, int firstPainted) const
{
    // The visible flag is looked up by the drawn point's index, so both lists must be equally
    // long.
    if (!image || size_t(pts.size()) != points.size())
        return;
    const QSize s = StampSize();
    // Cut to whole pixels: a 50 x 50 stamp gives sqrt(5000) = 70.7, so 70.
    const float spacing = float(int(std::sqrt(float(s.width() * s.width() + s.height() * s.height()))));
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPointF last(0, 0);
    for (int i = 0; i < pts.size(); ++i) {
        if (GetPointFDistance(pts[i], last) < spacing)
            continue;
        // a hidden point still moves the stamp on, so erasing leaves the other stamps put
        last = pts[i];
        if (points[size_t(i)].visible == 1 && i >= firstPainted)
            g.drawImage(QRectF(last.x() - s.width() / 2, last.y() - s.height() / 2, s.width(), s.height()), *image.Get());
    }
}

void PenNode_Object::DrawIncrementPiece(QPainter& g)
{
    QPolygonF raw;
    for (const PointNode& p : points)
        raw << p.ToPointF();
    // The whole stroke is walked again because a stamp's place depends on the ones before it; with
    // drawnUpTo at 0 the limit is -1 and holds nothing back.
    DrawStamps(g, raw, drawnUpTo - 1);
}

void PenNode_Object::Draw(QPainter& g) const
{
    DrawStamps(g, TransformedPoints(), 0);
}

void PenNode_Object::DrawOnDevice(QPainter& dc) const
{
    if (image)
        PenNode_Curve::DrawOnDevice(dc);
}

void PenNode_Object::Save(DataStream& s) const
{
    PenNode_Curve::Save(s);
    image.Write(s);
}

bool PenNode_Object::Load(DataStream& s)
{
    if (!PenNode_Curve::Load(s))
        return false;
    image.Read(s);
    return !s.Failed();
}

bool PenNode_Object::DrawsConcurrently() const
{
    // Stamps are drawn on one thread: their picture belongs to the object.
    return false;
}
