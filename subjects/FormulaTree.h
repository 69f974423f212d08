#pragma once
// One whole formula: its root row, the box it was laid out in, and its value display (the
// values given to its variables, a copy of the formula with those values filled in and
// multiplication signs put in, and the value last calculated). Companion formula editors send
// exactly its stored form, and formula objects keep it in board documents:
//   root row record; box (four int32: left, top, right, bottom); value ("%f" text);
//   int32 1 and the value row's record, or int32 0; the entries (int32 count, strings).
// A formula is laid out once, when the board places it; a read one keeps its stored boxes.

#include "platform/CRect.h"
#include "subjects/CMathNode.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class DataStream;
class QPainter;

class FormulaTree {
public:
    explicit FormulaTree(int32_t tag = 0);
    // A formula of that root, not laid out yet.
    explicit FormulaTree(std::unique_ptr<CRowNode> root);
    FormulaTree(const FormulaTree& other);
    FormulaTree& operator=(const FormulaTree&) = delete;
    ~FormulaTree();

    std::unique_ptr<FormulaTree> Clone() const { return std::make_unique<FormulaTree>(*this); }

    const CRowNode* GetRoot() const { return root.get(); }
    CRowNode* GetRoot() { return root.get(); }
    const CRowNode* GetValueRow() const { return valueRow.get(); }
    CRect GetRect() const { return rect; }
    int32_t GetTag() const { return tag; }
    float GetValue() const { return value; }
    // "name:value" texts, the values last given to the variables.
    const QStringList& GetEntries() const { return entries; }

    // Lays the formula out with its top line at the input's top (the input's bottom is not
    // used) and keeps the box; without a root, the start box (input's top, one A0 high), the
    // kept box unchanged.
    CRect Layout(const CRect& input);
    // The formula as it is written; nothing without a root.
    void Draw(QPainter& g) const;
    // The formula, then below it one line "name = value" for each entry, the formula with the
    // values filled in, and "=" with the value; a formula without variables shows only itself
    // and the result line.
    void DrawWithValues(QPainter& g) const;
    // The box of the formula and, with a value row, of its value display below it.
    CRect GetDisplayRect() const;
    // The same formula, value display and all, as the stored forms hold it.
    bool IsEqual(const FormulaTree& other) const;

    // The side to calculate (without "y" and "="); null without a root.
    std::unique_ptr<CRowNode> GetExpressionPart() const;
    // The names of the variables of the side to calculate, each once, in reading order.
    void GetVariables(QStringList& names) const;
    // The value row becomes the formula with these values filled in and multiplication signs
    // between neighbours, laid out below the formula with room for a line per entry above it;
    // nothing happens without a root.
    void SetVariableValues(const QStringList& entries);
    // Calculates the value row into the value; non-zero on success. A failure, or a tree
    // without a value row, keeps the value it had.
    int Evaluate();

    void Save(DataStream& stream) const;
    // The whole stored form, or nothing: false, with the tree unchanged and the stream failed,
    // when it is cut short, holds a node kind no formula has, or breaks the formula limits.
    // The entries read are appended to the tree's own.
    bool Load(DataStream& stream);

private:
    // The value display's lines below the formula laid out in turn (each entry's line, the
    // value row, the result line), each handed to line; none without a root or a value row.
    void ForEachValueLine(const std::function<void(const CMathNode&)>& line) const;

    std::unique_ptr<CRowNode> root;
    CRect rect;
    int32_t tag = 0;
    std::unique_ptr<CRowNode> valueRow;
    float value = 0.0f;
    QStringList entries;
};

// A value as the value display writes it: "%f" without trailing zeros and point ("2.5", "3",
// "-0" for a small negative value).
QString FormatFormulaNumber(float value);
