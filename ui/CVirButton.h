#pragma once
// A drawn button: a rectangle in its owner window with four pictures, one per look, that
// reports presses, releases, clicks and hovers to its sink. It has no window of its own; the
// toolbar that owns it routes the mouse to it and draws it.
//
// States: 0 normal, 2 pressed, 3 selected (the last button released over itself), 4 the
// fourth look, shown while the button is unavailable.

#include "platform/CRect.h"

#include <QImage>
#include <QString>

class IBtEvent;
class QPainter;

enum ButtonState { kButtonNormal = 0, kButtonPressed = 2, kButtonSelected = 3, kButtonFourth = 4 };

class CVirButton {
public:
    CVirButton();
    virtual ~CVirButton();
    CVirButton(const CVirButton&) = delete;
    CVirButton& operator=(const CVirButton&) = delete;

    virtual void Draw(QPainter& g);
    // Each true when the button took the event.
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseUp(int x, int y);
    // Left and top inside, right and bottom outside.
    virtual bool HitTest(int x, int y) const;
    // Paths that do not load leave that picture missing.
    virtual void SetImages(const QString& normal, const QString& pressed, const QString& selected,
                           const QString& fourth);

    void Init(const QString& text, const CRect& rect, int id);
    // The sink is kept only when flag is non-zero.
    void SetSink(IBtEvent* sink, int flag);
    void ResetState(int newState);
    void SetRect(const CRect& r) { rect = r; }
    void SetVisible(int flag) { visible = flag; }
    // An unavailable button ignores the mouse and shows its fourth look.
    void SetEnabled(int flag) { enabled = flag; }
    void SetImageIndex(int index) { imageIndex = index; }

    int GetId() const { return id; }
    int GetState() const { return state; }
    bool IsPressed() const { return pressed != 0; }
    bool IsVisible() const { return visible != 0; }
    bool IsEnabled() const { return enabled != 0; }
    const CRect& GetRect() const { return rect; }
    const QString& GetText() const { return text; }

private:
    void DrawFallback(QPainter& g, int look) const;

    // A look's picture, read from its file the first time the look is drawn: most buttons
    // are never pressed, selected or unavailable, and the board starts without reading them.
    class LookPicture {
    public:
        void SetPath(const QString& file);
        const QImage& Get();

    private:
        QString path;
        QImage image;
    };

    CRect rect;
    QString text = QStringLiteral("button");
    QImage normalImage;
    LookPicture selectedImage;
    LookPicture pressedImage;
    LookPicture fourthImage;
    int id = 0;
    int state = kButtonNormal;
    int pressed = 0;
    int visible = 1;
    int enabled = 1;
    int imageIndex = 0;
    IBtEvent* sink = nullptr; // not owned
};
