#pragma once
// The highlighter (type 3): a broad brush drawn with its own transparency, so what lies under
// it shows through. The transparency becomes the colour's alpha whenever it is drawn.

#include "board/PenNode_Brush.h"

class PenNode_Semitransparent : public PenNode_Brush {
public:
    PenNode_Semitransparent();
    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    bool DrawsConcurrently() const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // Only the transparency (property 4).
    void SetProperty(int id, const PropertyArgs& args) override;
    // Sets the transparency (its low byte), not the colour.
    void SetAlpha(int value) override;

    // Stored as given; only its low byte is the drawing alpha.
    void SetTransparency(int value)
    {
        alpha = value;
        MarkChanged();
    }
    int32_t GetTransparency() const { return alpha; }

protected:
    PenNode_Semitransparent(const PenNode_Semitransparent& other) = default;
    // Leaves out what the piece before already covered, so the joints of a stroke in
    // progress are no darker than the rest of it.
    void DrawIncrementPiece(QPainter& g) override;

private:
    void TakeTransparency();

    int32_t alpha = 100;
};
