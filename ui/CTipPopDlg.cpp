#include "ui/CTipPopDlg.h"

#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "ui/LanguageText.h"
#include "ui/TipPopLayout.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {


// Fallback look when a skin cannot be loaded: plain, but every text and button is there.
constexpr QRgb kPlainFill = 0xFFFFFFFF;
constexpr QRgb kPlainFrame = 0xFF000000;
constexpr QRgb kPlainButtonFill = 0xFFE0E0E0;

int MeasuredWidth(const QString& text)
{
    return static_cast<int>(MeasureText(CreateTimesFont(kTipTextSize), text).width());
}

// Null when unreadable.
QImage LoadSkin(const QString& name)
{
    const QImage image = LoadImageFromFile(JoinPath(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon")), name));
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawPlainPanel(QPainter& g, const CRect& r, QRgb fill)
{
    const QColor frame = QColor::fromRgba(kPlainFrame);
    g.fillRect(r.ToQRect(), QColor::fromRgba(fill));
    g.fillRect(QRect(r.left, r.top, r.Width(), 1), frame);
    g.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), frame);
    g.fillRect(QRect(r.left, r.top, 1, r.Height()), frame);
    g.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), frame);
}

} // namespace

TipPopLayout LayoutTipPop(const QString& text, int type, int boxHeight, int buttonHeight)
{
    TipPopLayout l;
    l.width = std::min(MeasuredWidth(text), kTipTextWidthCap) + kTipBoxPadding;
    l.height = boxHeight;
    l.message = CRect(kTipMessageLeft, kTipMessageTop, l.width, kTipMessageTop + kTipMessageHeight);
    const int centre = l.width / 2;
    const int top = kTipButtonTop;
    const int bottom = top + buttonHeight;
    auto widthOf = [](int textId) { return MeasuredWidth(LoadLanguageText(textId)) + kTipLabelPadding; };
    auto endingAt = [&](int right, int textId) { return CRect(right - widthOf(textId), top, right, bottom); };
    auto startingAt = [&](int left, int textId) { return CRect(left, top, left + widthOf(textId), bottom); };
    switch (type) {
    case TipBoxOk: {
        const int w = widthOf(kTextOk);
        l.ok = CRect((l.width - w) / 2, top, (l.width - w) / 2 + w, bottom);
        break;
    }
    case TipBoxYesNo:
        l.yes = endingAt(centre - kTipPairGap, kTextYes);
        l.no = startingAt(centre + kTipPairGap, kTextNo);
        break;
    case TipBoxOkCancel:
        l.ok = endingAt(centre - kTipPairGap, kTextOk);
        l.cancel = startingAt(centre + kTipPairGap, kTextCancel);
        break;
    case TipBoxYesNoCancel:
        l.no = startingAt(centre - widthOf(kTextNo) / 2, kTextNo);
        l.yes = endingAt(l.no.left - kTipTripleGap, kTextYes);
        l.cancel = startingAt(l.no.right + kTipTripleGap, kTextCancel);
        break;
    default:
        break;
    }
    return l;
}

QPoint CentreOnScreen(int width, int height, int screenWidth, int screenHeight)
{
    return QPoint((screenWidth - width) / 2, (screenHeight - height) / 2);
}

