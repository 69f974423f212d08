#pragma once
// A rectangle of edges (left, top, right, bottom), the form most stored rectangles, hit
// tables and skins use. right and bottom are the first column and row outside: a point is
// inside when left <= x < right and top <= y < bottom, and Width() is right - left.
// QRect is not used for this because its right() is one less than left + width().
//
// The x-y-width-height form (the other stored rectangle) is QRect / QRectF built with
// QRect(x, y, width, height); convert with ToCRect / ToGdiplusRect (board/Geometry.h) or
// ToQRect / FromQRect below.

#include <QPoint>
#include <QRect>

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool PtInRect(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool PtInRect(QPoint p) const { return PtInRect(p.x(), p.y()); }

    // QRect(left, top, width, height): the same pixels.
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

    constexpr bool operator==(const CRect&) const = default;
};
