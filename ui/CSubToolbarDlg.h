#pragma once
// The one sub-toolbar: the row of buttons that drops down under a group button of the main
// toolbar. Each Popup refills it with that group's buttons from "UI/MainToolBar.xml", lays
// them out in a row whatever the file says, and shows it centred under the group. Its buttons
// post their ids to the board like the main toolbar's. It hides when it loses the focus.

#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QPointer>
#include <vector>

class CSubToolbarDlg : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    explicit CSubToolbarDlg(QWidget* board);
    ~CSubToolbarDlg() override;

    // Replaces the buttons by the group's: 1 when the layout file loaded (also when no group
    // has the id: then there are no buttons), else 0.
    int LoadGroup(int groupId);
    // Fills, places (centred on x, never left of leftLimit, top at y) and shows; 0 without
    // showing when the group has no buttons.
    int Popup(int x, int y, int leftLimit, int groupId);
    void SetLayoutPath(const QString& path) { layoutPath = path; }
    // A popup opened from one of the buttons: the bar stays open while the focus goes to it.
    void KeepOpenFor(QWidget* popup);
    // Whether losing the focus to `to` hides the bar.
    bool HidesOnFocusTo(const QWidget* to) const;

    void DrawBackground(QPainter& g) override;
    void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) override;
    void OnButtonClicked(int buttonId) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString layoutPath;
    QImage skin;
    std::vector<QPointer<QWidget>> keptOpenFor;
};