CTipPopDlg::CTipPopDlg(QWidget* parent, const QString& text, int type)
    : QWidget(parent, (parent ? Qt::Tool : Qt::Dialog) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      dialogSkin(LoadSkin(QStringLiteral("TipDlg.png"))),
      buttonSkin(LoadSkin(QStringLiteral("TipButton.png"))),
      message(text),
      // An unknown type would show no button and could never be answered.
      boxType(type >= TipBoxOk && type <= TipBoxYesNoCancel ? type : TipBoxOk)
{
    const int boxHeight = dialogSkin.isNull() ? kTipSkinHeight : dialogSkin.height();
    const int buttonHeight = buttonSkin.isNull() ? kTipButtonSkinHeight : buttonSkin.height();
    layout = LayoutTipPop(message, boxType, boxHeight, buttonHeight);
    const QPoint topLeft = CentreOnScreen(layout.width, layout.height, GetScreenWidth(), GetScreenHeight());
    setGeometry(QRect(topLeft, QSize(layout.width, layout.height)));
    setFixedSize(layout.width, layout.height);
    setFocusPolicy(Qt::StrongFocus);
    setWindowModality(Qt::ApplicationModal);
}

CTipPopDlg::~CTipPopDlg() = default;

void CTipPopDlg::DrawButton(QPainter& g, const CRect& r, const QString& label) const
{
    if (r.IsRectEmpty())
        return;
    if (!buttonSkin.isNull())
        DrawNineSlice(g, buttonSkin, r, kTipButtonCorner, kTipButtonCorner, r.Width() - kTipButtonCorner,
                      r.Height() - kTipButtonCorner);
    else
        DrawPlainPanel(g, r, kPlainButtonFill);
    DrawTextInRectAtSize(g, kTipTextColor, label, kTipTextSize, r, true);
}

QImage CTipPopDlg::Render() const
{
    QImage image(layout.width, layout.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const CRect box(0, 0, layout.width, layout.height);
    if (!dialogSkin.isNull())
        DrawNineSlice(g, dialogSkin, box, kTipSkinCorner, kTipSkinCorner, box.Width() - kTipSkinCorner,
                      box.Height() - kTipSkinCorner);
    else
        DrawPlainPanel(g, box, kPlainFill);
    DrawTextInRectAtSize(g, kTipTextColor, message, kTipTextSize, layout.message, false);
    DrawButton(g, layout.ok, LoadLanguageText(kTextOk));
    DrawButton(g, layout.yes, LoadLanguageText(kTextYes));
    DrawButton(g, layout.no, LoadLanguageText(kTextNo));
    DrawButton(g, layout.cancel, LoadLanguageText(kTextCancel));
    return image;
}

int CTipPopDlg::HitResult(QPoint p) const
{
    if (layout.ok.PtInRect(p))
        return TipResultOk;
    if (layout.yes.PtInRect(p))
        return TipResultYes;
    if (layout.no.PtInRect(p))
        return TipResultNo;
    if (layout.cancel.PtInRect(p))
        return TipResultCancel;
    return 0;
}

void CTipPopDlg::End(int pressedButton)
{
    static constexpr int kResults[] = {0, TipResultOk, TipResultYes, TipResultNo, TipResultCancel};
    result = kResults[pressedButton];
    hide();
    if (loop)
        loop->quit();
}

int CTipPopDlg::DoModal()
{
    QEventLoop modal;
    loop = &modal;
    result = 0;
    show();
    raise();
    activateWindow();
    setFocus();
    if (result == 0)
        modal.exec();
    loop = nullptr;
    return result;
}

void CTipPopDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Render());
}

void CTipPopDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    switch (HitResult(event->position().toPoint())) {
    case TipResultOk: End(PressedOk); break;
    case TipResultYes: End(PressedYes); break;
    case TipResultNo: End(PressedNo); break;
    case TipResultCancel: End(PressedCancel); break;
    default: break; // the skin around the buttons does nothing
    }
}

void CTipPopDlg::keyPressEvent(QKeyEvent* event)
{
    const bool yesNo = boxType == TipBoxYesNo || boxType == TipBoxYesNoCancel;
    const bool cancel = boxType == TipBoxOkCancel || boxType == TipBoxYesNoCancel;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        End(yesNo ? PressedYes : PressedOk);
        break;
    case Qt::Key_Escape:
        // A Yes-No question has no neutral answer: Escape must not decide it.
        if (cancel)
            End(PressedCancel);
        else if (boxType == TipBoxOk)
            End(PressedOk);
        break;
    case Qt::Key_Y:
        if (yesNo)
            End(PressedYes);
        break;
    case Qt::Key_N:
        if (yesNo)
            End(PressedNo);
        break;
    default:
        break;
    }
}

void CTipPopDlg::closeEvent(QCloseEvent* event)
{
    // Closed from outside (window manager): answer as Escape would; a Yes-No box stays.
    if (result == 0 && loop) {
        if (boxType == TipBoxYesNo) {
            event->ignore();
            return;
        }
        End(boxType == TipBoxOk ? PressedOk : PressedCancel);
    }
    event->accept();
}

int AskWithTipBox(QWidget* parent, const QString& text, int type)
{
    CTipPopDlg box(parent, text, type);
    return box.DoModal();
}
