/*
 * Keeps two groups of buttons, passes pointer events to them and paints them over a skin or a
 * plain frame. Attach supplies the owner window and creates the tip; until then Redraw and the tip
 * calls do nothing. Redraw composes the whole bar into an image sized from the owner's geometry
 * and hands it to the owner to show. Changes to buttons, states or background do not repaint by
 * themselves, so a caller follows them with Redraw.
 */
#include "ui/CVirToolBar.h"

#include "board/CommandTable.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "ui/CLayeredWindow.h"
#include "ui/CTitleTip.h"
#include "ui/CVirButton.h"
#include "ui/LanguageText.h"

#include <QPainter>

namespace {

// Columns of the background skin kept at the left; a second button group needs a wider one.
constexpr int kSkinLeft = 343;
constexpr int kSkinLeftWithB = 351;
constexpr QRgb kPlainFrame = 0xFF0000FF;

// The vector keeps ownership: the pointer returned is valid only until that button is removed.
// Null when no button has the id.
CVirButton* FirstWithId(const std::vector<std::unique_ptr<CVirButton>>& buttons, int id)
{
    for (const auto& b : buttons)
        if (b->GetId() == id)
            return b.get();
    return nullptr;
}

constexpr int kTipArrowWidth = 10;
constexpr int kTipArrowHeight = 20;

} // namespace

