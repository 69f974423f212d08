// The starter library's collections hold the subject objects as the board reads them.
#include "board/DataStream.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "board/SubjectObjects.h"
#include "platform/Paths.h"
#include "subjects/PenNode_Phoneticize.h"
#include "subjects/PenNode_Stroke.h"
#include "subjects/StrokeTable.h"
#include "tests/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Reads one collection the way it is stored: a 32-bit count, then that many objects in a row. The
// loop also stops once the stream has failed, so a count larger than the data cannot keep it
// running. An object that loads as null is left out, so the result can be shorter than the count.
std::vector<std::unique_ptr<PenNode>> Collection(const QString& name)
{
    std::vector<std::unique_ptr<PenNode>> objects;
    const QByteArray bytes = ReadFileBytes(JoinPath(GetProgramFolder(), QStringLiteral("ResLib/VirtualClassRes/") + name));
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    int32_t count = 0;
    s.ReadInt(count);
    for (int32_t i = 0; i < count && !s.Failed(); ++i)
        if (std::unique_ptr<PenNode> object = LoadPenNode(s))
            objects.push_back(std::move(object));
    return objects;
}

} // namespace

TEST(StarterLibrary, TheChineseCollectionHasAPinyinText)
{
    // Held in a local because pinyin below points into one of these objects and must not outlive
    // them.
    const auto objects = Collection(QStringLiteral("Chinese.dat"));
    const PenNode_Phoneticize* pinyin = nullptr;
    // There is no break, so with several such objects the last one would be the one tested.
    for (const auto& o : objects)
        if (const auto* p = dynamic_cast<const PenNode_Phoneticize*>(o.get()))
            pinyin = p;
    ASSERT_NE(pinyin, nullptr);
    ASSERT_NE(pinyin->GetPicture(), nullptr);
    // Bounds and picture agree one unit to one pixel, with the box starting at the origin, so the
    // stored object carries no page position or scaling.
    EXPECT_EQ(pinyin->GetBounds().size(), pinyin->GetPicture()->size());
    EXPECT_EQ(pinyin->GetBounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(pinyin->GetText(), QStringLiteral("春眠不觉晓，处处闻啼鸟。"));
}

TEST(StarterLibrary, TheChineseCollectionHasCharactersThatWriteThemselves)
{
    QString characters;
    // The temporary vector lives as long as the loop, so the object and the data reference taken
    // from it stay valid for the whole body.
    for (const auto& o : Collection(QStringLiteral("Chinese.dat"))) {
        const auto* stroke = dynamic_cast<const PenNode_Stroke*>(o.get());
        if (!stroke)
            continue;
        const KaiStrokeOrderData& data = stroke->Data();
        characters += data.GetCharacter();
        SCOPED_TRACE(data.GetCharacter().toStdString());
        // The object's own stroke count is held against the shipped table's entry for the same
        // character. value(0) yields 0 for an empty string where indexing would read out of range.
        EXPECT_EQ(data.CountStrokes(), int(FindCharacterStrokes(data.GetCharacter().toUcs4().value(0)).size()));
        EXPECT_EQ(int(data.GetOrder().size()), data.CountStrokes()) << "its writing order is complete";
        EXPECT_EQ(stroke->GetBounds().width(), 160);
        const QSize size = data.GetSize();
        // Width is fixed at 160 and the height follows the character's proportions, cut down to a
        // whole number: a size of 300 by 200 would give 106, not 107.
        EXPECT_EQ(stroke->GetBounds().height(), int(160.0f * float(size.height()) / float(size.width())));
    }
    // Comparing the joined string checks which characters are present and their order, and fails
    // if the loop found none.
    EXPECT_EQ(characters, QStringLiteral("人大天永我"));
}

TEST(StarterLibrary, TheMathsCollectionHasABarChartAndAPieChartThatDraw)
{
    std::vector<int> kinds;
    for (const auto& o : Collection(QStringLiteral("Maths.dat"))) {
        // A cast across to the chart interface, so objects of different classes are picked out by
        // what they offer.
        const auto* chart = dynamic_cast<const IChartObject*>(o.get());
        if (!chart)
            continue;
        ASSERT_NE(chart->GetChartData(), nullptr);
        kinds.push_back(chart->GetChartData()->GetKind());
        EXPECT_EQ(chart->GetChartData()->Items().size(), 4u);
        EXPECT_EQ(o->GetBounds().topLeft(), QPoint(0, 0));
        // Its bars or slices show in their own colours within its box: B's blue, shaded or not.
        QImage image(o->GetBounds().size(), QImage::Format_ARGB32_Premultiplied);
        // White has equal red and blue, so untouched background adds nothing to the count below.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter g(&image);
            o->DrawOnDevice(g);
        }
        // Counts pixels whose blue exceeds red by more than 60. White, black and grey outlines or
        // labels score a difference of 0, so only coloured areas count.
        int filled = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                filled += qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 60;
        EXPECT_GT(filled, 500) << "kind " << chart->GetChartData()->GetKind();
    }
    // Without this check a collection with no charts would pass, since the loop would skip
    // everything. It also pins the order, bar chart first.
    EXPECT_EQ(kinds, (std::vector<int>{ChartData::kHistogram2D, ChartData::kPieChart}));
}
