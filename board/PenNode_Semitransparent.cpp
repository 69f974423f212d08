#include "board/PenNode_Semitransparent.h"

#include <QPainter>

PenNode_Semitransparent::PenNode_Semitransparent()
{
    type = 3;
}

PenNode_Semitransparent::PenNode_Semitransparent(const PenNode_Semitransparent& other)
    : PenNode_Brush(other), alpha(other.alpha)
{
}

std::unique_ptr<PenNode> PenNode_Semitransparent::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Semitransparent(*this));
}

void PenNode_Semitransparent::TakeTransparency()
{
    SetColor((uint32_t(alpha & 0xFF) << 24) | (color & 0x00FFFFFF));
}

void PenNode_Semitransparent::Draw(QPainter& g)
{
    TakeTransparency();
    PenNode_Brush::Draw(g);
}

void PenNode_Semitransparent::DrawIncrementPiece(QPainter& g)
{
    TakeTransparency();
    PenNode_Brush::DrawIncrementPiece(g);
    // The pieces are laid over each other where they meet; cut the overlap out of this one.
    if (lastPieceFrom >= 0 && lastPieceFrom < drawnUpTo && size_t(drawnUpTo) < points.size()) {
        std::vector<QPointF> before;
        for (int32_t i = lastPieceFrom; i <= drawnUpTo; ++i)
            before.push_back(points[size_t(i)].ToPointF());
        QPen cut = RoundPen();
        cut.setColor(Qt::black);
        g.save();
        g.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        StrokeBrushCurve(g, before, cut);
        g.restore();
    }
    lastPieceFrom = drawnUpTo;
}

void PenNode_Semitransparent::SetAlpha(int value)
{
    alpha = value & 0xFF;
}

void PenNode_Semitransparent::SetProperty(int id, const PropertyArgs& args)
{
    if (id != kPropertyTransparency || args.size() != 1)
        return;
    if (const int32_t* value = std::get_if<int32_t>(&args[0]))
        SetTransparency(*value);
}

void PenNode_Semitransparent::Save(DataStream& s) const
{
    PenNode_Brush::Save(s);
    s.WriteInt(alpha);
}

bool PenNode_Semitransparent::Load(DataStream& s)
{
    if (!PenNode_Brush::Load(s))
        return false;
    s.ReadInt(alpha);
    return !s.Failed();
}
