#pragma once
// What the subject figures dragged out as a rectangle share: handles on the middles of the
// four edges that resize the figure without making it smaller than kSmallestFigureSide, and
// an outline drawn as those figures draw it (built afresh, mapped by the matrix, stroked and
// never filled). Positions are untransformed page pixels unless a name says otherwise.

#include "platform/CRect.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>

class PenNode;
class QPainter;
class QPainterPath;

inline constexpr int kSmallestFigureSide = 70;
inline constexpr int kFigureHandleSize = 20;

// Width and height raised to at least kSmallestFigureSide.
void KeepSmallestSize(QRect& bounds);

// The square of an edge handle (kHandleLeftEdge .. kHandleBottomEdge) on the figure after its
// matrix; empty for any other code. The top one hangs below the edge, clear of the line up to
// the rotate handle.
CRect EdgeHandleRect(const PenNode& figure, int code);
// The edge handle holding the point, tried left, top, right, bottom; kHandleNone when none does.
int EdgeHandleAt(const PenNode& figure, int x, int y);
// The edge of the code moved by the pointer's movement, while the figure stays wider and
// taller than kSmallestFigureSide; false when nothing moved (another code, or too small).
bool MoveEdge(QRect& bounds, int code, int dx, int dy);
void DrawEdgeHandles(QPainter& dc, const PenNode& figure);

// A coordinate as a figure may place it: one far off the page (a damaged document) is held
// within a billion pixels, so sums of coordinates never overflow.
int64_t HeldCoordinate(double v);
// A straight piece as a figure of its own.
void AddPiece(QPainterPath& path, double x1, double y1, double x2, double y2);
// The edges held within the board.
CRect HeldRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
// A label's outline in "Times New Roman" of that em size, centred in the edges given (held
// within the board first).
void AddLabel(QPainterPath& path, const QString& text, float size, const CRect& rect);
void AddLabel(QPainterPath& path, const QString& text, float size, int64_t left, int64_t top, int64_t right,
              int64_t bottom);
// As a page draws a figure: nothing while it is hidden, a selected one over its selection.
void DrawFigureOnDevice(QPainter& dc, const PenNode& figure);
// The outline mapped by the matrix and stroked with the colour and width, anti-aliased.
void StrokeFigurePath(QPainter& g, const PenNode& figure, const QPainterPath& path, float width);
