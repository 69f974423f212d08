#pragma once
// A picture on the page (type 8), drawn 5 px inside its bounds and stored with the document
// as PNG. Pictures come from a file (property 8), from an image the board hands over
// (property 9: a dropped picture, a filled region, a snapshot) and from IWB image elements.
//
// A PNG picture of an IWB package is kept as its file's bytes, and its pixels are made when it
// is first drawn: a package of thousands of pictures costs what it weighs until its pages are
// shown, and saves its pictures as they came.

#include "board/PenNode.h"

#include <QByteArray>
#include <QSize>
#include <atomic>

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
    // The same for a picture of a package: a PNG file is kept as its bytes until it is drawn.
    void SetImageFromPackage(const QString& path);
    // The picture's pixels (made now for one kept as its bytes); null without a picture.
    const QImage* GetImage() const;
    // Whether there is a picture, without making its pixels.
    bool HasPicture() const { return image || !packed.isEmpty(); }

protected:
    PenNode_Image(const PenNode_Image& other);

private:
    // The pixels of a picture kept as its bytes become the object's own (an edit of them).
    void Unpack();

    std::unique_ptr<QImage> image;
    QByteArray undecoded; // stored bytes of a picture that could not be shown, saved as read
    // A PNG file's bytes and size, its pixels made on the first drawing (by any painter, so
    // the made pixels are shared atomically) and kept with the bytes.
    QByteArray packed;
    QSize packedSize;
    mutable std::atomic<std::shared_ptr<const QImage>> unpacked;
};
