/*
 * Places, hit-tests, drags and draws the edge handles of rectangular figures, and builds and
 * strokes the paths of their labels and outlines. Drawing and hit-testing take the same square for
 * each edge, computed from the figure's corners after its matrix, while a drag changes the
 * untransformed bounds. A label passes through a mutex-guarded store of outlines into the caller's
 * path, which is mapped by the matrix and stroked as the last step. Coordinates are held or
 * clamped along the way to keep extreme values within the integers.
 */
#include "subjects/FigureEdges.h"

#include "board/Geometry.h"
#include "board/HandleCodes.h"
#include "board/PenNode.h"
#include "board/SelectionMarks.h"
#include "platform/Gfx.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// The corners run round the figure: 0 and 1 end the top edge, 1 and 2 the right, 2 and 3 the
// bottom, 3 and 0 the left.
QPoint MiddleOf(const PenNode& figure, int a, int b)
{
    return HeldOnBoard((figure.GetTransformedBoundsPoint(a) + figure.GetTransformedBoundsPoint(b)) / 2);
}

int HeldInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int kEdgeCodes[] = {kHandleLeftEdge, kHandleTopEdge, kHandleRightEdge, kHandleBottomEdge};

// A label's outline placed in a box of that size at (0, 0). Outlines are kept: figures draw
// the same labels at every drawing, and outlining the letters costs more than the rest of a
// plot. Any thread may ask.
QPainterPath LabelOutline(const QString& text, float size, int width, int height)
{
    using Key = std::tuple<QString, float, int, int>;
    constexpr size_t kMostKept = 1024;
    static std::mutex mutex;
    static std::map<Key, QPainterPath> kept;
    Key key(text, size, width, height);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    // The lock is not held while the letters are outlined, so two threads may build the same label
    // at once. emplace keeps whichever entry came first, and each thread returns its own equal
    // path.
    QPainterPath outline;
    AddTextToPath(outline, text, size, CRect(0, 0, width, height), true);
    const std::lock_guard<std::mutex> lock(mutex);
    // A full store is emptied whole, which bounds it without tracking which labels are still in
    // use.
    if (kept.size() >= kMostKept)
        kept.clear();
    kept.emplace(std::move(key), outline);
    return outline;
}

} // namespace

void KeepSmallestSize(QRect& bounds)
{
    bounds.setWidth(std::max(bounds.width(), kSmallestFigureSide));
    bounds.setHeight(std::max(bounds.height(), kSmallestFigureSide));
}

CRect EdgeHandleRect(const PenNode& figure, int code)
{
    switch (code) {
    case kHandleLeftEdge: return HandleSquare(MiddleOf(figure, 0, 3), kFigureHandleSize);
    case kHandleRightEdge: return HandleSquare(MiddleOf(figure, 1, 2), kFigureHandleSize);
    case kHandleBottomEdge: return HandleSquare(MiddleOf(figure, 2, 3), kFigureHandleSize);
    case kHandleTopEdge: {
        const QPoint m = MiddleOf(figure, 0, 1);
        // For the size of 20, an edge middle at y 100 gives a square from 95 to 115: 5 px above
        // the edge and 15 below it.
        const int half = kFigureHandleSize / 2;
        return CRect(m.x() - half, m.y() - 5, m.x() + half, m.y() + kFigureHandleSize - 5);
    }
    default: return CRect();
    }
}

int EdgeHandleAt(const PenNode& figure, int x, int y)
{
    for (int code : kEdgeCodes)
        if (EdgeHandleRect(figure, code).PtInRect(x, y))
            return code;
    return kHandleNone;
}

bool MoveEdge(QRect& bounds, int code, int dx, int dy)
{
    // In 64 bits: a damaged document's figure may lie at the end of the integers.
    const int64_t x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    switch (code) {
    case kHandleLeftEdge:
        // The right edge stays in place, since x gains what the width loses. At width 100 a dx of
        // 29 leaves 71 and is accepted; 30 would leave 70 and is refused. A refused move leaves
        // the bounds as they were instead of stopping at the limit.
        if (dx >= w - kSmallestFigureSide)
            return false;
        bounds = QRect(HeldInt(x + dx), int(y), HeldInt(w - dx), int(h));
        return true;
    case kHandleTopEdge:
        if (dy >= h - kSmallestFigureSide)
            return false;
        bounds = QRect(int(x), HeldInt(y + dy), int(w), HeldInt(h - dy));
        return true;
    case kHandleRightEdge:
        if (w + dx <= kSmallestFigureSide)
            return false;
        bounds.setWidth(HeldInt(w + dx));
        return true;
    case kHandleBottomEdge:
        if (h + dy <= kSmallestFigureSide)
            return false;
        bounds.setHeight(HeldInt(h + dy));
        return true;
    default:
        return false;
    }
}

void DrawEdgeHandles(QPainter& dc, const PenNode& figure)
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    for (int code : kEdgeCodes)
        PenNode::DrawHandleCircle(dc, EdgeHandleRect(figure, code));
}

int64_t HeldCoordinate(double v)
{
    return int64_t(HeldOnBoard(v));
}

void AddPiece(QPainterPath& path, double x1, double y1, double x2, double y2)
{
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    // Closing leads the line back to its start, so both ends get the pen's join instead of its
    // caps.
    path.closeSubpath();
}

CRect HeldRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const auto held = [](int64_t v) { return int(HeldCoordinate(double(v))); };
    return CRect(held(left), held(top), held(right), held(bottom));
}

void AddLabel(QPainterPath& path, const QString& text, float size, const CRect& rect)
{
    if (text.isEmpty())
        return;
    // Outlines are kept at (0, 0) and shifted here, so equal labels in boxes of equal size share
    // one entry wherever they stand.
    path.addPath(LabelOutline(text, size, rect.Width(), rect.Height()).translated(rect.left, rect.top));
}

void AddLabel(QPainterPath& path, const QString& text, float size, int64_t left, int64_t top, int64_t right,
              int64_t bottom)
{
    AddLabel(path, text, size, HeldRect(left, top, right, bottom));
}

void DrawFigureOnDevice(QPainter& dc, const PenNode& figure)
{
    if (figure.GetState() == kStateHidden)
        return;
    if (figure.GetState() == kStateSelected)
        figure.DrawSelection(dc);
    figure.Draw(dc);
}

// A cosmetic pen ignores the painter's scale, so it replaces the 1 px pen only while the painter
// at most translates; on a zoomed painter the line must widen with the page.
void StrokeFigurePath(QPainter& g, const PenNode& figure, const QPainterPath& path, float width)
{
    if (path.isEmpty())
        return;
    QPen pen = MakePen(figure.GetColor(), width);
    // Letters drawn as outlines keep their serifs without mitred spikes.
    pen.setJoinStyle(Qt::RoundJoin);
    // A hairline on an unscaled painter is the same line drawn by the far quicker way.
    if (width == 1.0f && g.transform().type() <= QTransform::TxTranslate)
        pen.setCosmetic(true);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setBrush(Qt::NoBrush);
    // The points are mapped before stroking, so the figure's matrix moves and stretches the
    // outline but leaves the line width alone.
    g.strokePath(figure.GetMatrix().isIdentity() ? path : figure.GetMatrix().map(path), pen);
}
