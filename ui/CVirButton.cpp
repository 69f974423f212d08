#include "ui/CVirButton.h"

#include "platform/Utilities.h"
#include "ui/IBtEvent.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr float kFallbackTextSize = 12.0f;
constexpr QRgb kFallbackFrame = 0xFF0000FF;

// The fill of a button drawn without pictures, by state.
QColor FallbackFill(int look)
{
    switch (look) {
    case kButtonPressed: return QColor(125, 125, 125, 150);
    case kButtonSelected: return QColor(125, 125, 125, 200);
    case kButtonFourth: return QColor(0, 0, 0, 125);
    default: return QColor(10, 225, 225, 120);
    }
}

QImage LoadButtonImage(const QString& path)
{
    const QImage image = LoadImageFromFile(path);
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

CVirButton::CVirButton() = default;
CVirButton::~CVirButton() = default;

void CVirButton::Init(const QString& buttonText, const CRect& r, int buttonId)
{
    text = buttonText;
    rect = r;
    id = buttonId;
}

void CVirButton::SetSink(IBtEvent* newSink, int flag)
{
    sink = flag ? newSink : nullptr;
}

void CVirButton::ResetState(int newState)
{
    state = newState;
    pressed = 0;
}

void CVirButton::SetImages(const QString& normal, const QString& pressedPath, const QString& selected,
                           const QString& fourth)
{
    normalImage = LoadButtonImage(normal);
    pressedImage.SetPath(pressedPath);
    selectedImage.SetPath(selected);
    fourthImage.SetPath(fourth);
}

void CVirButton::LookPicture::SetPath(const QString& file)
{
    path = file;
    image = QImage();
}

const QImage& CVirButton::LookPicture::Get()
{
    if (!path.isEmpty()) {
        image = LoadButtonImage(path);
        path.clear();
    }
    return image;
}

bool CVirButton::HitTest(int x, int y) const
{
    return rect.PtInRect(x, y);
}

bool CVirButton::OnMouseDown(int x, int y)
{
    if (!visible || !enabled || !HitTest(x, y))
        return false;
    pressed = 1;
    if (sink) {
        sink->ResetButtons(id);
        state = kButtonPressed;
        pressed = 1;
        sink->Redraw();
    }
    return true;
}

bool CVirButton::OnMouseUp(int x, int y)
{
    if (!visible || !enabled || !HitTest(x, y) || !pressed)
        return false;
    pressed = 0;
    if (!sink)
        return true;
    // The click handler may delete this button: everything it needs is copied first and
    // nothing of the button is touched once the click is reported.
    IBtEvent* const target = sink;
    const int clickedId = id;
    target->ResetButtons(clickedId);
    state = kButtonSelected;
    pressed = 0;
    target->Redraw();
    target->OnButtonClicked(clickedId);
    return true;
}

bool CVirButton::OnMouseMove(int x, int y)
{
    if (!visible || !HitTest(x, y))
        return false;
    if (sink)
        sink->ShowTip(id, text, QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), rect);
    return true;
}

void CVirButton::Draw(QPainter& g)
{
    if (!visible)
        return;
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const int look = enabled ? state : kButtonFourth;
    if (normalImage.isNull()) {
        DrawFallback(g, look);
        return;
    }
    const QRect at = rect.ToQRect();
    // The underlay of a look without its own picture is one pixel wider than the button.
    const QRect wide(rect.left, rect.top, rect.Width() + 1, rect.Height());
    auto underlayThenNormal = [&](LookPicture& look, const QImage* (IBtEvent::*underlay)(int)) {
        const QImage& own = look.Get();
        if (!own.isNull()) {
            g.drawImage(at, own);
            return true;
        }
        if (const QImage* under = sink ? (sink->*underlay)(imageIndex) : nullptr) {
            g.drawImage(wide, *under);
            g.drawImage(at, normalImage);
            return true;
        }
        return false;
    };
    switch (look) {
    case kButtonPressed:
        // Without a pressed picture the button grows by 2 px on every side.
        if (!underlayThenNormal(pressedImage, &IBtEvent::PressedUnderlay))
            g.drawImage(QRect(rect.left - 2, rect.top - 2, rect.Width() + 4, rect.Height() + 4), normalImage);
        break;
    case kButtonSelected:
        if (!underlayThenNormal(selectedImage, &IBtEvent::SelectedUnderlay))
            g.drawImage(at, normalImage);
        break;
    case kButtonFourth:
        if (!underlayThenNormal(fourthImage, &IBtEvent::FourthUnderlay))
            g.drawImage(at, normalImage);
        break;
    default:
        if (const QImage* under = sink ? sink->NormalUnderlay(imageIndex) : nullptr)
            g.drawImage(at, *under);
        g.drawImage(at, normalImage);
        break;
    }
}

void CVirButton::DrawFallback(QPainter& g, int look) const
{
    QPainterPath path;
    path.addRect(rect.ToQRect());
    AddTextToPath(path, text, kFallbackTextSize, rect, true);
    g.fillRect(rect.ToQRect(), FallbackFill(look));
    g.setPen(QPen(QColor::fromRgba(kFallbackFrame), 1));
    g.setBrush(Qt::NoBrush);
    g.drawPath(path);
}
