/*
 * Runs a floating bar whose place, skin and buttons come from an XML layout, and decides for each
 * mouse action whether it clicks a button or moves the window. A press either lands on a button or
 * starts a move, a long enough pull turns the first into the second, and the release ends
 * whichever is under way. The fields dragMode, pressed, pressedOnButton and dragging hold that
 * decision between events, so they have to be reset together. Clicks arrive in OnButtonClicked,
 * which posts the command to the parent window.
 */
#include "ui/CMainToolBar.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/CTitleTip.h"
#include "ui/ToolBarLayout.h"
#include "ui/ToolBarXml.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {

// A bar whose layout cannot be read still shows as a small frame the user can see and move.
constexpr int kPlainBarWidth = 60;

} // namespace

CMainToolBar::CMainToolBar(QWidget* board, CSubToolbarDlg* sub)
    : CLayeredWindow(board), subToolbar(sub),
      layoutPath(JoinPath(GetProgramFolder(), kMainToolBarFile)),
      marker(LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kMarkerFile)))
{
    setWindowTitle(QStringLiteral("Vantora toolbar"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A provisional place and size, which stand until a layout has been read completely.
    windowRect = CRect(kMainBarX, kMainBarY, kMainBarX + kPlainBarWidth, kMainBarY + kMainBarHeight);
}

CMainToolBar::~CMainToolBar() = default;

bool CMainToolBar::OnInitDialog()
{
    Attach(this, this);
    // The result is not needed: after a failed load windowRect still holds the rectangle of the
    // constructor, and the bar is shown there as a plain frame.
    LoadFromXml(layoutPath);
    setGeometry(windowRect.ToQRect());
    Redraw();
    return true;
}

int CMainToolBar::LoadFromXml(const QString& path)
{
    CXmlDocumentWrapper layout;
    if (!layout.Load(path))
        return 0;
    const XmlNodePtr bar = ToolBarElement(layout);
    if (!bar)
        return 0;
    const QString icons = IconFolderOf(path);
    // The attributes are taken by position, 0 for x, 1 for y and 2 for the picture name, so their
    // order in the layout file matters.
    SetBackgroundImage(icons + TextAttribute(bar, 2));
    if (background.isNull())
        return 0;
    const int x = IntAttribute(bar, 0), y = IntAttribute(bar, 1);
    // The picture gives the size: x 10, y 20 and a picture of 600 by 80 make the rectangle 10, 20,
    // 610, 100.
    windowRect = CRect(x, y, x + background.width(), y + background.height());
    AddButtonsFrom(*this, this, bar, icons);
    return 1;
}

void CMainToolBar::DrawBackground(QPainter& g)
{
    if (background.isNull()) {
        // The plain frame, so that a bar without its skin is never an invisible window.
        CVirToolBar::DrawBackground(g);
        return;
    }
    g.setRenderHint(QPainter::Antialiasing);
    g.drawImage(QRect(0, 0, windowRect.Width(), windowRect.Height()), background);
    // Markers count from 1 and 0 means none yet, so marker 3 takes its x from entry 2. It is drawn
    // before the buttons and therefore lies beneath them.
    if (markerIndex >= 1 && markerIndex <= kMarkerCount && !marker.isNull())
        g.drawImage(kMarkerX[size_t(markerIndex - 1)], kMarkerY, marker);
    DrawButtons(g);
}

void CMainToolBar::ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect)
{
    ShowButtonTip(buttonId, text, centre, rect);
}

void CMainToolBar::OnButtonClicked(int buttonId)
{
    if (const GroupRow* group = FindGroupRow(buttonId)) {
        const QRect bar = geometry();
        markerIndex = group->markerIndex;
        Redraw();
        if (subToolbar) {
            // An offset of 0 or less marks a group without a sub-toolbar; choosing it closes the
            // one that may still be open from another group.
            if (group->anchorOffset > 0)
                subToolbar->Popup(bar.left() + group->anchorOffset, bar.top() + bar.height(), bar.left() + 2,
                                  buttonId);
            else
                subToolbar->hide();
        }
    }
    // Group buttons and plain buttons alike post their id, after the bar itself is up to date.
    PostCommand(buttonId);
}

void CMainToolBar::PostCommand(int buttonId)
{
    PostWindowMessage(parentWidget(), WM_TOOLBAR_COMMAND, buttonId, 0);
}

void CMainToolBar::StartMove(QPoint globalPoint)
{
    QWindow* handle = windowHandle();
    // There is no window handle until the native window exists, and the system may refuse the
    // move; in both cases the bar follows the pointer itself.
    if (handle && handle->startSystemMove()) {
        // The window manager has the pointer until the drop.
        EndMove();
        return;
    }
    dragging = true;
    // The offset keeps the grabbed point under the pointer. A press at 130, 50 on a bar at 100, 40
    // stores 30, 10, and a pointer at 200, 90 then puts the bar at 170, 80.
    grabOffset = globalPoint - pos();
}

// Drag mode lasts for one move only. In a system move this runs at the start, because the release
// may never reach this window.
void CMainToolBar::EndMove()
{
    dragging = false;
    pressedOnButton = 0;
    pressed = 0;
    dragMode = 0;
}

void CMainToolBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (!dragMode) {
        if (OnMouseDown(p.x(), p.y())) {
            pressPoint = p;
            pressedOnButton = 1;
            return;
        }
        pressedOnButton = 0;
    }
    StartMove(event->globalPosition().toPoint());
}

void CMainToolBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // The tip is tracked before the early returns, so it is kept up to date during a drag as well.
    TrackTip(global);
    if (dragging) {
        move(global - grabOffset);
        return;
    }
    if (dragMode)
        return;
    const QPoint p = event->position().toPoint();
    // The distance is measured in a straight line: 12 right and 16 down is exactly 20 and still a
    // click, 13 and 16 is about 20.6 and moves the bar.
    if (pressedOnButton && pressed &&
        std::hypot(double(p.x() - pressPoint.x()), double(p.y() - pressPoint.y())) > kDragFromButtonDistance) {
        // The bar moves instead: the pressed button must not click at the drop.
        ResetButtons(0);
        Redraw();
        pressedOnButton = 0;
        StartMove(global);
        return;
    }
    if (!pressed)
        OnMouseMove(p.x(), p.y());
}

void CMainToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The end of a move skips OnMouseUp, so no button can click at the drop.
    if (dragging) {
        EndMove();
        return;
    }
    pressed = 0;
    if (dragMode)
        return;
    const QPoint p = event->position().toPoint();
    OnMouseUp(p.x(), p.y());
}

void CMainToolBar::keyPressEvent(QKeyEvent* event)
{
    if (IsSwallowedKey(event->key())) {
        event->accept();
        return;
    }
    // Shift + a letter is one of the board's shortcuts, wherever the focus is.
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z && (event->modifiers() & Qt::ShiftModifier) &&
        parentWidget())
        QCoreApplication::postEvent(parentWidget(),
                                    new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
    // The event queue owns the posted copy and deletes it after delivery. The original still goes
    // to the base class.
    CLayeredWindow::keyPressEvent(event);
}

void CMainToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        if (tip)
            tip->Hide();
        dragMode = 0;
    }
    CLayeredWindow::changeEvent(event);
}

void CMainToolBar::leaveEvent(QEvent* event)
{
    // A leave event carries no position, so the cursor is asked for it.
    TrackTip(QCursor::pos());
    CLayeredWindow::leaveEvent(event);
}
