#pragma once
// A formula on the page (type 32): one FormulaTree drawn in the object's colour through the
// object's matrix, as it is written or, once calculated, with its value display below it (the
// values given, the formula with them filled in, and the result). The board places a formula
// a companion formula editor sends; the bounds are the formula's box from that first layout,
// and the tree keeps its coordinates when the object is moved, scaled or turned.
// Its record is the base record, int32 calculated (0 or 1), then the tree's stored form.

#include "board/PenNode.h"
#include "board/SubjectObjects.h"
#include "subjects/FormulaTree.h"

#include <memory>

class PenNode_Formula : public PenNode, public IFormulaObject {
public:
    // Without a tree until it is read.
    PenNode_Formula();
    // A copy of the tree; not calculated.
    explicit PenNode_Formula(const FormulaTree& formula);
    ~PenNode_Formula() override;

    std::unique_ptr<PenNode> Clone() const override;
    // The calculated flag and the trees as stored (formula, values, value display), then the
    // base's comparison.
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    // Nothing while hidden; the selection first when selected.
    void DrawOnDevice(QPainter& dc) const override;
    // Drawing only reads the formula (each painter's thread has its own formula colour).
    bool DrawsConcurrently() const override { return true; }
    bool DrawsSelectionConcurrently() const override { return true; }
    // With the value display when calculated.
    QRect GetDrawnBounds() const override;
    // The bounds are the box of the first layout, nothing else.
    void RecalcBounds() override {}
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;

    bool IsCalculated() const override { return calculated != 0; }
    void SetCalculated(bool value) override;
    QStringList GetVariables() const override;
    void SetVariableValues(const QStringList& values) override;
    bool IsEvaluable() override;

    // Its formula a copy of this one, laid out from the bounds' top-left corner as a received
    // one is from the board's place; the bounds become the formula's box. For formulas the
    // program writes itself.
    void SetFormula(const FormulaTree& formula);
    // Null only before the object is read.
    const FormulaTree* GetTree() const { return tree.get(); }

protected:
    PenNode_Formula(const PenNode_Formula& other);

private:
    std::unique_ptr<FormulaTree> tree;
    int32_t calculated = 0;
};

// The formula as the board places one it receives: laid out from (400, 300, 410, 310), the
// object's bounds that box, in the colour. The tree passed is laid out too.
std::unique_ptr<PenNode_Formula> PlaceFormula(FormulaTree& formula, uint32_t argb);
