#include "platform/X11Desktop.h"

#include <gtest/gtest.h>

TEST(X11Desktop, WithoutADisplayEveryAnswerIsUnknown)
{
    // The offscreen test platform has no X display.
    EXPECT_FALSE(GlobalMouseButtons().has_value());
    EXPECT_FALSE(HasCompositor());
    EXPECT_FALSE(PointerIsOver(1).has_value());
    EXPECT_FALSE(ReplayLeftClick());
    SyncWithDisplay(); // nothing to wait for, and no crash
}
