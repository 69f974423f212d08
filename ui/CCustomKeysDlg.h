#pragma once
// The custom-keys bar: a narrow column of the current user's keys at the left or right edge
// of the screen, vertically centred, always on top. A key posts its command to the board like
// a toolbar button; while a slide show runs and the board is hidden, the pen, eraser, select
// and page keys send the slide show its own keystrokes instead, so the teacher annotates and
// turns slides from the bar. The handle slides the bar 40 px in or out; the switch at the
// bottom moves it to the other edge.

#include "platform/CRect.h"
#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// Where everything of the bar lies for n keys of one size on a screen: the window (screen
// coordinates), each key's top-left, the handle and the side switch (client coordinates).
// Without keys nothing is laid out: no key, an empty switch, the bar as high as its handle.
struct CustomKeysLayout {
    QRect window;
    std::vector<QPoint> keys;
    QRect handle;
    QRect sideSwitch;
};
CustomKeysLayout LayOutCustomKeys(int side, QSize screen, QSize handle, int bodyWidth, int keyCount, QSize key);

// What a key does during a slide show with the board hidden: the keystroke to send.
enum class SlideKeystroke { None, CtrlP, CtrlE, CtrlA, Left, Right };
SlideKeystroke SlideKeystrokeFor(int keyId);

// The slide show as the bar sees it; the real one finds the presentation window on the
// display, tests give their own.
class ISlideShow {
public:
    virtual ~ISlideShow() = default;
    virtual bool Exists() = 0;
    // Activates the slide-show window and sends the keystroke.
    virtual void Send(SlideKeystroke keystroke) = 0;
};
// The slide-show window of the display (class "screenClass", or a presentation window of the
// office suite in its place), keystrokes through XTest.
std::unique_ptr<ISlideShow> MakeDisplaySlideShow();

// What the bar asks of the board.
class ICustomKeysOwner {
public:
    virtual ~ICustomKeysOwner() = default;
    virtual bool IsBoardHidden() = 0;
    // A new transparent page, and the board shown again.
    virtual void ShowBoardOnNewTransparentPage() = 0;
};

class CCustomKeysDlg : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    static constexpr int kDialogId = 173;

    // board: the window the commands go to.
    explicit CCustomKeysDlg(QWidget* board, ICustomKeysOwner* owner = nullptr);
    ~CCustomKeysDlg() override;

    bool OnInitDialog();
    // The keys of the layout file whose "show" is 1, then the layout.
    void LoadKeys();
    void Reload();
    void Layout();
    void PostToolbarCommand(int id);
    void OnKey(int id);

    void DrawBackground(QPainter& g) override;
    void OnButtonClicked(int buttonId) override;
    void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) override;

    // A left press at a client point, after the buttons had it.
    void OnLeftDown(QPoint p);

    int GetSide() const { return side; }
    const CustomKeysLayout& GetLayout() const { return layout; }
    void SetLayoutPath(const QString& path) { layoutPath = path; }
    void SetSlideShow(std::unique_ptr<ISlideShow> show);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize ScreenSize() const;

    ICustomKeysOwner* owner; // not owned
    std::unique_ptr<ISlideShow> slideShow;
    int side = 0;
    QImage body;
    QImage handleImage;
    QString layoutPath;
    CustomKeysLayout layout;
};
