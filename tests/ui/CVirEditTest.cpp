/*
 * Drives an edit box through its key, character, clipboard and mouse calls and checks the text,
 * caret, size and drawn pixels that result. Caret indices count UTF-16 units, and caret points are
 * measured from the box's left edge and the top of its text. The box asks for repaints through a
 * sink and collects the changed area until TakeDamage fetches it. The last test relies on that to
 * keep a picture up to date piece by piece.
 */
#include "ui/CVirEdit.h"

#include "platform/Gfx.h"
#include "tests/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The count runs from construction on, so it includes requests made while a box is set up; a test
// that needs an exact number compares with an earlier count.
struct CountingSink : IVirEditEvent {
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

struct Box {
    // Declared before the edit, which is given its address: members are destroyed in reverse
    // order, so the sink outlives the edit.
    CountingSink sink;
    CVirEdit edit{&sink};
    Box()
    {
        // As the board opens it: placed, then given its font.
        edit.SetPosition(100, 50);
        edit.SetFont(PointFont(QStringLiteral("DejaVu Sans"), 20));
    }
    void Type(const QString& text)
    {
        // Goes by code points, so a character outside the basic plane arrives as one OnChar call
        // and not as two surrogate halves.
        for (char32_t c : text.toUcs4())
            edit.OnChar(c);
    }
};

const QString kFace = QString::fromUcs4(U"\U0001F600", 1); // two UTF-16 units

} // namespace

TEST(CVirEdit, AnEmptyBoxIsOneLineTallWithTheCaretAtItsStart)
{
    Box b;
    const CRect& r = b.edit.GetRect();
    const int line = b.edit.LineHeight();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    // The 10 px are a margin of 5 on each side of the text, and the 4 px of height are 2 above and
    // 2 below. The empty text counts as wide as one line is tall.
    EXPECT_EQ(r.Width(), line + 10);
    EXPECT_EQ(r.Height(), line + 4);
    EXPECT_EQ(b.edit.GetCaretPoint(), QPoint(5, 0));
    EXPECT_EQ(b.edit.GetCaretIndex(), 0);
}

TEST(CVirEdit, TypingGrowsTheBoxAndReturnStartsALine)
{
    Box b;
    b.Type(QStringLiteral("ab"));
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("ab"));
    EXPECT_EQ(b.edit.GetCaretIndex(), 2);
    const QFont& font = b.edit.GetFont();
    // The measured width is cut to a whole number before the margin is added; rounding it could be
    // one pixel off.
    EXPECT_EQ(b.edit.GetCaretPoint(), QPoint(5 + int(MeasureText(font, QStringLiteral("ab")).width()), 0));
    const int oneLine = b.edit.GetRect().Height();
    EXPECT_EQ(b.edit.GetRect().Width(), int(MeasureText(font, QStringLiteral("ab")).width()) + 10);

    // Return at the end: one line more, the caret at the start of the new line.
    ASSERT_TRUE(b.edit.OnKeyDown(CVirEdit::kKeyReturn));
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("ab\n"));
    EXPECT_EQ(b.edit.GetCaretPoint(), QPoint(5, b.edit.LinePitch()));
    // Further lines add the pitch, not the line height: two lines take LineHeight() + 4 +
    // LinePitch().
    EXPECT_EQ(b.edit.GetRect().Height(), oneLine + b.edit.LinePitch());
    b.Type(QStringLiteral("c"));
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("ab\nc"));
    // The newline takes one index: a is 0, b is 1, the newline is 2 and c is 3, so the caret after
    // c is at 4.
    EXPECT_EQ(b.edit.GetCaretIndex(), 4);
    EXPECT_GT(b.sink.redraws, 4);
}

