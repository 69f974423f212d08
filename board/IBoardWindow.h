#pragma once
// The window the board is drawn in, as the document sees it. The document renders into its
// back buffer and presents by copying into the window's own picture; the window paints that
// picture in its paint handler, so nothing ever paints outside the interface thread.

#include <QImage>
#include <QRect>

class IBoardWindow {
public:
    virtual ~IBoardWindow() = default;

    // The window's own picture, one pixel per client pixel, ARGB32 premultiplied. Its size is
    // the window's client size; a null picture means the window cannot show anything yet.
    virtual QImage& GetWindowImage() = 0;
    // The part of the picture that changed: repaint it (later, from the event loop).
    virtual void RepaintRect(const QRect& changed) = 0;
    // The same at once, before returning: for frames shown while the interface thread waits.
    virtual void RepaintNow(const QRect& changed) { RepaintRect(changed); }
    // On: the window shows the picture with per-pixel alpha over the desktop (transparent
    // page). Off: an opaque window. Called on every presentation; cheap when unchanged.
    virtual void SetLayeredStyle(bool layered) {}
    virtual void SetTopmost(bool topmost) {}
    // Keeps pointer input coming to the board while a touch contact draws.
    virtual void CaptureMouse(bool capture) {}
};
