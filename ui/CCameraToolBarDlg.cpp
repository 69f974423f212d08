#include "ui/CCameraToolBarDlg.h"

#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "ui/CTitleTip.h"
#include "ui/CVirButton.h"
#include "ui/LanguageText.h"
#include "ui/ToolBarLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kSourceScreen = 163;
constexpr int kSourcePage = 164;
constexpr int kTitleTextId = 84;
constexpr QRgb kTitleInk = 0xFF000000;
constexpr float kTitleSize = 10.0f;

QString IconPath(const QString& file)
{
    return JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + file);
}

QImage LoadIcon(const QString& file)
{
    const QImage loaded = LoadImageFromFile(IconPath(file));
    return loaded.isNull() ? QImage() : loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

CCameraToolBarDlg::CCameraToolBarDlg(QWidget* board) : CLayeredWindow(board)
{
    setWindowTitle(QStringLiteral("CameraToolBar"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    for (size_t i = 0; i < std::size(kCameraUnderlays); ++i)
        underlays[i] = LoadIcon(QString::fromLatin1(kCameraUnderlays[i]));
    SetBackgroundImage(IconPath(kCameraBarSkinFile));
}

CCameraToolBarDlg::~CCameraToolBarDlg() = default;

bool CCameraToolBarDlg::OnInitDialog()
{
    Attach(this, this);
    // Without its skin the bar keeps its size, so its buttons stay where they belong.
    const QImage& skin = GetBackgroundImage();
    resize(skin.isNull() ? QSize(kCameraBarWidth, kCameraBarHeight) : skin.size());
    LoadButtons();
    Redraw();
    return true;
}

void CCameraToolBarDlg::LoadButtons()
{
    RemoveAllButtons();
    for (const CameraButtonRow& b : kCameraButtons)
        AddButton(this, LoadLanguageText(b.id), b.id, b.rect, IconPath(QString::fromLatin1(b.icon)), QString(),
                  QString(), QString());
    ShowSourceFace();
}

void CCameraToolBarDlg::ShowSourceFace()
{
    SetButtonVisible(kSourceScreen, sourceFlag == 1);
    SetButtonVisible(kSourcePage, sourceFlag != 1);
}

void CCameraToolBarDlg::ShowAt(QPoint anchor)
{
    move(anchor.x() - width() / 2, anchor.y());
    show();
    raise();
    activateWindow();
    Redraw();
}

void CCameraToolBarDlg::DrawBackground(QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = windowRect.Width(), h = windowRect.Height();
    if (background.isNull()) {
        CVirToolBar::DrawBackground(g); // a plain frame with the buttons
        return;
    }
    g.drawImage(QRect(0, 0, w, h), background);
    DrawTextInRectAtSize(g, kTitleInk, LoadLanguageText(kTitleTextId), kTitleSize, kCameraTitleRect, false);
    DrawButtons(g);
}

void CCameraToolBarDlg::OnButtonClicked(int buttonId)
{
    if (buttonId == kSourceScreen || buttonId == kSourcePage) {
        sourceFlag = buttonId == kSourceScreen ? 0 : 1;
        ShowSourceFace();
        Redraw();
    }
    if (parentWidget())
        PostWindowMessage(parentWidget(), WM_TOOLBAR_COMMAND, buttonId, 0);
}

void CCameraToolBarDlg::ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect)
{
    ShowButtonTip(buttonId, text, centre, rect);
}

void CCameraToolBarDlg::OnLeftDown(QPoint p)
{
    if (!OnMouseDown(p.x(), p.y()) && kCameraCloseRect.PtInRect(p))
        hide();
}

void CCameraToolBarDlg::OnFocusLost(QWidget* to)
{
    if (tip)
        tip->Hide();
    hide();
    if (companion && companion != to)
        companion->hide();
}

void CCameraToolBarDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLeftDown(event->position().toPoint());
}

void CCameraToolBarDlg::mouseMoveEvent(QMouseEvent* event)
{
    TrackTip(event->globalPosition().toPoint());
    OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CCameraToolBarDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void CCameraToolBarDlg::keyPressEvent(QKeyEvent* event)
{
    if (IsSwallowedKey(event->key())) {
        event->accept();
        return;
    }
    CLayeredWindow::keyPressEvent(event);
}

void CCameraToolBarDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        OnFocusLost(QApplication::activeWindow());
    CLayeredWindow::changeEvent(event);
}
