/*
 * Groups strokes in a single pass, in the order given, comparing each stroke with the box of the
 * character being written and the time its last stroke ended. The results point into the caller's
 * strokes, which must stay in place while the groups are used.
 */
#include "exchange/InkCharacters.h"

#include <algorithm>

namespace {

QRectF StrokeBounds(const InkStroke& stroke)
{
    if (stroke.points.empty())
        return {};
    double left = stroke.points[0].x(), right = left, top = stroke.points[0].y(), bottom = top;
    for (const QPointF& p : stroke.points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF Join(const QRectF& a, const QRectF& b)
{
    if (a.isNull())
        return b;
    return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                  QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

} // namespace

QRectF InkBounds(const std::vector<const InkStroke*>& strokes)
{
    QRectF box;
    for (const InkStroke* s : strokes)
        if (!s->points.empty())
            box = Join(box, StrokeBounds(*s));
    return box;
}

std::vector<std::vector<const InkStroke*>> SplitIntoCharacters(const std::vector<InkStroke>& ink)
{
    std::vector<std::vector<const InkStroke*>> characters;
    QRectF current;
    uint32_t lastEnd = 0;
    for (const InkStroke& stroke : ink) {
        if (stroke.points.empty())
            continue;
        const QRectF box = StrokeBounds(stroke);
        bool starts = characters.empty();
        if (!starts) {
            // The new stroke's height counts too, so a tall stroke close to a tiny first mark is
            // not split off. For a character 40 wide and 50 high, ending at x 40, the limit is 10:
            // a stroke from x 52 starts a new character at once, one from x 45 only after more
            // than 600 ms.
            const double size = std::max({current.width(), current.height(), box.height(), 1.0});
            const double gap = box.left() - current.right();
            // Only the horizontal extent is compared, so a stroke above or below the character
            // still belongs to it.
            const bool overlaps = box.left() <= current.right() && box.right() >= current.left();
            starts = gap > size / 5 || (!overlaps && stroke.startTick - lastEnd > kCharacterPauseMs);
        }
        if (starts) {
            characters.emplace_back();
            current = QRectF();
        }
        characters.back().push_back(&stroke);
        current = Join(current, box);
        lastEnd = stroke.endTick;
    }
    return characters;
}
