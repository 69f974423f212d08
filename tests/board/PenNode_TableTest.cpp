/*
 * Exercises the table node from layout to storage. A helper sets the grid and then the rectangle,
 * and the tests compare the resulting cells with worked numbers. Codes from HitTest go to
 * BeginHandle, which selects a cell and asks the owner for an editor, or picks a header or frame
 * handle; DragHandle then acts on that choice. The owner here only records, so a scale reported to
 * it changes nothing until the test calls Scale itself. Later tests compare drawn pixels and saved
 * bytes, and give Load damaged counts.
 */
#include "board/PenNode_Table.h"

#include "board/IPenEventHandler.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Collects editor requests and transforms in order, so a test can check both their values and that
// none were sent. Any request that does not carry the table type fails the test at once.
struct TableOwner : IPenEventHandler {
    std::vector<CRect> edits;
    std::vector<std::tuple<int32_t, float, float, float, float>> transforms;
    void Request(const KindRequest& request) override
    {
        EXPECT_EQ(request.type, kTypeTable);
        edits.push_back(CRect::FromQRect(request.rect));
    }
    void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float) override
    {
        transforms.emplace_back(op, dx, dy, sx, sy);
    }
};

// The counts are set before the rectangle, so the layout made for r already has the wanted grid.
std::unique_ptr<PenNode_Table> Table(int rows, int columns, const CRect& r)
{
    auto table = std::make_unique<PenNode_Table>();
    EXPECT_TRUE(table->SetRowsColumns(rows, columns));
    table->SetProperty(kPropertyRect, {r});
    return table;
}

// Row by row: the heights of the cells of each row (-1 when the row's cells differ) and
// their tops.
std::vector<std::pair<int, int>> Rows(const PenNode_Table& t)
{
    std::vector<std::pair<int, int>> rows(size_t(t.GetRows()), {0, 0});
    // Each cell overwrites the entry of its row, so what remains is the height and top of the
    // row's last cell in GetCells() order.
    for (const TableCell& c : t.GetCells())
        rows[size_t(c.row)] = {c.rect.Height(), c.rect.top};
    return rows;
}

} // namespace

TEST(PenNode_Table, LaysOutCellsUnderTheTitleAndHeaders)
{
    auto table = Table(2, 4, CRect(100, 100, 500, 300));
    // The frame lies 5 px outside the given rectangle on every side: 400 x 200 becomes 410 x 210.
    EXPECT_EQ(table->GetBounds(), QRect(95, 95, 410, 210));
    ASSERT_EQ(table->GetCells().size(), 8u);
    // Cells start 20 px in and 42 px down. The sizes match (400 - 20) / 4 + 1 = 96 and (200 - 42)
    // / 2 + 1 = 80, so the last cell starts at 120 + 3 * 96 = 408 and 142 + 80 = 222.
    EXPECT_EQ(table->GetCells()[0].rect, CRect(120, 142, 216, 222));
    EXPECT_EQ(table->GetCells()[7].rect, CRect(408, 222, 504, 302));
    // Cells are stored row by row: with 4 columns, index 5 is 1 * 4 + 1.
    EXPECT_EQ(table->GetCells()[5].row, 1);
    EXPECT_EQ(table->GetCells()[5].column, 1);

    // The default 3 x 3 in (0, 0, 320, 242): 101 px columns, 67 px rows, 3 px past the edge.
    PenNode_Table plain;
    plain.SetProperty(kPropertyRect, {CRect(0, 0, 320, 242)});
    EXPECT_EQ(plain.GetColumnWidth(2), 101);
    EXPECT_EQ(plain.GetRowHeight(0), 67);
    EXPECT_EQ(plain.GetCells().back().rect.right, 323);

    // A fresh layout loses the texts.
    table->BeginHandle(PenNode_Table::CellCode(3));
    // Text goes to the selected cell, so a cell has to be pressed first.
    ASSERT_TRUE(table->SetSelectedCellText(QStringLiteral("x")));
    // The rectangle is the one already set; even so the cells are built anew.
    table->SetRect(100, 100, 500, 300);
    for (const TableCell& c : table->GetCells())
        EXPECT_TRUE(c.text.isEmpty());
}

