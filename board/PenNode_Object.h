#pragma once
// The stamp brush (type 4): a small picture repeated along the stroke, one copy each time the
// pen has gone the picture's diagonal. Pictures are drawn at most 50 x 50 px.

#include "board/PenNode_Curve.h"

class PenNode_Object : public PenNode_Curve {
public:
    PenNode_Object();
    std::unique_ptr<PenNode> Clone() const override;
    // Draws whatever the state; nothing without a picture.
    void Draw(QPainter& g) const override;
    bool DrawsConcurrently() const override;
    // Nothing at all (no selection frame either) without a picture.
    void DrawOnDevice(QPainter& dc) const override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // Only the stamp picture (property 5).
    void SetProperty(int id, const PropertyArgs& args) override;
    // Changes the picture's alpha.
    void SetAlpha(int value) override;
    // Widened by half the drawn picture on every side.
    CRect BoundsFromIndex() const override;

    // Holds a copy; a null image leaves the stamp without a picture.
    void SetImage(const QImage& picture);
    const QImage* GetImage() const { return image.Get(); }

protected:
    PenNode_Object(const PenNode_Object& other) = default;
    void DrawIncrementPiece(QPainter& g) override;

private:
    QSize StampSize() const;
    // Stamps along `pts` (one per stored point), painting only from index `firstPainted`.
    void DrawStamps(QPainter& g, const QPolygonF& pts, int firstPainted) const;

    Picture image;
};
