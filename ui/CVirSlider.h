#pragma once
// The logic of a horizontal slider that its popup paints: pointer x positions inside the
// slider's rectangle become an integer value in a range, told to the owner through
// ISliderEvent. The owner draws the track and puts the thumb at GetThumbPoint.

#include "platform/CRect.h"

#include <QPoint>

class ISliderEvent {
public:
    virtual ~ISliderEvent() = default;
    // The value was set from the pointer (press, drag, release).
    virtual void OnSliderChange() = 0;
    // A drag ended with a release inside the slider, right after OnSliderChange.
    virtual void OnSliderRelease() = 0;
};

class CVirSlider {
public:
    // Rectangle in the popup's client pixels; the value starts at the minimum.
    void Init(ISliderEvent* sink, int left, int top, int right, int bottom, int minimum, int maximum);
    int GetValue() const { return value; }
    // Not clamped, no notification.
    void SetValue(int v) { value = v; }
    void SetPressed(bool flag) { pressed = flag; }
    bool IsPressed() const { return pressed; }
    const CRect& GetRect() const { return rect; }

    // The value under x: the minimum at the left edge, short of the maximum at the right
    // (right is outside). A slider without width or without range gives the minimum.
    void SetValueFromX(int x);
    // Each true when the slider took the point (inside; move and up only while pressed).
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnMouseUp(int x, int y);
    // Where the thumb's centre stands; at the left without a range.
    QPoint GetThumbPoint() const;

private:
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    CRect rect;
    bool pressed = false;
    ISliderEvent* sink = nullptr;
};
