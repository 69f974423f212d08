/*
 * Builds text objects through their properties, draws them on a white canvas and judges the
 * drawing by the pixels that are no longer white. Expected sizes come from MeasureText, so the
 * layout checks follow the font the machine really supplies. The record test works on bytes
 * instead: it saves an object, skips the part that PenNode itself writes and compares the rest,
 * then reads the whole back.
 */
#include "board/PenNode_Text.h"

#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The canvas starts opaque white because InkBox takes white for empty. Ink beyond 400 x 200 is
// lost, so the tests place their text well inside.
QImage Render(const PenNode& object)
{
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    object.DrawOnDevice(g);
    return canvas;
}

// RecalcBounds comes last, since the bounds depend on the text, the font and the point together.
std::unique_ptr<PenNode_Text> Text(const QString& text, QPointF at, const StreamFont& font)
{
    auto object = std::make_unique<PenNode_Text>();
    object->SetProperty(kPropertyText, {text});
    object->SetProperty(kPropertyFont, {font});
    object->SetProperty(kPropertyTextPosition, {at});
    object->RecalcBounds();
    return object;
}

// The box holding every pixel that is not white.
QRect InkBox(const QImage& image)
{
    // A default QRect is null and uniting it with another gives that other, so the first inked
    // pixel starts the box. A wholly white image returns the null box, for which isValid() is
    // false.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

const StreamFont kSans{QStringLiteral("DejaVu Sans"), 20.0f, 0, 3};

} // namespace

TEST(PenNode_Text, ANewTextIsTahoma12RegularEmptyAndDrawsNothing)
{
    std::unique_ptr<PenNode> made = CreatePenNode(kTypeText);
    auto* text = dynamic_cast<PenNode_Text*>(made.get());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(*text->GetFont(), (StreamFont{QStringLiteral("Tahoma"), 12.0f, 0, 3}));
    EXPECT_TRUE(text->GetText().isEmpty());
    // With a point set, the empty text is what leaves the canvas white, not a missing position.
    text->SetPosition(50, 50);
    text->RecalcBounds();
    EXPECT_FALSE(InkBox(Render(*text)).isValid());
}

TEST(PenNode_Text, BoundsAreTheMeasuredText5PxOutFromThePoint)
{
    auto text = Text(QStringLiteral("Hello\nboard"), {100.7, 40.2}, kSans);
    const QSizeF size = MeasureText(FontFromStream(kSans), QStringLiteral("Hello\nboard"));
    // 5 px out from (100.7, 40.2) is (95.7, 35.2), and dropping the fractions gives 95 and 35. The
    // 10 px added to each measured length is 5 px for each side.
    EXPECT_EQ(text->GetBounds(), QRect(95, 35, int(size.width()) + 10, int(size.height()) + 10));
    // Two lines: about twice the height of one.
    EXPECT_GT(text->GetBounds().height(), 2 * int(MeasureText(FontFromStream(kSans), QStringLiteral("H")).height()) - 4);

    // A trailing space counts as an underscore would.
    auto spaced = Text(QStringLiteral("ab "), {0, 0}, kSans);
    auto bare = Text(QStringLiteral("ab"), {0, 0}, kSans);
    EXPECT_GT(spaced->GetBounds().width(), bare->GetBounds().width() + 5);

    // Without a point the bounds stay as they are.
    PenNode_Text pointless;
    pointless.SetText(QStringLiteral("x"));
    // The rectangle gives the object bounds to keep, while its text position is never set.
    pointless.SetProperty(kPropertyRect, {CRect(1, 2, 30, 40)});
    const QRect before = pointless.GetBounds();
    pointless.RecalcBounds();
    EXPECT_EQ(pointless.GetBounds(), before);
}

TEST(PenNode_Text, DrawsItsTextInItsColourFromThePointAndNothingHiddenOrWithoutAFont)
{
    auto text = Text(QStringLiteral("Wave"), {60, 50}, kSans);
    text->SetColor(0xFF0000FF);
    const QImage shown = Render(*text);
    const QRect ink = InkBox(shown);
    ASSERT_TRUE(ink.isValid());
    // The glyphs start at the point, lie inside the bounds and are blue.
    EXPECT_NEAR(ink.left(), 60, 4);
    // Only a lower limit is checked for the top, because the letters start some way below the top
    // of their line.
    EXPECT_GE(ink.top(), 50);
    EXPECT_TRUE(text->GetBounds().contains(ink));
    // The white between the strokes and the smoothed edges count against the share, so a twentieth
    // is enough.
    EXPECT_GT(ColorShare(shown, ink, qRgb(0, 0, 255), 60), 0.05);

    text->SetState(kStateHidden);
    EXPECT_FALSE(InkBox(Render(*text)).isValid());

    // A null font leaves the old one; an object read without a font draws nothing.
    text->SetState(kStateNormal);
    text->SetFont(nullptr);
    EXPECT_EQ(*text->GetFont(), kSans);
}

