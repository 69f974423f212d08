/*
 * Keeps one character's strokes as outlines in picture pixels, along with the order in which they
 * have been numbered, and paints them into transparent pictures. SetCharacter derives the strokes
 * from the character, taking them from the stroke table or, failing that, from a font's glyph
 * outline. NumberStrokeAt appends to the order and RenderFirstStrokes replays it. The order holds
 * stroke numbers from 1 while the outlines are indexed from 0, so each passage between the two
 * shifts by one.
 */
#include "subjects/KaiStrokeOrderData.h"

#include "board/DataStream.h"
#include "platform/Gfx.h"
#include "subjects/PinyinTables.h"
#include "subjects/StrokeTable.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr QRgb kNumberedColor = 0xFFFF0000;
constexpr QRgb kLabelColor = 0xFF000000;
constexpr double kPenWidth = 2.0;
constexpr int kSizeMargin = 30;
constexpr int kLabelPixels = 12;

// The ideographic em box stands 880 / 1000 above the baseline: the font's glyphs take the
// table's place in the picture.
constexpr double kEmAboveBaseline = 900.0 / 1024.0;

QImage NewPicture()
{
    QImage picture(KaiStrokeOrderData::kPictureSize, KaiStrokeOrderData::kPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before strokes are painted over
    // it.
    picture.fill(Qt::transparent);
    return picture;
}

void Prepare(QPainter& g, QRgb colour)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    // Pen and brush share the colour, so a stroke is filled and also widened by half the pen's
    // width all round.
    g.setPen(MakePen(colour, kPenWidth));
    g.setBrush(QColor::fromRgba(colour));
}

// Each closed figure of an outline on its own, in the outline's order.
std::vector<QPainterPath> Figures(const QPainterPath& outline)
{
    std::vector<QPainterPath> figures;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            figures.emplace_back();
            figures.back().setFillRule(Qt::OddEvenFill);
            figures.back().moveTo(e);
        } else if (figures.empty()) {
            continue;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < outline.elementCount()) {
            // Qt stores a cubic curve as three elements, the first control point followed by two
            // data elements. A curve starting at element 2 uses 2, 3 and 4, and the skip makes the
            // loop go on at 5.
            figures.back().cubicTo(e, outline.elementAt(i + 1), outline.elementAt(i + 2));
            i += 2;
        } else {
            figures.back().lineTo(e);
        }
    }
    // A figure of one element is a bare move with nothing to draw, and would otherwise count as a
    // stroke.
    std::erase_if(figures, [](const QPainterPath& f) { return f.elementCount() < 2; });
    for (QPainterPath& f : figures)
        f.closeSubpath();
    return figures;
}

std::vector<QPainterPath> FontStrokes(const QString& character)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    // At this pixel size the glyph is already in picture pixels, so these outlines skip the
    // scaling that table strokes need.
    font.setPixelSize(KaiStrokeOrderData::kPictureSize);
    QPainterPath outline;
    outline.addText(QPointF(0, KaiStrokeOrderData::kPictureSize * kEmAboveBaseline), font, character);
    return Figures(outline);
}

} // namespace

KaiStrokeOrderData::KaiStrokeOrderData()
{
    SetCharacter(QStringLiteral("我"));
}

std::unique_ptr<StrokeOrderData> KaiStrokeOrderData::Clone() const
{
    return std::make_unique<KaiStrokeOrderData>(*this);
}

std::vector<QPainterPath> KaiStrokeOrderData::StrokesOf(const QString& character)
{
    if (character.isEmpty() || character.trimmed().isEmpty())
        return {};
    // UCS-4 keeps a character outside the basic plane as one code, where its UTF-16 form would
    // give two halves that the table lookup could not use.
    const QList<uint> code = character.toUcs4();
    std::vector<QPainterPath> strokes = FindCharacterStrokes(char32_t(code.value(0)));
    if (strokes.empty())
        return FontStrokes(character);
    // Drawing and hit testing both work in picture pixels, so a coordinate of kStrokeBox must land
    // on kPictureSize.
    const QTransform toPixels = QTransform::fromScale(double(kPictureSize) / kStrokeBox, double(kPictureSize) / kStrokeBox);
    for (QPainterPath& s : strokes)
        s = toPixels.map(s);
    return strokes;
}

// Only the first character of the text is kept; a text that splits into none leaves an empty
// character with no strokes. The order and the next number are not touched, Reset being the one
// that clears them.
void KaiStrokeOrderData::SetCharacter(const QString& text)
{
    const QStringList characters = SplitCharacters(text);
    character = characters.isEmpty() ? QString() : characters.front();
    strokes = StrokesOf(character);
    strokeCount = int(strokes.size());
}

