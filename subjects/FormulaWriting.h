#pragma once
// Formulas written in the program's own code, where no formula editor sends them (the
// starter library's collections, the benchmarks): leaves, rows and structures nested as the
// formula reads, and a whole formula made of a root row, for example
//   WrittenFormula(MathRow(MathIdentifier(u"y"), MathOperator(u"="),
//                          MathFraction(MathNumber(u"1"), MathSquareRoot(MathIdentifier(u"x")))))
// The formula is not laid out: the object it goes into lays it out where it places it.

#include "subjects/CMathNode.h"
#include "subjects/FormulaTree.h"

#include <memory>
#include <utility>

using MathNodePtr = std::unique_ptr<CMathNode>;

template <class Leaf>
MathNodePtr MathLeaf(const char16_t* text)
{
    auto node = std::make_unique<Leaf>();
    node->SetText(QString::fromUtf16(text));
    return node;
}

inline MathNodePtr MathIdentifier(const char16_t* name) { return MathLeaf<CIdentifierNode>(name); }
inline MathNodePtr MathNumber(const char16_t* digits) { return MathLeaf<CNumberNode>(digits); }
inline MathNodePtr MathOperator(const char16_t* sign) { return MathLeaf<COperatorNode>(sign); }

// A row of the class (a plain row, or a structure whose children take their roles by place)
// holding the nodes in order; text: a fenced group's fences.
template <class Row = CRowNode, class... Nodes>
std::unique_ptr<Row> MathRowOf(const char16_t* text, Nodes... nodes)
{
    auto row = std::make_unique<Row>();
    row->SetText(QString::fromUtf16(text));
    (void(row->AddChild(std::move(nodes))), ...);
    return row;
}

template <class... Nodes>
std::unique_ptr<CRowNode> MathRow(Nodes... nodes) { return MathRowOf<CRowNode>(u"", std::move(nodes)...); }
inline MathNodePtr MathFraction(MathNodePtr numerator, MathNodePtr denominator)
{
    return MathRowOf<CFractionNode>(u"", std::move(numerator), std::move(denominator));
}
inline MathNodePtr MathSquareRoot(MathNodePtr radicand) { return MathRowOf<CSqrtNode>(u"", std::move(radicand)); }
inline MathNodePtr MathRoot(MathNodePtr radicand, MathNodePtr index)
{
    return MathRowOf<CRootNode>(u"", std::move(radicand), std::move(index));
}
inline MathNodePtr MathPower(MathNodePtr base, MathNodePtr exponent)
{
    return MathRowOf<CSupNode>(u"", std::move(base), std::move(exponent));
}
inline MathNodePtr MathFenced(const char16_t* fences, MathNodePtr content)
{
    return MathRowOf<CFencedNode>(fences, std::move(content));
}
inline std::unique_ptr<FormulaTree> WrittenFormula(std::unique_ptr<CRowNode> root)
{
    return std::make_unique<FormulaTree>(std::move(root));
}
