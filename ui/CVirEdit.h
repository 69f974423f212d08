#pragma once
// The small multi-line text box the board draws over the page while a text is typed. It has
// no window: the board feeds it presses, key-downs (virtual-key codes) and characters, paints
// it in its overlays, and repaints when the box's sink asks. The box grows with its text; the
// caret is placed by measuring text with the one measuring function.
//
// Text holds only what a text object may keep: line breaks are "\n", and no other control
// character gets in (a stray carriage return or escape is dropped, pasted line endings become
// "\n"). The caret index counts UTF-16 units but always stands between whole code points:
// arrows, Backspace and Delete step over a surrogate pair at once.

#include "platform/CRect.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <limits>
#include <vector>

class QPainter;

class IVirEditEvent {
public:
    virtual ~IVirEditEvent() = default;
    // The box changed its look: repaint the board where it was and where it is.
    virtual void Redraw() = 0;
};

class CVirEdit {
public:
    // Virtual keys OnKeyDown acts on.
    static constexpr int kKeyReturn = 13, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46;
    static constexpr char32_t kCharBackspace = 8, kCharPaste = 22;

    explicit CVirEdit(IVirEditEvent* sink);

    // The box of an empty line with its top-left corner at (x, y); the text is not laid out.
    void SetPosition(int x, int y);
    QPoint GetPosition() const { return {rect.left, rect.top}; }
    // Replaces the text (cleaned as typed text is), the caret at its end.
    void SetText(const QString& value);
    QString GetText() const { return text; }
    void SetFont(const QFont& value);
    const QFont& GetFont() const { return font; }
    void SetTextColor(uint32_t argb) { textColor = argb; }
    void SetVisible(bool flag);
    bool IsVisible() const { return visible; }

    // A press inside the box places the caret at the character under it; true when taken.
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y) { return false; }
    bool OnMouseUp(int x, int y);
    // Return, the arrows and Delete; true when the key was one of them.
    bool OnKeyDown(int virtualKey);
    // Backspace, Ctrl+V (paste) and printable characters; other control characters change
    // nothing. Always false, as the window's own handling goes on.
    bool OnChar(char32_t character);
    // Printable text at the caret: typed, recognised or pasted. Line endings of any kind
    // become "\n", other control characters and unpaired surrogates are dropped.
    void InsertText(const QString& value);
    // The clipboard's text at the caret; a clipboard without text still lays out and redraws.
    void Paste();
    void Draw(QPainter& dc) const;

    // Geometry, for the board and its tests.
    const CRect& GetRect() const { return rect; }
    int GetCaretIndex() const { return caretIndex; }
    // Relative to the text origin (5 px right of the box's left edge, 2 px under its top).
    QPoint GetCaretPoint() const { return caret; }
    // The caret's height: one line of the font less 2 px.
    int LineHeight() const;
    // How far apart successive lines stand.
    int LinePitch() const;
    int CharIndexFromPoint(int x, int y) const;
    // What changed on the board since the last call (board coordinates): the lines an edit
    // touched, the caret's old and new places, the strips the box grew or shrank by, each
    // its own rectangle.
    QRegion TakeDamage();

private:
    static constexpr int kAllRows = std::numeric_limits<int>::max() / 2;
    // Rows first..last need measuring and drawing again (kAllRows: to the end).
    void MarkRows(int first, int last);
    int RowOf(int index) const;
    // Cleaned text at the caret, the caret after it.
    void InsertAtCaret(const QString& clean);
    QRect Outline() const;
    QRect CaretBox() const;
    void CaretPointFromIndex();
    void LayoutEditBox();
    void Changed();
    int FindCharByX(const QString& line, int x) const;

    bool visible = true;
    bool enabled = true;
    bool pressed = false;
    QString text;
    QPoint caret{5, 0};
    int caretIndex = 0;
    CRect rect;
    IVirEditEvent* sink = nullptr;
    QFont font;
    int lineHeight = 0; // of the font, kept with it
    int linePitch = 0;
    double firstLine = 0; // the height of one line as measured
    std::vector<double> lineWidths;
    int dirtyFirst = std::numeric_limits<int>::max(), dirtyLast = -1;
    QRegion damage;
    QRect shownOutline, shownCaret;
    uint32_t background = 0xFFFFFFFF, textColor = 0xFFFF0000, border = 0xFF000000, caretColor = 0xFF0000FF;
};
