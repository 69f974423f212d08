/*
 * Makes a formula tree into a page object: the tree lays out, draws, evaluates and stores itself,
 * while this code adds the bounds, colour, matrix and calculated flag. Values enter through
 * SetVariableValues, IsEvaluable computes the result inside the tree, and the flag decides whether
 * Draw shows it. Neither of those two calls sets the flag; that is left to SetCalculated.
 */
#include "subjects/PenNode_Formula.h"

#include "board/TypeTable.h"
#include "subjects/FormulaLayout.h"

#include <QPainter>

PenNode_Formula::PenNode_Formula()
{
    type = kTypeFormula;
}

PenNode_Formula::PenNode_Formula(const FormulaTree& formula) : tree(formula.Clone())
{
    type = kTypeFormula;
}

PenNode_Formula::PenNode_Formula(const PenNode_Formula& other)
    : PenNode(other), IFormulaObject(), tree(other.tree ? other.tree->Clone() : nullptr), calculated(other.calculated)
{
}

PenNode_Formula::~PenNode_Formula() = default;

std::unique_ptr<PenNode> PenNode_Formula::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Formula(*this));
}

bool PenNode_Formula::IsEqual(const PenNode& other) const
{
    const auto* formula = dynamic_cast<const PenNode_Formula*>(&other);
    if (!formula || formula->calculated != calculated || !tree != !formula->tree)
        return false;
    if (tree && !tree->IsEqual(*formula->tree))
        return false;
    return PenNode::IsEqual(other);
}

void PenNode_Formula::Draw(QPainter& g) const
{
    if (!tree)
        return;
    // The tree's drawing calls take no colour, so it has to be set before them on each draw.
    SetFormulaColor(color);
    g.save();
    g.setWorldTransform(*matrix, true);
    if (calculated)
        tree->DrawWithValues(g);
    else
        tree->Draw(g);
    g.restore();
}

void PenNode_Formula::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

QRect PenNode_Formula::GetDrawnBounds() const
{
    if (!tree || !calculated)
        return GetTransformedBounds();
    // The two rectangles are joined before the matrix is applied; toAlignedRect then rounds
    // outwards, so partly covered edge pixels are included.
    const QRect display = tree->GetDisplayRect().ToQRect() | bounds;
    return matrix->mapRect(QRectF(display)).toAlignedRect() | GetTransformedBounds();
}

void PenNode_Formula::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteInt(calculated);
    // Without a tree an empty one is written, so the record has the same shape either way and Load
    // can read a tree unconditionally.
    if (tree)
        tree->Save(s);
    else
        FormulaTree().Save(s);
}

bool PenNode_Formula::Load(DataStream& s)
{
    tree.reset();
    if (!PenNode::Load(s))
        return false;
    s.ReadInt(calculated);
    if (s.Failed())
        return false;
    // Read into a local first: if this fails the object is left without a tree, not with a
    // half-read one.
    auto read = std::make_unique<FormulaTree>(0);
    if (!read->Load(s))
        return false;
    tree = std::move(read);
    return true;
}

void PenNode_Formula::SetCalculated(bool value)
{
    if (IsCalculated() != value)
        MarkChanged();
    calculated = value ? 1 : 0;
}

QStringList PenNode_Formula::GetVariables() const
{
    QStringList names;
    if (tree)
        tree->GetVariables(names);
    return names;
}

void PenNode_Formula::SetVariableValues(const QStringList& values)
{
    if (!tree)
        return;
    tree->SetVariableValues(values);
    MarkChanged();
}

// Runs the evaluation instead of just asking about it, so it changes the tree and cannot be const.
bool PenNode_Formula::IsEvaluable()
{
    if (!tree)
        return false;
    // the value found is what the value display shows
    MarkChanged();
    return tree->Evaluate() != 0;
}

void PenNode_Formula::SetFormula(const FormulaTree& formula)
{
    tree = formula.Clone();
    // The sums are made in 64 bits because bounds near the int limit would overflow. Bounds
    // starting at (120, 80) ask for the box 120, 80, 130, 90.
    const CRect box = tree->Layout(FormulaBox(bounds.x(), bounds.y(), int64_t(bounds.x()) + 10, int64_t(bounds.y()) + 10));
    SetRect(box.left, box.top, box.right, box.bottom);
}

std::unique_ptr<PenNode_Formula> PlaceFormula(FormulaTree& formula, uint32_t argb)
{
    // Layout has to come before the object is made, since the object copies the tree and nothing
    // here lays out that copy.
    const CRect box = formula.Layout(CRect(400, 300, 410, 310));
    auto object = std::make_unique<PenNode_Formula>(formula);
    object->SetRect(box.left, box.top, box.right, box.bottom);
    object->SetColor(argb);
    return object;
}
