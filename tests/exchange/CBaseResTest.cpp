// A list of the resource panel: its cells, pages, selection, removal and the drag that leaves
// the pressed cell.
#include "exchange/CBaseRes.h"

#include "board/TextTable.h"
#include "tests/exchange/ResourceFixture.h"

namespace {

// Items are numbers; a drag is counted.
class NumberList : public ResItems<int> {
public:
    explicit NumberList(int count, bool asks = false) : asks(asks)
    {
        for (int i = 0; i < count; ++i)
            items.push_back(i);
    }
    void BeginDrag() override { ++drags; }
    bool RemovalAsks() const override { return asks; }
    using CBaseRes::Place;
    int drags = 0;
    bool asks;
};

// A strip of ten 109 px cells: (10 + 10 x 114) px wide.
std::unique_ptr<NumberList> TenPerPage(int count, RecordingSink& sink, bool asks = false)
{
    auto list = std::make_unique<NumberList>(count, asks);
    list->SetSink(&sink, nullptr);
    // The base's geometry for 109 px cells, as the text list uses it.
    list->Place(25, 29, 25 + 10 + 10 * 114, 29 + 92, 109);
    return list;
}

QPoint CellCentre(const NumberList& list, int index)
{
    return list.GetItemRect(index).ToQRect().center();
}

QPoint DeleteIcon(const NumberList& list, int index)
{
    const CRect r = list.GetItemRect(index);
    return QPoint(r.right - 15, r.bottom - 15);
}

} // namespace

TEST(CBaseRes, CellsAreTheScreensShape)
{
    struct Case { int w, h, cell; };
    const Case cases[] = {{1920, 1080, 145}, {1024, 768, 109}, {1280, 1024, 102}, {1280, 800, 131}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(CBaseRes::ItemWidthForScreen(c.w, c.h), c.cell);
    }
}

TEST(CBaseRes, CellsStandInARowWithAGapBeforeEach)
{
    RecordingSink sink;
    auto list = TenPerPage(3, sink);
    EXPECT_EQ(list->GetItemsPerPage(), 10);
    EXPECT_EQ(list->GetItemRect(0), CRect(30, 34, 139, 116));
    EXPECT_EQ(list->GetItemRect(1), CRect(144, 34, 253, 116));
    EXPECT_EQ(list->GetItemRect(7), list->GetItemRect(2)); // past the end: the last item's cell
    EXPECT_EQ(list->HitTest(30, 34), 0);
    EXPECT_EQ(list->HitTest(139, 50), -1); // the right edge is outside, the gap is no cell
    EXPECT_EQ(list->HitTest(400, 50), -1); // an empty cell
}

TEST(CBaseRes, PagesOfTenOverTwentyThreeItems)
{
    RecordingSink sink;
    auto list = TenPerPage(23, sink);
    list->PrevPage();
    EXPECT_EQ(list->GetFirstVisible(), 0);
    const int firsts[] = {10, 20, 20};
    for (int first : firsts) {
        list->NextPage();
        EXPECT_EQ(list->GetFirstVisible(), first);
        EXPECT_EQ(list->GetLastVisible(), first + 9);
    }
    // Cells 23-29 of the last page stay empty and cannot be hit.
    EXPECT_EQ(list->HitTest(CellCentre(*list, 22).x(), 50), 22);
    EXPECT_EQ(list->HitTest(CellCentre(*list, 22).x() + 114, 50), -1);
    list->PrevPage();
    EXPECT_EQ(list->GetFirstVisible(), 10);
}

TEST(CBaseRes, AnEmptyListTakesPressesAndSelectsNothing)
{
    RecordingSink sink;
    auto list = TenPerPage(0, sink);
    EXPECT_TRUE(list->OnMouseDown(100, 60));
    EXPECT_EQ(list->GetSelected(), -1);
    list->NextPage();
    EXPECT_EQ(list->GetFirstVisible(), 0);
    EXPECT_FALSE(list->OnMouseDown(100, 10)); // above the strip: not the list's
}

TEST(CBaseRes, TheDeleteIconOfASelectedCellRemovesItAfterAsking)
{
    RecordingSink sink;
    auto list = TenPerPage(3, sink, true);
    // Not selected yet: the press selects.
    QPoint icon = DeleteIcon(*list, 1);
    list->OnMouseDown(icon.x(), icon.y());
    list->OnMouseUp(icon.x(), icon.y());
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(list->GetItemCount(), 3);
    // Selected: the question, and No keeps it.
    sink.yes = false;
    list->OnMouseDown(icon.x(), icon.y());
    list->OnMouseUp(icon.x(), icon.y());
    EXPECT_EQ(sink.questions, std::vector<int32_t>{kTextDeleteResource});
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_FALSE(list->IsPressed()); // the question took the release
    sink.yes = true;
    list->OnMouseDown(icon.x(), icon.y());
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->Items(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list->GetSelected(), -1);
}

TEST(CBaseRes, ARemovalOnTheLastPageKeepsThatPage)
{
    RecordingSink sink;
    auto list = TenPerPage(11, sink);
    list->NextPage();
    const QPoint cell = CellCentre(*list, 10), icon = DeleteIcon(*list, 10);
    list->OnMouseDown(cell.x(), cell.y());
    list->OnMouseUp(cell.x(), cell.y());
    list->OnMouseDown(icon.x(), icon.y());
    EXPECT_EQ(list->GetItemCount(), 10);
    EXPECT_EQ(list->GetFirstVisible(), 10); // an empty page until the teacher pages back
    EXPECT_TRUE(sink.questions.empty());    // numbers delete no file: no question
}

TEST(CBaseRes, LeavingThePressedCellStartsOneDrag)
{
    RecordingSink sink;
    auto list = TenPerPage(3, sink);
    const QPoint cell = CellCentre(*list, 0);
    list->OnMouseDown(cell.x(), cell.y());
    EXPECT_TRUE(list->OnMouseMove(cell.x() + 20, cell.y()));
    EXPECT_EQ(list->drags, 0);                             // still inside the cell
    EXPECT_TRUE(list->OnMouseMove(cell.x(), 5));           // above the cells, over the tabs
    EXPECT_EQ(list->drags, 1);
    list->OnMouseMove(cell.x() + 300, cell.y());
    EXPECT_EQ(list->drags, 1);                             // one drag for the press
    EXPECT_FALSE(list->OnMouseMove(cell.x(), 200));        // below the strip: not the list's
    EXPECT_FALSE(list->OnMouseUp(cell.x(), 200));
    EXPECT_FALSE(list->IsPressed());
}
