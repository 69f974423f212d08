/*
 * Connects the panel's logic to a real window: pointer events go to the logic in panel
 * coordinates, while the board gets screen coordinates. A drag begins when the logic calls
 * StartDrag; from then on moves also go to the board, until the left release drops or cancels it.
 * The category menu is made on first use, then refilled from the library at each opening.
 */
#include "app/CResIndexDlg.h"

#include "app/CResClassifyDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

CResIndexDlg::CResIndexDlg(QWidget* owner, IResourceBoard* board, FileNode* document)
    : CLayeredWindow(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), board(board)
{
    setWindowTitle(QStringLiteral("ResourceLibrary"));
    SetDocument(document);
}

CResIndexDlg::~CResIndexDlg() = default;

bool CResIndexDlg::OnInitDialog()
{
    setGeometry(GetPanelRectangle().ToQRect());
    return true;
}

void CResIndexDlg::SetShown(bool shown)
{
    if (shown == isVisible())
        return;
    if (shown) {
        // The screen may have changed since the panel was laid out.
        Layout();
        // Layout has to come first, as it settles the rectangle used here; the picture is
        // presented before the window shows.
        setGeometry(GetPanelRectangle().ToQRect());
        Present();
        show();
        raise();
    } else {
        hide();
    }
}

void CResIndexDlg::StartDrag(int32_t kind, const QImage& image, const DragValue& value)
{
    if (!board)
        return;
    resourceDrag = true;
    board->StartResourceDrag(kind, image, value);
}

void CResIndexDlg::ShowDragCursor()
{
    if (board)
        setCursor(board->PageDragCursor());
}

CRect CResIndexDlg::GetPanelRect()
{
    return CRect::FromQRect(frameGeometry());
}

void CResIndexDlg::ShowSubClassMenu(int x, int y, int category)
{
    // The arrow's middle in the panel, over the panel's top edge on the screen.
    const QRect panel = frameGeometry();
    // The arrow is in panel coordinates: with the panel's left edge at 100 and an arrow from 40 to
    // 60, the menu is centred on 150.
    const CRect& a = GetArrowRect(category);
    ShowClassifyMenu(panel.left() + (a.left + a.right) / 2, panel.top(), category);
}

void CResIndexDlg::ShowClassifyMenu(int x, int y, int category)
{
    if (!classifyMenu) {
        classifyMenu = std::make_unique<CResClassifyDlg>(this);
        classifyMenu->OnInitDialog();
    }
    switch (category) {
    case kResImages: classifyMenu->FillImageFolders(); break;
    case kResTexts: classifyMenu->FillTextEntries(); break;
    case kResCustom: classifyMenu->FillCustomFolders(); break;
    case kResDiscipline: classifyMenu->FillDisciplineFiles(); break;
    default: return;
    }
    // Read after the fill, which sizes the menu. For x 500, y 800 and a menu 200 by 300, the left
    // edge is 400 and the top 500.
    const CRect r = classifyMenu->GetWindowRect();
    classifyMenu->setGeometry(x - r.Width() / 2, y - r.Height(), r.Width(), r.Height());
    classifyMenu->Redraw();
    classifyMenu->show();
    classifyMenu->raise();
    // The menu closes itself on losing activation, so it must first have it; otherwise a click
    // elsewhere would leave it open.
    classifyMenu->activateWindow();
}

void CResIndexDlg::DropOnCurrent(const PageNode& page, QPoint screenPoint)
{
    CResIndex::DropOnCurrent(page, screenPoint - frameGeometry().topLeft());
}

void CResIndexDlg::ScheduleNotices()
{
    if (noticesQueued)
        return;
    // Further requests before the event loop runs again share this one call.
    noticesQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the notices show, so that a request made meanwhile queues another round
        // instead of being lost.
        noticesQueued = false;
        ShowPendingNotices();
    });
}

void CResIndexDlg::mousePressEvent(QMouseEvent* event)
{
    CLayeredWindow::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    OnMouseDown(p.x(), p.y());
}

void CResIndexDlg::mouseMoveEvent(QMouseEvent* event)
{
    CLayeredWindow::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
    // The press keeps the pointer with the panel: a drag that left it goes on over the board.
    if (resourceDrag && board)
        board->DragResourceTo(event->globalPosition().toPoint());
}

void CResIndexDlg::mouseReleaseEvent(QMouseEvent* event)
{
    CLayeredWindow::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (resourceDrag && board) {
        // Ended before the board is called, so that moves arriving during the drop are no longer
        // passed on as a drag.
        resourceDrag = false;
        if (rect().contains(p))
            board->CancelResourceDrag(); // back over the panel: the item stays where it is
        else
            board->DropResourceAt(event->globalPosition().toPoint());
    }
    OnMouseUp(p.x(), p.y());
    unsetCursor();
}

void CResIndexDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return;
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (event->modifiers() & Qt::ShiftModifier) && board) {
        // Qt::Key_A is itself 65, so the board gets the capital letter's code: 67 for C.
        board->OnPanelKey(key - Qt::Key_A + 65, true);
        return;
    }
    CLayeredWindow::keyPressEvent(event);
}