TEST(PenNode_Table, RefusesATableWithoutRowsOrColumns)
{
    PenNode_Table table;
    for (const auto& [r, c] : {std::pair{0, 3}, {3, 0}, {-1, 2}, {kMaxTableSide + 1, 1}})
        EXPECT_FALSE(table.SetRowsColumns(r, c));
    // A refused call leaves the default 3 x 3 grid in place, and the limit itself is still
    // accepted.
    EXPECT_EQ(table.GetRows(), 3);
    EXPECT_EQ(table.GetColumns(), 3);
    EXPECT_TRUE(table.SetRowsColumns(1, kMaxTableSide));
}

TEST(PenNode_Table, HitTestFindsCellsHeadersTitleAndHandles)
{
    TableOwner owner;
    auto table = Table(3, 3, CRect(100, 100, 400, 300)); // columns 94 px, rows 53 px
    table->SetOwner(&owner, 1);
    table->Translate(10, 20); // handles and headers follow the move
    struct HitCase { const char* what; QPoint at; int code; };
    // The points are given after the move by (10, 20). Codes are 100 plus the cell index, 300 plus
    // the row and 400 plus the column.
    const HitCase cases[] = {
        {"first cell", {131, 163}, 100},
        {"cell 4 (row 1, column 1)", {230, 220}, 104},
        {"column header 2", {320, 150}, 402},
        {"row header 1", {115, 220}, 301},
        {"title bar", {250, 125}, kHandleInside},
        {"corner square under the title", {115, 150}, kHandleNone},
        {"menu handle", {415, 115}, kHandleMenu},
        {"scale handle", {415, 325}, kHandleScale},
        {"link handle", {105, 325}, kHandleLink},
        {"outside", {600, 600}, kHandleNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table->HitTest(c.at.x(), c.at.y()), c.code);
    }

    // A press on cell 4 selects only it and opens the editor over it; a drag changes nothing.
    table->BeginHandle(104);
    ASSERT_TRUE(table->GetSelectedCell());
    EXPECT_EQ(table->GetSelectedCell(), &table->GetCells()[4]);
    ASSERT_EQ(owner.edits.size(), 1u);
    // Cell 4 starts at 120 + 94 = 214 and 142 + 53 = 195; the move makes that (224, 215). The
    // editor gets the moved rectangle, while the cell's own rectangle stays unmoved.
    EXPECT_EQ(owner.edits[0], CRect(224, 215, 318, 268));
    const auto before = table->GetCells()[4].rect;
    table->DragHandle(230, 220, 260, 260);
    EXPECT_EQ(table->GetCells()[4].rect, before);
    EXPECT_TRUE(owner.transforms.empty());
    EXPECT_TRUE(table->SetSelectedCellText(QStringLiteral("42")));
    EXPECT_EQ(table->GetCells()[4].text, QStringLiteral("42"));
    table->DeselectCells();
    // With no cell selected the text has nowhere to go, and the call reports that.
    EXPECT_FALSE(table->SetSelectedCellText(QStringLiteral("lost")));

    table->SetState(kStateHidden);
    EXPECT_EQ(table->HitTest(230, 220), kHandleNone);
}

TEST(PenNode_Table, CellsPastTwoHundredKeepCodesOfTheirOwn)
{
    auto table = Table(15, 15, CRect(0, 0, 1520, 1540)); // 100 px cells
    // cell 200 is row 13, column 5: under the old numbering it would answer row header 0
    const TableCell& cell = table->GetCells()[200];
    // 15 x 15 gives 225 cells. Simply adding 100 to index 200 would give 300, the code of row
    // header 0.
    const int code = table->HitTest(cell.rect.left + 5, cell.rect.top + 5);
    EXPECT_EQ(code, PenNode_Table::CellCode(200));
    EXPECT_TRUE(code < kTableRowCode || code >= kTableCellHigh);
    table->BeginHandle(code);
    EXPECT_EQ(table->GetSelectedCell(), &cell);
    // Taken for a row header, the code would make the 30 px drag below stretch a row, so equal
    // rows show that the two ranges stay apart.
    const auto rows = Rows(*table);
    table->DragHandle(0, 0, 0, 30);
    EXPECT_EQ(Rows(*table), rows);
}

