#pragma once
// A scratch-off cover (type 28): a rectangle of tiled picture hiding what lies under it,
// scratched away piece by piece with the cover eraser. It keeps its own ARGB bitmap in which
// scratched pixels are fully transparent; the bitmap is stored with the document. A cover
// is only ever moved: no rotate or scale handle, and the board's rotate, scale and
// transparency requests leave it as it is.

#include "board/PenNode.h"

class PenNode_Cover : public PenNode {
public:
    PenNode_Cover();
    std::unique_ptr<PenNode> Clone() const override;
    // The base comparison and the same pixels: a scratch is an edit of its own for undo.
    bool IsEqual(const PenNode& other) const override;
    // The scratched bitmap stretched into the bounds, or while the cover is being dragged
    // out, the bounds filled with tiles anchored at the world origin. No state test.
    void Draw(QPainter& g) const override;
    // Nothing without a tile picture or when hidden; the selection over the cover.
    void DrawOnDevice(QPainter& dc) const override;
    // The bounds never follow points. A cover placed on a page without its bitmap (one just
    // dragged out) builds it here, so the pixels it is scratched in are those of its size.
    void RecalcBounds() override;
    // The dashed frame only.
    void DrawSelection(QPainter& dc) const override;
    // Inside (2) over the cover, else nothing: there are no other handles.
    int HitTest(int x, int y) const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // The base's rectangle, then the tile picture (property 6).
    void SetProperty(int id, const PropertyArgs& args) override;
    void SetAlpha(int) override {}
    void Scale(float, float) override {}
    void Rotate(float) override {}

    // A copy of the picture; a null image is ignored.
    void SetTileImage(const QImage& picture);
    // A new bitmap of the bounds' size filled with tiles. A cover of no size gets none.
    // The page calls it through RecalcBounds when the cover is placed.
    void BuildCoverBitmap();
    // Clears the pixels under the screen rectangle (left, top inclusive; right, bottom
    // exclusive), measured from the transformed bounds' corner, and asks for a redraw.
    void EraseRect(int left, int top, int right, int bottom);
    const QImage* GetCoverBitmap() const { return coverBitmap.get(); }
    const QImage* GetTileImage() const { return tileImage.get(); }

protected:
    PenNode_Cover(const PenNode_Cover& other);

private:
    std::unique_ptr<QImage> coverBitmap;
    std::unique_ptr<QImage> tileImage;
};
