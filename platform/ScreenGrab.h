#pragma once
// The desktop's pixels, as the screen shows them now.

#include <QImage>
#include <QRect>
#include <functional>

// The area of the primary screen, as ARGB32; null where no screen can be grabbed (the
// offscreen platform, no display) or for an empty area. Hide the program's own windows first.
QImage GrabScreenArea(int left, int top, int width, int height);

// Tests stand in for the screen: every grab asks this for the area (empty: the real screen).
void SetScreenGrabForTests(std::function<QImage(const QRect&)> grab);
