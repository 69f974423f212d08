/*
 * Draws and hit-tests the marks on a selected object's points, and computes the sides and labels
 * for measurements. PointHandleRect places each handle square for both DrawPointHandles and
 * HitPointHandle, so the circle a user sees and the area that answers a click stay the same.
 */
#include "board/SelectionMarks.h"

#include "board/Geometry.h"
#include "board/PenNode.h"
#include "platform/Gfx.h"

#include <QPainter>

namespace {

constexpr uint32_t kMarkBlue = 0xFF0000FF;

} // namespace

CRect HandleSquare(QPoint p, int size)
{
    // Whole-number halving: size 16 around (100, 50) gives 92, 42, 108, 58, while an odd size of
    // 15 would give a square only 14 across.
    const int half = size / 2;
    return CRect(p.x() - half, p.y() - half, p.x() + half, p.y() + half);
}

CRect PointHandleRect(const PenNode& object, int index, int size)
{
    if (index < 0 || index >= object.GetPointCount())
        return CRect();
    return HandleSquare(object.GetTransformedPoint(index), size);
}

void DrawPointHandles(QPainter& dc, const PenNode& object)
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < object.GetPointCount(); ++i)
        PenNode::DrawHandleCircle(dc, PointHandleRect(object, i, kPointHandleSize));
}

int HitPointHandle(const PenNode& object, int x, int y)
{
    // Where handles overlap, the lowest index wins.
    for (int i = 0; i < object.GetPointCount(); ++i)
        if (PointHandleRect(object, i, kPointHandleSize).PtInRect(x, y))
            return kHandlePointBase + i;
    return 0;
}

bool SideOf(const QPolygonF& points, int index, float& length, QPointF& midpoint)
{
    length = 0;
    midpoint = QPointF(0, 0);
    if (index < 0 || index >= points.size())
        return false;
    // The modulo joins the last point to the first: with 4 points, index 3 pairs with 0. A single
    // point pairs with itself, giving length 0 and true.
    const QPointF a = points[index], b = points[(index + 1) % points.size()];
    length = GetPointFDistance(a, b);
    midpoint = QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    return true;
}

void DrawMeasureLabel(QPainter& dc, const QString& text, QPointF topLeft)
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setRenderHint(QPainter::TextAntialiasing, true);
    dc.setFont(FontForDevice(PointFont(QStringLiteral("Arial"), 10), dc.device()));
    dc.setPen(QColor::fromRgba(kMarkBlue));
    // The box only anchors the text's top-left corner; nothing is clipped to it.
    dc.drawText(QRectF(topLeft, QSizeF(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}
