#pragma once
// The nodes of a formula tree. A companion formula editor builds the tree and sends it in its
// stored form, or a board document holds it; the board reads it, evaluates it, fills in values
// for its variables and stores it again. The kinds mirror presentation maths: identifiers,
// numbers, operators, rows, and the structural rows (fraction, square root, n-th root, scripts
// and a fenced group) whose children's places give their roles.
//
// A node's record is its kind, text, box (left, top, right, bottom) and font level; a row's
// record goes on with its children, each behind its kind. A record gives no length, so a read
// that meets a kind it does not know, a record cut short, a tree nested deeper than
// kMaxFormulaDepth or one of more than kMaxFormulaNodes nodes fails the whole read and marks
// the stream failed: nothing after it can be read. Every tree operation recurses once per
// level, which that depth bounds.
//
// Layout gives every node its box in page pixels and drawing paints the laid-out tree in the
// formula colour (subjects/FormulaLayout.h). Both go at most kMaxFormulaLayoutDepth nodes
// deep, as deep as any tree a read takes: a node below that, in a tree built otherwise,
// takes an empty box at its input's top-left corner and draws nothing, nor does what it holds.

#include "platform/CRect.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class DataStream;
class QPainter;

enum MathNodeKind : int32_t {
    kMathText = 0,       // CMathNode: any text
    kMathIdentifier = 1, // a variable's name
    kMathNumber = 2,     // a number's text; also an identifier that was given a value
    kMathOperator = 3,   // an operator, sign or function name
    kMathFraction = 4,   // numerator, denominator
    kMathSqrt = 5,       // radicand
    kMathRoot = 6,       // radicand, index
    kMathSub = 7,        // base, subscript
    kMathSup = 8,        // base, superscript
    kMathSubSup = 9,     // base, subscript, superscript
    kMathRow = 10,       // any number of children in reading order
    kMathFenced = 11,    // the enclosed content; the text holds the fences ("()", "||")
};

inline constexpr int kMaxFormulaDepth = 100;
inline constexpr int kMaxFormulaNodes = 100000;
// The rows a read takes and the leaves in the deepest of them.
inline constexpr int kMaxFormulaLayoutDepth = kMaxFormulaDepth + 1;

// The multiplication sign the value display puts between neighbours.
inline constexpr char16_t kMultiplySign = u'\u00D7';
// The invisible function application, which a row does not take in.
inline constexpr char16_t kFunctionApplication = u'\u2061';

// What one read of formula records has used of the limits.
struct FormulaReadBudget {
    int depth = 0;
    int nodes = 0;
};

class CMathNode {
public:
    CMathNode() : CMathNode(kMathText) {}
    virtual ~CMathNode();
    CMathNode(const CMathNode&) = delete;
    CMathNode& operator=(const CMathNode&) = delete;

    // A copy of the same class with kind, text, box and level (and a row's children).
    virtual std::unique_ptr<CMathNode> Clone() const;
    // The deepest node whose box holds the point, children first in reading order.
    virtual CMathNode* HitTest(int x, int y);
    virtual void Save(DataStream& stream) const;
    // The record read into this node; false, with the stream failed, when it cannot be.
    virtual bool Load(DataStream& stream, FormulaReadBudget& budget);
    virtual void Offset(int dx, int dy);
    virtual int IsLeaf() const { return 1; }
    virtual void SetLevel(int level) { this->level = level; }
    // Non-zero on success, value then set; a failure leaves value as it was.
    virtual int Evaluate(float& value) const;
    // Entries "name:value": an identifier of that name takes the value as a number.
    virtual void SetVariableValues(const QStringList& entries);
    // Appends each identifier's name not yet in names.
    virtual void GetVariables(QStringList& names) const;
    virtual void InsertMultiplySigns() {}

    // The node's box laid out from the input box, kept as the node's box (a structural node
    // without its number of children keeps its box and returns the input).
    CRect Layout(const CRect& input);
    void Draw(QPainter& g) const { DrawAt(g, 1); }
    // The same for a node at that depth of its tree, the root at 1.
    virtual CRect LayoutAt(const CRect& input, int depth);
    virtual void DrawAt(QPainter& g, int depth) const;

    int32_t GetKind() const { return kind; }
    const QString& GetText() const { return text; }
    void SetText(const QString& value) { text = value; }
    CRect GetRect() const { return rect; }
    void SetRect(const CRect& value) { rect = value; }
    int32_t GetLevel() const { return level; }

protected:
    explicit CMathNode(int32_t kind) : kind(kind) {}
    // An empty node of this node's class.
    virtual std::unique_ptr<CMathNode> MakeEmpty() const;
    // The four fields of the node record; the stored kind must be this node's own.
    bool LoadFields(DataStream& stream);

    int32_t kind;
    QString text;
    CRect rect;
    int32_t level = 0;
};

class CIdentifierNode : public CMathNode {
public:
    CIdentifierNode() : CMathNode(kMathIdentifier) {}
    int Evaluate(float& value) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CIdentifierNode>(); }
};

