/*
 * Keeps a grid as a flat list of cells, each with its own rectangle before the matrix, and draws,
 * hit-tests and resizes from that list. SetRowsColumns stores only the counts; SetRect then builds
 * the cells, and header sizes are read back from them rather than stored. A press runs through
 * HitTest, which turns a point into a code, BeginHandle, which selects a cell or hands the code to
 * the base, and DragHandle, which acts on the mode left behind. Moving and scaling go through the
 * owner, while row and column resizing changes the cells directly.
 */
#include "board/PenNode_Table.h"

#include "board/Geometry.h"
#include "board/IPenEventHandler.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/SkinDraw.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr int kMargin = 5;
constexpr int kTitleHeight = 22;
constexpr int kHeaderSize = 20; // the header row's height and the header column's width
// The first cell row starts 42 px below the table's top: 22 for the title and 20 for the column
// numbers.
constexpr int kGridTop = kTitleHeight + kHeaderSize;
constexpr int kHandleSize = 20;
// Below this side a cell does not shrink any further; the frame stops shrinking at 80 px.
constexpr int kSmallestCell = 20;
constexpr int kSmallestFrame = 80;
constexpr uint32_t kGround = 0xFFFAFAFA;
constexpr uint32_t kHeaderGrey = 0xFF7D7D7D;
constexpr int kSelectedCellAlpha = 50;
// The smallest bytes a stored cell takes: four int32, an empty string's count, three int32.
constexpr uint32_t kSmallestCellBytes = 32;

} // namespace

PenNode_Table::PenNode_Table()
{
    type = kTypeTable;
}

std::unique_ptr<PenNode> PenNode_Table::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Table(*this));
}

bool PenNode_Table::SetRowsColumns(int32_t r, int32_t c)
{
    MarkChanged();
    if (r < 1 || c < 1 || r > kMaxTableSide || c > kMaxTableSide)
        return false;
    rows = r;
    columns = c;
    return true;
}

// ---- layout ----

void PenNode_Table::SetRect(int l, int t, int r, int b)
{
    MarkChanged();
    const int w = r - l, h = b - t;
    // The bounds are the given rectangle plus the margin; TableRect takes the margin off again, so
    // both must use the same value.
    bounds = QRect(l - kMargin, t - kMargin, w + 2 * kMargin, h + 2 * kMargin);
    cells.clear();
    if (rows < 1 || columns < 1)
        return;
    // Adding the count before dividing makes the cells reach the frame's far edge despite integer
    // division: 320 px and 3 columns give (320 + 3 - 20) / 3 = 101 per cell, 303 in all for the
    // 300 px beside the header.
    const int cw = (w + columns - kHeaderSize) / columns;
    const int rh = (h + rows - kGridTop) / rows;
    cells.reserve(size_t(rows) * size_t(columns));
    // Row by row, so the cell of row i and column j has index i * columns + j. ResizeLine relies
    // on this order, and the cell handle codes carry the index.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            cells.push_back({CRect(l + kHeaderSize + cw * j, t + kGridTop + rh * i, l + kHeaderSize + cw * (j + 1),
                                   t + kGridTop + rh * (i + 1)),
                             QString(), 0, i, j});
}

void PenNode_Table::Scale(float sx, float sy)
{
    MarkChanged();
    // The cast drops fractions, so a step of 2.7 adds 2 px and one of 0.5 adds none.
    if (sx > 0 || (sx < 0 && bounds.width() > kSmallestFrame))
        bounds.setWidth(bounds.width() + int(sx));
    if (sy > 0 || (sy < 0 && bounds.height() > kSmallestFrame))
        bounds.setHeight(bounds.height() + int(sy));
}

const TableCell* PenNode_Table::GetSelectedCell() const
{
    for (const TableCell& cell : cells)
        if (cell.selected == 1)
            return &cell;
    return nullptr;
}

void PenNode_Table::DeselectCells()
{
    // Deselecting the table deselects its cells: only a cell that was selected is a change.
    for (TableCell& cell : cells)
        if (cell.selected != 0) {
            cell.selected = 0;
            MarkChanged();
        }
}

bool PenNode_Table::SetSelectedCellText(const QString& text)
{
    MarkChanged();
    for (TableCell& cell : cells) {
        if (cell.selected == 1) {
            cell.text = text;
            return true;
        }
    }
    return false;
}

