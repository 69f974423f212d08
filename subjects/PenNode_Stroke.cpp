/*
 * Draws a character's picture over a writing grid and steps its animation. The object owns its
 * stroke data, which is replaced as a whole and never null, so drawing and saving use it
 * unchecked. The animation is just a flag and a counter: StartAnimation resets them, NextStroke
 * advances them, and Draw picks the partial or whole picture from them.
 */
#include "subjects/PenNode_Stroke.h"

#include "board/TypeTable.h"
#include "platform/Gfx.h"

#include <QPainter>

namespace {

// The top byte is the alpha, which QColor::fromRgba honours: without the FF the paper would be
// transparent.
constexpr QRgb kGridColor = 0xFFFF0000;
constexpr QRgb kPaper = 0xFFFFFFFF;

// Another kind of data keeps only its character here.
std::unique_ptr<KaiStrokeOrderData> CopyOf(const StrokeOrderData& given)
{
    if (const auto* kai = dynamic_cast<const KaiStrokeOrderData*>(&given))
        return std::make_unique<KaiStrokeOrderData>(*kai);
    auto copy = std::make_unique<KaiStrokeOrderData>();
    copy->SetCharacter(given.GetCharacter());
    return copy;
}

} // namespace

PenNode_Stroke::PenNode_Stroke() : data(std::make_unique<KaiStrokeOrderData>())
{
    type = kTypeStrokeOrder;
}

PenNode_Stroke::PenNode_Stroke(const StrokeOrderData& given) : data(CopyOf(given))
{
    type = kTypeStrokeOrder;
}

// Written out because a unique_ptr cannot be copied; a new field must be added here or clones lose
// it. A clone made during an animation continues from the same stroke.
PenNode_Stroke::PenNode_Stroke(const PenNode_Stroke& other)
    : PenNode(other), IStrokeOrderObject(), IStrokeAnimation(), data(std::make_unique<KaiStrokeOrderData>(*other.data)),
      animating(other.animating), strokesShown(other.strokesShown)
{
}

PenNode_Stroke::~PenNode_Stroke() = default;

std::unique_ptr<PenNode> PenNode_Stroke::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Stroke(*this));
}

bool PenNode_Stroke::IsEqual(const PenNode& other) const
{
    const auto* stroke = dynamic_cast<const PenNode_Stroke*>(&other);
    return stroke && data->IsEqual(*stroke->data) && PenNode::IsEqual(other);
}

void PenNode_Stroke::SetStrokeData(const StrokeOrderData& given)
{
    data = CopyOf(given);
    MarkChanged();
}

void PenNode_Stroke::SetRect(int left, int top, int right, int bottom)
{
    const QSize size = data->GetSize();
    // bottom is not used: a character 50 wide and 60 high dragged out 100 wide gets a height of
    // 120, fractions cut off.
    const float ratio = float(size.height()) / float(size.width());
    const int w = right - left;
    bounds = QRect(left, top, w, int(float(w) * ratio));
    MarkChanged();
}

void PenNode_Stroke::StartAnimation()
{
    animating = 1;
    // One before the first step, as NextStroke counts up before it returns. Starting again midway
    // begins anew.
    strokesShown = -1;
    MarkChanged();
}

int PenNode_Stroke::NextStroke()
{
    if (!animating)
        return -1;
    ++strokesShown;
    // With 7 strokes the calls return 0 to 7; the one returning 7 ends the animation, so Draw
    // shows the whole character, and the next returns -1 and changes nothing.
    if (strokesShown == data->CountStrokes())
        animating = 0;
    MarkChanged();
    return strokesShown;
}

// Uses the bounds as they are, so the caller sets the matrix first. The paper is filled before the
// lines, which it would otherwise cover.
void PenNode_Stroke::DrawGuideGrid(QPainter& g) const
{
    const int left = bounds.x(), top = bounds.y(), right = left + bounds.width(), bottom = top + bounds.height();
    g.fillRect(QRectF(bounds), QColor::fromRgba(kPaper));
    g.setPen(MakePen(kGridColor, 1.0, DashStyleDash));
    g.setBrush(Qt::NoBrush);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    g.drawLine(QPointF(cx, top), QPointF(cx, bottom));
    g.drawLine(QPointF(left, cy), QPointF(right, cy));
    g.drawRect(QRectF(bounds));
}

void PenNode_Stroke::Draw(QPainter& g) const
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Combined with the painter's own transform, not put in its place; restore() takes it off
    // again.
    g.setWorldTransform(*matrix, true);
    DrawGuideGrid(g);
    const QImage character = animating ? data->RenderFirstStrokes(strokesShown) : data->RenderAll();
    // The character's own part of the picture: the bounds have its proportions, so it is
    // drawn neither stretched nor squeezed.
    if (!character.isNull())
        g.drawImage(QRectF(bounds), character, data->GetFrame());
    g.restore();
}

void PenNode_Stroke::DrawOnDevice(QPainter& dc) const
{
    // Hidden until its entrance animation, as every object is.
    if (state == kStateHidden)
        return;
    Draw(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

void PenNode_Stroke::Save(DataStream& s) const
{
    PenNode::Save(s);
    data->Save(s);
}

bool PenNode_Stroke::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    data = std::make_unique<KaiStrokeOrderData>();
    // The animation is not in the record, so an object reloaded midway must be put at rest here.
    animating = 0;
    strokesShown = -1;
    MarkChanged();
    return data->Load(s);
}
