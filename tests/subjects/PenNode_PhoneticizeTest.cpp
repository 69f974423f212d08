// The pinyin text: made from a text object with the renderer's picture, drawn stretched into
// its bounds, compared, copied and stored with its picture.
#include "subjects/PenNode_Phoneticize.h"

#include "board/DataStream.h"
#include "board/PenNodeFactory.h"
#include "board/PropertyIds.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/Utilities.h"
#include "subjects/PinyinRenderer.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The text is red and most pictures are green, so a pixel's colour tells which of the two was
// drawn.
constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00C000;

std::unique_ptr<PenNode_Text> Text(const QString& text)
{
    auto t = std::make_unique<PenNode_Text>();
    t->SetProperty(kPropertyText, {text});
    t->SetProperty(kPropertyFont, {PointFont(QStringLiteral("Tahoma"), 24)});
    t->SetProperty(kPropertyTextPosition, {QPointF(100, 50)});
    t->SetColor(kRed);
    // Comes last, so that text, font and position are all in place. The pinyin object takes its
    // corner from these bounds, and without a picture its size too.
    t->RecalcBounds();
    return t;
}

// A text object as a record without a font reads.
std::unique_ptr<PenNode_Text> TextWithoutFont(const QString& text)
{
    // Written in the order Load reads: the base object's fields, the font, the text. No type
    // number goes in front, because Load does not expect one.
    DataStream s;
    PenNode().Save(s);
    s.WriteFont(nullptr).WriteString(text);
    DataStream r(s.GetData(), s.GetSize());
    auto t = std::make_unique<PenNode_Text>();
    t->Load(r);
    return t;
}

QImage Square(QRgb colour, int side = 40)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QImage Drawn(const PenNode& object)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // Opaque white, so whatever the object leaves undrawn counts as neither red nor green.
    image.fill(kWhite);
    QPainter g(&image);
    object.DrawOnDevice(g);
    return image;
}

QByteArray Saved(const PenNode& object)
{
    // SavePenNode puts the type number before the object's own record, which is what LoadPenNode
    // needs to choose the class.
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

} // namespace

TEST(PenNode_Phoneticize, TakesTheTextObjectAndThePicturesSize)
{
    const auto text = Text(QStringLiteral("中文"));
    const PenNode_Phoneticize pinyin(*text, Square(kGreen, 60));
    EXPECT_EQ(pinyin.GetType(), kTypePhoneticize);
    EXPECT_EQ(pinyin.GetText(), QStringLiteral("中文"));
    EXPECT_EQ(pinyin.GetColor(), kRed);
    // The corner comes from the text object and the size from the picture alone.
    EXPECT_EQ(pinyin.GetBounds(), QRect(text->GetBounds().topLeft(), QSize(60, 60)));
    ASSERT_NE(pinyin.GetPicture(), nullptr);
}

TEST(PenNode_Phoneticize, APictureOfNoSizeIsNone)
{
    const auto text = Text(QStringLiteral("中文"));
    // Qt treats a 0 x 0 image as null even when a format is given, so both spellings have to end
    // the same way.
    for (const QImage& nothing : {QImage(), QImage(0, 0, QImage::Format_ARGB32_Premultiplied)}) {
        const PenNode_Phoneticize pinyin(*text, nothing);
        EXPECT_EQ(pinyin.GetPicture(), nullptr);
        EXPECT_EQ(pinyin.GetBounds(), text->GetBounds()) << "the text object's size, not 0 x 0";
        EXPECT_GT(ColorShare(Drawn(pinyin), QRect(100, 50, 80, 40), kRed, 90), 0.0) << "drawn as its text";
    }
}

TEST(PenNode_Phoneticize, IsRenderedAtItsFirstCharactersHeightOr40)
{
    const auto text = Text(QStringLiteral("中文"));
    // The height is that of the first character only, cut down to a whole number.
    EXPECT_EQ(PenNode_Phoneticize::RenderSize(*text),
              int(MeasureText(PointFont(QStringLiteral("Tahoma"), 24), QStringLiteral("中")).height()));
    EXPECT_EQ(PenNode_Phoneticize::RenderSize(*TextWithoutFont(QStringLiteral("中"))), 40);
}

