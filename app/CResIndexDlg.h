#pragma once
// The resource library's window: a frameless panel window that the board makes on its first
// resource-library command and then shows and hides with the same command. It hosts the
// panel's logic (CResIndex), shows its picture with per-pixel alpha, feeds it the pointer,
// carries a drag that leaves the panel on to the board (the board draws the dragged picture
// and places the item where it is released), shows the page-drag cursor, opens the category
// menus and answers the board as its IResourcePanel.
//
// The panel never takes the keyboard from the board; keys it gets anyway are the board's
// (Shift and a letter) or swallowed (Enter and Escape never close it).

#include "board/IResourcePanel.h"
#include "exchange/CResIndex.h"
#include "ui/CLayeredWindow.h"

#include <memory>

class CResClassifyDlg;
class FileNode;
class QKeyEvent;

class CResIndexDlg : public CLayeredWindow, public CResIndex, public IResourcePanel {
    Q_OBJECT
public:
    // owner: the board window; board: what the panel asks of it; document: the board's.
    CResIndexDlg(QWidget* owner, IResourceBoard* board, FileNode* document);
    ~CResIndexDlg() override;

    // Placed on the panel's rectangle at the bottom of the screen, hidden.
    bool OnInitDialog();

    // ---- the lists' sink ----
    void StartDrag(int32_t kind, const QImage& image, const DragValue& value) override;
    void ShowDragCursor() override;
    CRect GetPanelRect() override;
    void ShowSubClassMenu(int x, int y, int category) override;

    // ---- the board's view of the panel ----
    bool IsShown() const override { return isVisible(); }
    void Toggle() override { SetShown(!isVisible()); }
    void SetShown(bool shown) override;
    QRect ScreenRect() const override { return frameGeometry(); }
    void DropOnCurrent(const PageNode& page, QPoint screenPoint) override;
    void Redraw() override { Present(); }
    void OnLanguageChanged() override { CResIndex::OnLanguageChanged(); }
    int32_t GetCategory() const override { return CResIndex::GetCategory(); }

    // The category's menu over (x, y) of the screen, its bottom edge on y.
    void ShowClassifyMenu(int x, int y, int category);
    CResClassifyDlg* GetClassifyMenu() const { return classifyMenu.get(); }
    // Whether a drag that left the panel is on.
    bool IsDraggingResource() const { return resourceDrag; }

protected:
    void ShowPanelPicture(const QImage& picture) override { ShowPicture(picture); }
    void ScheduleNotices() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    IResourceBoard* board;
    std::unique_ptr<CResClassifyDlg> classifyMenu;
    bool resourceDrag = false;
    bool noticesQueued = false;
};