bool IsSwallowedKey(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

CVirToolBar::CVirToolBar() = default;
CVirToolBar::~CVirToolBar() = default;

void CVirToolBar::Attach(CLayeredWindow* ownerWindow, IBtEvent* eventSink)
{
    owner = ownerWindow;
    sink = eventSink;
    tip = std::make_unique<CTitleTip>(ownerWindow);
}

// Both groups build their buttons here, so they differ only in the vector that owns the result.
std::unique_ptr<CVirButton> CVirToolBar::MakeButton(IBtEvent* buttonSink, const QString& text, int id,
                                                    const CRect& rect, const QString& normal,
                                                    const QString& pressedPath, const QString& selected,
                                                    const QString& fourth)
{
    auto button = std::make_unique<CVirButton>();
    button->Init(text, rect, id);
    button->SetImages(normal, pressedPath, selected, fourth);
    button->SetSink(buttonSink, 1);
    return button;
}

void CVirToolBar::AddButton(IBtEvent* buttonSink, const QString& text, int id, const CRect& rect,
                            const QString& normal, const QString& pressedPath, const QString& selected,
                            const QString& fourth)
{
    buttonsA.push_back(MakeButton(buttonSink, text, id, rect, normal, pressedPath, selected, fourth));
}

void CVirToolBar::AddButtonB(IBtEvent* buttonSink, const QString& text, int id, const CRect& rect,
                             const QString& normal, const QString& pressedPath, const QString& selected,
                             const QString& fourth)
{
    buttonsB.push_back(MakeButton(buttonSink, text, id, rect, normal, pressedPath, selected, fourth));
}

void CVirToolBar::SetBackgroundImage(const QString& path)
{
    const QImage image = LoadImageFromFile(path);
    // Converted once here to the format ComposeImage paints in. A failed load leaves a null image,
    // which makes DrawBackground use the plain frame.
    background = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

CVirButton* CVirToolBar::FindButton(int id) const
{
    // Group A is searched first, so an id present in both groups finds the button in A.
    if (CVirButton* b = FirstWithId(buttonsA, id))
        return b;
    return FirstWithId(buttonsB, id);
}

CRect CVirToolBar::GetButtonRect(int id) const
{
    const CVirButton* b = FindButton(id);
    // An unknown id gives a default rectangle, not an error.
    return b ? b->GetRect() : CRect();
}

void CVirToolBar::SetButtonRect(int id, int left, int top, int right, int bottom)
{
    if (CVirButton* b = FindButton(id))
        b->SetRect(CRect(left, top, right, bottom));
}

void CVirToolBar::SetButtonVisible(int id, int flag)
{
    if (CVirButton* b = FindButton(id))
        b->SetVisible(flag);
}

void CVirToolBar::ApplyCommandStates(const CommandTable& commands)
{
    auto apply = [&](CVirButton& b) {
        const CommandId id = ToolbarCommand(b.GetId());
        b.SetEnabled(commands.IsEnabled(id));
        // A button held down keeps its pressed state; only its enabled flag has been updated by
        // now.
        if (b.IsPressed())
            return;
        if (commands.IsChecked(id))
            b.ResetState(kButtonSelected);
        else if (b.GetState() == kButtonSelected)
            b.ResetState(kButtonNormal);
    };
    for (const auto& b : buttonsA)
        apply(*b);
    for (const auto& b : buttonsB)
        apply(*b);
}

void CVirToolBar::RemoveAllButtons()
{
    // Destroys the buttons, so pointers from FindButton into this group dangle afterwards.
    buttonsA.clear();
}

void CVirToolBar::RemoveAllButtonsB()
{
    buttonsB.clear();
}

void CVirToolBar::ClearAll()
{
    RemoveAllButtons();
    RemoveAllButtonsB();
}

// The argument is ignored. Unlike ApplyCommandStates, this resets pressed buttons too.
void CVirToolBar::ResetButtons(int)
{
    for (const auto& b : buttonsA)
        b->ResetState(kButtonNormal);
    for (const auto& b : buttonsB)
        b->ResetState(kButtonNormal);
}

// Offers the event to group A, then group B, and stops at the first button that takes it. Within a
// group the last added goes first, the reverse of the drawing order, so where two overlap the one
// painted on top wins.
template <typename Event> bool CVirToolBar::Route(Event event)
{
    // By index, and nothing touched after a button took the event: its click may have
    // rebuilt the groups.
    for (int i = int(buttonsA.size()) - 1; i >= 0; --i)
        if (event(*buttonsA[size_t(i)]))
            return true;
    for (int i = int(buttonsB.size()) - 1; i >= 0; --i)
        if (event(*buttonsB[size_t(i)]))
            return true;
    return false;
}

bool CVirToolBar::OnMouseDown(int x, int y)
{
    pressed = 1;
    pressedButtonId = 0;
    return Route([&](CVirButton& b) {
        // Read before the call, because the button may no longer exist once its handler returns.
        const int id = b.GetId();
        if (!b.OnMouseDown(x, y))
            return false;
        pressedButtonId = id;
        return true;
    });
}

bool CVirToolBar::OnMouseMove(int x, int y)
{
    return Route([&](CVirButton& b) { return b.OnMouseMove(x, y); });
}

bool CVirToolBar::OnMouseUp(int x, int y)
{
    // Cleared before routing, so a click handler already finds the bar released.
    pressed = 0;
    pressedButtonId = 0;
    return Route([&](CVirButton& b) { return b.OnMouseUp(x, y); });
}

void CVirToolBar::DrawButtons(QPainter& g)
{
    for (const auto& b : buttonsA)
        b->Draw(g);
    for (const auto& b : buttonsB)
        b->Draw(g);
}

void CVirToolBar::DrawBackground(QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing);
    const int w = windowRect.Width(), h = windowRect.Height();
    if (!background.isNull()) {
        // The skin's left columns go to the left part, its rightmost columns fill the rest.
        const int left = buttonsB.empty() ? kSkinLeft : kSkinLeftWithB;
        DrawNineSlice(g, background, CRect(0, 0, w, h), left, 0, left, h);
    } else {
        g.fillRect(QRect(0, 0, w, h), Qt::white);
        g.setPen(QPen(QColor::fromRgba(kPlainFrame), 1));
        g.setBrush(Qt::NoBrush);
        // With w = 100 the line runs from 0.5 to 99.5, so the pen covers columns 0 and 99 and
        // stays inside the image.
        g.drawRect(QRectF(0.5, 0.5, w - 1, h - 1)); // on the pixel centres: a crisp line
    }
    DrawButtons(g);
}

QImage CVirToolBar::ComposeImage()
{
    // The size is read afresh each time, so a resized owner gets a picture that fits.
    // DrawBackground relies on this rectangle.
    if (owner)
        windowRect = CRect::FromQRect(owner->geometry());
    const int w = windowRect.Width(), h = windowRect.Height();
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this, places the skin leaves translucent
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter g(&image);
    DrawBackground(g);
    return image;
}

void CVirToolBar::ShowButtonTip(int buttonId, const QString& name, QPoint centre, const CRect& rect)
{
    if (tip)
        tip->Show(rect, centre, LoadLanguageText(QString::number(buttonId), name), kTipArrowWidth, kTipArrowHeight);
}

void CVirToolBar::TrackTip(QPoint globalPoint)
{
    if (tip)
        tip->OnPointerMove(globalPoint);
}

void CVirToolBar::Redraw()
{
    if (!owner)
        return;
    owner->ShowPicture(ComposeImage());
}
