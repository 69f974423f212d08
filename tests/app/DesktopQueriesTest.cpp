#include "app/DesktopQueries.h"

#include <gtest/gtest.h>

TEST(DesktopQueries, ClickThroughEndsWithoutButtonsAndWhenTheyCannotBeRead)
{
    EXPECT_TRUE(ClickThroughMayEnd(Qt::MouseButtons()));
    EXPECT_TRUE(ClickThroughMayEnd(Qt::MouseButtons(Qt::MiddleButton)));
    EXPECT_FALSE(ClickThroughMayEnd(Qt::MouseButtons(Qt::LeftButton)));
    EXPECT_FALSE(ClickThroughMayEnd(Qt::MouseButtons(Qt::RightButton)));
    // The offscreen test platform has no X display: unknown, and the click-through ends.
    EXPECT_TRUE(ClickThroughMayEnd(GlobalMouseButtons()));
}
