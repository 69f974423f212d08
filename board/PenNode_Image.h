#pragma once
// A picture on the page (type 8), drawn 5 px inside its bounds and stored with the document
// as PNG. Pictures come from a file (property 8), from an image the board hands over
// (property 9: a dropped picture, a filled region, a snapshot) and from IWB image elements.

#include "board/PenNode.h"

class PenNode_Image : public PenNode {
public:
    PenNode_Image();
    std::unique_ptr<PenNode> Clone() const override;
    // The picture stretched into the bounds less 5 px on every side; nothing without one.
    void Draw(QPainter& g) const override;
    // Nothing when hidden or without a picture; the selection first when selected.
    void DrawOnDevice(QPainter& dc) const override;
    bool DrawsConcurrently() const override { return true; }
    // The bounds are set by the rectangle, never by points.
    void RecalcBounds() override {}
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    void SetProperty(int id, const PropertyArgs& args) override;
    // Fits the picture into the rectangle keeping its aspect ratio, centred along the side
    // it does not fill. Nothing without a picture.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAlpha(int alpha) override;
    // "x", "y", "width", "height" and "xlink:href", a picture inside the IWB import folder.
    void ImportSvgElement(CXmlNodeWrapper& element) override;

    // A copy of the image; a null image leaves the object without a picture.
    void SetImage(const QImage& picture);
    // The picture of the file, or none when it is not one the board opens.
    void SetImageFromFile(const QString& path);
    const QImage* GetImage() const { return image.get(); }

protected:
    PenNode_Image(const PenNode_Image& other);

private:
    std::unique_ptr<QImage> image;
    QByteArray undecoded; // stored bytes of a picture that could not be shown, saved as read
};
