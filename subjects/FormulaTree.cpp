/*
 * Holds a formula's node tree together with a second, filled-in copy of it, and turns the pair
 * into drawn lines, a calculated value and a stored record. SetVariableValues makes the copy from
 * the root and places it by the root's box, so the root must have been laid out or read by then;
 * Evaluate calculates that copy, and the result line shows the number it left. Drawing and
 * measuring the value display both go through ForEachValueLine, so the box reported fits the lines
 * drawn. Comparing works on the bytes Save writes, so a change to the record also changes what
 * counts as equal.
 */
#include "subjects/FormulaTree.h"

#include "board/DataStream.h"
#include "subjects/FormulaEvaluation.h"
#include "subjects/FormulaLayout.h"

#include <algorithm>

namespace {

std::unique_ptr<CRowNode> CloneRow(const CRowNode& row)
{
    // Clone hands back a base pointer; the cast relies on the clone of a row being a row again.
    // Ownership goes from release() straight into the new pointer.
    return std::unique_ptr<CRowNode>(static_cast<CRowNode*>(row.Clone().release()));
}

// One row record read whole, with the limits of a formula from outside.
std::unique_ptr<CRowNode> LoadRow(DataStream& stream)
{
    // The budget is local to the call, so the root and the value row each start with a fresh one.
    FormulaReadBudget budget;
    budget.nodes = 1;
    auto row = std::make_unique<CRowNode>();
    if (!row->Load(stream, budget))
        return nullptr;
    return row;
}

QByteArray Stored(const FormulaTree& tree)
{
    DataStream stream;
    tree.Save(stream);
    return stream.ToByteArray();
}

// A line of the value display: the nodes side by side from the box's top-left.
std::unique_ptr<CRowNode> LaidLine(const CRect& at, std::unique_ptr<CMathNode> a, std::unique_ptr<CMathNode> b,
                                   std::unique_ptr<CMathNode> c = nullptr)
{
    auto line = std::make_unique<CRowNode>();
    // The list holds pointers to the parameters because owned nodes cannot be copied into it. A
    // null c is skipped, which gives the result line its two nodes.
    for (auto* node : {&a, &b, &c})
        if (*node)
            (void)line->AddChild(std::move(*node));
    line->Layout(at);
    return line;
}

template <class Node>
std::unique_ptr<CMathNode> Leaf(const QString& text)
{
    auto node = std::make_unique<Node>();
    node->SetText(text);
    return node;
}

// The box moved right by half an A0 and down by its own height: the line under it.
CRect LineBelow(const CRect& box, int a0)
{
    // With left 10, top 100, bottom 140 and an A0 of 21, the new box has left 20, top 140 and
    // bottom 180. The sums are made in 64 bits and limited by FormulaBox.
    const int64_t height = int64_t(box.bottom) - box.top;
    return FormulaBox(int64_t(box.left) + a0 / 2, box.top + height, int64_t(box.right) + a0 / 2, box.bottom + height);
}

} // namespace

FormulaTree::FormulaTree(int32_t tag) : tag(tag) {}

FormulaTree::FormulaTree(std::unique_ptr<CRowNode> root) : root(std::move(root)) {}

FormulaTree::FormulaTree(const FormulaTree& other)
    : root(other.root ? CloneRow(*other.root) : nullptr),
      rect(other.rect),
      tag(other.tag),
      valueRow(other.valueRow ? CloneRow(*other.valueRow) : nullptr),
      value(other.value),
      entries(other.entries)
{
}

FormulaTree::~FormulaTree() = default;

std::unique_ptr<CRowNode> FormulaTree::GetExpressionPart() const
{
    return root ? root->CloneForEvaluation() : nullptr;
}

void FormulaTree::GetVariables(QStringList& names) const
{
    if (const auto part = GetExpressionPart())
        part->GetVariables(names);
}

// The value itself is not touched here: until Evaluate succeeds, the result line still shows the
// earlier number.
void FormulaTree::SetVariableValues(const QStringList& values)
{
    if (!root)
        return;
    entries = values;
    valueRow = CloneRow(*root);
    valueRow->SetVariableValues(entries);
    valueRow->InsertMultiplySigns();
    // below the formula: half an A0 in, a tenth of its height apart, after a line per entry
    const int a0 = GetFormulaA0();
    // The copy is laid out over the formula and then moved. For a height of 40, an A0 of 20 and
    // two entries it goes 10 right, 44 down, then 40 more for the entry lines. Both distances are
    // capped before they are narrowed to int.
    const CRect r = valueRow->Layout(root->GetRect());
    const int64_t below = int64_t(double(int64_t(r.bottom) - r.top) * 1.1);
    valueRow->Offset(a0 / 2, int(std::min(below, kFormulaCoordinateLimit)));
    valueRow->Offset(0, int(std::min<int64_t>(int64_t(entries.size()) * a0, kFormulaCoordinateLimit)));
}

