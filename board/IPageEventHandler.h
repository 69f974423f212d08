#pragma once
// What a page asks of its owner (the document, overridden by the board window).

#include "platform/Utilities.h"

#include <QImage>
#include <cstdint>
#include <memory>

class IPageEventHandler {
public:
    virtual ~IPageEventHandler() = default;

    virtual void Redraw() {}
    // A picture of the desktop, or null when there is none to take.
    virtual std::unique_ptr<QImage> CaptureScreen() { return nullptr; }
    // The size pages are drawn at: the screen's unless the owner knows better.
    virtual void GetPageSize(int32_t& width, int32_t& height)
    {
        width = GetScreenWidth();
        height = GetScreenHeight();
    }
};
