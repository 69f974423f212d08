// The stroke-order character: its grid, its proportions, its writing animation, its record and
// its comparison, and a sheet of characters written stroke by stroke for a person to look at.
#include "subjects/PenNode_Stroke.h"

#include "board/DataStream.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "subjects/StrokeTable.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The three colours are far apart, so a pixel count for one of them cannot pick up another.
constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// Builds a character ready to draw. With ordered false the data never goes through CheckOrder,
// which is how the tests get a character without a stroke order.
std::unique_ptr<PenNode_Stroke> Character(const QString& c, bool ordered = true, QRect box = QRect(20, 20, 200, 200))
{
    KaiStrokeOrderData data;
    data.SetCharacter(c);
    if (ordered)
        data.CheckOrder();
    auto object = std::make_unique<PenNode_Stroke>(data);
    // SetRect takes two corners, not a size: the default box becomes 20, 20, 220, 220. The height
    // may come out different, because the object follows its character's proportions, so tests ask
    // GetBounds afterwards.
    object->SetRect(box.x(), box.y(), box.x() + box.width(), box.y() + box.height());
    return object;
}

// The canvas starts mid-grey, a colour that is neither the white paper, the grid nor the strokes,
// so pixels the object left alone can be recognised.
QImage Drawn(const PenNode& object, QSize size = QSize(260, 300))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF808080);
    QPainter g(&image);
    object.DrawOnDevice(g);
    return image;
}

// Pixels that are mostly red (the grid's dashes are drawn smooth, over two pixels).
int Reddish(const QImage& image, const QRect& rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A dash spread over two pixels is about half red: on white that is (255, 128, 128),
            // on the grey canvas (192, 64, 64), and both pass. Plain white fails on green and
            // blue, plain grey on red.
            n += qRed(p) > 180 && qGreen(p) < 170 && qBlue(p) < 170;
        }
    return n;
}

// Character sets no colour, so this measure relies on the default stroke colour of
// KaiStrokeOrderData being close to kGreen.
double Green(const QImage& image)
{
    return ColorShare(image, image.rect(), kGreen, 60);
}

QByteArray Saved(const PenNode& object)
{
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

} // namespace

TEST(PenNode_Stroke, TakesTheWidthAndTheCharactersProportions)
{
    auto wo = std::make_unique<PenNode_Stroke>();
    EXPECT_EQ(wo->GetType(), kTypeStrokeOrder);
    const QSize size = wo->Data().GetSize();
    wo->SetRect(10, 20, 110, 60); // 100 x 40 dragged
    // The dragged height of 40 is ignored. A natural size of 200 by 300 would give 100 * 1.5 =
    // 150. The sum is done in float and cut to int, so a different rounding in the object could be
    // one pixel off here.
    EXPECT_EQ(wo->GetBounds(), QRect(10, 20, 100, int(100.0f * float(size.height()) / float(size.width()))));
}

TEST(PenNode_Stroke, DrawsTheCharacterOnItsRedGrid)
{
    const auto wo = Character(QStringLiteral("我"));
    const QImage drawn = Drawn(*wo);
    const QRect b = wo->GetBounds();
    EXPECT_GT(Green(drawn), 0.05);
    // A strip two pixels wide over the left edge, kept 5 pixels away from the corners so that the
    // top and bottom edges add nothing. The bound is low because a dashed line has gaps: at a
    // height of 200 the strip has 380 pixels and more than 50 must be red.
    EXPECT_GT(Reddish(drawn, QRect(b.x() - 1, b.y() + 5, 2, b.height() - 10)), b.height() / 4) << "the dashed frame";
    const int cx = b.x() + b.width() / 2;
    // Starts 2 pixels below the top edge, so the frame itself is not counted as the cross.
    EXPECT_GT(Reddish(drawn, QRect(cx - 1, b.y() + 2, 2, 12)), 2) << "the dashed cross";
    EXPECT_EQ(ColorShare(drawn, QRect(b.right() + 5, b.y(), 20, b.height()), kWhite, 0), 0.0) << "white only inside";
}

TEST(PenNode_Stroke, WritesItselfStrokeByStrokeInItsOrderThenShowsTheWholeCharacter)
{
    auto yong = Character(QStringLiteral("永"));
    const int n = yong->Data().CountStrokes();
    ASSERT_EQ(n, int(FindCharacterStrokes(U'永').size()));
    // Taken while the object is idle, when it draws the complete character; the end of the
    // animation is compared with this value.
    const double whole = Green(Drawn(*yong));
    yong->StartAnimation();
    EXPECT_EQ(Green(Drawn(*yong)), 0.0) << "the empty grid first";
    double before = 0;
    for (int k = 0; k < n; ++k) {
        // NextStroke returns the index of the step it has just reached: 0 to n - 1 for the
        // strokes, n for the closing step that ends the animation, and -1 once idle.
        EXPECT_EQ(yong->NextStroke(), k);
        const double now = Green(Drawn(*yong));
        // The comparison is strict, so a stroke that adds no visible green fails even if the step
        // number is right.
        EXPECT_GT(now, before) << "stroke " << k + 1 << " appears";
        EXPECT_TRUE(yong->IsAnimating());
        before = now;
    }
    EXPECT_EQ(yong->NextStroke(), n);
    EXPECT_FALSE(yong->IsAnimating());
    EXPECT_DOUBLE_EQ(Green(Drawn(*yong)), whole);
    EXPECT_EQ(yong->NextStroke(), -1);
}