TEST(PenNode_Table, HeaderDragsResizeOneLineAndPushTheLaterOnes)
{
    TableOwner owner;
    auto table = Table(3, 3, CRect(0, 0, 320, 242)); // rows 67 px, columns 101 px
    table->SetOwner(&owner, 1);
    table->BeginHandle(kTableRowCode + 1);
    table->DragHandle(10, 150, 10, 180);
    // Row 1 grows by 180 - 150 = 30 to 97. Its top stays at 42 + 67 = 109, and row 2 moves down to
    // 109 + 97 = 206.
    EXPECT_EQ(Rows(*table), (std::vector<std::pair<int, int>>{{67, 42}, {97, 109}, {67, 206}}));
    // A row over 20 px shrinks by the whole drag, even below 20; after that it stays.
    table->SetRowHeight(1, 25);
    table->DragHandle(10, 180, 10, 150);
    EXPECT_EQ(table->GetRowHeight(1), -5);
    table->DragHandle(10, 150, 10, 120);
    EXPECT_EQ(table->GetRowHeight(1), -5);
    // Cell 6 is the first of row 2, so its top follows the negative height of row 1: 109 - 5 =
    // 104.
    EXPECT_EQ(table->GetCells()[6].rect.top, 109 + -5);

    // A column 20 px wide does not shrink.
    table->SetColumnWidth(0, 20);
    table->BeginHandle(kTableColumnCode);
    table->DragHandle(30, 30, 10, 30);
    EXPECT_EQ(table->GetColumnWidth(0), 20);
    table->DragHandle(30, 30, 70, 30);
    EXPECT_EQ(table->GetColumnWidth(0), 60);
    // The 20 px row header plus the new width of 60 puts column 1 at 80.
    EXPECT_EQ(table->GetCells()[1].rect.left, 80);

    // The scale handle sends pixel changes; the frame takes them and the cells stay.
    table->BeginHandle(kHandleScale);
    table->DragHandle(320, 242, 360, 252);
    ASSERT_EQ(owner.transforms.size(), 1u);
    EXPECT_EQ(owner.transforms[0], std::make_tuple(int32_t(kTransformScale), 0.0f, 0.0f, 40.0f, 10.0f));
    const auto cells = table->GetCells().front().rect;
    table->Scale(40, 10);
    // Scale adds pixels here and does not multiply: 330 + 40 = 370 and 252 + 10 = 262.
    EXPECT_EQ(table->GetBounds().size(), QSize(370, 262));
    EXPECT_EQ(table->GetCells().front().rect, cells);
    PenNode_Table small;
    small.SetProperty(kPropertyRect, {CRect(0, 0, 70, 100)}); // frame 80 x 110
    small.Scale(-30, -30);
    // The width would drop to 50 and stays at 80, while the height goes from 110 to exactly 80.
    // The second call then changes neither side.
    EXPECT_EQ(small.GetBounds().size(), QSize(80, 80));
    small.Scale(-30, -30);
    EXPECT_EQ(small.GetBounds().size(), QSize(80, 80));
}

TEST(PenNode_Table, DrawsHeadersNumberedFromZeroAndTheSelectedCellTinted)
{
    auto table = Table(3, 3, CRect(20, 20, 380, 282)); // cells 114 x 74
    table->SetColor(0xFF0000FF);
    const auto draw = [&] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        table->DrawOnDevice(g);
        return image;
    };
    QImage image = draw();
    EXPECT_EQ(image.pixel(200, 200), qRgb(250, 250, 250)); // light grey ground
    EXPECT_EQ(image.pixel(30, 70), qRgb(125, 125, 125));   // the corner square
    EXPECT_EQ(image.pixel(30, 100), qRgb(125, 125, 125));  // row header 0
    EXPECT_GT(ColorShare(image, QRect(20, 62, 360, 1), qRgb(0, 0, 255), 130), 0.5); // header line
    // Each header carries its number: ink inside the first column header and the last row header.
    EXPECT_LT(ColorShare(image, QRect(60, 45, 70, 14), qRgb(125, 125, 125), 20), 0.97);
    EXPECT_LT(ColorShare(image, QRect(23, 215, 14, 64), qRgb(125, 125, 125), 20), 0.97);

    table->BeginHandle(PenNode_Table::CellCode(4));
    image = draw();
    // Cell 4 covers x from 154 to 268 and y from 136 to 210. On the ground of 250 a blue tint
    // lowers red and keeps blue high; the point in cell 8 checked last keeps the plain ground.
    const QRgb tinted = image.pixel(200, 160);
    EXPECT_LT(qRed(tinted), 240);
    EXPECT_GT(qBlue(tinted), 240);
    EXPECT_EQ(image.pixel(300, 250), qRgb(250, 250, 250));
}

