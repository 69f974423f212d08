/*
 * Checks that click-through can be switched on and off on a shown widget while it stays visible
 * and keeps its QWindow, and that an uncreated or null widget is tolerated.
 */
#include "ui/WindowUtilities.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(WindowUtilities, ClickThroughTogglesOnTheSameNativeWindow)
{
    QWidget window;
    window.resize(50, 50);
    SetClickThroughStyle(&window, 1); // not created yet: nothing happens
    EXPECT_FALSE(IsClickThrough(&window));
    window.show();
    QWindow* before = window.windowHandle();
    ASSERT_NE(before, nullptr);

    SetClickThroughStyle(&window, 1);
    EXPECT_TRUE(IsClickThrough(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowHandle(), before);

    // Setting the same state twice must not toggle it back.
    SetClickThroughStyle(&window, 1);
    EXPECT_TRUE(IsClickThrough(&window));
    SetClickThroughStyle(&window, 0);
    EXPECT_FALSE(IsClickThrough(&window));
    EXPECT_TRUE(window.isVisible());
    SetClickThroughStyle(nullptr, 1);
}
