#pragma once
// A text with the pinyin of each Chinese character above it (type 34): a text object that
// carries the picture the pinyin renderer made of its text when it was made from a text
// object. The picture is drawn stretched into the bounds, so the object moves and scales as
// a picture does; later changes of the font, colour or text do not render it again. Without
// a picture (a renderer that gave none) it draws as the text object does.
// Its record is the text object's, then the picture (byte 0, or byte 1 and PNG bytes).

#include "board/PenNode_Text.h"

#include <QImage>
#include <memory>

class PenNode_Phoneticize : public PenNode_Text {
public:
    // A default text object without a picture (what documents are read into).
    PenNode_Phoneticize();
    // A copy of the text object with the picture, its bounds the picture's size at the text
    // object's place. A null or empty picture is none: the bounds stay the text object's.
    PenNode_Phoneticize(const PenNode_Text& text, const QImage& picture);
    ~PenNode_Phoneticize() override;

    // The pixel size the picture is rendered at: the height of the text's first character in
    // its font, 40 without a font.
    static int RenderSize(const PenNode_Text& text);

    std::unique_ptr<PenNode> Clone() const override;
    // The text object's text and font and the picture, then the base's fields.
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    // The bounds are the picture's, or the text object's, and change only by moves and scales.
    void RecalcBounds() override {}
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;

    const QImage* GetPicture() const { return picture.get(); }
    // The rendered picture, the bounds its size from their top-left corner; a null or empty
    // picture changes nothing.
    void SetPicture(const QImage& rendered);

protected:
    PenNode_Phoneticize(const PenNode_Phoneticize& other);

private:
    std::unique_ptr<QImage> picture;
    QByteArray undecoded; // stored bytes of a picture that could not be shown, saved as read
};
