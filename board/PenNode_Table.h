#pragma once
// A table (type 30): a grid of text cells under a title bar, with a header row of column
// numbers and a header column of row numbers, on a light grey ground. A press on a cell
// selects it and asks the owner to open its text editor over the cell; dragging a row or
// column header resizes that row or column and pushes the later ones; the title bar moves
// the table; the scale handle changes the frame by pixels.

#include "board/PenNode.h"

#include <vector>

// Handle codes: cells 100 + i (i < 200) and kTableCellHigh + i beyond, so that they never
// meet the row headers 300 + r and the column headers 400 + c.
constexpr int kTableCellCode = 100;
constexpr int kTableRowCode = 300;
constexpr int kTableColumnCode = 400;
constexpr int kTableCellHigh = 100000;
// The most rows or columns a table has (the messages say 100 too).
constexpr int kMaxTableSide = 100;

struct TableCell {
    CRect rect; // untransformed board coordinates
    QString text;
    int32_t selected = 0; // 1 while the cell is being edited
    int32_t row = 0;
    int32_t column = 0;
};

class PenNode_Table : public PenNode {
public:
    PenNode_Table();
    std::unique_ptr<PenNode> Clone() const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    void RecalcBounds() override {}
    void DrawSelection(QPainter& dc) const override;
    int HitTest(int x, int y) const override;
    void BeginHandle(int code) override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    // Lays the table out afresh in the rectangle; the old cell texts are lost.
    void SetRect(int left, int top, int right, int bottom) override;
    // Pixel changes of the frame's size, not factors; the cells stay as they are.
    void Scale(float sx, float sy) override;

    // False (and nothing changes) unless both lie in 1..kMaxTableSide. The cells follow
    // with the next SetRect.
    bool SetRowsColumns(int32_t rows, int32_t columns);
    int32_t GetRows() const { return rows; }
    int32_t GetColumns() const { return columns; }
    void SetTitle(const QString& text) { title = text; }
    const QString& GetTitle() const { return title; }
    const std::vector<TableCell>& GetCells() const { return cells; }
    const StreamFont& GetCellFont() const { return cellFont; }
    void SetCellFont(const StreamFont& font) { cellFont = font; }

    // The first cell being edited, or null.
    const TableCell* GetSelectedCell() const;
    void DeselectCells();
    // False, and nothing changes, when no cell is selected.
    bool SetSelectedCellText(const QString& text);
    // Of the first cell of that row / column; 0 when there is none.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    void SetRowHeight(int row, int height);
    void SetColumnWidth(int column, int width);
    // The rectangle's corners through the matrix, rounded.
    CRect GetTransformedCellRect(const CRect& rect) const;
    // The handle code of cell i.
    static int CellCode(int index) { return index < kTableRowCode - kTableCellCode ? kTableCellCode + index : kTableCellHigh + index; }

protected:
    PenNode_Table(const PenNode_Table& other) = default;

private:
    // The cell index of a cell code, or -1.
    static int CellIndex(int code);
    // The right edge by dx and the bottom edge by dy, each when it grows or is over 20 px.
    static bool Grow(TableCell& cell, int dx, int dy);
    // Grows the cells of one row (or column) by d and moves the later ones after a change.
    void ResizeLine(bool isRow, int line, int d);
    // Heights of rows 0..rows-1 and widths of columns 0..columns-1, in one pass.
    std::vector<int> LineSizes(bool isRow) const;
    // The table without its 5 px margin: the bounds inset by 5.
    QRect TableRect() const;
    void DrawTable(QPainter& g) const;

    int32_t rows = 3;
    int32_t columns = 3;
    QString title = QStringLiteral("Table");
    StreamFont cellFont{QStringLiteral("Tahoma"), 11.0f, 0, 3};
    StreamFont headerFont{QStringLiteral("Tahoma"), 10.0f, 0, 3};
    std::vector<TableCell> cells;
};
