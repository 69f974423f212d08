/*
 * Keeps a formula as a tree of owned nodes and does the work on it other than painting and
 * evaluating. Rows pass most operations on to their children, while leaves act on their own
 * fields. SaveMathNode and LoadMathNode put a kind before each record and recurse through the
 * rows, with one FormulaReadBudget shared by the whole read. A node's class is fixed when it is
 * made but its kind can change later, so the two need not agree.
 */
#include "subjects/CMathNode.h"

#include "board/DataStream.h"
#include "subjects/FormulaLayout.h"

CMathNode::~CMathNode() = default;

std::unique_ptr<CMathNode> CMathNode::MakeEmpty() const
{
    return std::make_unique<CMathNode>();
}

std::unique_ptr<CMathNode> CMathNode::Clone() const
{
    auto copy = MakeEmpty();
    // An identifier that was given a value keeps its class but has kind kMathNumber. MakeEmpty
    // brings the class and this line the kind, so the copy matches on both.
    copy->kind = kind;
    copy->text = text;
    copy->rect = rect;
    copy->level = level;
    return copy;
}

CMathNode* CMathNode::HitTest(int x, int y)
{
    return rect.PtInRect(x, y) ? this : nullptr;
}

void CMathNode::Save(DataStream& stream) const
{
    stream.WriteInt(kind);
    stream.WriteString(text);
    stream.WriteRectEdges(rect.left, rect.top, rect.right, rect.bottom);
    stream.WriteInt(level);
}

bool CMathNode::LoadFields(DataStream& stream)
{
    // Everything is read into locals and tested once at the end, so a failed read leaves this
    // node's fields as they were. The order must stay that of Save.
    int32_t stored = 0;
    QString storedText;
    CRect box;
    int32_t storedLevel = 0;
    stream.ReadInt(stored).ReadString(storedText);
    stream.ReadInt(box.left).ReadInt(box.top).ReadInt(box.right).ReadInt(box.bottom).ReadInt(storedLevel);
    // The kind before the record chose this node's class; a record of another kind inside
    // would be saved as a node that reads back as something else.
    if (stream.Failed() || stored != kind) {
        stream.SetFailed();
        return false;
    }
    text = storedText;
    rect = box;
    level = storedLevel;
    return true;
}

bool CMathNode::Load(DataStream& stream, FormulaReadBudget& budget)
{
    return LoadFields(stream);
}

void CMathNode::Offset(int dx, int dy)
{
    rect = FormulaBox(int64_t(rect.left) + dx, int64_t(rect.top) + dy, int64_t(rect.right) + dx, int64_t(rect.bottom) + dy);
}

void CMathNode::SetVariableValues(const QStringList& entries)
{
    if (kind != kMathIdentifier)
        return;
    // every entry is compared, with the text as the earlier ones left it
    for (const QString& entry : entries) {
        // Cut at the first colon: "x:5" turns x into the number 5. The kind is tested only before
        // the loop, so "x:y" followed by "y:3" ends as 3.
        const qsizetype colon = entry.indexOf(u':');
        const QString name = colon < 0 ? QString() : entry.left(colon);
        const QString value = colon < 0 ? entry : entry.mid(colon + 1);
        if (name == text) {
            kind = kMathNumber;
            text = value;
        }
    }
}

void CMathNode::GetVariables(QStringList& names) const
{
    if (kind == kMathIdentifier && !StringArrayContains(names, text))
        names.append(text);
}

CRowNode::~CRowNode() = default;

std::unique_ptr<CMathNode> CRowNode::Clone() const
{
    // The base copy calls the virtual MakeEmpty, which the row classes answer with a row, so the
    // cast holds.
    auto copy = CMathNode::Clone();
    auto& row = static_cast<CRowNode&>(*copy);
    row.children.reserve(children.size());
    for (const auto& child : children)
        row.children.push_back(child->Clone());
    return copy;
}

CMathNode* CRowNode::HitTest(int x, int y)
{
    // The row's own box is not tested first, so a child reaching outside it can still be hit.
    for (const auto& child : children) {
        if (CMathNode* hit = child->HitTest(x, y))
            return hit;
    }
    return CMathNode::HitTest(x, y);
}

void CRowNode::Save(DataStream& stream) const
{
    CMathNode::Save(stream);
    stream.WriteInt(int32_t(children.size()));
    for (const auto& child : children)
        SaveMathNode(stream, *child);
}

