#include "board/PenNode_Writingbrush.h"

#include "board/Geometry.h"
#include "board/TypeTable.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// The slanted nib of the brush.
const QTransform kWritingNib(2, 2, 2, 0, 0, 0);
// A piece longer than this is a fast hand and thins the line; one shorter than the slow
// limit lets the ink spread.
constexpr float kFastPiece = 4.0f;
constexpr float kSlowPiece = 2.0f;

// One step of the width: thinner after a fast piece (not for the first piece of a stroke),
// broader after a slow one.
float NextWidth(float current, float d, bool firstPiece, float least, float most)
{
    if (d > kFastPiece && !firstPiece)
        return std::max(current - 1.0f, least);
    if (d < kSlowPiece)
        return std::min(current + 1.0f, most);
    return current;
}

} // namespace

float PenNode_Writingbrush::runningWidth = 0.0f;

PenNode_Writingbrush::PenNode_Writingbrush()
{
    type = kTypeWritingBrush;
    width = 5.0f;
}

std::unique_ptr<PenNode> PenNode_Writingbrush::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Writingbrush(*this));
}

void PenNode_Writingbrush::SetProperty(int, const PropertyArgs&) {}

void PenNode_Writingbrush::WidthLimits(float& least, float& most)
{
    if (width == 1.0f)
        width = 2.0f;
    least = width;
    most = 2 * width + 2;
}

void PenNode_Writingbrush::StrokeSegment(QPainter& g, const QPolygonF& segment, float w) const
{
    QPainterPath path;
    path.addPolygon(segment);
    StrokeWithNib(g, path, QPen(QColor::fromRgba(color), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), kWritingNib);
}

void PenNode_Writingbrush::DrawIncrementPiece(QPainter& g)
{
    float least = 0, most = 0;
    WidthLimits(least, most);
    const std::vector<QPointF> piece = NewestPoints();
    const bool firstPiece = drawnUpTo == 0;
    if (firstPiece)
        runningWidth = most;
    runningWidth = NextWidth(runningWidth, GetPointFDistance(piece.back(), piece.front()), firstPiece, least, most);
    g.setRenderHint(QPainter::Antialiasing, false);
    StrokeSegment(g, QPolygonF(QList<QPointF>(piece.begin(), piece.end())), runningWidth);
}

void PenNode_Writingbrush::Draw(QPainter& g) const
{
    if (points.size() < 2)
        return;
    float least = 0, most = 0;
    // The one write a drawing makes (a width of 1 is stored as 2): every holder of a shared
    // brush would make the same, and this kind is never drawn on two threads.
    const_cast<PenNode_Writingbrush*>(this)->WidthLimits(least, most);
    const QPolygonF pts = TransformedPoints();
    g.setRenderHint(QPainter::Antialiasing, false);
    // Points taken at one moment form one piece; each piece gets the width its length calls for.
    float w = most;
    int start = 0;
    const int n = int(points.size());
    for (int j = 0; j < n; ++j) {
        if (points[size_t(j)].tick == points[size_t(start)].tick && j != n - 1)
            continue;
        w = NextWidth(w, GetPointFDistance(pts[j], pts[start]), start == 0, least, most);
        if (points[size_t(j)].visible == 1)
            StrokeSegment(g, pts.mid(start, j - start + 1), w);
        start = j;
    }
}

bool PenNode_Writingbrush::DrawsConcurrently() const
{
    // Its pieces share the running brush width, so it is drawn on one thread.
    return false;
}
