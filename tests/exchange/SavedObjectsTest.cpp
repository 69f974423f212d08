// Board objects kept in the library: the discipline collections (one file of many objects)
// and the custom resources (a file for each), how a selection becomes one object, how damaged
// files are read and how writes that fail leave things.
#include "exchange/CCustomRes.h"
#include "exchange/CResIndex.h"
#include "exchange/CVirtualClass.h"
#include "exchange/SavedObjects.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Line.h"
#include "board/TextTable.h"
#include "tests/exchange/ResourceFixture.h"

#include <QPainter>

namespace {

const QString kCollection = QStringLiteral("VirtualClassRes/Chemical.dat");

std::unique_ptr<PenNode> Line(QPoint a, QPoint b)
{
    auto line = std::make_unique<PenNode_Line>();
    line->SetColor(0xFF0000FF);
    line->SetWidth(4);
    line->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    line->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    line->RecalcBounds();
    return line;
}

QByteArray Collection(int32_t count, const std::vector<const PenNode*>& objects)
{
    DataStream stream;
    stream.WriteInt(count);
    for (const PenNode* object : objects)
        SavePenNode(stream, *object);
    return stream.ToByteArray();
}

class SavedObjectsTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        document.SetTool(kToolSelect);
    }
    // Lines on the board's page, those in `selected` selected.
    void LinesOnThePage(int count, std::initializer_list<int> selected)
    {
        for (int i = 0; i < count; ++i)
            document.AddObject(Line(QPoint(100, 100 + 40 * i), QPoint(300, 120 + 40 * i)), 0);
        for (int i : selected)
            document.GetCurrentPage()->EditObject(i)->SetState(kStateSelected);
    }
    template <class List>
    void Open(List& list)
    {
        list.SetSink(&sink, &document);
        list.SetRect(25, 29, 1225, 130);
        list.Reload();
    }
    QPoint Centre(const CBaseRes& list, int i) const { return list.GetItemRect(i).ToQRect().center(); }
    void PressDeleteIconOf(CBaseRes& list, int i)
    {
        const QPoint c = Centre(list, i);
        list.OnMouseDown(c.x(), c.y());
        list.OnMouseUp(c.x(), c.y());
        const CRect r = list.GetItemRect(i);
        list.OnMouseDown(r.right - 15, r.bottom - 15);
        list.OnMouseUp(r.right - 15, r.bottom - 15);
    }

    AnsweringDocument document;
    RecordingSink sink;
};

} // namespace

TEST_F(SavedObjectsTest, OneSelectedObjectIsKeptAsACopyAtTheOrigin)
{
    LinesOnThePage(3, {1});
    const std::unique_ptr<PenNode> kept = ObjectFromSelection(*document.GetCurrentPage());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetType(), kTypeLine);
    EXPECT_EQ(kept->GetState(), kStateNormal);
    EXPECT_EQ(kept->GetTransformedBounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(document.GetCurrentPage()->GetObject(1)->GetTransformedBounds().topLeft().y() > 100, true);
    EXPECT_FALSE(ObjectFromSelection(PageNode())); // nothing selected
}

TEST_F(SavedObjectsTest, SeveralSelectedObjectsAreKeptAsOneGroup)
{
    LinesOnThePage(4, {0, 2, 3});
    const std::unique_ptr<PenNode> kept = ObjectFromSelection(*document.GetCurrentPage());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->GetType(), kTypeCombination);
    const auto& children = static_cast<const PenNode_Combination&>(*kept).GetChildren();
    ASSERT_EQ(children.size(), 3u);
    for (const auto& child : children)
        EXPECT_EQ(child->GetState(), kStateNormal);
    EXPECT_EQ(kept->GetTransformedBounds().topLeft(), QPoint(0, 0));
}