bool CRowNode::Load(DataStream& stream, FormulaReadBudget& budget)
{
    children.clear();
    if (!LoadFields(stream))
        return false;
    int32_t count = 0;
    stream.ReadInt(count);
    // depth counts the rows now open and falls again at the end, so siblings do not add up: 100
    // nested rows pass, the 101st fails. A failure may leave it raised, as the whole read is then
    // lost.
    if (stream.Failed() || count < 0 || ++budget.depth > kMaxFormulaDepth) {
        stream.SetFailed();
        return false;
    }
    // No room is set aside for the count: only the children actually read take any.
    for (int32_t i = 0; i < count; ++i) {
        auto child = LoadMathNode(stream, budget);
        if (!child) {
            children.clear();
            return false;
        }
        children.push_back(std::move(child));
    }
    --budget.depth;
    return true;
}

void CRowNode::Offset(int dx, int dy)
{
    for (const auto& child : children)
        child->Offset(dx, dy);
    CMathNode::Offset(dx, dy);
}

void CRowNode::SetLevel(int level)
{
    this->level = level;
    for (const auto& child : children)
        child->SetLevel(level);
}

void CRowNode::SetScriptLevels(int level, int n)
{
    if (!HasChildren(n))
        return;
    children[0]->SetLevel(level);
    for (int i = 1; i < n; ++i)
        children[size_t(i)]->SetLevel(level + 1);
}

void CRowNode::SetVariableValues(const QStringList& entries)
{
    for (const auto& child : children)
        child->SetVariableValues(entries);
}

void CRowNode::GetVariables(QStringList& names) const
{
    for (const auto& child : children)
        child->GetVariables(names);
}

void CRowNode::InsertMultiplySigns()
{
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->InsertMultiplySigns();
        // Children are handled before this test, so rows inside a fraction or root get their signs
        // although the fraction itself gets none.
        if (i == 0 || kind != kMathRow)
            continue;
        if (children[i]->GetKind() == kMathOperator || children[i - 1]->GetKind() == kMathOperator)
            continue;
        // For 2 and x the sign goes in at index 1 and moves x to 2, where the next pass finds an
        // operator on its left and adds no second one.
        auto sign = std::make_unique<COperatorNode>();
        sign->SetText(QString(QChar(kMultiplySign)));
        children.insert(children.begin() + std::ptrdiff_t(i), std::move(sign));
    }
    Layout(rect);
}

std::unique_ptr<CMathNode> CRowNode::AddChild(std::unique_ptr<CMathNode> node)
{
    if (!node || node->GetText() == QString(QChar(kFunctionApplication)))
        return node;
    children.push_back(std::move(node));
    return nullptr;
}

std::unique_ptr<CRowNode> CRowNode::CloneForEvaluation() const
{
    std::unique_ptr<CRowNode> copy(static_cast<CRowNode*>(Clone().release()));
    auto& list = copy->children;
    // From y, =, 2, x only 2 and x remain. A y that was given a value has kind kMathNumber and
    // stays, as does one deeper in the tree, since only direct children are tested.
    std::erase_if(list, [](const std::unique_ptr<CMathNode>& child) {
        const QString& t = child->GetText();
        return (child->GetKind() == kMathOperator && (t == u"=" || t == u"=="))
            || (child->GetKind() == kMathIdentifier && (t == u"y" || t == u"Y"));
    });
    return copy;
}

std::unique_ptr<CMathNode> CreateMathNode(int32_t kind)
{
    switch (kind) {
    case kMathText: return std::make_unique<CMathNode>();
    case kMathIdentifier: return std::make_unique<CIdentifierNode>();
    case kMathNumber: return std::make_unique<CNumberNode>();
    case kMathOperator: return std::make_unique<COperatorNode>();
    case kMathFraction: return std::make_unique<CFractionNode>();
    case kMathSqrt: return std::make_unique<CSqrtNode>();
    case kMathRoot: return std::make_unique<CRootNode>();
    case kMathSub: return std::make_unique<CSubNode>();
    case kMathSup: return std::make_unique<CSupNode>();
    case kMathSubSup: return std::make_unique<CSubSupNode>();
    case kMathRow: return std::make_unique<CRowNode>();
    case kMathFenced: return std::make_unique<CFencedNode>();
    default: return nullptr;
    }
}

std::unique_ptr<CMathNode> LoadMathNode(DataStream& stream, FormulaReadBudget& budget)
{
    int32_t kind = 0;
    stream.ReadInt(kind);
    auto node = stream.Failed() ? nullptr : CreateMathNode(kind);
    // nodes never falls during a read, so it also ends a row whose stored count is huge.
    if (!node || ++budget.nodes > kMaxFormulaNodes) {
        stream.SetFailed();
        return nullptr;
    }
    if (!node->Load(stream, budget))
        return nullptr;
    return node;
}

void SaveMathNode(DataStream& stream, const CMathNode& node)
{
    // The kind goes out twice: here to choose the class, and again as the record's first field,
    // which LoadFields compares.
    stream.WriteInt(node.GetKind());
    node.Save(stream);
}

int StringArrayContains(const QStringList& list, const QString& text)
{
    return list.contains(text, Qt::CaseSensitive) ? 1 : 0;
}