class CNumberNode : public CMathNode {
public:
    CNumberNode() : CMathNode(kMathNumber) {}
    int Evaluate(float& value) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CNumberNode>(); }
};

class COperatorNode : public CMathNode {
public:
    COperatorNode() : CMathNode(kMathOperator) {}

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<COperatorNode>(); }
};

class CRowNode : public CMathNode {
public:
    CRowNode() : CRowNode(kMathRow) {}
    ~CRowNode() override;

    std::unique_ptr<CMathNode> Clone() const override;
    CMathNode* HitTest(int x, int y) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream, FormulaReadBudget& budget) override;
    void Offset(int dx, int dy) override;
    int IsLeaf() const override { return 0; }
    void SetLevel(int level) override;
    int Evaluate(float& value) const override;
    void SetVariableValues(const QStringList& entries) override;
    void GetVariables(QStringList& names) const override;
    // A plain row puts a multiplication sign between neighbours that are not operators, then
    // lays itself out again from its box.
    void InsertMultiplySigns() override;
    // The children side by side on the input's top line, each from the last one's right edge;
    // the box holds them all.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

    // Appends the node; the invisible function application is refused and handed back.
    [[nodiscard]] std::unique_ptr<CMathNode> AddChild(std::unique_ptr<CMathNode> node);
    void RemoveAllChildren() { children.clear(); }
    int GetChildCount() const { return int(children.size()); }
    CMathNode* GetChild(int index) const { return children[size_t(index)].get(); }
    // A copy without its own "=", "==" and unsubstituted "y" or "Y": the side to calculate.
    std::unique_ptr<CRowNode> CloneForEvaluation() const;

protected:
    explicit CRowNode(int32_t kind) : CMathNode(kind) {}
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CRowNode>(); }
    // The children, when there are exactly n of them (a structural node's own work).
    bool HasChildren(int n) const { return int(children.size()) == n; }
    // Child 0 at level, the others one level smaller, when there are exactly n children.
    void SetScriptLevels(int level, int n);
    // Each child in order.
    void DrawChildren(QPainter& g, int depth) const;

    std::vector<std::unique_ptr<CMathNode>> children;
};

class CFractionNode : public CRowNode {
public:
    CFractionNode() : CRowNode(kMathFraction) {}
    int Evaluate(float& value) const override;

    // The numerator standing on the bar line, half an A0 below the top, and the denominator
    // hanging from it, both centred.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CFractionNode>(); }
};

class CSqrtNode : public CRowNode {
public:
    CSqrtNode() : CRowNode(kMathSqrt) {}
    int Evaluate(float& value) const override;

    // The radicand right of the radical sign.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CSqrtNode>(); }
};

class CRootNode : public CRowNode {
public:
    CRootNode() : CRowNode(kMathRoot) {}
    void SetLevel(int level) override { SetScriptLevels(level, 2); }
    int Evaluate(float& value) const override;

    // The index, one level smaller, raised by a quarter of the radicand over the sign's tick.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CRootNode>(); }
};

class CSubNode : public CRowNode {
public:
    CSubNode() : CRowNode(kMathSub) {}
    void SetLevel(int level) override { SetScriptLevels(level, 2); }
    int Evaluate(float& value) const override;

    // The subscript, one level smaller, at the base's right edge and half its height lower.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CSubNode>(); }
};

class CSupNode : public CRowNode {
public:
    CSupNode() : CRowNode(kMathSup) {}
    void SetLevel(int level) override { SetScriptLevels(level, 2); }
    int Evaluate(float& value) const override;

    // The superscript, one level smaller, at the base's right edge on its top.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CSupNode>(); }
};

class CSubSupNode : public CRowNode {
public:
    CSubSupNode() : CRowNode(kMathSubSup) {}
    void SetLevel(int level) override { SetScriptLevels(level, 3); }
    int Evaluate(float& value) const override;

    // The two scripts where CSubNode and CSupNode put theirs.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CSubSupNode>(); }
};

class CFencedNode : public CRowNode {
public:
    CFencedNode() : CRowNode(kMathFenced) {}
    int Evaluate(float& value) const override;

    // The content between its fences, each one character wide and as tall as the content.
    CRect LayoutAt(const CRect& input, int depth) override;
    void DrawAt(QPainter& g, int depth) const override;

protected:
    std::unique_ptr<CMathNode> MakeEmpty() const override { return std::make_unique<CFencedNode>(); }
};

// An empty node of the kind's class; null for a kind outside 0-11.
std::unique_ptr<CMathNode> CreateMathNode(int32_t kind);
// A kind, then that node's record; null, with the stream failed, when it cannot be read.
std::unique_ptr<CMathNode> LoadMathNode(DataStream& stream, FormulaReadBudget& budget);
// The node's kind, then its record.
void SaveMathNode(DataStream& stream, const CMathNode& node);
int StringArrayContains(const QStringList& list, const QString& text);