TEST(CVirEdit, ArrowsBackspaceAndDeleteMoveAndRemoveWithinTheText)
{
    struct KeyCase { const char* what; QString text; int caret; std::vector<int> keys; QString after; int caretAfter; };
    // Not a key code but a marker, which the loop below turns into kCharBackspace.
    const int kBack = -8; // Backspace goes through OnChar
    // In the surrogate cases a is at 0, the pair at 1 and 2, and b at 3, so one step left from 3
    // must land on 1. In "ab\ncd" the second line starts at 3, so Up from its end at 5 gives 2,
    // the end of the first line.
    const KeyCase cases[] = {
        {"left and right", "abc", 3, {CVirEdit::kKeyLeft, CVirEdit::kKeyLeft, CVirEdit::kKeyRight}, "abc", 2},
        {"backspace at the start changes nothing", "abc", 0, {kBack}, "abc", 0},
        {"delete at the end changes nothing", "abc", 3, {CVirEdit::kKeyDelete}, "abc", 3},
        {"left at the start stays", "abc", 0, {CVirEdit::kKeyLeft}, "abc", 0},
        {"delete in the middle", "abc", 1, {CVirEdit::kKeyDelete}, "ac", 1},
        {"backspace joins lines", "ab\ncd", 3, {kBack}, "abcd", 2},
        {"up on the first line stays", "ab\ncd", 1, {CVirEdit::kKeyUp}, "ab\ncd", 1},
        {"down on the last line stays", "ab\ncd", 4, {CVirEdit::kKeyDown}, "ab\ncd", 4},
        {"up from the end of the second line", "ab\ncd", 5, {CVirEdit::kKeyUp}, "ab\ncd", 2},
        {"down from the start of the first line", "ab\ncd", 0, {CVirEdit::kKeyDown}, "ab\ncd", 3},
        {"over a surrogate pair left", "a" + kFace + "b", 3, {CVirEdit::kKeyLeft}, "a" + kFace + "b", 1},
        {"over a surrogate pair right", "a" + kFace + "b", 1, {CVirEdit::kKeyRight}, "a" + kFace + "b", 3},
        {"backspace removes the whole pair", "a" + kFace + "b", 3, {kBack}, "ab", 1},
        {"delete removes the whole pair", "a" + kFace + "b", 1, {CVirEdit::kKeyDelete}, "ab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Box b;
        b.edit.SetText(c.text);
        // SetText leaves the caret at the end of the text, so the wanted place is reached by
        // walking left.
        while (b.edit.GetCaretIndex() > c.caret)
            b.edit.OnKeyDown(CVirEdit::kKeyLeft);
        // A wanted index inside a pair would be stepped over: from 4 the walk goes to 3 and then
        // 1, never 2. Stopping here keeps such a case from running with the wrong start.
        ASSERT_EQ(b.edit.GetCaretIndex(), c.caret);
        for (int key : c.keys) {
            // The two calls answer differently: Backspace gives false even when it removes
            // something, while a known key gives true even when the caret cannot move.
            if (key == kBack)
                EXPECT_FALSE(b.edit.OnChar(CVirEdit::kCharBackspace));
            else
                EXPECT_TRUE(b.edit.OnKeyDown(key));
        }
        EXPECT_EQ(b.edit.GetText(), c.after);
        EXPECT_EQ(b.edit.GetCaretIndex(), c.caretAfter);
    }
    // Keys it does not know are left to the board.
    Box b;
    EXPECT_FALSE(b.edit.OnKeyDown('A'));
    // A hidden box refuses even keys it knows, and typed characters do not reach its text.
    b.edit.SetVisible(false);
    EXPECT_FALSE(b.edit.OnKeyDown(CVirEdit::kKeyReturn));
    b.Type(QStringLiteral("x"));
    EXPECT_TRUE(b.edit.GetText().isEmpty());
}

TEST(CVirEdit, ControlCharactersNeverEnterTheTextAndLineEndingsBecomeNewlines)
{
    Box b;
    // A line feed or carriage return sent as a character is dropped too; a new line is typed
    // through the Return key. The last value is half of a surrogate pair.
    for (char32_t c : {U'\r', U'\x1b', U'\t', U'\x01', U'\x7f', U'\x85', U'\n', char32_t(0xD800)})
        b.edit.OnChar(c);
    EXPECT_TRUE(b.edit.GetText().isEmpty());

    // A carriage return with its line feed gives one newline, and a lone carriage return gives one
    // as well. Escape and tab vanish, so c and d end up side by side.
    b.edit.InsertText(QStringLiteral("a\r\nb\rc\x1b\td\n"));
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("a\nb\ncd\n"));
    // An unpaired half goes; a whole pair stays.
    b.edit.SetText(QString(QChar(0xDC00)) + "x" + kFace);
    EXPECT_EQ(b.edit.GetText(), "x" + kFace);
}

