#pragma once
// The balloon that names a toolbar button while the pointer rests on it: a white rounded box
// with an arrow pointing at the button, beside it on the side the screen leaves room for.
// It never takes the activation nor the mouse: input passes through it to the window below,
// so a hide that is missed can never take the mouse away from the program. It hides when the
// pointer leaves the button (told by the owner's moves, and checked every 2 s).

#include "platform/CRect.h"
#include "ui/CLayeredWindow.h"

#include <QBasicTimer>
#include <QFont>
#include <QPainterPath>
#include <QString>

// Where the box lies against the point: 0 above with the arrow at its bottom-left, 1 below
// with the arrow at its top-left, 2 above with the arrow at its bottom-right, 3 below with
// the arrow at its top-right.
enum TipSide { kTipAboveLeft = 0, kTipBelowLeft = 1, kTipAboveRight = 2, kTipBelowRight = 3 };

struct TipPlacement {
    int side = kTipAboveLeft;
    CRect rect; // on the screen
};

// The balloon for a text of tw x th pointing at (x, y) on the screen: above and to the right
// of the point unless that leaves the top or the right edge of the screen.
TipPlacement PlaceTip(int x, int y, int textWidth, int textHeight, int arrowHeight, int screenWidth);
// The balloon's outline in a window of w x h.
QPainterPath BalloonPath(int side, int w, int h, int arrowWidth, int arrowHeight);
// The box the text is centred in.
CRect BalloonTextBox(int side, int w, int h, int arrowHeight);
// The whole balloon, w x h, 32-bit ARGB.
QImage RenderBalloon(int side, int w, int h, int arrowWidth, int arrowHeight, const QString& text,
                     const QFont& font);

class CTitleTip : public CLayeredWindow {
    Q_OBJECT
public:
    explicit CTitleTip(QWidget* parent);
    ~CTitleTip() override;

    // hover and point in the parent's coordinates. Nothing when hover is empty, the point lies
    // outside it, the tip is already shown or no window of the program has the focus.
    void Show(const CRect& hover, QPoint point, const QString& text, int arrowWidth, int arrowHeight);
    void Hide();
    void DrawBalloon();
    // The pointer is at this screen point: the tip hides once it is off the item described.
    void OnPointerMove(QPoint globalPoint);

    const QString& GetText() const { return text; }
    int GetSide() const { return side; }
    const CRect& GetHoverRect() const { return hoverRect; }
    const CRect& GetTipRect() const { return tipRect; }
    const QFont& GetFont() const { return font; }

protected:
    // Whether a window of the program has the keyboard focus; tests stand in for the display.
    virtual bool ProgramHasFocus() const;
    void timerEvent(QTimerEvent* event) override;

private:
    QWidget* parentWindow; // not owned
    CRect hoverRect;       // on the screen
    CRect tipRect;
    QString text;
    QFont font;
    int side = kTipAboveLeft;
    int arrowWidth = 10;
    int arrowHeight = 20;
    QBasicTimer checkTimer;
};
