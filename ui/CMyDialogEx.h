#pragma once
// A tool-window base that snaps to a screen edge while it is dragged near one, then slides
// out of sight until the pointer comes back, leaving a strip visible; it also tells its
// subclass when it loses activation after a click had activated it.
//
// The decisions live in DockingState, a plain record tested headless; CMyDialogEx only feeds
// it window moves, pointer entries and its two timers (100 watches the pointer, 101 slides).

#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

struct DockingState {
    enum Edge { None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };

    int autoHide = 1;
    int sideDocked = 0;
    int watching = 0;
    int savedHeight = 0;
    int bottomMargin = 0;
    int topOffset = 0;
    int strip = 4;
    int edge = None;
    int slideDone = 0;
    int hiding = 0;

    // The rectangle a drag proposes, docked by where the cursor is. Leaving every edge stops
    // the watch (the caller stops timer 100 when stopWatch is set).
    QRect OnMoving(QRect proposed, QPoint cursor, QSize screen, bool& stopWatch);
    // The pointer is over the window at x: true when the watch and an inward slide start.
    bool OnPointerOver(int x, QSize screen);
    // Timer 100: true when the pointer has left the window grown by 20 px and the window
    // starts sliding out (the caller stops the watch and starts the slide).
    bool OnWatchTick(QPoint cursor, QRect window);
    // One step of the slide from window; the window itself when it is not docked or may
    // not hide. Reaching the end sets slideDone.
    QRect SlideStep(QRect window, QSize screen);
};

class CMyDialogEx : public QWidget {
    Q_OBJECT
public:
    explicit CMyDialogEx(QWidget* parent = nullptr);

    DockingState& Docking() { return docking; }

protected:
    // After a click had activated the window, it lost activation.
    virtual void OnClickDeactivate() {}

    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void WatchTick();
    void SlideTick();
    QSize ScreenSize() const;

    DockingState docking;
    QTimer watchTimer; // 100
    QTimer slideTimer; // 101
    bool placing = false; // true while the window moves itself
    static bool activatedByClick;
};