TEST_F(SavedObjectsTest, AnAddedObjectJoinsTheCollectionAndItsFile)
{
    const std::unique_ptr<PenNode> first = Line(QPoint(0, 0), QPoint(50, 0));
    Put(kCollection, Collection(1, {first.get()}));
    CVirtualClass list;
    Open(list);
    ASSERT_EQ(list.GetItemCount(), 1);
    LinesOnThePage(1, {0});
    ASSERT_TRUE(list.AddObjects(*document.GetCurrentPage()));
    EXPECT_EQ(list.GetItemCount(), 2);
    // Written into the user's library: its count rewritten, the shipped file as it was.
    const QByteArray written = ReadFileBytes(User(kCollection));
    EXPECT_EQ(written.left(4), HexBytes("02 00 00 00"));
    EXPECT_EQ(ReadFileBytes(Shipped(kCollection)).left(4), HexBytes("01 00 00 00"));
    SavedObjectsRead read = ReadCollection(User(kCollection));
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.objects[1]->GetTransformedBounds().topLeft(), QPoint(0, 0));
}

TEST_F(SavedObjectsTest, WithoutTheCollectionTheListIsEmptyAndTheFirstAdditionMakesIt)
{
    CVirtualClass list;
    Open(list);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(sink.damaged.isEmpty());
    LinesOnThePage(1, {0});
    list.AddObjects(*document.GetCurrentPage());
    EXPECT_EQ(ReadCollection(User(kCollection)).objects.size(), 1u);
}

TEST_F(SavedObjectsTest, ADamagedCollectionListsWhatItCanTellsOnceAndIsNotRewritten)
{
    const std::unique_ptr<PenNode> a = Line(QPoint(0, 0), QPoint(50, 0)), b = Line(QPoint(0, 0), QPoint(0, 50));
    struct Case { const char* what; QByteArray bytes; size_t listed; };
    const QByteArray whole = Collection(2, {a.get(), b.get()});
    const Case cases[] = {
        {"cut in its second object", whole.left(whole.size() - 5), 1},
        {"a count larger than its objects", Collection(5, {a.get(), b.get()}), 2},
        {"a negative count", Collection(-3, {a.get()}), 0},
        {"a type that makes nothing", Collection(1, {}) + HexBytes("63 00 00 00 01 02 03 04"), 0},
        {"a cut count", HexBytes("02 00"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Put(kCollection, c.bytes);
        sink.damaged.clear();
        CVirtualClass list;
        Open(list);
        EXPECT_EQ(size_t(list.GetItemCount()), c.listed);
        EXPECT_EQ(sink.damaged, QStringList{path});
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(User(kCollection)));
    }
}

TEST_F(SavedObjectsTest, ThePanelTellsOfADamagedFileOnce)
{
    const QString path = Put(kCollection, HexBytes("07 00 00 00"));
    struct Panel : CResIndex {} panel;
    panel.SetDocument(&document);
    panel.TellDamaged(path);
    panel.TellDamaged(path);
    panel.ShowPendingNotices();
    ASSERT_EQ(document.asked.size(), 1);
    EXPECT_EQ(document.asked[0], EnglishText(kTextResourceDamaged));
}

TEST_F(SavedObjectsTest, RemovingACardAsksAndRewritesTheCollectionWithoutIt)
{
    const std::unique_ptr<PenNode> a = Line(QPoint(0, 0), QPoint(50, 0)), b = Line(QPoint(0, 0), QPoint(0, 50));
    Put(kCollection, Collection(2, {a.get(), b.get()}));
    CVirtualClass list;
    Open(list);
    sink.yes = false;
    PressDeleteIconOf(list, 0);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(User(kCollection)));
    sink.yes = true;
    PressDeleteIconOf(list, 0);
    EXPECT_EQ(list.GetItemCount(), 1);
    SavedObjectsRead read = ReadCollection(User(kCollection));
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.objects[0]->GetTransformedBounds(), b->GetTransformedBounds());
}

TEST_F(SavedObjectsTest, ACollectionThatCannotBeWrittenStaysAsItWas)
{
    const std::unique_ptr<PenNode> a = Line(QPoint(0, 0), QPoint(50, 0));
    Put(kCollection, Collection(1, {a.get()}));
    // A file where the user's collection folder would be: nothing can be written there.
    ASSERT_TRUE(WriteFileBytes(User(QStringLiteral("VirtualClassRes")), "in the way"));
    CVirtualClass list;
    Open(list);
    LinesOnThePage(1, {0});
    EXPECT_FALSE(list.AddObjects(*document.GetCurrentPage()));
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(sink.notWritten.size(), 1);
    PressDeleteIconOf(list, 0);
    EXPECT_EQ(list.GetItemCount(), 1); // the card comes back: its file still holds it
    EXPECT_EQ(ReadFileBytes(Shipped(kCollection)), Collection(1, {a.get()}));
}

