#include "subjects/FormulaTree.h"

#include "board/DataStream.h"
#include "subjects/FormulaEvaluation.h"

namespace {

std::unique_ptr<CRowNode> CloneRow(const CRowNode& row)
{
    return std::unique_ptr<CRowNode>(static_cast<CRowNode*>(row.Clone().release()));
}

// One row record read whole, with the limits of a formula from outside.
std::unique_ptr<CRowNode> LoadRow(DataStream& stream)
{
    FormulaReadBudget budget;
    budget.nodes = 1;
    auto row = std::make_unique<CRowNode>();
    if (!row->Load(stream, budget))
        return nullptr;
    return row;
}

} // namespace

FormulaTree::FormulaTree(int32_t tag) : tag(tag) {}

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

void FormulaTree::SetVariableValues(const QStringList& values)
{
    if (!root)
        return;
    entries = values;
    valueRow = CloneRow(*root);
    valueRow->SetVariableValues(entries);
    valueRow->InsertMultiplySigns();
}

int FormulaTree::Evaluate()
{
    if (!valueRow)
        return 0;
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
    if (!text.contains(u'.'))
        return text;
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