TEST(CVirEdit, PasteInsertsTheClipboardTextCleanedAtTheCaret)
{
    Box b;
    b.edit.SetText(QStringLiteral("[]"));
    // Puts the caret between the brackets, at index 1.
    b.edit.OnKeyDown(CVirEdit::kKeyLeft);
    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\x07"));
    b.edit.OnChar(CVirEdit::kCharPaste);
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("[one\ntwo]"));
    // The cleaned text has seven characters, three letters, a newline and three letters, so the
    // caret moves from 1 to 8.
    EXPECT_EQ(b.edit.GetCaretIndex(), 8);

    // A clipboard without text: nothing inserted, still laid out and redrawn.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(picture);
    const int before = b.sink.redraws;
    b.edit.Paste();
    EXPECT_EQ(b.edit.GetText(), QStringLiteral("[one\ntwo]"));
    EXPECT_EQ(b.sink.redraws, before + 1);
}

TEST(CVirEdit, APressPlacesTheCaretOnTheLineAndCharacterUnderIt)
{
    Box b;
    // The lines start at 0, 10 and 13: "wide line" ends at 9, "ab" at 12 and "last" at 17. The
    // expected indices below follow from this.
    b.edit.SetText(QStringLiteral("wide line\nab\nlast"));
    const CRect& r = b.edit.GetRect();
    const int pitch = b.edit.LinePitch();
    // The text's corner inside the box, past the left margin of 5 and the top margin of 2.
    const int x0 = r.left + 5, y0 = r.top + 2;
    // Presses at 0.2 and 0.8 of the first letter's width fall clearly on either side of its
    // middle, whatever the font measures.
    const double wide = MeasureText(b.edit.GetFont(), QStringLiteral("w")).width();
    struct ClickCase { const char* what; int x, y; int index; };
    const ClickCase cases[] = {
        {"right of the end of a short line: its end", r.right - 2, y0 + pitch + pitch / 2, 12},
        {"on the right of the first character: after it", x0 + int(wide * 0.8), y0 + 3, 1},
        {"on the left of the first character: before it", x0 + int(wide * 0.2), y0 + 3, 0},
        {"left of the text: the line's start", x0 - 3, y0 + 2 * pitch + 3, 13},
        {"on the top border: the first line", x0 + int(wide * 0.8), r.top, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(b.edit.OnMouseDown(c.x, c.y));
        EXPECT_EQ(b.edit.GetCaretIndex(), c.index);
        // Each press is paired with its release, so none is left open for the last check, which
        // expects a lone release to be refused.
        EXPECT_TRUE(b.edit.OnMouseUp(c.x, c.y));
    }
    // Below the last line (the point is relative to the text): a place in the last line.
    EXPECT_EQ(b.edit.CharIndexFromPoint(1000, 10 * pitch), 17);
    // Outside the box: not taken; a release without a press neither.
    EXPECT_FALSE(b.edit.OnMouseDown(r.left - 1, r.top));
    EXPECT_FALSE(b.edit.OnMouseUp(0, 0));
}

TEST(CVirEdit, DrawsABorderedWhiteBoxWithTheTextAndABlueCaret)
{
    Box b;
    b.edit.SetTextColor(0xFFFF0000);
    b.edit.SetText(QStringLiteral("Hi"));
    QImage canvas(400, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(qRgb(200, 200, 200));
    {
        // The block ends the painter before the canvas is read.
        QPainter g(&canvas);
        b.edit.Draw(g);
    }
    const CRect& r = b.edit.GetRect();
    EXPECT_EQ(canvas.pixel(r.left, r.top + 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(r.left + 2, r.top + 1), qRgb(255, 255, 255));
    // Where the strokes fall depends on the font, so the text is judged by its share of red in the
    // inner area and not by a single pixel.
    EXPECT_GT(ColorShare(canvas, QRect(r.left + 5, r.top + 2, r.Width() - 10, r.Height() - 4), qRgb(255, 0, 0), 60), 0.03);
    const QPoint caret = b.edit.GetCaretPoint();
    // The caret point starts at the text's top, so the 2 px margin is added; half a line further
    // down is the middle of the caret.
    EXPECT_EQ(canvas.pixel(r.left + caret.x(), r.top + caret.y() + 2 + b.edit.LineHeight() / 2), qRgb(0, 0, 255));
    // Hidden: nothing.
    b.edit.SetVisible(false);
    QImage blank(400, 200, QImage::Format_ARGB32_Premultiplied);
    blank.fill(qRgb(200, 200, 200));
    {
        QPainter g(&blank);
        b.edit.Draw(g);
    }
    EXPECT_EQ(blank.pixel(r.left, r.top + 5), qRgb(200, 200, 200));
}

TEST(CVirEdit, AnEditRedrawsOnlyWhatItChangedAndThatGivesTheWholePicture)
{
    // A board's picture of the box kept up to date by redrawing only the damage after each
    // edit must equal the box drawn whole.
    const auto drawWhole = [](const CVirEdit& edit) {
        QImage canvas(700, 400, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(qRgb(200, 200, 200));
        QPainter g(&canvas);
        edit.Draw(g);
        return canvas;
    };
    Box b;
    b.edit.SetText(QStringLiteral("first line\nsecond line\nthird\nfourth line here"));
    QImage kept = drawWhole(b.edit);
    // Throws away what setting the text had collected, since kept already shows it. The first case
    // then reports only its own change.
    b.edit.TakeDamage();
    const int pitch = b.edit.LinePitch();
    const CRect& r = b.edit.GetRect();
    // What an edit may redraw: its own line (and the caret), a share of the box, or anything.
    enum Reach { Line, Strips, Apart, Any };
    struct EditCase { const char* what; std::function<void(CVirEdit&)> edit; Reach reach; };
    // The cases run in order on one box, each starting where the previous one ended. The caret
    // begins at the end of the last line, goes up to "third" and is still on that line after the
    // split and the join. The first Down then reaches the last and widest line, where the second
    // Down changes nothing.
    const EditCase cases[] = {
        {"the caret up to the third line", [](CVirEdit& e) { e.OnKeyDown(CVirEdit::kKeyUp); }, Any},
        {"a letter in the third line", [](CVirEdit& e) { e.OnChar(U'x'); }, Line},
        {"backspace in it", [](CVirEdit& e) { e.OnChar(CVirEdit::kCharBackspace); }, Line},
        {"a caret move", [](CVirEdit& e) { e.OnKeyDown(CVirEdit::kKeyLeft); }, Line},
        {"a new line", [](CVirEdit& e) { e.OnKeyDown(CVirEdit::kKeyReturn); }, Any},
        {"lines joined again", [](CVirEdit& e) { e.OnChar(CVirEdit::kCharBackspace); }, Any},
        // The box grows to the right: its line and strips along its right and bottom edges,
        // not the whole box.
        {"the widest line grows", [](CVirEdit& e) { e.OnKeyDown(CVirEdit::kKeyDown); e.OnKeyDown(CVirEdit::kKeyDown); e.InsertText(QStringLiteral("WWWW")); }, Strips},
        {"and shrinks", [](CVirEdit& e) { for (int i = 0; i < 4; ++i) e.OnChar(CVirEdit::kCharBackspace); }, Strips},
        // Emptied and opened elsewhere, as the board does: the two places, not what lies between.
        {"moved far", [](CVirEdit& e) { e.SetText(QString()); e.SetPosition(380, 260); }, Apart},
        {"hidden", [](CVirEdit& e) { e.SetVisible(false); }, Any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(b.edit);
        const QRegion damage = b.edit.TakeDamage();
        // Every case changes something visible, so an empty region would mean that a change went
        // unreported.
        ASSERT_FALSE(damage.isEmpty());
        if (c.reach == Line) {
            EXPECT_LE(damage.boundingRect().height(), pitch + 8);
            EXPECT_GT(damage.boundingRect().top(), r.top + pitch); // the first two lines stay
        }
        if (c.reach == Strips) { // the text at the box's start stays as it is
            EXPECT_FALSE(damage.contains(QPoint(r.left + 10, r.top + 6)));
        }
        if (c.reach == Apart) {
            // The point lies between the old place at (100, 50) and the new one at (380, 260). One
            // rectangle around both would contain it, so the damage has to stay in separate parts.
            EXPECT_FALSE(damage.contains(QPoint(340, 220)));
        }
        {
            QPainter g(&kept);
            g.setClipRegion(damage);
            // The background is painted first because a box that shrank, moved or was hidden
            // leaves old pixels that drawing it again does not cover. The clip keeps the fill
            // within the damage, although the bounding rectangle may be larger.
            g.fillRect(damage.boundingRect(), qRgb(200, 200, 200));
            b.edit.Draw(g);
        }
        // Comparing whole pictures catches damage reported too small: the missed pixels would
        // still show the state before the edit.
        EXPECT_EQ(kept, drawWhole(b.edit));
    }
}
