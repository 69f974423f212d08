/*
 * Keeps the kind and fill that closed figures add to the base node, stores them after the base
 * record, and marks the figure changed at the start of each setter defined here.
 */
#include "board/PenNode_FilledFigure.h"

#include "board/DataStream.h"

PenNode_FilledFigure::PenNode_FilledFigure(int32_t typeNumber, int32_t kind) : kind(kind)
{
    type = typeNumber;
}

PenNode_FilledFigure::PenNode_FilledFigure(const PenNode_FilledFigure& other)
    : PenNode(other), kind(other.kind), fill(other.fill)
{
}

PenNode_FilledFigure::~PenNode_FilledFigure() = default;

void PenNode_FilledFigure::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteInt(kind);
    fill.Write(s);
}

bool PenNode_FilledFigure::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    // Must follow the order Save writes; failure is tested only after both reads, so a false
    // return can leave the figure partly loaded.
    s.ReadInt(kind);
    fill.Read(s);
    return !s.Failed();
}

void PenNode_FilledFigure::SetProperty(int id, const PropertyArgs& args)
{
    MarkChanged();
    if (args.size() != 1)
        return;
    // The base handler is not called, so other ids end here; a value of the wrong type makes
    // get_if null and is ignored.
    if (id == kPropertyKind) {
        if (const int32_t* value = std::get_if<int32_t>(&args[0]))
            SetKind(*value);
    } else if (id == kPropertyRect) {
        if (const CRect* r = std::get_if<CRect>(&args[0]))
            TakeRect(*r);
    }
}

void PenNode_FilledFigure::SetAlpha(int alpha)
{
    MarkChanged();
    PenNode::SetAlpha(alpha);
    fill.SetAlpha(alpha);
}

void PenNode_FilledFigure::SetFillImage(const QImage& image)
{
    MarkChanged();
    fill.SetImage(image);
}

void PenNode_FilledFigure::SetFillColor(uint32_t argb)
{
    MarkChanged();
    fill.SetColor(argb);
}