int PenNode_Table::GetRowHeight(int row) const
{
    for (const TableCell& cell : cells)
        if (cell.row == row)
            return cell.rect.Height();
    return 0;
}

int PenNode_Table::GetColumnWidth(int column) const
{
    for (const TableCell& cell : cells)
        if (cell.column == column)
            return cell.rect.Width();
    return 0;
}

// The first cell met for a line sets its size, and a line without cells stays 0. Load does not
// compare a cell's row and column with the grid, so numbers outside it are passed over here
// instead of indexing past the vectors.
std::vector<int> PenNode_Table::LineSizes(bool isRow) const
{
    const int count = isRow ? rows : columns;
    std::vector<int> sizes(size_t(std::max(count, 0)), 0);
    std::vector<bool> seen(sizes.size(), false);
    for (const TableCell& cell : cells) {
        const int line = isRow ? cell.row : cell.column;
        if (line >= 0 && line < count && !seen[size_t(line)]) {
            seen[size_t(line)] = true;
            sizes[size_t(line)] = isRow ? cell.rect.Height() : cell.rect.Width();
        }
    }
    return sizes;
}

// A zero step changes nothing on its axis, so ResizeLine can pass 0 for the other one and read the
// result as the answer for its own. The size is tested before the step: 25 px and -10 give 15, and
// a further -10 is refused.
bool PenNode_Table::Grow(TableCell& cell, int dx, int dy)
{
    bool changed = false;
    if (dx > 0 || (dx < 0 && cell.rect.Width() > kSmallestCell)) {
        cell.rect.right += dx;
        changed = true;
    }
    if (dy > 0 || (dy < 0 && cell.rect.Height() > kSmallestCell)) {
        cell.rect.bottom += dy;
        changed = true;
    }
    return changed;
}

// One pass is enough because a line's cells come before the later ones they push. In a column
// resize by 10, each row's cell in that column sets grew anew, and the cells to its right in the
// same row move by 10. If the cell refuses to shrink, grew is false and its followers stay where
// they are.
void PenNode_Table::ResizeLine(bool isRow, int line, int d)
{
    MarkChanged();
    bool grew = false;
    for (TableCell& cell : cells) {
        const int at = isRow ? cell.row : cell.column;
        if (at == line) {
            grew = isRow ? Grow(cell, 0, d) : Grow(cell, d, 0);
        } else if (at > line && grew) {
            if (isRow) {
                cell.rect.top += d;
                cell.rect.bottom += d;
            } else {
                cell.rect.left += d;
                cell.rect.right += d;
            }
        }
    }
}

void PenNode_Table::SetRowHeight(int row, int height)
{
    MarkChanged();
    // Turns the wanted height into a step: from 53 px to 40 it is -13. A row without cells
    // measures 0, but ResizeLine then finds nothing to grow and moves nothing.
    ResizeLine(true, row, height - GetRowHeight(row));
}

void PenNode_Table::SetColumnWidth(int column, int width)
{
    MarkChanged();
    ResizeLine(false, column, width - GetColumnWidth(column));
}

CRect PenNode_Table::GetTransformedCellRect(const CRect& r) const
{
    const QPointF a = matrix->map(QPointF(r.left, r.top));
    const QPointF b = matrix->map(QPointF(r.right, r.bottom));
    return CRect(int(std::lround(a.x())), int(std::lround(a.y())), int(std::lround(b.x())), int(std::lround(b.y())));
}

QRect PenNode_Table::TableRect() const
{
    return QRect(bounds.x() + kMargin, bounds.y() + kMargin, bounds.width() - 2 * kMargin, bounds.height() - 2 * kMargin);
}

// ---- drawing ----

