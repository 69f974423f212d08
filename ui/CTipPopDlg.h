#pragma once
// The board's own question box: a frameless window drawn from two skins, centred on the
// screen, with a message and one to three buttons, run modally until a button is pressed.
// Without its skins it draws a plain frame, so a question can always be answered.

#include "platform/CRect.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QEventLoop;

// Box types and results.
enum TipBoxType { TipBoxOk = 1, TipBoxYesNo = 2, TipBoxOkCancel = 3, TipBoxYesNoCancel = 4 };
enum TipBoxResult { TipResultOk = 1, TipResultCancel = 2, TipResultYes = 6, TipResultNo = 7 };

// Where everything of a box lies, in the box's own coordinates. A button the type does not
// have keeps an empty rectangle.
struct TipPopLayout {
    int width = 0;
    int height = 0;
    CRect message;
    CRect ok, yes, no, cancel;
};

// The layout of a box of `type` for `text`, with the box height and the button height taken
// from the skins (the skin measures when a skin is missing).
TipPopLayout LayoutTipPop(const QString& text, int type, int boxHeight, int buttonHeight);
// The box's top-left corner that centres a box of that size on a screen of that size.
QPoint CentreOnScreen(int width, int height, int screenWidth, int screenHeight);

class CTipPopDlg : public QWidget {
    Q_OBJECT
public:
    enum Pressed { PressedNone = 0, PressedOk = 1, PressedYes = 2, PressedNo = 3, PressedCancel = 4 };

    CTipPopDlg(QWidget* parent, const QString& text, int type);
    ~CTipPopDlg() override;

    // Shows the box and waits until it is answered; the result of the pressed button.
    int DoModal();
    // The box as it is drawn, W x H, 32-bit ARGB.
    QImage Render() const;

    const TipPopLayout& Layout() const { return layout; }
    // The result a press at p (box coordinates) gives; 0 outside the buttons.
    int HitResult(QPoint p) const;
    int Result() const { return result; }
    bool HasSkins() const { return !dialogSkin.isNull() && !buttonSkin.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void End(int pressedButton);
    void DrawButton(QPainter& g, const CRect& rect, const QString& label) const;

    QImage dialogSkin;
    QImage buttonSkin;
    QString message;
    int boxType = TipBoxOk;
    TipPopLayout layout;
    int result = 0;
    QEventLoop* loop = nullptr; // the running DoModal's loop, not owned
};

// Asks text with a box of type over parent and returns the result (1 Ok, 6 Yes, 7 No,
// 2 Cancel): what the board's Ask answers with.
int AskWithTipBox(QWidget* parent, const QString& text, int type);
