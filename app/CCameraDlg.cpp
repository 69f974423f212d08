#include "app/CCameraDlg.h"

#include "app/CVantoraDlg.h"
#include "platform/Utilities.h"
#include "platform/X11Desktop.h"
#include "ui/CCameraToolBarDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CCameraDlg::CCameraDlg(CVantoraDlg& board)
    : QWidget(&board, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), board(board)
{
    setWindowTitle(QStringLiteral("Camera"));
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::StrongFocus);
    SetOwner(this);
}

CCameraDlg::~CCameraDlg() = default;

bool CCameraDlg::OnInitDialog()
{
    setGeometry(0, 0, GetScreenWidth(), GetScreenHeight());
    SetScreenRect(CRect(0, 0, GetScreenWidth(), GetScreenHeight()));
    return true;
}

void CCameraDlg::Start()
{
    CCamera::Start();
    // Without a picture of the screen there is nothing to choose from.
    if (GetMode() == kCaptureFullScreen || GetScreenImage().isNull())
        return;
    show();
    raise();
    activateWindow();
    setFocus();
}

QImage CCameraDlg::Grab()
{
    switch (GetSource()) {
    case kCaptureScreen: {
        // The capture toolbar the teacher just pressed is one of the board's windows too. In
        // the modes that show this window it would hide anyway as the window takes the focus.
        CCameraToolBarDlg* bar = board.GetCameraToolbar();
        const bool barShown = bar && bar->isVisible();
        if (barShown)
            bar->hide();
        const std::unique_ptr<QImage> shot = board.CaptureDesktop();
        if (barShown && GetMode() == kCaptureFullScreen)
            bar->show();
        return shot ? *shot : QImage();
    }
    case kCapturePage:
        if (isVisible()) {
            hide();
            SyncWithDisplay();
        }
        return CCamera::Grab();
    default:
        return {};
    }
}

void CCameraDlg::Deliver()
{
    // A board away (the desktop shown) takes no picture; the capture ends all the same.
    if (board.isVisible()) {
        const CRect target = GetCutRect();
        // The document adds the picture's frame around the part: the picture lies exactly
        // where it was taken.
        if (!GetCutImage().isNull() && !target.IsRectEmpty()) {
            board.InsertImage(GetCutImage(), target);
            board.SaveUndo();
        }
    }
    const bool shown = isVisible();
    hide();
    if (shown)
        ReturnToBoard();
}

void CCameraDlg::CancelCapture()
{
    Cancel();
    hide();
    ReturnToBoard();
}

void CCameraDlg::ReturnToBoard()
{
    board.ShowFloatingWindows(board.GetVisibleWindows());
    if (board.isVisible())
        board.activateWindow();
}

CRect CCameraDlg::ClientRect() const
{
    return CRect(0, 0, width(), height());
}

void CCameraDlg::ShowFrame(const QImage&)
{
    update();
}

void CCameraDlg::paintEvent(QPaintEvent* event)
{
    QPainter g(this);
    const QImage& frame = GetFrame();
    if (frame.isNull())
        g.fillRect(event->rect(), Qt::black);
    else
        g.drawImage(event->rect(), frame, event->rect());
}

void CCameraDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CCameraDlg::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CCameraDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CCameraDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CancelCapture();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