TEST(PenNode_Stroke, WithoutAnOrderItAnimatesTheEmptyGridThenTheWhole)
{
    auto wo = Character(QStringLiteral("我"), false);
    wo->StartAnimation();
    // The steps are still counted by the strokes, so the grid stays empty for n calls and the
    // whole character comes with call n + 1.
    for (int k = 0; k < wo->Data().CountStrokes(); ++k) {
        wo->NextStroke();
        EXPECT_EQ(Green(Drawn(*wo)), 0.0);
    }
    wo->NextStroke();
    EXPECT_GT(Green(Drawn(*wo)), 0.05);
}

TEST(PenNode_Stroke, ACopyGoesOnFromTheSameStep)
{
    auto ren = Character(QStringLiteral("人"));
    ren->StartAnimation();
    ren->NextStroke();
    const std::unique_ptr<PenNode> copy = ren->Clone();
    auto& other = dynamic_cast<PenNode_Stroke&>(*copy);
    // GetStrokesShown follows the step index and is no count: after one NextStroke it is 0.
    EXPECT_EQ(other.GetStrokesShown(), 0);
    EXPECT_EQ(other.NextStroke(), 1);
    // By now the copy is at step 1 and the original at step 0, yet they must compare equal.
    EXPECT_TRUE(copy->IsEqual(*ren)) << "the animation is no edit";
}

TEST(PenNode_Stroke, AHiddenCharacterDrawsNothing)
{
    auto wo = Character(QStringLiteral("我"));
    wo->SetState(kStateHidden);
    EXPECT_EQ(ColorShare(Drawn(*wo), QRect(0, 0, 260, 300), 0xFF808080, 0), 1.0);
}

TEST(PenNode_Stroke, ItsRecordIsTheBaseThenTheDataAndReadsBackIdle)
{
    auto guo = Character(QStringLiteral("国"));
    // Saved in mid-animation on purpose: the object read back must be idle, which shows that the
    // step is not restored from the record.
    guo->StartAnimation();
    guo->NextStroke();
    const QByteArray bytes = Saved(*guo);
    DataStream data;
    guo->Data().Save(data);
    EXPECT_TRUE(bytes.endsWith(data.ToByteArray()));

    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    const std::unique_ptr<PenNode> read = LoadPenNode(in);
    ASSERT_NE(read, nullptr);
    const auto& back = dynamic_cast<const PenNode_Stroke&>(*read);
    EXPECT_FALSE(back.IsAnimating());
    EXPECT_EQ(back.Data().GetCharacter(), QStringLiteral("国"));
    EXPECT_EQ(back.Data().GetOrder(), guo->Data().GetOrder());
    EXPECT_EQ(back.GetBounds(), guo->GetBounds());
    EXPECT_TRUE(back.IsEqual(*guo));
    EXPECT_EQ(Saved(back), bytes);
}

TEST(PenNode_Stroke, EveryFieldOfItsDataIsAnEdit)
{
    const auto base = Character(QStringLiteral("我"));
    // Sets no character and is still expected to equal the base at the end, so the test depends on
    // 我 being the default character.
    KaiStrokeOrderData other;
    other.CheckOrder();
    // Each copy is changed in one respect only, so a comparison that skips that field is caught.
    // The character copy runs CheckOrder again after its change so that it too is ordered.
    KaiStrokeOrderData colour = other, character = other, order = other;
    colour.SetColor(0xFF0000FF);
    character.SetCharacter(QStringLiteral("你"));
    character.CheckOrder();
    order.Reset();
    for (const KaiStrokeOrderData* d : {&colour, &character, &order}) {
        std::unique_ptr<PenNode> copy = base->Clone();
        dynamic_cast<PenNode_Stroke&>(*copy).SetStrokeData(*d);
        EXPECT_FALSE(copy->IsEqual(*base));
    }
    std::unique_ptr<PenNode> same = base->Clone();
    dynamic_cast<PenNode_Stroke&>(*same).SetStrokeData(other);
    EXPECT_TRUE(same->IsEqual(*base));
}

// A dozen characters, each written out stroke by stroke along its row and then whole, as the
// board's animation shows them: kept with the test results for a person to look at.
TEST(PenNode_Stroke, ASheetOfADozenCharactersWrittenStrokeByStroke)
{
    const QString characters = QStringLiteral("我们学习汉语国回永人大水");
    constexpr int kCell = 64, kGap = 6;
    int widest = 0;
    for (QChar c : characters)
        widest = std::max(widest, int(FindCharacterStrokes(c.unicode()).size()) + 1);
    // Row heights are known only once the objects exist, so each row reserves twice the cell, 2 *
    // 64 + 6 = 134 pixels. What is left over is cropped when the sheet is saved.
    QImage sheet(kGap + widest * (kCell + kGap), kGap + int(characters.size()) * (2 * kCell + kGap), QImage::Format_ARGB32);
    sheet.fill(0xFFF0F0F0);
    QPainter g(&sheet);
    int y = kGap;
    for (QChar c : characters) {
        auto object = Character(QString(c), true, QRect(0, 0, kCell, kCell));
        const int rowHeight = object->GetBounds().height();
        const int n = object->Data().CountStrokes();
        ASSERT_EQ(n, int(FindCharacterStrokes(c.unicode()).size())) << QString(c).toStdString();
        object->StartAnimation();
        // Runs to n inclusive: n strokes and the closing step make n + 1 pictures.
        for (int step = 0; step <= n; ++step) {
            object->NextStroke();
            g.save();
            g.translate(kGap + step * (kCell + kGap), y);
            object->Draw(g);
            g.restore();
        }
        y += rowHeight + kGap;
    }
    g.end();
    EXPECT_TRUE(sheet.copy(0, 0, sheet.width(), y).save(TestResultPath(QStringLiteral("stroke-order-sheet.png"))));
}