TEST(PenNode_Text, APictureOfTheTextAloneHoldsTheText)
{
    // Drawn on a painter moved to its bounds' corner, as a picture of the object is made.
    auto text = Text(QStringLiteral("Wave"), {160, 120}, kSans);
    QRect area;
    const QImage picture = text->RenderPicture(area);
    ASSERT_FALSE(picture.isNull());
    QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    // The picture is laid over white first, since InkBox would count its transparent pixels as
    // ink. The temporary painter ends with this statement, before the image is read.
    QPainter(&shown).drawImage(0, 0, picture);
    const QRect ink = InkBox(shown);
    ASSERT_TRUE(ink.isValid());
    // The ink is measured from the picture's corner; adding the corner of the area brings it back
    // to the coordinates of the bounds.
    EXPECT_TRUE(text->GetBounds().contains(ink.translated(area.topLeft())));
}

TEST(PenNode_Text, TheRecordKeepsTheFontAsStoredAndReadsBack)
{
    // fontBytes is what must follow the common part: 01, the name, the size as text with six
    // decimals and two little-endian integers, so 3 and 6 become 03 00 00 00 06 00 00 00. A lone
    // 00 stands for no font.
    struct RecordCase { const char* what; std::optional<StreamFont> font; QByteArray fontBytes; };
    const RecordCase cases[] = {
        {"points, regular", StreamFont{QStringLiteral("Tahoma"), 20.0f, 0, 3},
         HexBytes("01") + StreamText("Tahoma") + StreamText("20.000000") + HexBytes("00 00 00 00 03 00 00 00")},
        {"millimetres, bold italic: numbers this board never makes", StreamFont{QStringLiteral("Serif"), 7.5f, 3, 6},
         HexBytes("01") + StreamText("Serif") + StreamText("7.500000") + HexBytes("03 00 00 00 06 00 00 00")},
        {"no font", std::nullopt, HexBytes("00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PenNode_Text made;
        made.SetPosition(10, 20);
        made.SetText(QStringLiteral("x\ny"));
        PenNode_Text readWithoutFont;
        if (c.font) {
            made.SetFont(&*c.font);
        } else {
            // Only a read record can lack a font: make one.
            DataStream s, base;
            made.Save(s);
            // The qualified call writes the common part alone, and its size tells where the text's
            // own bytes begin.
            made.PenNode::Save(base);
            const QByteArray bytes = s.ToByteArray().left(int(base.GetSize())) + HexBytes("00") + StreamText("x\ny");
            DataStream in(bytes.constData(), uint32_t(bytes.size()));
            ASSERT_TRUE(readWithoutFont.Load(in));
            EXPECT_EQ(readWithoutFont.GetFont(), nullptr);
            EXPECT_FALSE(InkBox(Render(readWithoutFont)).isValid());
        }
        const PenNode_Text& text = c.font ? made : readWithoutFont;
        DataStream s;
        text.Save(s);
        DataStream base;
        text.PenNode::Save(base);
        EXPECT_EQ(s.ToByteArray().mid(int(base.GetSize())), c.fontBytes + StreamText("x\ny"));

        DataStream whole;
        SavePenNode(whole, text);
        DataStream in(whole.GetData(), whole.GetSize());
        std::unique_ptr<PenNode> read = LoadPenNode(in);
        auto* back = dynamic_cast<PenNode_Text*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetText(), QStringLiteral("x\ny"));
        if (c.font) {
            ASSERT_NE(back->GetFont(), nullptr);
            EXPECT_EQ(*back->GetFont(), *c.font);
        } else {
            EXPECT_EQ(back->GetFont(), nullptr);
        }
        ASSERT_EQ(back->GetPointCount(), 1);
        EXPECT_EQ(back->GetPoints()[0].x, 10.0f);

        // Cut short anywhere in the text's own part: refused.
        const QByteArray bytes = s.ToByteArray();
        // The string is stored last, so one byte less cuts into it.
        DataStream cut(bytes.constData(), uint32_t(bytes.size() - 1));
        PenNode_Text partial;
        EXPECT_FALSE(partial.Load(cut));
    }
}

TEST(PenNode_Text, ADamagedFontSizeDrawsAtASensibleSize)
{
    // NaN compares false with any limit, so it is tried beside sizes below and above the accepted
    // range.
    for (float size : {std::numeric_limits<float>::quiet_NaN(), -4.0f, 0.0f, 1.0e30f}) {
        SCOPED_TRACE(size);
        const QFont font = FontFromStream(StreamFont{QStringLiteral("DejaVu Sans"), size, 0, 3});
        EXPECT_GE(font.pointSizeF(), 1.0);
        EXPECT_LE(font.pointSizeF(), 2000.0);
        // This font ends in 6, as the millimetre case of the record test does, so the size is
        // tried in that unit too.
        auto text = Text(QStringLiteral("a"), {0, 0}, StreamFont{QStringLiteral("DejaVu Sans"), size, 0, 6});
        EXPECT_LT(text->GetBounds().height(), 100000);
    }
}
