#include "board/PenNode_Combination.h"

#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"

#include <QPainter>
#include <algorithm>

namespace {

// The fewest bytes a child can take: its type number and the base record with an empty
// width text, no matrix, no link and no points. A count the rest of the stream cannot hold
// is damage, not a reason to reserve memory for it.
constexpr uint32_t kSmallestChildBytes = 4 /* type */ + 16 /* bounds */ + 4 /* state */ + 4 /* colour */
    + 1 /* matrix flag */ + 4 /* type */ + 4 /* width text */ + 4 /* lock */ + 4 /* id */ + 1 /* link flag */
    + 4 /* point count */;

// Extremes before any child widens them: an empty group keeps them.
constexpr int kEmptyMin = 65535;
constexpr int kEmptyMax = -65535;

// How deep the group being read lies inside other groups, on this thread.
thread_local int readNesting = 0;

struct NestingLevel {
    NestingLevel() { ++readNesting; }
    ~NestingLevel() { --readNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

} // namespace

PenNode_Combination::PenNode_Combination()
{
    type = kTypeCombination;
}

PenNode_Combination::PenNode_Combination(const PenNode_Combination& other) : PenNode(other)
{
    children.reserve(other.children.size());
    for (const auto& child : other.children)
        children.push_back(child->Clone());
}

PenNode_Combination::~PenNode_Combination() = default;

std::unique_ptr<PenNode> PenNode_Combination::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Combination(*this));
}

PenNode* PenNode_Combination::EditChild(int index)
{
    if (index < 0 || index >= int(children.size()))
        return nullptr;
    MarkChanged();
    return children[size_t(index)].get();
}

bool PenNode_Combination::IsEqual(const PenNode& other) const
{
    const auto* group = dynamic_cast<const PenNode_Combination*>(&other);
    if (!group || !PenNode::IsEqual(other) || group->children.size() != children.size())
        return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i]->IsEqual(*group->children[i]))
            return false;
    return true;
}

// ---- children ----

void PenNode_Combination::AddChildCopy(const PenNode* object)
{
    MarkChanged();
    if (object)
        children.push_back(object->Clone());
}

void PenNode_Combination::DeleteChildren()
{
    children.clear();
}

void PenNode_Combination::FitToChildren()
{
    int minX = kEmptyMin, minY = kEmptyMin, maxX = kEmptyMax, maxY = kEmptyMax;
    for (const auto& child : children) {
        const QRect r = child->GetTransformedBounds();
        minX = std::min(minX, r.x());
        minY = std::min(minY, r.y());
        maxX = std::max(maxX, r.x() + r.width());
        maxY = std::max(maxY, r.y() + r.height());
    }
    bounds = QRect(minX, minY, maxX - minX, maxY - minY);
    SetMatrix(QTransform());
}

void PenNode_Combination::RecalcBounds()
{
    FitToChildren();
}

// ---- drawing ----

void PenNode_Combination::Draw(QPainter& g) const
{
    for (const auto& child : children)
        child->Draw(g);
}

void PenNode_Combination::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    // Each child keeps its own state rules.
    for (const auto& child : children)
        child->DrawOnDevice(dc);
}

void PenNode_Combination::DrawSelection(QPainter& dc) const
{
    // The frame and handles of a plain object at the group's place: the group never shows
    // the link icon.
    PenNode frame;
    frame.SetRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height());
    frame.SetMatrix(*matrix);
    frame.SetLocked(locked);
    frame.DrawSelection(dc);
}

// ---- record ----

void PenNode_Combination::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteInt(int32_t(children.size()));
    for (const auto& child : children)
        SavePenNode(s, *child);
}

bool PenNode_Combination::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    int32_t count = 0;
    s.ReadInt(count);
    if (s.Failed() || count < 0 || uint32_t(count) > s.BytesLeft() / kSmallestChildBytes
        || readNesting >= kMostGroupNesting) {
        s.SetFailed();
        return false;
    }
    const NestingLevel level;
    children.reserve(children.size() + size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        // A child of a type that makes nothing leaves the rest of the record unreadable.
        std::unique_ptr<PenNode> child = LoadPenNode(s);
        if (!child) {
            s.SetFailed();
            return false;
        }
        children.push_back(std::move(child));
    }
    return true;
}

// ---- properties and style ----

void PenNode_Combination::SetProperty(int id, const PropertyArgs& args)
{
    MarkChanged();
    PenNode::SetProperty(id, args);
    if (id != kPropertyAddToGroup || args.size() != 1)
        return;
    if (const auto* object = std::get_if<const PenNode*>(&args[0]))
        AddChildCopy(*object);
}

void PenNode_Combination::SetRect(int left, int top, int right, int bottom) {}

void PenNode_Combination::SetAlpha(int alpha)
{
    MarkChanged();
    PenNode::SetAlpha(alpha);
    for (const auto& child : children)
        child->SetAlpha(alpha);
}

void PenNode_Combination::SetColor(uint32_t argb)
{
    MarkChanged();
    PenNode::SetColor(argb);
    for (const auto& child : children)
        child->SetColor(argb);
}

// ---- transforms: the group's matrix and every child alike ----

void PenNode_Combination::Translate(float dx, float dy)
{
    MarkChanged();
    PenNode::Translate(dx, dy);
    for (const auto& child : children)
        child->Translate(dx, dy);
}

void PenNode_Combination::Scale(float sx, float sy)
{
    ScaleAt(sx, sy, GetTransformedBoundsPoint(4));
}

void PenNode_Combination::Rotate(float angle)
{
    RotateAt(angle, GetTransformedBoundsPoint(4));
}

void PenNode_Combination::ScaleAt(float sx, float sy, QPointF p)
{
    MarkChanged();
    PenNode::ScaleAt(sx, sy, p);
    for (const auto& child : children)
        child->ScaleAt(sx, sy, p);
}

void PenNode_Combination::AppendMatrix(const QTransform& m)
{
    SetMatrix(*matrix * m);
    for (const auto& child : children) {
        if (auto* group = dynamic_cast<PenNode_Combination*>(child.get()))
            group->AppendMatrix(m);
        else
            child->SetMatrix(child->GetMatrix() * m);
    }
}

void PenNode_Combination::RotateAt(float angle, QPointF p)
{
    MarkChanged();
    PenNode::RotateAt(angle, p);
    for (const auto& child : children)
        child->RotateAt(angle, p);
}
