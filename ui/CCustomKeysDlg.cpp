#include "ui/CCustomKeysDlg.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/SlideShowWindow.h"
#include "platform/UserConfig.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "ui/CTitleTip.h"
#include "ui/CVirButton.h"
#include "ui/CustomKeysLayout.h"
#include "ui/ToolBarXml.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace {

constexpr int kSlideDistance = 40;
constexpr int kShowAttribute = 10;

class DisplaySlideShow : public ISlideShow {
public:
    bool Exists() override { return FindSlideShowWindow() != 0; }
    void Send(SlideKeystroke keystroke) override
    {
        const uint32_t window = FindSlideShowWindow();
        if (!window)
            return;
        switch (keystroke) {
        case SlideKeystroke::CtrlP: SendKeystrokeToWindow(window, 'p', true); break;
        case SlideKeystroke::CtrlE: SendKeystrokeToWindow(window, 'e', true); break;
        case SlideKeystroke::CtrlA: SendKeystrokeToWindow(window, 'a', true); break;
        case SlideKeystroke::Left: SendKeystrokeToWindow(window, kSlideKeyLeft, false); break;
        case SlideKeystroke::Right: SendKeystrokeToWindow(window, kSlideKeyRight, false); break;
        case SlideKeystroke::None: break;
        }
        // The slide show takes its time before the bar takes the focus back.
        QThread::msleep(200);
    }
};

} // namespace

std::unique_ptr<ISlideShow> MakeDisplaySlideShow()
{
    return std::make_unique<DisplaySlideShow>();
}

CustomKeysLayout LayOutCustomKeys(int side, QSize screen, QSize handle, int bodyWidth, int keyCount, QSize key)
{
    CustomKeysLayout l;
    const int width = bodyWidth + handle.width() - 8;
    const int height = keyCount == 0 ? handle.height() : keyCount * kCustomKeyPitch + kCustomKeyPitch;
    const int top = (screen.height() - height) / 2;
    l.window = side == 1 ? QRect(screen.width() - width, top, width, height) : QRect(0, top, width, height);
    const int handleTop = (height - handle.height()) / 2;
    l.handle = side == 1 ? QRect(0, handleTop, 18, handle.height())
                         : QRect(42, handleTop, width - 42, handle.height());
    if (keyCount == 0)
        return l; // no keys, no switch
    const int x = side == 0 ? 12 : width - key.width() - 10;
    for (int i = 0; i < keyCount; ++i)
        l.keys.emplace_back(x, kCustomKeyTop + i * kCustomKeyPitch);
    l.sideSwitch = QRect(x, height - 30, key.width(), 30);
    return l;
}

SlideKeystroke SlideKeystrokeFor(int keyId)
{
    switch (keyId) {
    case 20: case 21: case 22: case 23: case 25: return SlideKeystroke::CtrlP;
    case 71: return SlideKeystroke::CtrlE;
    case 119: return SlideKeystroke::CtrlA;
    case 117: return SlideKeystroke::Left;
    case 118: return SlideKeystroke::Right;
    default: return SlideKeystroke::None;
    }
}

