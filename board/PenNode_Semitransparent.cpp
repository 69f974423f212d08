#include "board/PenNode_Semitransparent.h"

#include "board/TypeTable.h"

#include <QPainter>

PenNode_Semitransparent::PenNode_Semitransparent()
{
    type = kTypeHighlighter;
}

std::unique_ptr<PenNode> PenNode_Semitransparent::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Semitransparent(*this));
}

void PenNode_Semitransparent::TakeTransparency()
{
    SetColor((uint32_t(alpha & 0xFF) << 24) | (color & 0x00FFFFFF));
}

void PenNode_Semitransparent::Draw(QPainter& g) const
{
    // The one write a drawing makes: every holder of a shared stroke would take the same
    // transparency, and this kind is never drawn on two threads.
    const_cast<PenNode_Semitransparent*>(this)->TakeTransparency();
    PenNode_Brush::Draw(g);
}

void PenNode_Semitransparent::DrawIncrementPiece(QPainter& g)
{
    TakeTransparency();
    PenNode_Brush::DrawIncrementPiece(g);
    // The piece before ended in a full nib print on the point where this one starts: cut
    // that print out of this piece so the joint is covered once.
    if (drawnUpTo > 0)
        CutNibPrint(g, points[size_t(drawnUpTo)].ToPointF());
}

void PenNode_Semitransparent::SetAlpha(int value)
{
    alpha = value & 0xFF;
    MarkChanged();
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

bool PenNode_Semitransparent::DrawsConcurrently() const
{
    // Drawing takes the transparency into the colour first, which writes to the stroke.
    return false;
}
