#include "board/TypeTable.h"

#include <gtest/gtest.h>

// Rows that later kinds add must fit together: these catch a row whose columns disagree.
TEST(TypeTable, EveryRowsColumnsAgree)
{
    for (const TypeRow* installed : TypeRows()) {
        const TypeRow& row = *installed;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindTypeRow(row.number), &row);
        // Whatever the pointer makes needs a handler to make it.
        if (row.creation == Creation::ByPoints || row.creation == Creation::ByRect) {
            EXPECT_NE(row.handler, nullptr);
        }
        // Freehand tools are made by points (the plain polyline only from streams).
        if (row.penTool) {
            EXPECT_TRUE(row.creation == Creation::ByPoints || row.number == kTypePolyline);
        }
        EXPECT_EQ(row.penTool, row.cursor == kCursorPen);
        if (row.insertionRect) {
            EXPECT_EQ(row.creation, Creation::AtPlace);
        }
        // A board mode makes no object.
        if ((row.number >= kToolSelect && row.number <= kToolReadAloud) || row.number == kToolCoverEraser) {
            EXPECT_EQ(row.make, nullptr);
        }
    }
    EXPECT_EQ(FindTypeRow(-1), nullptr);
    EXPECT_EQ(FindTypeRow(37), nullptr);
}
