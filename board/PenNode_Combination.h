#pragma once
// The group (type 20): page objects selected, moved, scaled, rotated, recoloured and stored as
// one. The group never draws its children through its own matrix: every transform given to it
// goes both to its own matrix (for its frame, handles and hit test) and to every child, so the
// children always carry their whole placement on the page and come out of the group unchanged.
// Its bounds are the union of the children's, fitted when a page takes the group.
//
// Record: the base record, int32 child count, then each child by type (its number and its own
// record). A count larger than the bytes left can hold, a group nested deeper than
// kMostGroupNesting or a child that cannot be read fails the read.

#include "board/PenNode.h"

#include <memory>
#include <vector>

// Groups inside groups deeper than this do not read: a crafted record must not exhaust the stack.
constexpr int kMostGroupNesting = 32;

class PenNode_Combination : public PenNode {
public:
    PenNode_Combination();
    ~PenNode_Combination() override;

    std::unique_ptr<PenNode> Clone() const override;
    // The base comparison, and every child equal to its partner.
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    void RecalcBounds() override;
    void DrawSelection(QPainter& dc) const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // kPropertyAddToGroup with one object adds a copy of it; the rectangle property does nothing.
    void SetProperty(int id, const PropertyArgs& args) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAlpha(int alpha) override;
    void SetColor(uint32_t argb) override;
    void Translate(float dx, float dy) override;
    void Scale(float sx, float sy) override;
    void Rotate(float angle) override;
    void ScaleAt(float sx, float sy, QPointF p) override;
    void RotateAt(float angle, QPointF p) override;

    // m acts after the group's transform and every child's: a mirror of the whole group.
    void AppendMatrix(const QTransform& m);
    // A copy of the object joins the group on top; null adds nothing.
    void AddChildCopy(const PenNode* object);
    void DeleteChildren();
    // Bounds = the union of the children's transformed bounds, matrix = identity; the
    // children are not touched.
    void FitToChildren();
    const std::vector<std::unique_ptr<PenNode>>& GetChildren() const { return children; }
    // A child to change in place, on a group that is the page's own (PageNode::EditObject);
    // the group's look changes with it. Null for an index outside the list.
    PenNode* EditChild(int index);

protected:
    PenNode_Combination(const PenNode_Combination& other);

private:
    std::vector<std::unique_ptr<PenNode>> children; // drawing order: first drawn first
};
