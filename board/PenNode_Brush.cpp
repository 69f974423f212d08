/*
 * Strokes the curve's points with a round pen stretched fivefold in height. Live drawing handles
 * just the newest points, while Draw and MakeGeometry pass the same pen, tension and nib for the
 * whole stroke, so its geometry matches its look.
 */
#include "board/PenNode_Brush.h"

#include "board/TypeTable.h"
#include "platform/CardinalSpline.h"
#include "platform/LineCaps.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kBrushTension = 0.6;
const QTransform kBrushNib = QTransform::fromScale(1, 5);

} // namespace

PenNode_Brush::PenNode_Brush()
{
    type = kTypeBrush;
}

std::unique_ptr<PenNode> PenNode_Brush::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Brush(*this));
}

void PenNode_Brush::SetProperty(int, const PropertyArgs&) {}

void PenNode_Brush::DrawIncrementPiece(QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    StrokeWithNib(g, CardinalSplinePath(NewestPoints(), kBrushTension), RoundPen(), kBrushNib);
}

void PenNode_Brush::CutNibPrint(QPainter& g, QPointF p) const
{
    QPainterPath print;
    print.addEllipse(QPointF(0, 0), width / 2.0, width / 2.0);
    g.save();
    g.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // The nib scales before the move; the other order would also multiply p.y by 5. DestinationOut
    // erases by the source's alpha, so black serves only as an opaque colour.
    g.fillPath((kBrushNib * QTransform::fromTranslate(p.x(), p.y())).map(print), Qt::black);
    g.restore();
}

void PenNode_Brush::Draw(QPainter& g) const
{
    g.setRenderHint(QPainter::Antialiasing, true);
    DrawRuns(g, RoundPen(), kBrushTension, LineEnds(), &kBrushNib);
}

void PenNode_Brush::MakeGeometry(LineCoverage coverage) const
{
    RunGeometry(RoundPen(), kBrushTension, LineEnds(), &kBrushNib, coverage);
}
