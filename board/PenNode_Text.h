#pragma once
// A text on the page (type 17): a string drawn in one font and the object's colour from its
// one point, never wrapped; line breaks in the string start new lines. The board makes one
// from its text box (text, font and position by properties 10, 11 and 12, then the colour).
// The font is kept as stored (family, size, style and unit numbers), so a record written with
// a unit this board never makes reads and writes back unchanged.

#include "board/DataStream.h"
#include "board/PenNode.h"

#include <QFont>
#include <QString>
#include <memory>

class PenNode_Text : public PenNode {
public:
    // "Tahoma" 12 points, regular; no text.
    PenNode_Text();
    ~PenNode_Text() override;
    std::unique_ptr<PenNode> Clone() const override;
    // The text in the font and colour, starting 5 px inside the bounds, under the object's
    // matrix; nothing without a font or text.
    void Draw(QPainter& g) const override;
    // Nothing when the text is empty, the object hidden or without a font; the selection
    // first when selected.
    void DrawOnDevice(QPainter& dc) const override;
    bool DrawsConcurrently() const override { return true; }
    // The measured text 5 px out on every side of the point; nothing without a point.
    void RecalcBounds() override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // Ids 10 (a string), 11 (a font) and 12 (a point), after the common ones.
    void SetProperty(int id, const PropertyArgs& args) override;

    // The bounds follow at the next RecalcBounds.
    void SetText(const QString& value);
    QString GetText() const { return text; }
    // Null changes nothing.
    void SetFont(const StreamFont* value);
    const StreamFont* GetFont() const { return font.get(); }
    // The one point of the text.
    void SetPosition(float x, float y);

protected:
    PenNode_Text(const PenNode_Text& other);

private:
    std::unique_ptr<StreamFont> font;
    QString text;
};
