#pragma once
// A board window without a screen: its picture is a plain image, and what the document asks
// of it is written down for the test to read.

#include "board/IBoardWindow.h"

#include <vector>

class FakeBoardWindow : public IBoardWindow {
public:
    explicit FakeBoardWindow(int width = 1920, int height = 1080)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::black);
    }

    QImage& GetWindowImage() override { return image; }
    void RepaintRect(const QRect& changed) override { repaints.push_back(changed); }
    void SetLayeredStyle(bool on) override { layered = on; }
    void SetTopmost(bool on) override { topmostCalls.push_back(on); }
    void CaptureMouse(bool on) override { captured = on; }

    // Whether any repaint since the last Clear covered the whole window.
    bool RepaintedWhole() const
    {
        for (const QRect& r : repaints)
            if (r == image.rect())
                return true;
        return false;
    }
    void ClearLog()
    {
        repaints.clear();
        topmostCalls.clear();
    }

    QImage image;
    std::vector<QRect> repaints;
    std::vector<bool> topmostCalls;
    bool layered = false;
    bool captured = false;
};
