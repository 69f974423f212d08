/*
 * Maps pointer x to an integer value linearly and reports each change to the sink. A press starts
 * a drag, and moves and releases count only while it lasts and inside the rectangle. Init must
 * come first, as it supplies the rectangle and range.
 */
#include "ui/CVirSlider.h"

void CVirSlider::Init(ISliderEvent* s, int left, int top, int right, int bottom, int lo, int hi)
{
    sink = s;
    rect = CRect(left, top, right, bottom);
    minimum = lo;
    maximum = hi;
    value = lo;
    pressed = false;
}

void CVirSlider::SetValueFromX(int x)
{
    const int width = rect.Width();
    // Nothing to divide by: the value stays at the bottom of the range.
    if (width <= 0 || maximum == minimum) {
        value = minimum;
        return;
    }
    // The cast truncates. With left 10, width 200 and range 0 to 100, x = 60 gives 25 and x = 209
    // gives 99.
    value = minimum + int(double(x - rect.left) / double(width) * double(maximum - minimum));
}

bool CVirSlider::OnMouseDown(int x, int y)
{
    if (!rect.PtInRect(x, y))
        return false;
    SetValueFromX(x);
    if (sink)
        sink->OnSliderChange();
    pressed = true;
    return true;
}

bool CVirSlider::OnMouseMove(int x, int y)
{
    if (!pressed || !rect.PtInRect(x, y))
        return false;
    SetValueFromX(x);
    if (sink)
        sink->OnSliderChange();
    return true;
}

bool CVirSlider::OnMouseUp(int x, int y)
{
    if (!pressed || !rect.PtInRect(x, y))
        return false;
    SetValueFromX(x);
    if (sink) {
        // The value is already updated here, and IsPressed still returns true during both calls.
        sink->OnSliderChange();
        sink->OnSliderRelease();
    }
    pressed = false;
    return true;
}

QPoint CVirSlider::GetThumbPoint() const
{
    const float ratio = maximum == minimum ? 0.0f : float(value - minimum) / float(maximum - minimum);
    return QPoint(rect.left + int(float(rect.Width()) * ratio), (rect.top + rect.bottom) / 2);
}
