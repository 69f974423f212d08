#pragma once
// Formula trees written out in the tests: Row(N(u"2"), O(u"+"), I(u"x")), Frac(a, b) and so on;
// and their records spelled out byte by byte, apart from the stream's writer.

#include "subjects/CMathNode.h"
#include "subjects/FormulaWriting.h"
#include "tests/TestSupport.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace formula {

using Node = std::unique_ptr<CMathNode>;

inline Node I(const char16_t* text) { return MathIdentifier(text); }
inline Node N(const char16_t* text) { return MathNumber(text); }
inline Node O(const char16_t* text) { return MathOperator(text); }

template <class T = CRowNode>
std::unique_ptr<T> RowOf(std::vector<Node> children, const char16_t* text = u"")
{
    auto row = std::make_unique<T>();
    row->SetText(QString::fromUtf16(text));
    for (auto& child : children) {
        auto refused = row->AddChild(std::move(child));
        (void)refused;
    }
    return row;
}

template <class... Nodes>
std::vector<Node> List(Nodes&&... nodes)
{
    std::vector<Node> list;
    (list.push_back(std::forward<Nodes>(nodes)), ...);
    return list;
}

template <class... Nodes>
std::unique_ptr<CRowNode> Row(Nodes&&... nodes) { return RowOf(List(std::forward<Nodes>(nodes)...)); }
inline Node Frac(Node a, Node b) { return RowOf<CFractionNode>(List(std::move(a), std::move(b))); }
inline Node Sqrt(Node a) { return RowOf<CSqrtNode>(List(std::move(a))); }
inline Node Root(Node radicand, Node index) { return RowOf<CRootNode>(List(std::move(radicand), std::move(index))); }
inline Node Sup(Node base, Node exponent) { return RowOf<CSupNode>(List(std::move(base), std::move(exponent))); }
inline Node Sub(Node base, Node script) { return RowOf<CSubNode>(List(std::move(base), std::move(script))); }
inline Node Fenced(const char16_t* fences, Node content) { return RowOf<CFencedNode>(List(std::move(content)), fences); }

// The children's texts, in order.
inline QStringList Texts(const CRowNode& row)
{
    QStringList texts;
    for (int i = 0; i < row.GetChildCount(); ++i)
        texts << row.GetChild(i)->GetText();
    return texts;
}

// int32, low byte first.
inline QByteArray Le(int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

// A node record: kind, text, box, level.
inline QByteArray Record(int32_t kind, const char* text, CRect box = {}, int32_t level = 0)
{
    return Le(kind) + StreamText(text) + Le(box.left) + Le(box.top) + Le(box.right) + Le(box.bottom) + Le(level);
}

} // namespace formula