CCustomKeysDlg::CCustomKeysDlg(QWidget* board, ICustomKeysOwner* boardOwner)
    : CLayeredWindow(board, Qt::Tool | Qt::WindowStaysOnTopHint), owner(boardOwner), slideShow(MakeDisplaySlideShow()),
      body(LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kCustomBodyFile))),
      handleImage(LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + kCustomHandleFile))),
      layoutPath(FindCustomToolBarFile())
{
    setWindowTitle(QStringLiteral("Vantora keys"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CCustomKeysDlg::~CCustomKeysDlg() = default;

QSize CCustomKeysDlg::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

void CCustomKeysDlg::SetSlideShow(std::unique_ptr<ISlideShow> show)
{
    slideShow = std::move(show);
}

bool CCustomKeysDlg::OnInitDialog()
{
    Attach(this, this);
    LoadKeys();
    Redraw();
    return true;
}

void CCustomKeysDlg::LoadKeys()
{
    RemoveAllButtons();
    CXmlDocumentWrapper file;
    if (file.Load(layoutPath)) {
        const QString icons = IconFolderOf(layoutPath);
        const XmlNodePtr list = ToolBarElement(file);
        for (const XmlNodePtr& key : ChildElements(list)) {
            // A record without its "show" flag, or not shown, is not on the bar.
            if (int(key->Attributes().size()) <= kShowAttribute || TextAttribute(key, kShowAttribute) != u"1")
                continue;
            const int x = IntAttribute(key, 2), y = IntAttribute(key, 3);
            AddButton(this, TextAttribute(key, 0), IntAttribute(key, 1),
                      CRect(x, y, x + IntAttribute(key, 4), y + IntAttribute(key, 5)), icons + TextAttribute(key, 6),
                      icons + TextAttribute(key, 7), icons + TextAttribute(key, 8), icons + TextAttribute(key, 9));
        }
    }
    Layout();
}

void CCustomKeysDlg::Reload()
{
    LoadKeys();
    Redraw();
}

void CCustomKeysDlg::Layout()
{
    const QSize handle = handleImage.isNull() ? QSize(kCustomHandleWidth, kCustomHandleHeight) : handleImage.size();
    const int bodyWidth = body.isNull() ? kCustomBodyWidth : body.width();
    QSize key;
    if (!buttonsA.empty()) {
        const CRect& first = buttonsA.front()->GetRect();
        key = QSize(first.Width(), first.Height());
    }
    layout = LayOutCustomKeys(side, ScreenSize(), handle, bodyWidth, int(buttonsA.size()), key);
    for (size_t i = 0; i < buttonsA.size(); ++i) {
        const CRect r = buttonsA[i]->GetRect();
        const QPoint at = layout.keys[i];
        buttonsA[i]->SetRect(CRect(at.x(), at.y(), at.x() + r.Width(), at.y() + r.Height()));
    }
    windowRect = CRect(layout.window.left(), layout.window.top(), layout.window.right() + 1,
                       layout.window.bottom() + 1);
    setGeometry(layout.window);
}

void CCustomKeysDlg::DrawBackground(QPainter& g)
{
    const int width = layout.window.width();
    const int height = layout.window.height();
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        const int bodyWidth = body.isNull() ? kCustomBodyWidth : body.width();
        if (body.isNull()) {
            // A plain column, so a bar without its skin is still seen and used.
            p.fillRect(QRect(0, 0, bodyWidth, height - 5), QColor(236, 240, 246));
            p.setPen(QColor(74, 104, 136));
            p.drawRect(QRect(0, 0, bodyWidth - 1, height - 6));
        } else {
            // Caps of 12 px and sides of 8 px keep their look however tall the column is.
            const int h = height - 5;
            DrawNineSlice(p, body, CRect(0, 0, bodyWidth, h), 8, 12, bodyWidth - 8, h - 12);
        }
        const QImage handle = handleImage.isNull() ? QImage() : handleImage;
        if (!handle.isNull())
            p.drawImage(bodyWidth - 8, (height - handle.height()) / 2, handle);
    }
    // The right-hand bar is the left-hand picture mirrored.
    g.drawImage(0, 0, side == 1 ? picture.mirrored(true, false) : picture);
    DrawButtons(g);
}

void CCustomKeysDlg::OnButtonClicked(int buttonId)
{
    OnKey(buttonId);
}

void CCustomKeysDlg::ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect)
{
    ShowButtonTip(buttonId, text, centre, rect);
}

void CCustomKeysDlg::PostToolbarCommand(int id)
{
    if (parentWidget())
        PostWindowMessage(parentWidget(), WM_TOOLBAR_COMMAND, id, 0);
}

void CCustomKeysDlg::OnKey(int id)
{
    const bool boardHidden = owner ? owner->IsBoardHidden() : (parentWidget() && !parentWidget()->isVisible());
    const SlideKeystroke keystroke = SlideKeystrokeFor(id);
    if (keystroke != SlideKeystroke::None && boardHidden && slideShow && slideShow->Exists()) {
        slideShow->Send(keystroke);
        activateWindow();
        return; // handled by the keystroke: not posted
    }
    if (keystroke == SlideKeystroke::CtrlP && boardHidden && owner)
        owner->ShowBoardOnNewTransparentPage();
    PostToolbarCommand(id);
    // The keys are a pad for the board: its keyboard (Escape among them) stays the board's.
    if (parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

void CCustomKeysDlg::OnLeftDown(QPoint p)
{
    if (layout.sideSwitch.contains(p)) {
        side = side == 0 ? 1 : 0;
        Layout();
        Redraw();
        return;
    }
    if (!layout.handle.contains(p))
        return;
    const int width = layout.window.width();
    const int screenWidth = ScreenSize().width();
    QRect moved = geometry();
    if (side == 0)
        moved.moveLeft(moved.left() == 0 ? -kSlideDistance : 0);
    else
        moved.moveLeft(moved.right() + 1 == screenWidth ? screenWidth - width + kSlideDistance : screenWidth - width);
    setGeometry(moved);
}

void CCustomKeysDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    OnMouseDown(p.x(), p.y());
    OnLeftDown(p);
}

void CCustomKeysDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
    TrackTip(event->globalPosition().toPoint());
}

void CCustomKeysDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    OnMouseUp(p.x(), p.y());
}

void CCustomKeysDlg::keyPressEvent(QKeyEvent* event)
{
    if (IsSwallowedKey(event->key()))
        return;
    CLayeredWindow::keyPressEvent(event);
}

void CCustomKeysDlg::focusOutEvent(QFocusEvent* event)
{
    CLayeredWindow::focusOutEvent(event);
    if (GetTip())
        GetTip()->Hide();
}