TEST(PenNode_Phoneticize, ThePictureIsStretchedIntoTheBounds)
{
    const auto text = Text(QStringLiteral("中文"));
    PenNode_Phoneticize pinyin(*text, Square(kGreen, 40));
    const QPoint corner = pinyin.GetBounds().topLeft();
    // Scaling about the top left corner keeps the corner in place while the 40 px square grows to
    // 80.
    pinyin.ScaleAt(2.0f, 2.0f, QPointF(corner));
    const QImage drawn = Drawn(pinyin);
    // This patch runs from 50 to 75 px, beyond the picture's own 40, so it is green only if the
    // picture was stretched.
    EXPECT_GT(ColorShare(drawn, QRect(corner + QPoint(50, 50), QSize(25, 25)), kGreen, 10), 0.95);
    // From 85 px on the patch is past the 80 px bounds, and nothing may be painted there.
    EXPECT_EQ(ColorShare(drawn, QRect(corner + QPoint(85, 85), QSize(10, 10)), kGreen, 10), 0.0);
    pinyin.SetProperty(kPropertyText, {QStringLiteral("别的")});
    EXPECT_GT(ColorShare(Drawn(pinyin), QRect(corner + QPoint(50, 50), QSize(25, 25)), kGreen, 10), 0.95)
        << "a new text is not rendered again";
}

TEST(PenNode_Phoneticize, ARecordKeepsThePictureAndTheBounds)
{
    const auto text = Text(QStringLiteral("中文"));
    // A real rendering instead of a plain square, so the stored picture has to bring back varied
    // pixels.
    const QImage rendered = RenderPinyinText(QStringLiteral("中文"), kRed, kRed, 30);
    ASSERT_FALSE(rendered.isNull());
    const PenNode_Phoneticize pinyin(*text, rendered);
    const QByteArray bytes = Saved(pinyin);
    // Type 34, the text object's record, then byte 1 and the picture's PNG.
    {
        DataStream in(bytes.constData(), uint32_t(bytes.size()));
        int32_t type = 0;
        in.ReadInt(type);
        EXPECT_EQ(type, 34);
        PenNode_Phoneticize plain;
        // The qualified call reads just the text object's part and leaves the stream at the
        // picture's flag byte.
        ASSERT_TRUE(plain.PenNode_Text::Load(in));
        EXPECT_EQ(plain.GetText(), QStringLiteral("中文"));
        uint8_t flag = 0;
        QByteArray png;
        in.ReadByte(flag).ReadBlob(png);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(LoadImageFromMemory(png).size(), rendered.size());
        // Nothing may follow the picture, or an object stored after this one would be read from
        // the wrong place.
        EXPECT_EQ(in.BytesLeft(), 0u);
    }

    // A second stream from the start, since the first has been read to its end.
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    const std::unique_ptr<PenNode> read = LoadPenNode(in);
    ASSERT_NE(read, nullptr);
    const auto* back = dynamic_cast<const PenNode_Phoneticize*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetPicture(), nullptr);
    // Both are brought to one format first, because QImage can call images unequal for their
    // format alone.
    EXPECT_EQ(back->GetPicture()->convertToFormat(QImage::Format_ARGB32), rendered.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(back->GetBounds(), pinyin.GetBounds());
    EXPECT_TRUE(back->IsEqual(pinyin));
    // Saving what was read must give the same bytes again, the PNG included.
    EXPECT_EQ(Saved(*back), bytes);

    const PenNode_Phoneticize none(*text, QImage());
    // The zero is the last byte, so no empty picture is written after it.
    EXPECT_EQ(Saved(none).back(), '\0') << "no picture: byte 0";
}

TEST(PenNode_Phoneticize, ACopyHasItsOwnPictureAndEveryFieldCounts)
{
    const auto text = Text(QStringLiteral("中文"));
    auto original = std::make_unique<PenNode_Phoneticize>(*text, Square(kGreen));
    const std::unique_ptr<PenNode> copy = original->Clone();
    EXPECT_TRUE(copy->IsEqual(*original));
    // The original goes before the copy's picture is read, so a copy that merely pointed at the
    // original's picture would not pass.
    original.reset();
    const auto* pinyin = dynamic_cast<const PenNode_Phoneticize*>(copy.get());
    ASSERT_NE(pinyin, nullptr);
    ASSERT_NE(pinyin->GetPicture(), nullptr);
    EXPECT_EQ(pinyin->GetPicture()->pixel(5, 5), kGreen);

    const PenNode_Phoneticize base(*text, Square(kGreen));
    struct Case { const char* what; std::function<std::unique_ptr<PenNode>()> other; };
    // The other text has a picture of the same size as the base's, so the words themselves must be
    // compared. The plain text object has the same text and checks that the class counts as well.
    const Case differing[] = {
        {"another picture", [&] { return std::make_unique<PenNode_Phoneticize>(*text, Square(kRed)); }},
        {"no picture", [&] { return std::make_unique<PenNode_Phoneticize>(*text, QImage()); }},
        {"another text", [&] { return std::make_unique<PenNode_Phoneticize>(*Text(QStringLiteral("英文")), Square(kGreen)); }},
        {"a plain text object", [&] { return text->Clone(); }},
    };
    for (const Case& c : differing) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(base.IsEqual(*c.other()));
    }
}