TEST(PenNode_Table, SavesItsGridWithTheFontAndLoadsCellsUnselected)
{
    auto table = Table(2, 2, CRect(0, 0, 200, 150));
    table->SetTitle(QStringLiteral("Tides"));
    table->SetCellFont({QStringLiteral("Arial"), 14.5f, 1, 2});
    table->BeginHandle(PenNode_Table::CellCode(1));
    table->SetSelectedCellText(QStringLiteral("ab"));
    DataStream s;
    table->Save(s);
    DataStream b;
    // The qualified call writes just the common record, and its size tells where the table's own
    // data begins in the full stream.
    dynamic_cast<PenNode&>(*table).PenNode::Save(b);
    // After the common record: the title, the font with its drawing-library numbers, the
    // counts and the cells.
    QByteArray tail = StreamText("Tides") + HexBytes("01") + StreamText("Arial") + StreamText("14.500000")
        + HexBytes("01 00 00 00 02 00 00 00  02 00 00 00 02 00 00 00 04 00 00 00");
    EXPECT_EQ(s.ToByteArray().mid(int(b.GetSize()), tail.size()), tail);
    // cell 1: (111, 42, 202, 97), "ab", selected 1, row 0, column 1
    const QByteArray cell1 = HexBytes("6F 00 00 00 2A 00 00 00 CA 00 00 00 61 00 00 00") + StreamText("ab")
        + HexBytes("01 00 00 00 00 00 00 00 01 00 00 00");
    // The record is looked for anywhere in the stream, so the test needs no offset for cell 1.
    EXPECT_GE(s.ToByteArray().indexOf(cell1), 0);

    DataStream in(s.GetData(), s.GetSize());
    PenNode_Table read;
    ASSERT_TRUE(read.Load(in));
    EXPECT_EQ(read.GetTitle(), QStringLiteral("Tides"));
    EXPECT_EQ(read.GetCellFont(), (StreamFont{QStringLiteral("Arial"), 14.5f, 1, 2}));
    ASSERT_EQ(read.GetCells().size(), 4u);
    EXPECT_EQ(read.GetCells()[1].text, QStringLiteral("ab"));
    // Cell 1 was saved with its selected flag at 1, yet no cell is selected after loading.
    EXPECT_EQ(read.GetSelectedCell(), nullptr);
}

TEST(PenNode_Table, ADamagedGridIsRefused)
{
    auto table = Table(2, 2, CRect(0, 0, 200, 150));
    DataStream b;
    table->PenNode::Save(b);
    // The byte 00 stands where a record with a font has 01, so the counts follow the title
    // directly. The common record before it is intact, which leaves the counts as the damaged
    // part.
    const QByteArray head = b.ToByteArray() + StreamText("T") + HexBytes("00");
    struct DamageCase { const char* what; QByteArray counts; };
    // The counts are little-endian rows, columns and cells: 00 CA 9A 3B is 1,000,000,000, and FF
    // FF FF 0F asks for 268,435,455 cells.
    const DamageCase cases[] = {
        {"no rows", HexBytes("00 00 00 00 02 00 00 00 00 00 00 00")},
        {"a billion columns", HexBytes("02 00 00 00 00 CA 9A 3B 00 00 00 00")},
        {"more cells than bytes", HexBytes("02 00 00 00 02 00 00 00 FF FF FF 0F")},
        {"a negative cell count", HexBytes("02 00 00 00 02 00 00 00 FF FF FF FF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 64 zero bytes give a reader something to go on with, so a bad count is not refused
        // merely because the data ends right after it.
        const QByteArray bytes = head + c.counts + QByteArray(64, '\0');
        DataStream in(bytes.constData(), uint32_t(bytes.size()));
        PenNode_Table read;
        EXPECT_FALSE(read.Load(in));
        EXPECT_TRUE(in.Failed());
        // A refused load must also leave no partly read cells behind.
        EXPECT_TRUE(read.GetCells().empty());
    }
}