CRect FormulaTree::Layout(const CRect& input)
{
    const CRect start = FormulaBox(input.left, input.top, input.right, int64_t(input.top) + GetFormulaA0());
    if (!root)
        return start;
    return rect = root->Layout(start);
}

void FormulaTree::Draw(QPainter& g) const
{
    if (root)
        root->Draw(g);
}

void FormulaTree::ForEachValueLine(const std::function<void(const CMathNode&)>& line) const
{
    if (!root || !valueRow)
        return;
    QStringList names;
    GetVariables(names);
    const int a0 = GetFormulaA0();
    CRect r = LineBelow(root->GetRect(), a0);
    // Without variables the copy is not handed out, and r still lies directly under the formula,
    // so the result line takes that place.
    if (!names.isEmpty()) {
        for (const QString& entry : entries) {
            // "x:2.5" splits into the name "x" and the number 2.5; an entry with no colon gets an
            // empty name and is read as a number whole.
            const qsizetype colon = entry.indexOf(u':');
            const QString name = colon < 0 ? QString() : entry.left(colon);
            const QString number = FormatFormulaNumber(CalNumberValue(colon < 0 ? entry : entry.mid(colon + 1)));
            // The laid line is a temporary destroyed at the end of this statement, so the callback
            // must not keep the reference it is given.
            line(*LaidLine(r, Leaf<CIdentifierNode>(name), Leaf<COperatorNode>(QStringLiteral("=")), Leaf<CNumberNode>(number)));
            r = FormulaBox(r.left, int64_t(r.top) + a0, r.right, int64_t(r.bottom) + a0);
        }
        line(*valueRow);
        r = LineBelow(valueRow->GetRect(), a0);
    }
    line(*LaidLine(r, Leaf<COperatorNode>(QStringLiteral("=")), Leaf<CNumberNode>(FormatFormulaNumber(value))));
}

void FormulaTree::DrawWithValues(QPainter& g) const
{
    if (!root)
        return;
    root->Draw(g);
    ForEachValueLine([&](const CMathNode& line) { line.Draw(g); });
}

CRect FormulaTree::GetDisplayRect() const
{
    // With a root the box comes from the node itself; the kept rect serves only a tree without
    // one.
    CRect box = root ? root->GetRect() : rect;
    ForEachValueLine([&](const CMathNode& line) {
        const CRect r = line.GetRect();
        box = CRect(std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right), std::max(box.bottom, r.bottom));
    });
    return box;
}

bool FormulaTree::IsEqual(const FormulaTree& other) const
{
    // The boxes are part of the record, so the same formula laid out elsewhere is unequal; the tag
    // is not written and does not count.
    return Stored(*this) == Stored(other);
}

int FormulaTree::Evaluate()
{
    if (!valueRow)
        return 0;
    // A local takes the result, so a calculation that fails halfway cannot disturb the value.
    float result = 0;
    if (!valueRow->CloneForEvaluation()->Evaluate(result))
        return 0;
    value = result;
    return 1;
}

void FormulaTree::Save(DataStream& stream) const
{
    // Every saved tree was read, so it has a root; an empty row keeps the record readable.
    if (root)
        root->Save(stream);
    else
        CRowNode().Save(stream);
    stream.WriteRectEdges(rect.left, rect.top, rect.right, rect.bottom);
    stream.WriteFloat(value);
    stream.WriteInt(valueRow ? 1 : 0);
    if (valueRow)
        valueRow->Save(stream);
    stream.WriteStringArray(entries);
}

bool FormulaTree::Load(DataStream& stream)
{
    auto newRoot = LoadRow(stream);
    if (!newRoot)
        return false;
    CRect box;
    float newValue = 0;
    int32_t marker = 0;
    stream.ReadInt(box.left).ReadInt(box.top).ReadInt(box.right).ReadInt(box.bottom);
    stream.ReadFloat(newValue).ReadInt(marker);
    if (stream.Failed())
        return false;
    std::unique_ptr<CRowNode> newValueRow;
    if (marker == 1 && !(newValueRow = LoadRow(stream)))
        return false;
    QStringList newEntries;
    stream.ReadStringArray(newEntries);
    if (stream.Failed())
        return false;
    // Everything was read into locals up to here and nothing below can fail, which is what leaves
    // the tree unchanged on a false return.
    root = std::move(newRoot);
    rect = box;
    value = newValue;
    // any other marker leaves the value row as it was
    if (marker == 1)
        valueRow = std::move(newValueRow);
    entries += newEntries;
    return true;
}

QString FormatFormulaNumber(float value)
{
    QString text = CalNumberText(value);
    // Without a point, trailing zeros belong to the number itself and must stay, as in "100".
    if (!text.contains(u'.'))
        return text;
    // "30.000000" loses six zeros, then the point, and stops there, so the zero of "30" survives;
    // "2.500000" stops at the 5.
    while (text.size() > 1) {
        const QChar last = text.back();
        if (last == u'.') {
            text.chop(1);
            break;
        }
        if (last != u'0')
            break;
        text.chop(1);
    }
    return text;
}