void KaiStrokeOrderData::Reset()
{
    order.clear();
    strokes.clear();
    nextNumber = 1;
    strokeCount = 0;
    // The member is passed by reference and assigned inside the call; this works because the text
    // is split into a separate list first.
    SetCharacter(character);
}

// The index counts from 0 and is not checked, so callers must keep it below strokeCount.
void KaiStrokeOrderData::DrawStroke(QPainter& g, int index, QRgb colour) const
{
    Prepare(g, colour);
    g.drawPath(strokes[size_t(index)]);
}

QImage KaiStrokeOrderData::RenderAll() const
{
    QImage picture = NewPicture();
    QPainter g(&picture);
    for (int i = 0; i < strokeCount; ++i)
        DrawStroke(g, i, color);
    return picture;
}

QImage KaiStrokeOrderData::RenderFirstStrokes(int n) const
{
    // n is the index of the last stroke wanted, so 0 draws one stroke. Asking beyond the strokes
    // or beyond those numbered so far gives a null image.
    if (n < 0 || n >= strokeCount || size_t(n) >= order.size())
        return {};
    QImage picture = NewPicture();
    QPainter g(&picture);
    for (int i = 0; i <= n; ++i) {
        const int32_t stroke = order[size_t(i)];
        // A damaged record may name strokes the character does not have.
        if (stroke >= 1 && stroke <= strokeCount)
            DrawStroke(g, stroke - 1, color);
    }
    return picture;
}

QImage KaiStrokeOrderData::NumberStrokeAt(int x, int y)
{
    for (int i = 0; i < strokeCount; ++i) {
        // Numbered strokes are passed over, so where strokes 1 and 3 overlap, a first call at that
        // point numbers 1 and a second numbers 3.
        if (std::find(order.begin(), order.end(), i + 1) != order.end())
            continue;
        if (!strokes[size_t(i)].contains(QPointF(x, y)))
            continue;
        const QString label = QString::number(nextNumber++);
        order.push_back(i + 1);
        QImage picture = NewPicture();
        QPainter g(&picture);
        DrawStroke(g, i, kNumberedColor);
        const QPainterPath& s = strokes[size_t(i)];
        // The label's top-left corner goes to the path's last element; for a figure taken from the
        // font, which was closed, that is its starting point.
        const QPointF end = s.elementAt(s.elementCount() - 1);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(kLabelPixels);
        g.setFont(font);
        g.setPen(QColor::fromRgba(kLabelColor));
        g.drawText(QRectF(end, QSizeF(kPictureSize, kPictureSize)), Qt::AlignLeft | Qt::AlignTop, label);
        return picture;
    }
    return {};
}

bool KaiStrokeOrderData::CheckOrder()
{
    // Only the counts are compared. With three strokes {3, 1, 2} is kept and gives true, while {2}
    // is replaced by {1, 2, 3} and gives false.
    if (order.size() == size_t(strokeCount))
        return true;
    order.clear();
    for (int i = 1; i <= strokeCount; ++i)
        order.push_back(i);
    return false;
}

QRectF KaiStrokeOrderData::GetFrame() const
{
    QRectF box;
    for (const QPainterPath& s : strokes)
        box = box.united(s.boundingRect());
    // Half the margin goes on each side, so strokes covering 100 x 80 give a frame of 130 x 110,
    // and no strokes at all give 30 x 30.
    return box.adjusted(-kSizeMargin / 2.0, -kSizeMargin / 2.0, kSizeMargin / 2.0, kSizeMargin / 2.0);
}

QSize KaiStrokeOrderData::GetSize() const
{
    const QRectF frame = GetFrame();
    return QSize(int(frame.width()), int(frame.height()));
}

bool KaiStrokeOrderData::IsEqual(const KaiStrokeOrderData& other) const
{
    // The strokes need no comparing, since they follow from the character.
    return character == other.character && color == other.color && order == other.order;
}

void KaiStrokeOrderData::Save(DataStream& s) const
{
    s.WriteUInt(uint32_t(strokeCount)).WriteString(character).WriteColor(color).WriteIntArray(order);
}

bool KaiStrokeOrderData::Load(DataStream& s)
{
    character.clear();
    order.clear();
    uint32_t storedCount = 0;
    QString stored;
    // The stored count is read only to move past its field; SetCharacter counts the strokes anew.
    // The fields are filled as they are read, so a false return leaves the object changed.
    s.ReadUInt(storedCount).ReadString(stored).ReadColor(color);
    SetCharacter(stored);
    s.ReadIntArray(order);
    return !s.Failed();
}
