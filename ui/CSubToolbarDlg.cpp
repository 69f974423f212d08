#include "ui/CSubToolbarDlg.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "ui/CTitleTip.h"
#include "ui/CVirButton.h"
#include "ui/PopupPlacement.h"
#include "ui/ToolBarLayout.h"
#include "ui/ToolBarXml.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CSubToolbarDlg::CSubToolbarDlg(QWidget* board)
    : CLayeredWindow(board), layoutPath(JoinPath(GetProgramFolder(), kMainToolBarFile))
{
    setWindowTitle(QStringLiteral("Vantora tools"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const QImage loaded = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kSubToolbarSkinFile));
    skin = loaded.isNull() ? QImage() : loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Attach(this, this);
}

CSubToolbarDlg::~CSubToolbarDlg() = default;

int CSubToolbarDlg::LoadGroup(int groupId)
{
    RemoveAllButtons();
    CXmlDocumentWrapper layout;
    if (!layout.Load(layoutPath))
        return 0;
    const QString icons = IconFolderOf(layoutPath);
    for (const XmlNodePtr& button : ChildElements(ToolBarElement(layout))) {
        if (IntAttribute(button, 1) == groupId) {
            AddButtonsFrom(*this, this, button, icons);
            break;
        }
    }
    return 1;
}

int CSubToolbarDlg::Popup(int x, int y, int leftLimit, int groupId)
{
    LoadGroup(groupId);
    const int n = int(buttonsA.size());
    if (n == 0) {
        hide(); // the previous group's row is gone with its buttons
        return 0;
    }
    const int w = SubToolbarWidth(n);
    // A long row under a bar near the screen's right edge moves left to stay in sight.
    const QRect screen = ScreenRectAt(QPoint(x, y));
    const int left = std::max(std::min(std::max(x - w / 2, leftLimit), screen.right() + 1 - w), screen.left());
    const int h = skin.isNull() ? kSubSkinHeight : skin.height();
    setGeometry(left, y, w, h);
    for (int i = 0; i < n; ++i) {
        const int bx = kSubFirstX + kSubButtonPitch * i;
        buttonsA[size_t(i)]->SetRect(CRect(bx, kSubFirstY, bx + kSubButtonSize, kSubFirstY + kSubButtonSize));
    }
    show();
    raise();
    activateWindow();
    Redraw();
    return 1;
}

void CSubToolbarDlg::DrawBackground(QPainter& g)
{
    if (skin.isNull()) {
        CVirToolBar::DrawBackground(g); // a plain frame: the buttons stay in sight
        return;
    }
    g.setRenderHint(QPainter::Antialiasing);
    const int w = windowRect.Width(), h = windowRect.Height();
    DrawNineSlice(g, skin, CRect(0, 0, w, h), kSubSkinBorder, 0, kSubSkinBorder, h);
    DrawButtons(g);
}

void CSubToolbarDlg::ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect)
{
    ShowButtonTip(buttonId, text, centre, rect);
}

void CSubToolbarDlg::OnButtonClicked(int buttonId)
{
    PostWindowMessage(parentWidget(), WM_TOOLBAR_COMMAND, buttonId, 0);
}

void CSubToolbarDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSubToolbarDlg::mouseMoveEvent(QMouseEvent* event)
{
    TrackTip(event->globalPosition().toPoint());
    OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSubToolbarDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CSubToolbarDlg::keyPressEvent(QKeyEvent* event)
{
    if (IsSwallowedKey(event->key())) {
        event->accept();
        return;
    }
    CLayeredWindow::keyPressEvent(event);
}

void CSubToolbarDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        if (tip)
            tip->Hide();
        if (HidesOnFocusTo(QApplication::activeWindow()))
            hide();
    }
    CLayeredWindow::changeEvent(event);
}

void CSubToolbarDlg::KeepOpenFor(QWidget* popup)
{
    keptOpenFor.emplace_back(popup);
}

bool CSubToolbarDlg::HidesOnFocusTo(const QWidget* to) const
{
    if (!to)
        return true;
    return std::none_of(keptOpenFor.begin(), keptOpenFor.end(), [to](const QPointer<QWidget>& p) { return p == to; });
}

void CSubToolbarDlg::leaveEvent(QEvent* event)
{
    TrackTip(QCursor::pos());
    CLayeredWindow::leaveEvent(event);
}
