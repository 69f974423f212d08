#pragma once
// The floating main toolbar: its position, skin and buttons come from "UI/MainToolBar.xml".
// A click on a button posts the button id to the board as a toolbar command; a group button
// also opens its sub-toolbar under it and moves the marker onto it. A press off the buttons
// (or any press in drag mode, or a press on a button dragged further than 20 px) drags the bar.

#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QPoint>

class CSubToolbarDlg;

// A press on a button that moves further than this drags the bar instead of clicking.
inline constexpr double kDragFromButtonDistance = 20.0;

class CMainToolBar : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    // board: the window the commands go to; subToolbar: the one the groups open (may be null).
    CMainToolBar(QWidget* board, CSubToolbarDlg* subToolbar);
    ~CMainToolBar() override;

    // Attaches, reads the layout, moves the window to its place and composes it.
    bool OnInitDialog();
    // Reads the layout file: 1, or 0 when the file or its background picture does not load
    // (then no buttons are read and the window keeps its place).
    int LoadFromXml(const QString& path) override;
    void SetLayoutPath(const QString& path) { layoutPath = path; }
    const QString& GetLayoutPath() const { return layoutPath; }

    void DrawBackground(QPainter& g) override;
    void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) override;
    void OnButtonClicked(int buttonId) override;

    void SetDragMode(int flag) { dragMode = flag; }
    int GetDragMode() const { return dragMode; }
    void PostCommand(int buttonId);
    int GetMarkerIndex() const { return markerIndex; }
    bool IsDragging() const { return dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The window system moves the bar when it can; else the bar follows the pointer itself.
    void StartMove(QPoint globalPoint);
    void EndMove();

    CSubToolbarDlg* subToolbar; // not owned: the board owns both
    QString layoutPath;
    int dragMode = 0;
    QPoint pressPoint;
    int pressedOnButton = 0;
    QImage marker;
    int markerIndex = 0;
    bool dragging = false;
    QPoint grabOffset;
};
