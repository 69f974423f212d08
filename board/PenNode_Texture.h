#pragma once
// The texture brush (type 6): a broad stroke filled with a tiled picture.

#include "board/PenNode_Curve.h"

class PenNode_Texture : public PenNode_Curve {
public:
    PenNode_Texture();
    std::unique_ptr<PenNode> Clone() const override;
    // Draws whatever the state; nothing without a picture.
    void Draw(QPainter& g) const override;
    bool DrawsConcurrently() const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // The pen's properties (rectangle, dash and arrow style), then the picture (property 6).
    void SetProperty(int id, const PropertyArgs& args) override;
    // Changes the picture's alpha.
    void SetAlpha(int value) override;

    // Holds a copy; a null image leaves the brush without a picture.
    void SetImage(const QImage& picture);
    const QImage* GetImage() const { return image.Get(); }

protected:
    PenNode_Texture(const PenNode_Texture& other) = default;
    void DrawIncrementPiece(QPainter& g) override;

private:
    QPen TexturePen() const;

    Picture image;
};
