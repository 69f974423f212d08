#pragma once
// The stroke-order data of one Chinese character in the Kai face: its strokes, their number,
// the colour they are drawn in and the writing order the teacher gave them. The strokes come
// from the program folder's stroke table (the Kai glyphs split into strokes in writing order,
// which is then their natural order); a character the table lacks takes the closed figures
// of its outline in the font "楷体_GB2312" for its strokes, in the order the outline holds
// them. Pictures are new 200 x 200 images, transparent where nothing is drawn; the strokes'
// coordinates are pixels of them.
//
// Record (after the object's): uint32 stroke count (recounted on reading), the character,
// the colour (A, R, G, B), int32 n and n int32 order entries.

#include "board/SubjectObjects.h"

#include <QPainterPath>
#include <QSize>
#include <vector>

class DataStream;

class KaiStrokeOrderData : public StrokeOrderData {
public:
    static constexpr int kPictureSize = 200;
    static constexpr QRgb kDefaultColor = 0xFF00FF00;

    // "我", opaque green, no order yet.
    KaiStrokeOrderData();

    std::unique_ptr<StrokeOrderData> Clone() const override;
    QString GetCharacter() const override { return character; }
    // Only the first character of the text is kept; its strokes follow.
    void SetCharacter(const QString& text) override;
    void Reset() override;
    int CountStrokes() const override { return strokeCount; }
    // The next number to the first stroke under the point that has none yet: the picture of
    // that stroke in red with its number in black at the end of its outline, for laying over
    // what is shown; null when no stroke without a number is under the point.
    QImage NumberStrokeAt(int x, int y) override;
    QImage RenderAll() const override;
    // The strokes of order entries 0 to n; null when n is not below the stroke count or the
    // order's length. An entry that names no stroke of the character draws nothing.
    QImage RenderFirstStrokes(int n) const override;
    bool CheckOrder() override;

    QRgb GetColor() const { return color; }
    void SetColor(QRgb argb) { color = argb; }
    const std::vector<int32_t>& GetOrder() const { return order; }
    // The strokes' bounding box grown by 30 px each way, in whole pixels.
    QSize GetSize() const;
    // The part of the pictures that shows the character with that margin: the bounding box
    // grown by 15 px on every side.
    QRectF GetFrame() const;
    const std::vector<QPainterPath>& Strokes() const { return strokes; }
    // Character, colour and order: what the record keeps.
    bool IsEqual(const KaiStrokeOrderData& other) const;

    void Save(DataStream& stream) const;
    // False when the stream failed; the character read so far is set.
    bool Load(DataStream& stream);

    // The strokes of a character in image pixels, from the table or else from the font.
    static std::vector<QPainterPath> StrokesOf(const QString& character);

private:
    void DrawStroke(QPainter& g, int index, QRgb colour) const;

    int strokeCount = 0;
    QString character;
    QRgb color = kDefaultColor;
    std::vector<QPainterPath> strokes;
    std::vector<int32_t> order;
    int32_t nextNumber = 1;
};
