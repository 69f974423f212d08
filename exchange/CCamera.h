#pragma once
// The screen capture's selection: the screen frozen in a picture and shown dimmed by a grid of
// black dots, a rectangle or a free-form area chosen on it with the pointer while a red outline
// follows, the chosen part cut out of the undimmed picture, a shutter closing in from the four
// edges, then the part handed on. The window that shows all this is the owner: the camera
// only composes the pictures it shows.

#include "board/TimedSteps.h"
#include "platform/CRect.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <array>
#include <functional>

// How the part of the screen is chosen.
enum ScreenCaptureMode : int { kCaptureRect = 0, kCaptureFullScreen = 1, kCaptureFreeForm = 2 };
// What is grabbed: the desktop with the board's windows out of the way, or the board as shown.
enum CaptureSource : int { kCaptureScreen = 0, kCapturePage = 1 };

// The window a capture is shown in.
class ICameraWindow {
public:
    virtual ~ICameraWindow() = default;
    // (0, 0, width, height) of the window's client area.
    virtual CRect ClientRect() const = 0;
    // What the window shows from now on, its whole client area.
    virtual void ShowFrame(const QImage& frame) = 0;
};

// A copy of the screen darkened by a grid of black dots: every pixel whose x and y are both
// multiples of 3, leaving the last two columns and rows alone.
QImage DimScreen(const QImage& screen);

// The shutter over a screen rectangle: frame k (from 1) blackens four bands k twentieths of
// the width (height) deep from the left, right, top and bottom edges; the last frame is the
// first whose bands pass the middle. Each frame stands kShutterFrameMs.
constexpr int32_t kShutterFrameMs = 15;
int ShutterFrameCount(const CRect& screen);
std::array<QRect, 4> ShutterBands(const CRect& screen, int frame);

class CCamera {
public:
    CCamera();
    virtual ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Begins a capture: the screen grabbed and drawn dimmed; the whole screen is cut at once
    // in full-screen mode.
    virtual void Start();
    // The whole screen, (0, 0) to the screen's width and height; null when nothing can be grabbed.
    virtual QImage Grab();
    // The chosen part of the grabbed screen; null when the choice has no extent.
    virtual QImage Cut();
    // Hands the cut on; the camera itself keeps it until the next cut.
    virtual void Deliver() {}

    void SetOwner(ICameraWindow* window) { owner = window; }
    void SetMode(int newMode) { mode = newMode; }
    int GetMode() const { return mode; }
    // The other source; the new one.
    int ToggleState();
    int GetSource() const { return source; }

    // The pointer in client coordinates.
    void OnMouseDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(int x, int y);
    // From two corners, normalised.
    void SetSelectionRect(int x1, int y1, int x2, int y2);
    // A line appended to the free-form outline, joined to the one before.
    void AddPathLine(int x1, int y1, int x2, int y2);

    void DrawScreen();
    void DrawSelection();
    // The shutter's frames, one every kShutterFrameMs; then runs (not when stopped).
    void PlayShutter(std::function<void()> then);
    // A capture on its way is dropped: the drag and the shutter end, nothing is handed on.
    void Cancel();

    // The part of the screen the cut covers: the selection, the whole screen, or the free-form
    // outline's bounds in whole pixels.
    CRect GetCutRect() const;
    const CRect& GetScreenRect() const { return screenRect; }
    const CRect& GetSelectionRect() const { return selectionRect; }
    const QPainterPath& GetPath() const { return path; }
    const QImage& GetScreenImage() const { return screenImage; }
    const QImage& GetCutImage() const { return cutImage; }
    // What the owner shows now.
    const QImage& GetFrame() const { return frame; }
    bool IsSelecting() const { return selecting != 0; }
    // Tests and headless use run the shutter's frames with RunNow.
    TimedSteps& GetShutter() { return shutter; }

protected:
    void SetScreenRect(const CRect& rect) { screenRect = rect; }

private:
    void EnsureBackBitmap();
    void Present(const QImage& picture);
    // The cut, the shutter, then the delivery (and the outline emptied after a free-form one).
    void CutAndDeliver();

    CRect screenRect;
    CRect selectionRect;
    ICameraWindow* owner = nullptr; // not owned
    int selecting = 0;
    QPoint lastPoint;
    QPoint startPoint;
    int source = kCaptureScreen;
    int mode = kCaptureRect;
    QPainterPath path;
    QImage screenImage;
    QImage cutImage;
    QImage backBitmap; // the dimmed screen, made once per start and kept for the drag
    QImage frame;
    TimedSteps shutter;
};
