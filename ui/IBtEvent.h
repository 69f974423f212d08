#pragma once
// What a drawn button tells the object it reports to (its sink): repaint, a press or release
// that resets the other buttons, a click, a hover that wants a tooltip, and underlays drawn
// beneath a button's picture in each of its states.

#include "platform/CRect.h"

#include <QPoint>
#include <QString>

class QImage;

class IBtEvent {
public:
    virtual ~IBtEvent() = default;
    virtual void Redraw() = 0;
    virtual void ResetButtons(int buttonId) {}
    // Reported last by the button: the handler may delete the button, even all buttons.
    virtual void OnButtonClicked(int buttonId) {}
    virtual void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) {}
    // Pictures drawn beneath a button's own picture; null for none.
    virtual const QImage* NormalUnderlay(int imageIndex) { return nullptr; }
    virtual const QImage* SelectedUnderlay(int imageIndex) { return nullptr; }
    virtual const QImage* PressedUnderlay(int imageIndex) { return nullptr; }
    virtual const QImage* FourthUnderlay(int imageIndex) { return nullptr; }
};
