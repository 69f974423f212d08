/*
 * Drives a live board with synthetic presses, keys, clipboard text and timer ticks, and checks how
 * a text entry opens, takes input and ends. A click with the text tool opens the edit box; typing,
 * pasting or recognised ink fills it, and a further click or FinishTextInput turns its content
 * into a page object or a table cell's text. The fixture hands the board a pointer to its engine
 * list, so a test must fill that list before the click that opens the entry. Handwriting tests
 * move a fake clock and call OnTimer themselves instead of waiting.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"

#include "board/PenNode_Table.h"
#include "board/PenNode_Text.h"
#include "board/TextTable.h"
#include "board/TypeTable.h"
#include "exchange/CHWRecognizer.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/exchange/PrintedInk.h"
#include "tests/app/BoardFixture.h"
#include "ui/CFontSettingDlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Opens protected board state to the tests. The host member stands in for the user and records
// what the board asks, so a test can check messages without a dialog waiting for an answer.
class TextBoard : public CVantoraDlg {
public:
    using CVantoraDlg::CVantoraDlg;
    PageNode* Page() const { return GetCurrentPage(); }
    uint32_t PenColor() const { return penColor; }
    AnsweringHost host{*this, kAnswerNone};

protected:
    // Reports no held button, so the state of the real mouse on the machine cannot influence a
    // press or drag that a test sends by direct calls.
    Qt::MouseButtons BoardButtons() const override { return Qt::NoButton; }
};

// Reads every ink as one fixed text and counts what it was given.
class FixedEngine : public InkEngine {
public:
    // The language list decides how the board treats the engine: one with an empty list is not
    // offered as a recogniser for writing, as the "Gestures" engine below shows.
    FixedEngine(QString name, QString reading, QStringList languages = {QStringLiteral("zh")})
        : name(std::move(name)), reading(std::move(reading)), languages(std::move(languages)) {}
    QString Name() const override { return name; }
    QStringList Languages() const override { return languages; }
    // Gives one candidate whatever the ink looks like. strokesSeen is overwritten by each call,
    // not added up, so it tells the stroke count of the latest reading; it stays 0 as long as no
    // ink has been read.
    QStringList Recognize(const std::vector<InkStroke>& ink, int) override
    {
        strokesSeen = int(ink.size());
        return {reading};
    }
    QString name, reading;
    QStringList languages;
    int strokesSeen = 0;
};

class BoardTextInputTest : public BoardFixture<TextBoard> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // The address of the member is registered, not a copy of the list. A test that assigns to
        // engines afterwards therefore still changes what the next entry finds.
        SetInkEnginesForTests(&engines); // asked for when an entry opens
        board->SetTool(kTypeText);
    }
    // The registered pointer leads into this fixture object, and GoogleTest makes a new fixture
    // for each test. Without the reset the pointer would outlive the list and the next reader
    // would follow it into freed memory.
    void TearDown() override
    {
        BoardFixture::TearDown();
        SetInkEnginesForTests(nullptr);
    }
    // Press and release fall on the same point with no move between them, which is what the board
    // takes as a tap rather than a stroke when handwriting is on.
    static void Click(TextBoard& b, int x, int y)
    {
        b.OnLButtonDown(x, y);
        b.OnLButtonUp(x, y);
    }
    // Gives null when the object at the index is not a text, so a caller that has not yet
    // established the type should assert on the result before using it.
    static const PenNode_Text* TextAt(const TextBoard& b, int index)
    {
        return dynamic_cast<const PenNode_Text*>(b.Page()->GetObject(index));
    }
    InkEngineList engines; // none: a machine without handwriting models
};

} // namespace

TEST_F(BoardTextInputTest, ClickTypeAndClickElsewhereMakesATextObjectWhereTheBoxWas)
{
    // The text tool was chosen in SetUp, so this press opens an entry with its box at the pressed
    // point.
    Click(*board, 300, 200);
    CVirEdit* box = board->GetTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetPosition(), QPoint(300, 200));
    EXPECT_FALSE(board->IsHandwritingOn()); // nothing installed: typing only

    // Letters that are board keys elsewhere (the banner's, a pen chord) are typed.
    QTest::keyClicks(board.get(), QStringLiteral("VANTORA %r"));
    // Return adds a line break to the text; it does not end the entry.
    QTest::keyClick(board.get(), Qt::Key_Return);
    QTest::keyClicks(board.get(), QStringLiteral("ok"));
    // Left puts the caret between "o" and "k", and Backspace then removes the "o". The first line
    // has 10 characters and the break is the eleventh, so the caret stands at index 11, just
    // before the "k".
    QTest::keyClick(board.get(), Qt::Key_Left);
    QTest::keyClick(board.get(), Qt::Key_Backspace);
    EXPECT_EQ(box->GetText(), QStringLiteral("VANTORA %r\nk"));
    EXPECT_EQ(box->GetCaretIndex(), 11);
    EXPECT_EQ(board->GetTool(), kTypeText);
    // Text reaches the page when the entry ends, so nothing is there while the box is open.
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);

    // The press elsewhere ends the entry there and opens a new box at the press.
    Click(*board, 600, 500);
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    const PenNode_Text* text = TextAt(*board, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("VANTORA %r\nk"));
    // The object takes over the box's position, not the point of the press that ended the entry.
    EXPECT_EQ(text->GetPoints()[0].x, 300.0f);
    EXPECT_EQ(text->GetPoints()[0].y, 200.0f);
    EXPECT_EQ(text->GetColor(), board->PenColor());
    EXPECT_EQ(text->GetFont()->family, board->GetTextFont().family());
    EXPECT_EQ(text->GetFont()->size, 20.0f);
    // The pointer fetched for the first entry is used again here: the board moves and empties the
    // same box for the new entry.
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetPosition(), QPoint(600, 500));
    EXPECT_TRUE(box->GetText().isEmpty());

    // An entry that ends empty makes nothing.
    Click(*board, 100, 100);
    // This click ended the empty entry at (600, 500), so the count still stands at the one text
    // made before.
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);
}

TEST_F(BoardTextInputTest, TheBoxShowsOnTheBoardWhereItWasOpened)
{
    // The fixed size keeps the box opened at (200, 150) well inside the window image that is
    // sampled below.
    board->resize(800, 600);
    board->Redraw();
    Click(*board, 200, 150);
    QTest::keyClicks(board.get(), QStringLiteral("Hello"));
    // No Redraw is called after the typing, so the box and its letters must reach the window image
    // without one.
    const QImage& shown = board->GetWindowImage();
    ASSERT_FALSE(shown.isNull());
    const CRect& r = board->GetTextBox()->GetRect();
    EXPECT_GT(r.Width(), 40);
    EXPECT_EQ(QColor(shown.pixel(r.left, r.top + 4)), QColor(0, 0, 0)); // its border
    // The sampled area is inset by 5 pixels at the sides and 2 above and below, which keeps the
    // black border out of the share. What remains must be more than 3 percent red from the
    // letters.
    EXPECT_GT(ColorShare(shown, QRect(r.left + 5, r.top + 2, r.Width() - 10, r.Height() - 4), qRgb(255, 0, 0), 80), 0.03);
}

TEST_F(BoardTextInputTest, PasteAndRecognisedTextGoOnlyIntoTheOpenBox)
{
    // This text must not be kept for later: the exact comparison at the end would show "lost" in
    // front of the pasted letters.
    board->TypeTextIntoFocus(QStringLiteral("lost")); // no box open: nowhere
    Click(*board, 50, 50);
    // Holds a two-character line break and a control character. The paste must make one "\n" of
    // "\r\n" and drop the escape, leaving "a\nb" before the "c" is added.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\x1b"));
    QTest::keyClick(board.get(), Qt::Key_V, Qt::ControlModifier);
    board->TypeTextIntoFocus(QStringLiteral("c"));
    EXPECT_EQ(board->GetTextBox()->GetText(), QStringLiteral("a\nbc"));
}

TEST_F(BoardTextInputTest, TheObjectMenusPastePutsTextIntoTheOpenBoxAndObjectsOtherwise)
{
    auto stroke = std::make_unique<PenNode>();
    stroke->AddPoint(400, 400, uint8_t(1), 0);
    stroke->AddPoint(450, 450, uint8_t(1), 0);
    // Copy takes the selected objects, so the stroke has to be marked before it goes to the page.
    stroke->SetState(kStateSelected);
    board->AddObject(std::move(stroke), 0);
    board->Copy(); // the board's clipboard holds the stroke
    Click(*board, 50, 50);
    // Now both clipboards are filled, the board's with a stroke and the system's with text. The
    // result shows which of them the menu item used.
    QGuiApplication::clipboard()->setText(QStringLiteral("typed"));
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 12);
    EXPECT_EQ(board->GetTextBox()->GetText(), QStringLiteral("typed"));
    EXPECT_EQ(board->Page()->GetObjectCount(), 1) << "no object pasted into the page";
    // Ending the entry turns "typed" into the second object beside the stroke. From here on the
    // same menu item has no box to paste into.
    board->FinishTextInput();
    ASSERT_EQ(board->Page()->GetObjectCount(), 2);
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 12);
    EXPECT_EQ(board->Page()->GetObjectCount(), 3) << "with no box open the objects are pasted";
}

TEST_F(BoardTextInputTest, AKeyTypesItsCharactersWholeAndNoLoneHalves)
{
    Click(*board, 50, 50);
    struct KeyCase { QString text; QString typed; };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // beyond 16 bits: a surrogate pair
    // The first two rows must arrive unchanged, pair included. The last two must type nothing:
    // 0xD83D is a high surrogate without its partner, and "\r" and "\x1b" are control characters.
    const KeyCase cases[] = {
        {face, face},
        {QStringLiteral("a") + face + QStringLiteral("b"), QStringLiteral("a") + face + QStringLiteral("b")},
        {QString(QChar(0xD83D)), QString()},
        {QStringLiteral("\r\x1b"), QString()},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Empties the box so that a case is judged on its own characters and not on those of the
        // case before.
        board->GetTextBox()->SetText(QString());
        // The unknown key code leaves the event's text as the sole thing that can say what to
        // type. sendEvent delivers it before returning, so the box can be checked straight away.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.text);
        QCoreApplication::sendEvent(board.get(), &key);
        EXPECT_EQ(board->GetTextBox()->GetText(), c.typed);
    }
}

TEST_F(BoardTextInputTest, EditingATextInPlaceCanBeUndoneEvenWhenItEndsEmpty)
{
    Click(*board, 300, 200);
    QTest::keyClicks(board.get(), QStringLiteral("word"));
    Click(*board, 900, 700); // ends it
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    board->SetTool(kToolSelect);
    // Taken while the text is still on the page; the edit below removes the object, and its bounds
    // are needed again for the box position and the last call.
    const QRect bounds = TextAt(*board, 0)->GetTransformedBounds();
    Click(*board, bounds.center().x(), bounds.center().y());
    ASSERT_EQ(TextAt(*board, 0)->GetState(), kStateSelected);

    // Editing lifts the text off the page into the box, placed at the old top left corner, and
    // switches from the select tool to the text tool.
    board->EditTextObjectAt(bounds.center().x(), bounds.center().y());
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);
    EXPECT_EQ(board->Page()->CountSelected(), 0); // gone from the selection with the page
    EXPECT_EQ(board->GetTool(), kTypeText);
    CVirEdit* box = board->GetTextBox();
    EXPECT_EQ(box->GetText(), QStringLiteral("word"));
    EXPECT_EQ(box->GetPosition(), bounds.topLeft());

    // Everything deleted, the entry ended: the page is empty, and undo brings the text back.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(board.get(), Qt::Key_Backspace);
    // Ends the emptied entry, which adds no object. The lifted text now exists only in the undo
    // history, so the edit must have been recorded although it made nothing new.
    Click(*board, 900, 700);
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);
    board->Undo();
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    EXPECT_EQ(TextAt(*board, 0)->GetText(), QStringLiteral("word"));

    // Nothing selected under the point: nothing happens.
    board->DeselectAll();
    // The point lies on the restored text, but the text is no longer selected, so it must stay on
    // the page instead of being lifted into the box.
    board->EditTextObjectAt(bounds.center().x(), bounds.center().y());
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);
}

TEST_F(BoardTextInputTest, TheTextFontChangesOneThingAtATime)
{
    // Opens a box first, so the last check can show that the font changes also reach an entry
    // already in progress.
    Click(*board, 10, 10);
    board->SetTextBold(true);
    EXPECT_TRUE(board->GetTextFont().bold());
    board->SetTextItalic(true); // italic after bold: italic only
    EXPECT_TRUE(board->GetTextFont().italic());
    EXPECT_FALSE(board->GetTextFont().bold());
    // The size changes alone: the italic set before has to survive it.
    board->SetTextSize(8.0f);
    EXPECT_EQ(board->GetTextFont().pointSizeF(), 8.0);
    EXPECT_TRUE(board->GetTextFont().italic());
    const QString family = board->GetTextFont().family();
    // A family that does not exist is ignored and the former one kept. For the same reason the
    // family chosen next must be available to the program running the test.
    board->SetTextFontFamily(QStringLiteral("No Such Family 1234"));
    EXPECT_EQ(board->GetTextFont().family(), family);
    board->SetTextFontFamily(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(board->GetTextFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(board->GetTextBox()->GetFont(), board->GetTextFont());
}

TEST_F(BoardTextInputTest, ATableCellIsEditedInTheBoxAndGetsItsText)
{
    auto table = std::make_unique<PenNode_Table>();
    ASSERT_TRUE(table->SetRowsColumns(2, 2));
    table->SetProperty(kPropertyRect, {CRect(100, 100, 400, 300)});
    board->Page()->AddObject(std::move(table));
    // A press on a cell: the table asks the board to edit it.
    auto* cells = dynamic_cast<PenNode_Table*>(board->Page()->EditObject(0));
    ASSERT_NE(cells, nullptr);
    const CRect cell = cells->GetCells()[0].rect;
    // Stands for the press on the first cell. The board answers by leaving the text tool set in
    // SetUp for the select tool, setting the font to 11 points and opening the box 2 pixels inside
    // the cell's corner.
    cells->BeginHandle(PenNode_Table::CellCode(0));
    EXPECT_EQ(board->GetTool(), kToolSelect);
    EXPECT_EQ(board->GetTextFont().pointSizeF(), 11.0);
    ASSERT_NE(board->GetTextBox(), nullptr);
    EXPECT_EQ(board->GetTextBox()->GetPosition(), QPoint(cell.left + 2, cell.top + 2));
    QTest::keyClicks(board.get(), QStringLiteral("42"));
    // Ends the entry without a press, so no new box opens as it would after a click with the text
    // tool. The text goes into the cell, not into an object of its own.
    board->FinishTextInput();
    EXPECT_FALSE(board->GetTextBox()->IsVisible());
    // Looks the table up again by its index, so the check does not depend on the earlier pointer
    // still being the object on the page.
    const auto* after = dynamic_cast<const PenNode_Table*>(board->Page()->GetObject(0));
    EXPECT_EQ(after->GetCells()[0].text, QStringLiteral("42"));
}

TEST_F(BoardTextInputTest, ReadAloudOnAPlaceWithoutTextSelectsNothing)
{
    Click(*board, 300, 200);
    QTest::keyClicks(board.get(), QStringLiteral("read me"));
    // Puts "read me" on the page as a text object, which is what the read-aloud tool works on.
    Click(*board, 900, 700);
    board->SetTool(kToolReadAloud);
    // No text lies under (50, 600), so the press must leave the selection empty. The second press,
    // at the centre of the text, selects it.
    Click(*board, 50, 600);
    EXPECT_EQ(board->Page()->CountSelected(), 0);
    const QRect bounds = TextAt(*board, 0)->GetTransformedBounds();
    Click(*board, bounds.center().x(), bounds.center().y());
    EXPECT_EQ(TextAt(*board, 0)->GetState(), kStateSelected);
}

TEST_F(BoardTextInputTest, WithARecogniserPressesWriteInkThatIsTypedAfterThePause)
{
    auto reader = std::make_shared<FixedEngine>(QStringLiteral("Chinese"), QString::fromUtf8("十"));
    // The engine without languages comes first in the list on purpose of the check: were it
    // chosen, the box would receive "?" and the reader would see no strokes.
    engines = {std::make_shared<FixedEngine>(QStringLiteral("Gestures"), QStringLiteral("?"), QStringList()), reader};
    // Time now stands still except for Advance, so the pause can be tested to the exact tick.
    ScopedFakeTick tick(10000);
    board->show(); // the pause is read only while the board is shown
    Click(*board, 300, 200);
    ASSERT_TRUE(board->IsHandwritingOn());
    EXPECT_TRUE(board->Timers().IsRunning(kTimerHandwriting));
    // Two strokes of a cross: ink, not objects, and the box stays open.
    for (auto [from, to] : {std::pair{QPoint(500, 300), QPoint(600, 300)}, std::pair{QPoint(550, 250), QPoint(550, 350)}}) {
        // With handwriting on, a press that moves draws ink. The same press without movement would
        // end the entry instead.
        board->OnLButtonDown(from.x(), from.y());
        board->OnMouseMove((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        board->OnMouseMove(to.x(), to.y());
        board->OnLButtonUp(to.x(), to.y());
    }
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);
    ASSERT_EQ(board->GetRecognizer()->GetInk().size(), 2u);

    const uint32_t pause = uint32_t(board->Settings().recTime);
    // The clock has not moved since the last stroke, so exactly recTime has passed. The limit is
    // exclusive: nothing is typed at this tick, and one tick more triggers the reading.
    tick.Advance(pause); // not yet past the pause
    board->OnTimer(kTimerHandwriting);
    EXPECT_TRUE(board->GetTextBox()->GetText().isEmpty());
    tick.Advance(1);
    board->OnTimer(kTimerHandwriting);
    EXPECT_EQ(board->GetTextBox()->GetText(), QString::fromUtf8("十"));
    EXPECT_EQ(reader->strokesSeen, 2);
    // The ink is cleared once it has been typed; if it stayed, the next pause would read the same
    // strokes again.
    EXPECT_TRUE(board->GetRecognizer()->GetInk().empty());

    // Only recognisers that read a language are listed; ending the entry ends handwriting.
    QStringList names;
    board->ListRecognizers(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("Chinese")});
    board->FinishTextInput();
    EXPECT_FALSE(board->IsHandwritingOn());
    EXPECT_FALSE(board->Timers().IsRunning(kTimerHandwriting));
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    EXPECT_EQ(TextAt(*board, 0)->GetText(), QString::fromUtf8("十"));
}

TEST_F(BoardTextInputTest, WithARecogniserATapBesideTheBoxEndsTheEntryAndTypesNothing)
{
    // The reader reads anything, a lone dot included, as "`".
    auto reader = std::make_shared<FixedEngine>(QStringLiteral("Latin"), QStringLiteral("`"));
    engines = {reader};
    ScopedFakeTick tick(10000);
    board->show();
    Click(*board, 300, 200);
    ASSERT_TRUE(board->IsHandwritingOn());
    QTest::keyClicks(board.get(), QStringLiteral("abc"));
    // A tap with a pixel of a finger's wobble: no ink, the text on the page, a new box there.
    board->OnLButtonDown(600, 400);
    // One pixel each way is still a tap. The new box must stand at the press point (600, 400), not
    // at the release point (601, 401).
    board->OnMouseMove(601, 401);
    board->OnLButtonUp(601, 401);
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    EXPECT_EQ(TextAt(*board, 0)->GetText(), QStringLiteral("abc"));
    ASSERT_TRUE(board->GetTextBox()->IsVisible());
    EXPECT_EQ(board->GetTextBox()->GetPosition(), QPoint(600, 400));
    ASSERT_TRUE(board->IsHandwritingOn());
    EXPECT_TRUE(board->GetRecognizer()->GetInk().empty());
    // Passes the pause for the new entry. Had the tap left a dot of ink, the reader would now have
    // typed its "`" into the empty box.
    tick.Advance(uint32_t(board->Settings().recTime) + 1);
    board->OnTimer(kTimerHandwriting);
    EXPECT_TRUE(board->GetTextBox()->GetText().isEmpty());
    EXPECT_EQ(reader->strokesSeen, 0) << "nothing was read";

    // A stroke that moves is writing, a tap after it part of that writing.
    board->OnLButtonDown(450, 500);
    board->OnMouseMove(450, 520);
    board->OnLButtonUp(450, 540);
    // The same kind of tap that ended an entry above is now kept as a dot, because unread ink is
    // waiting. The reader therefore gets 2 strokes, and the page still holds one object.
    board->OnLButtonDown(450, 480);
    board->OnLButtonUp(450, 480);
    tick.Advance(uint32_t(board->Settings().recTime) + 1);
    board->OnTimer(kTimerHandwriting);
    EXPECT_EQ(reader->strokesSeen, 2);
    EXPECT_EQ(board->GetTextBox()->GetText(), QStringLiteral("`"));
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);
}

TEST_F(BoardTextInputTest, PrintedChineseWrittenOnTheBoardIsTypedIntoTheBoxAfterThePause)
{
    SetInkEnginesForTests(nullptr); // this one reads with the installed model
    InkEngineList installed;
    // Each match replaces the list, so at most one engine remains: the last installed one that
    // reads zh-CN.
    for (const auto& engine : InstalledInkEngines())
        if (engine->Languages().contains(QStringLiteral("zh-CN")))
            installed = {engine};
    engines = installed;
    // Registers the fixture's list again, now holding the real engine. It must happen before the
    // click below, since the entry looks for engines as it opens.
    SetInkEnginesForTests(&engines);
    if (engines.empty())
        GTEST_SKIP() << "no Chinese handwriting model installed";
    ScopedFakeTick tick(10000);
    board->show();
    Click(*board, 300, 200);
    ASSERT_TRUE(board->IsHandwritingOn());
    const uint32_t pause = uint32_t(board->Settings().recTime);
    QString expected;
    struct WrittenCase { const char* strokes; const char* text; };
    for (const WrittenCase& c : {WrittenCase{"one", "一"}, WrittenCase{"ten", "十"}, WrittenCase{"two", "二"}}) {
        SCOPED_TRACE(c.text);
        // Written larger than the fixture and clear of the box, as the pen draws it.
        for (const InkStroke& stroke : printed_ink::Ink({c.strokes}, 0)) {
            // Doubles the fixture's coordinates and moves them 500 to the right, so a point (100,
            // 60) is drawn at (700, 120).
            const auto at = [](QPointF p) { return QPoint(500 + int(p.x() * 2), int(p.y() * 2)); };
            board->OnLButtonDown(at(stroke.points.front()).x(), at(stroke.points.front()).y());
            for (const QPointF& p : stroke.points) {
                // Gives the points and strokes of a character distinct times. OnTimer is not
                // called inside this loop, so the strokes gather until the pause that follows the
                // last one.
                tick.Advance(20);
                board->OnMouseMove(at(p).x(), at(p).y());
            }
            board->OnLButtonUp(at(stroke.points.back()).x(), at(stroke.points.back()).y());
            tick.Advance(300);
        }
        tick.Advance(pause + 1);
        board->OnTimer(kTimerHandwriting);
        // The box stays open across the three characters, so the text expected in it grows by one
        // character per round.
        expected += QString::fromUtf8(c.text);
        EXPECT_EQ(board->GetTextBox()->GetText(), expected);
    }
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);
}

TEST_F(BoardTextInputTest, TheOnScreenKeyboardAndTheHandwritingPadStartOneKeyboardWhereOneIsInstalled)
{
    // A stand-in keyboard on the path notes each start and stays running.
    const QString bin = temp.path() + QStringLiteral("/bin"), starts = temp.path() + QStringLiteral("/starts");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/onboard"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script adds one line per start, which makes the starts countable. It then becomes a 30
    // second sleep, so that the board finds its keyboard still running when asked again.
    script.write(QByteArray("#!/bin/sh\necho started >> '") + QFile::encodeName(starts) + "'\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The test's folder goes in front of the saved path, so its script is found before a real
    // keyboard of that name.
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    board->LaunchOnScreenKeyboard();
    board->LaunchOnScreenKeyboard();
    board->OnToolbarCommand(94); // the handwriting pad is that keyboard
    // The script runs as a separate process and needs a moment to write its line before the file
    // is opened.
    QTest::qWait(300);
    QFile noted(starts);
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    EXPECT_EQ(noted.readAll(), QByteArray("started\n"));
    EXPECT_TRUE(board->host.asked.isEmpty());

    // Where none is installed the keyboard button does nothing; the handwriting pad says so.
    board.reset();
    // A path without any keyboard program, set before the second board is made.
    qputenv("PATH", "/nonexistent");
    auto bare = std::make_unique<TextBoard>();
    bare->OnInitDialog();
    bare->LaunchOnScreenKeyboard();
    EXPECT_TRUE(bare->host.asked.isEmpty());
    bare->OnToolbarCommand(94);
    qputenv("PATH", path);
    // Rewinds the file already read once. It must still hold the single line, and the one recorded
    // message belongs to the handwriting pad, as the list was empty after the keyboard button.
    noted.seek(0);
    EXPECT_EQ(noted.readAll(), QByteArray("started\n"));
    EXPECT_EQ(bare->host.asked, QStringList{EnglishText(kTextNoOnScreenKeyboard)});
}

TEST_F(BoardTextInputTest, TheTextToolShowsItsBarWhoseCloseEndsTheEntryWithTheSelectTool)
{
    board->show(); // the toolbar's commands work on a shown board
    // Starts from another tool, so that the check after the command shows a real change to the
    // text tool.
    board->SetTool(kToolSelect);
    board->OnToolbarCommand(62);
    EXPECT_EQ(board->GetTool(), kTypeText);
    CFontSettingDlg* bar = board->GetFontPanel();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    Click(*board, 300, 200);
    QTest::keyClicks(board.get(), QStringLiteral("hi"));
    // The chosen size applies to the open box and leaves its text alone; the finished object below
    // carries the same 30 points.
    bar->OnSizeChosen(QStringLiteral("30"));
    EXPECT_EQ(board->GetTextBox()->GetFont().pointSizeF(), 30.0);
    EXPECT_EQ(board->GetTextBox()->GetText(), QStringLiteral("hi"));

    // Closing the bar ends the entry as well: the box disappears, "hi" becomes a selected object
    // and the select tool takes over.
    bar->close();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(board->GetTool(), kToolSelect);
    EXPECT_FALSE(board->GetTextBox()->IsVisible());
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    EXPECT_EQ(TextAt(*board, 0)->GetText(), QStringLiteral("hi"));
    EXPECT_EQ(TextAt(*board, 0)->GetFont()->size, 30.0f);
    EXPECT_EQ(TextAt(*board, 0)->GetState(), kStateSelected);
}