void PenNode_Table::DrawTable(QPainter& g) const
{
    const QRect t = TableRect();
    const QPen pen = MakePen(color, width);
    const QFont cellQFont = FontFromStream(cellFont), headerQFont = FontFromStream(headerFont);
    g.fillRect(t, QColor::fromRgba(kGround));
    for (const TableCell& cell : cells) {
        const QRect r = cell.rect.ToQRect();
        // The table's own colour with its alpha replaced by 50, so the ground shows through the
        // selected cell.
        if (cell.selected == 1)
            g.fillRect(r, QColor::fromRgba((color & 0x00FFFFFFu) | (uint32_t(kSelectedCellAlpha) << 24)));
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        g.drawRect(r);
        DrawTextInRect(g, color, cell.text, cellQFont, cell.rect, true);
    }
    g.fillRect(QRect(t.x(), t.y() + kTitleHeight, kHeaderSize, kHeaderSize), QColor::fromRgba(kHeaderGrey));

    // Line sizes come from the cells of the record: summed in 64 bits and held inside the
    // int range, so a damaged document's cells cannot overflow the header's edges.
    const auto held = [](int64_t v) { return int(HeldOnBoard(double(v))); };
    int64_t x = int64_t(t.x()) + kHeaderSize;
    const std::vector<int> widths = LineSizes(false);
    for (int c = 0; c < int(widths.size()); ++c) {
        const CRect r(held(x), t.y() + kTitleHeight, held(x + widths[size_t(c)]), t.y() + kGridTop);
        g.fillRect(r.ToQRect(), QColor::fromRgba(kHeaderGrey));
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        g.drawRect(r.ToQRect());
        DrawTextInRect(g, color, QString::number(c), headerQFont, r, true);
        x += widths[size_t(c)];
    }
    int64_t y = int64_t(t.y()) + kGridTop;
    const std::vector<int> heights = LineSizes(true);
    for (int r = 0; r < int(heights.size()); ++r) {
        const CRect box(t.x(), held(y), t.x() + kHeaderSize, held(y + heights[size_t(r)]));
        g.fillRect(box.ToQRect(), QColor::fromRgba(kHeaderGrey));
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        g.drawRect(box.ToQRect());
        DrawTextInRect(g, color, QString::number(r), headerQFont, box, true);
        y += heights[size_t(r)];
    }
    const CRect titleBar(t.x(), t.y(), t.x() + t.width(), t.y() + kTitleHeight);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    g.drawRect(titleBar.ToQRect());
    DrawTextInRect(g, color, title, headerQFont, titleBar, true);
    g.setPen(pen);
    g.drawRect(t);
}

void PenNode_Table::Draw(QPainter& g) const
{
    const QRect t = TableRect();
    if (t.width() <= 0 || t.height() <= 0)
        return;
    // Clipped to its frame, so that long texts stay inside the table; drawn straight onto
    // the page rather than through a picture of the table's size, which a huge table of a
    // damaged document would make gigabytes large.
    g.save();
    g.setWorldTransform(*matrix, true);
    // Set after the matrix, so the clip is in table coordinates; the extra pixel on each side
    // leaves room for the frame's line.
    g.setClipRect(QRect(t.x() - 1, t.y() - 1, t.width() + 2, t.height() + 2), Qt::IntersectClip);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    DrawTable(g);
    g.restore();
}

void PenNode_Table::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_Table::DrawSelection(QPainter& dc) const
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawSelectionFrame(dc);
    DrawMenuHandle(dc, kHandleSize);
    // A locked table keeps its frame and menu handle but shows neither the scale nor the link
    // handle.
    if (!locked) {
        DrawHandleCircle(dc, GetScaleHandleRect(kHandleSize));
        DrawLinkHandle(dc, kHandleSize);
    }
    dc.restore();
}

// ---- handles ----

int PenNode_Table::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    const CRect outer = GetTransformedCellRect(CRect::FromQRect(bounds));
    const CRect inner(outer.left + kMargin, outer.top + kMargin, outer.right - kMargin, outer.bottom - kMargin);
    if (inner.PtInRect(x, y)) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (GetTransformedCellRect(cells[i].rect).PtInRect(x, y))
                return CellCode(int(i));
        int x0 = inner.left + kHeaderSize;
        const std::vector<int> widths = LineSizes(false);
        for (int c = 0; c < int(widths.size()); ++c) {
            if (CRect(x0, inner.top + kTitleHeight, x0 + widths[size_t(c)], inner.top + kGridTop).PtInRect(x, y))
                return kTableColumnCode + c;
            x0 += widths[size_t(c)];
        }
        int y0 = inner.top + kGridTop;
        const std::vector<int> heights = LineSizes(true);
        for (int r = 0; r < int(heights.size()); ++r) {
            if (CRect(inner.left, y0, inner.left + kHeaderSize, y0 + heights[size_t(r)]).PtInRect(x, y))
                return kTableRowCode + r;
            y0 += heights[size_t(r)];
        }
        if (CRect(inner.left, inner.top, inner.right, inner.top + kTitleHeight).PtInRect(x, y))
            return kHandleInside;
    }
    return CornerHandleAt(x, y, kHandleSize);
}

