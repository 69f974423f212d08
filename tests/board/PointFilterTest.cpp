/*
 * Runs FilterDecision over a table of pen samples and checks, row by row, whether the next point
 * is kept.
 */
#include "board/PointFilter.h"

#include <gtest/gtest.h>

struct FilterCase { const char* what; int points; QPointF last; uint32_t lastTick; QPointF next; uint32_t tick; bool kept; };
// A step of (2.8, 2.8) is about 3.96 px long, just under 4, so even 500 ms of waiting does not
// save it. In the last row the ticks are unsigned: 8 - 0xFFFFFFF8 wraps round to 16, which is past
// the 14 ms that the 20 px rows turn on.
const FilterCase kFilterCases[] = {
    {"the first point is kept",             0, {0, 0},     0,          {0, 0},     0,  true},
    {"the second point is kept however close", 1, {100, 100}, 0,       {103, 100}, 0,  true},
    {"under 4 px is dropped",               2, {100, 100}, 0,          {103, 100}, 50, false},
    {"just under 4 px on a diagonal",       2, {100, 100}, 0,          {102.8, 102.8}, 500, false},
    {"exactly 4 px after 14 ms is kept",    2, {100, 100}, 0,          {104, 100}, 14, true},
    {"20 px within 14 ms is dropped",       2, {100, 100}, 0,          {120, 100}, 10, false},
    {"20 px after 14 ms is kept",           2, {100, 100}, 0,          {120, 100}, 14, true},
    {"29 px at 13 ms is dropped",           9, {100, 100}, 1000,       {100, 129}, 1013, false},
    {"30 px at once is kept",               9, {100, 100}, 1000,       {100, 130}, 1000, true},
    {"the tick wrap counts as 16 ms",       5, {0, 0},     0xFFFFFFF8, {10, 0},    8,  true},
};

TEST(PointFilter, DropsPointsTooCloseInSpaceOrTime)
{
    for (const auto& c : kFilterCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FilterDecision(c.points, c.last, c.lastTick, c.next, c.tick), c.kept);
    }
}
