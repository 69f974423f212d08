/*
 * A line kept as two stored ends plus a matrix. Drawing, labels and segment lengths use the ends
 * after the matrix, while AddPoint and MovePoint change the stored ends. Neither of these updates
 * the bounds, so the caller does it with RecalcBounds once the ends are in place, as DragHandle
 * and ImportSvgElement do.
 */
#include "board/PenNode_Line.h"

#include "board/Geometry.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Gfx.h"
#include "platform/LineCaps.h"
#include "platform/NumberText.h"
#include "platform/SvgParse.h"
#include "platform/Tick.h"

#include <QPainter>
#include <QPainterPath>

PenNode_Line::PenNode_Line()
{
    type = kTypeLine;
}

PenNode_Line::PenNode_Line(const PenNode_Line& other)
    : PenNode(other), dashStyle(other.dashStyle), arrowStyle(other.arrowStyle)
{
}

PenNode_Line::~PenNode_Line() = default;

std::unique_ptr<PenNode> PenNode_Line::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Line(*this));
}

// ---- drawing ----

void PenNode_Line::Draw(QPainter& g) const
{
    // The ends are mapped before stroking, so the matrix moves them but does not scale the pen's
    // width.
    const QPolygonF ends = TransformedPoints();
    QPainterPath path;
    path.addPolygon(ends);
    QPen pen = MakePen(color, width);
    LineEnds caps;
    ApplyLineStyle(pen, caps, dashStyle, arrowStyle);
    g.setRenderHint(QPainter::Antialiasing, true);
    StrokeWithCaps(g, path, pen, caps);
}

void PenNode_Line::DrawOnDevice(QPainter& dc) const
{
    // With fewer than two points there is no line yet, and its selection is not drawn either.
    if (state == kStateHidden || points.size() < 2)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_Line::DrawSelection(QPainter& dc) const
{
    DrawPointHandles(dc, *this);
    PenNode::DrawSelection(dc);
    DrawLengthLabels(dc);
}

void PenNode_Line::GetSegmentLabel(int index, float& length, QPointF& midpoint) const
{
    SideOf(TransformedPoints(), index, length, midpoint);
}

void PenNode_Line::DrawLengthLabels(QPainter& dc) const
{
    // Lengths are taken after the matrix, so a scaled line shows its length as seen on the page,
    // cut to a whole number.
    const QPolygonF ends = TransformedPoints();
    for (int i = 0; i < ends.size(); ++i) {
        float length = 0;
        QPointF middle;
        SideOf(ends, i, length, middle);
        DrawMeasureLabel(dc, FormatIntQ(int(HeldOnBoard(length))), middle);
    }
}

// ---- bounds, points and handles ----

void PenNode_Line::RecalcBounds()
{
    PenNode::RecalcBounds();
    // Adds to the box the base call has just set; without points it is left as the base made it.
    if (!points.empty())
        bounds.adjust(-5, -5, 5, 5);
}

void PenNode_Line::AddPoint(int x, int y, uint8_t visible, uint32_t tick)
{
    AddPoint(float(x), float(y), visible, tick);
}

void PenNode_Line::AddPoint(float x, float y, uint8_t visible, uint32_t tick)
{
    // Lets a drag call this for every pointer movement: after (0, 0), (10, 0) and (20, 5) the
    // points are (0, 0) and (20, 5).
    if (points.size() < 2)
        points.emplace_back(x, y, visible, tick);
    else
        points[1] = PointNode(x, y, visible, tick);
}

CRect PenNode_Line::GetPointHandleRect(int index, int size) const
{
    return PointHandleRect(*this, index, size);
}

void PenNode_Line::MovePoint(int index, float dx, float dy)
{
    MarkChanged();
    if (index < 0 || index >= int(points.size()))
        return;
    points[index].x += dx;
    points[index].y += dy;
}

int PenNode_Line::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // Asked first, so where an end's handle overlaps the frame's handles or the inside, the press
    // takes the end.
    if (const int end = HitPointHandle(*this, x, y))
        return end;
    return PenNode::HitTest(x, y);
}

void PenNode_Line::DragHandle(int x0, int y0, int x1, int y1)
{
    MarkChanged();
    // Codes from kHandlePointBase up name an end, lower ones belong to the frame. With mode 101, a
    // drag from (50, 50) to (60, 45) moves point 1 by (10, -5).
    if (mode < kHandlePointBase) {
        PenNode::DragHandle(x0, y0, x1, y1);
        return;
    }
    // The stored end follows the pointer's screen movement; the matrix is not undone.
    MovePoint(mode - kHandlePointBase, float(x1 - x0), float(y1 - y0));
    RecalcBounds();
}

// ---- record and properties ----

void PenNode_Line::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteInt(dashStyle).WriteInt(arrowStyle);
}

bool PenNode_Line::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    // The same order as in Save, after the base record; the two must change together.
    s.ReadInt(dashStyle).ReadInt(arrowStyle);
    return !s.Failed();
}

void PenNode_Line::SetProperty(int id, const PropertyArgs& args)
{
    MarkChanged();
    // Only the dash style is taken here; other ids are not passed on to the base.
    if (id != kPropertyLineDashStyle || args.size() != 1)
        return;
    if (const int32_t* style = std::get_if<int32_t>(&args[0]))
        dashStyle = *style;
}

void PenNode_Line::ImportSvgElement(CXmlNodeWrapper& element)
{
    // The coordinates are collected first, because attributes may come in any order and the start
    // must be added before the end. A missing one counts as 0.
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 0; i < element.NumAttributes(); ++i) {
        const QString name = element.GetAttribName(i);
        const QString value = element.GetAttribValue(i);
        if (name == QLatin1String("x1"))
            x1 = ParseLongPrefix(value);
        else if (name == QLatin1String("y1"))
            y1 = ParseLongPrefix(value);
        else if (name == QLatin1String("x2"))
            x2 = ParseLongPrefix(value);
        else if (name == QLatin1String("y2"))
            y2 = ParseLongPrefix(value);
        else if (name == QLatin1String("stroke"))
            SetColor(ParseSvgColor(value));
        else if (name == QLatin1String("stroke-width"))
            width = float(ParseLongPrefix(value));
    }
    // Expects a line without points: if two were already there, both calls would replace point 1
    // and the start would keep its old place.
    AddPoint(x1, y1, 1, GetTickCount());
    AddPoint(x2, y2, 1, GetTickCount());
    RecalcBounds();
}