// The inverse of CellCode: 150 gives 50, 100200 gives 200, and a header code such as 300 gives -1.
int PenNode_Table::CellIndex(int code)
{
    if (code >= kTableCellCode && code < kTableRowCode)
        return code - kTableCellCode;
    if (code >= kTableCellHigh)
        return code - kTableCellHigh;
    return -1;
}

void PenNode_Table::BeginHandle(int code)
{
    const int index = CellIndex(code);
    if (index < 0) {
        PenNode::BeginHandle(code);
        return;
    }
    // The cell code stays as the mode and lies in neither header range of DragHandle, so a drag
    // begun in a cell resizes nothing. Deselecting first leaves at most one cell selected; an
    // index past the list only deselects.
    mode = code;
    DeselectCells();
    if (index < int(cells.size())) {
        TableCell& cell = cells[size_t(index)];
        cell.selected = 1;
        MarkChanged();
        if (owner) {
            owner->Request(KindRequest{GetType(), GetTransformedCellRect(cell.rect).ToQRect(), QString()});
        }
    }
}

void PenNode_Table::DragHandle(int x0, int y0, int x1, int y1)
{
    const int dx = x1 - x0, dy = y1 - y0;
    // Header drags use one axis: code 402 dragged from x 10 to 25 widens column 2 by 15 and
    // ignores the vertical part.
    if (mode >= kTableRowCode && mode < kTableColumnCode) {
        ResizeLine(true, mode - kTableRowCode, dy);
    } else if (mode >= kTableColumnCode && mode < kTableCellHigh) {
        ResizeLine(false, mode - kTableColumnCode, dx);
    } else if (mode == kHandleInside && owner) {
        owner->OnTransform(kTransformMove, float(dx), float(dy), 1, 1, 0);
    } else if (mode == kHandleScale && owner) {
        // The pixel changes stand where factors would: they reach Scale as such.
        owner->OnTransform(kTransformScale, 0, 0, float(dx), float(dy), 0);
    }
}

// ---- record ----

void PenNode_Table::Save(DataStream& s) const
{
    // Load reads the fields in this same order. The header font is not written.
    PenNode::Save(s);
    s.WriteString(title).WriteFont(&cellFont).WriteInt(rows).WriteInt(columns).WriteInt(int32_t(cells.size()));
    for (const TableCell& cell : cells) {
        s.WriteRectEdges(cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom);
        s.WriteString(cell.text).WriteInt(cell.selected).WriteInt(cell.row).WriteInt(cell.column);
    }
}

bool PenNode_Table::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    std::unique_ptr<StreamFont> font;
    int32_t count = 0;
    s.ReadString(title).ReadFont(font).ReadInt(rows).ReadInt(columns).ReadInt(count);
    // A record without a font leaves the cell font as it was.
    if (font)
        cellFont = *font;
    // A grid the drawing cannot walk, or more cells than the rest of the stream holds, is
    // a damaged record.
    if (rows < 1 || columns < 1 || rows > kMaxTableSide || columns > kMaxTableSide || count < 0
        || uint64_t(count) > s.BytesLeft() / kSmallestCellBytes)
        s.SetFailed();
    // Tested before the cells are reserved, so a refused count allocates nothing; with 320 bytes
    // left, at most 10 cells pass.
    if (s.Failed())
        return false;
    cells.reserve(cells.size() + size_t(count));
    // A cell cut short by the stream's end is dropped, and the call fails although the cells read
    // before it stay in the list.
    for (int32_t i = 0; i < count && !s.Failed(); ++i) {
        TableCell cell;
        int32_t selected = 0;
        s.ReadRectEdges(cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom);
        s.ReadString(cell.text).ReadInt(selected).ReadInt(cell.row).ReadInt(cell.column);
        if (!s.Failed())
            cells.push_back(std::move(cell)); // cells load unselected
    }
    return !s.Failed();
}