TEST_F(SavedObjectsTest, ACollectionCardDragsItsObject)
{
    const std::unique_ptr<PenNode> a = Line(QPoint(0, 0), QPoint(80, 40));
    Put(kCollection, Collection(1, {a.get()}));
    CVirtualClass list;
    Open(list);
    const QPoint c = Centre(list, 0);
    list.OnMouseDown(c.x(), c.y());
    list.OnMouseMove(c.x(), 3);
    ASSERT_EQ(sink.drags.size(), 1u);
    EXPECT_EQ(sink.drags[0].kind, kDragObject);
    ASSERT_TRUE(sink.drags[0].value.object);
    EXPECT_EQ(sink.drags[0].value.object->GetType(), kTypeLine);
    EXPECT_EQ(sink.drags[0].image.size(), a->GetTransformedBounds().size());
    EXPECT_EQ(list.GetItemCount(), 1); // the collection keeps its own
}

TEST_F(SavedObjectsTest, CustomResourcesKeepEachObjectInAFileOfItsOwn)
{
    CCustomRes list;
    Open(list);
    LinesOnThePage(2, {0});
    ASSERT_TRUE(list.AddObjects(*document.GetCurrentPage()));
    ASSERT_TRUE(list.AddObjects(*document.GetCurrentPage())); // within the same second
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_NE(list.PathOf(0), list.PathOf(1));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(list.PathOf(i).startsWith(User(QStringLiteral("CustomRes/Default/"))));
        EXPECT_TRUE(list.PathOf(i).endsWith(QLatin1String(".dat")));
        SavedObjectsRead read = ReadSavedObject(list.PathOf(i));
        ASSERT_EQ(read.objects.size(), 1u);
        EXPECT_EQ(read.objects[0]->GetType(), kTypeLine);
    }
    // Read again from the folder, with a file of another kind dropped in beside them.
    Put(QStringLiteral("CustomRes/Default/notes.pdf"), "%PDF");
    list.Reload();
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(SavedObjectsTest, ACustomCardDragsItsFileAndItsDeleteIconDeletesIt)
{
    const std::unique_ptr<PenNode> a = Line(QPoint(0, 0), QPoint(80, 40));
    DataStream one;
    SavePenNode(one, *a);
    const QString path = Put(QStringLiteral("CustomRes/Default/line.dat"), one.ToByteArray(), true);
    CCustomRes list;
    Open(list);
    ASSERT_EQ(list.GetItemCount(), 1);
    const QPoint c = Centre(list, 0);
    list.OnMouseDown(c.x(), c.y());
    list.OnMouseMove(c.x(), 3);
    list.OnMouseUp(c.x(), 3);
    ASSERT_EQ(sink.drags.size(), 1u);
    EXPECT_EQ(sink.drags[0].kind, kDragFile);
    EXPECT_EQ(sink.drags[0].value.text, path);
    EXPECT_FALSE(sink.drags[0].image.isNull());
    PressDeleteIconOf(list, 0);
    EXPECT_EQ(sink.questions, std::vector<int32_t>{kTextDeleteResource});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(SavedObjectsTest, ADamagedSavedObjectShowsAnEmptyCardAndIsToldOnce)
{
    const QString path = Put(QStringLiteral("CustomRes/Default/cut.dat"), HexBytes("09 00 00 00 01"));
    CCustomRes list;
    Open(list);
    QImage shown(1300, 140, QImage::Format_ARGB32_Premultiplied);
    for (int draws = 0; draws < 2; ++draws) {
        shown.fill(Qt::black);
        QPainter g(&shown);
        list.Draw(g);
    }
    EXPECT_EQ(sink.damaged, QStringList{path});
    EXPECT_EQ(ReadFileBytes(path), HexBytes("09 00 00 00 01"));
}
