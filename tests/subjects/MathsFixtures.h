#pragma once
// Shared by the maths figure and function plot tests: the straight pieces and the polylines of
// a built path, a handle dragged with the select tool on a board, and finite paths.

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <vector>

// The figures of a path as polylines, one per move; curves (glyph outlines) keep their ends.
inline std::vector<QPolygonF> Figures(const QPainterPath& path)
{
    std::vector<QPolygonF> figures;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || figures.empty())
            figures.emplace_back();
        figures.back() << QPointF(e.x, e.y);
    }
    return figures;
}

// The straight pieces: figures of one line, closed back to their start or not.
inline std::vector<QLineF> Pieces(const QPainterPath& path)
{
    std::vector<QLineF> pieces;
    for (const QPolygonF& f : Figures(path))
        if (f.size() == 2 || (f.size() == 3 && f[2] == f[0]))
            pieces.emplace_back(f[0], f[1]);
    return pieces;
}

inline bool HasPiece(const std::vector<QLineF>& pieces, QPointF a, QPointF b)
{
    for (const QLineF& p : pieces)
        if ((p.p1() == a && p.p2() == b) || (p.p1() == b && p.p2() == a))
            return true;
    return false;
}

inline bool AllFinite(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (!std::isfinite(path.elementAt(i).x) || !std::isfinite(path.elementAt(i).y))
            return false;
    return true;
}

// A board with one white page.
struct MathsBoard {
    MathsBoard() { board.NewPage(0xFFFFFFFF); }
    const PenNode* First() const
    {
        const PageNode* page = board.GetCurrentPage();
        return page && page->GetObjectCount() > 0 ? page->GetObject(0) : nullptr;
    }
    void Drag(int tool, QPoint from, QPoint to)
    {
        board.SetTool(tool);
        input.Press(from);
        input.Move((from + to) / 2);
        input.Move(to);
        input.Release(to);
    }

    FileNode board;
    ToolInput input{board};
};
