#pragma once
// The drawn part of a skinned toolbar window: a background skin and two groups of drawn
// buttons, the mouse routed to them and the whole window composed into one picture. A window
// class takes it as its second base next to CLayeredWindow, forwards its mouse events to
// OnMouseDown/Move/Up and overrides the IBtEvent slots to react to its buttons.

#include "platform/CRect.h"
#include "ui/IBtEvent.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class CLayeredWindow;
class CommandTable;
class CTitleTip;
class CVirButton;
class QPainter;

// Return, Enter and Escape never close a toolbar window: its key handler swallows them.
bool IsSwallowedKey(int key);

class CVirToolBar : public IBtEvent {
public:
    CVirToolBar();
    ~CVirToolBar() override;
    CVirToolBar(const CVirToolBar&) = delete;
    CVirToolBar& operator=(const CVirToolBar&) = delete;

    // Composes the owner's whole picture and shows it; nothing before Attach.
    void Redraw() override;
    // Every button of both groups back to normal, its press forgotten.
    void ResetButtons(int buttonId) override;

    virtual void DrawBackground(QPainter& g);
    // Buttons are offered the event from the last added to the first, group A before group B:
    // where buttons overlap, the one added later wins. True when a button took it.
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseUp(int x, int y);
    virtual int LoadFromXml(const QString& path) { return 0; }

    // The window that shows the toolbar and the object its own events go to; makes the
    // tooltip on the window.
    void Attach(CLayeredWindow* owner, IBtEvent* sink);
    void AddButton(IBtEvent* sink, const QString& text, int id, const CRect& rect, const QString& normal,
                   const QString& pressed, const QString& selected, const QString& fourth);
    void AddButtonB(IBtEvent* sink, const QString& text, int id, const CRect& rect, const QString& normal,
                    const QString& pressed, const QString& selected, const QString& fourth);
    // A path that does not load leaves no background.
    void SetBackgroundImage(const QString& path);

    // By the first button with the id, group A before group B; empty rectangle or nothing
    // when no button has it.
    CRect GetButtonRect(int id) const;
    void SetButtonRect(int id, int left, int top, int right, int bottom);
    void SetButtonVisible(int id, int flag);
    CVirButton* FindButton(int id) const;

    // Every button as the board's commands stand now: unavailable without an enabled command,
    // selected while its command is checked. A button being pressed keeps its pressed look.
    void ApplyCommandStates(const CommandTable& commands);

    void RemoveAllButtons();
    void RemoveAllButtonsB();
    void ClearAll();

    // The owner's whole picture as Redraw shows it: its size, 32-bit ARGB.
    QImage ComposeImage();
    const std::vector<std::unique_ptr<CVirButton>>& ButtonsA() const { return buttonsA; }
    const std::vector<std::unique_ptr<CVirButton>>& ButtonsB() const { return buttonsB; }
    CTitleTip* GetTip() const { return tip.get(); }
    const QImage& GetBackgroundImage() const { return background; }
    bool IsPressed() const { return pressed != 0; }
    int GetPressedButtonId() const { return pressedButtonId; }
    const CRect& GetWindowRect() const { return windowRect; }

protected:
    void DrawButtons(QPainter& g);
    // The button's tooltip: the language file's text under the button id, else its name.
    void ShowButtonTip(int buttonId, const QString& name, QPoint centre, const CRect& rect);
    // The pointer is at this screen point: a tip off its button hides.
    void TrackTip(QPoint globalPoint);
    CLayeredWindow* Owner() const { return owner; }

    IBtEvent* sink = nullptr; // not owned
    std::vector<std::unique_ptr<CVirButton>> buttonsA;
    std::vector<std::unique_ptr<CVirButton>> buttonsB;
    std::unique_ptr<CTitleTip> tip;
    QImage background;
    // The owner's rectangle on the screen, refreshed at every repaint.
    CRect windowRect;
    int pressed = 0;
    int pressedButtonId = 0;

private:
    static std::unique_ptr<CVirButton> MakeButton(IBtEvent* sink, const QString& text, int id, const CRect& rect,
                                                  const QString& normal, const QString& pressed,
                                                  const QString& selected, const QString& fourth);
    // The first button of either group that takes the event, from the last to the first.
    template <typename Event> bool Route(Event event);

    CLayeredWindow* owner = nullptr; // not owned: the owner holds this toolbar
};
