/*
 * Drives a whole board through the handlers that the window, toolbar, tray, frame and timers call,
 * then checks its pages, tools, files and questions. BoardTest gives each test a temporary folder
 * for the auto-save file and writes the settings before a board starts, since OnInitDialog acts on
 * them. A TestBoard records its questions in asked and takes the replies from answers or
 * standardAnswer, so no box blocks the run. Tests that depend on elapsed time install a fake tick
 * before they build the board and advance it by hand.
 */
#include "app/BoardCursors.h"
#include "tests/app/AnsweringHost.h"
#include "app/CVantoraDlg.h"

#include "board/BoardDocument.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "tests/TestSupport.h"
#include "ui/CMainToolBar.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/CVirButton.h"
#include "ui/WindowUtilities.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPointingDevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <csignal>
#include <deque>
#include <gtest/gtest.h>

namespace {

// The board with its questions answered and its button state set by the test.
class TestBoard : public CVantoraDlg {
public:
    using CVantoraDlg::CVantoraDlg;

    // The host is given the board and the reply to fall back on when no answer is queued. It has
    // to be declared before the references below, which are bound to its members in declaration
    // order.
    AnsweringHost host{*this, kAnswerNone};
    std::deque<int32_t>& answers = host.answers; // what Ask answers, in order; none left → no answer
    // Standard questions, such as the recovery question at start, take this fixed reply and leave
    // the answers queue alone. A test that wants Yes at start must set it before OnInitDialog.
    int32_t standardAnswer = kAnswerNo;
    QStringList& asked = host.asked;
    QString& saveChoice = host.saveChoice; // what the save dialog chooses; empty: Cancel
    // An empty optional means that the button state cannot be read, which is different from a
    // state with no button down.
    std::optional<Qt::MouseButtons> desktopButtons;
    Qt::MouseButtons boardButtons;

    PageNode* Page() const { return GetCurrentPage(); }
    uint32_t PenColor() const { return penColor; }
    // Marks the board as changed without drawing, so the question on exit can be tested by itself.
    void SetModified() { modified = 1; }

protected:
    int32_t AskStandard(const QString& caption, const QString& text) override
    {
        // Caption and text are joined with a bar, so a test compares both at once, as in
        // "Notice|Continue last operate?".
        asked << caption + u'|' + text;
        return standardAnswer;
    }
    std::optional<Qt::MouseButtons> DesktopButtons() const override { return desktopButtons; }
    Qt::MouseButtons BoardButtons() const override { return boardButtons; }
};

// Fields not set here keep SettingData's defaults. The function returns void because a fatal gtest
// assertion needs that.
void WriteStartupPage(int page, int autoSaveMinutes = 5)
{
    SettingData s;
    s.startupPage = page;
    s.autoSaveTime = autoSaveMinutes;
    ASSERT_TRUE(s.Save(GetSettingsPath()));
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Must come before a board is built, so that the auto-save file is looked for and written
        // in this test's folder and not in the user's.
        SetTempFolderForTests(temp.path());
        WriteStartupPage(0);
    }
    void TearDown() override
    {
        // The override is lifted while temp still exists; the folder itself is deleted later, with
        // the fixture.
        SetTempFolderForTests(QString());
        QFile::remove(GetSettingsPath());
    }
    std::unique_ptr<TestBoard> StartBoard(const QString& commandLine = QString())
    {
        auto board = std::make_unique<TestBoard>(commandLine);
        // Runs the start-up by hand, without showing the window. A test that needs a visible board
        // calls show itself.
        board->OnInitDialog();
        return board;
    }
    // Presses, moves four times and releases. From (100,100) to (300,200) the moves are (150,125),
    // (200,150), (250,175) and (300,200), so the last one already lies on the release point.
    static void Drag(TestBoard& b, QPoint from, QPoint to)
    {
        b.OnLButtonDown(from.x(), from.y());
        for (int i = 1; i <= 4; ++i) {
            const QPoint p = from + (to - from) * i / 4;
            b.OnMouseMove(p.x(), p.y());
        }
        b.OnLButtonUp(to.x(), to.y());
    }
    QTemporaryDir temp;
};

} // namespace

TEST_F(BoardTest, StartPageFollowsTheSettingAndAlwaysLeavesAPage)
{
    struct Case { const char* what; int setting; int kind; };
    const Case cases[] = {
        {"white page", 0, kPagePlain},
        {"transparent page", 1, kPageTransparent},
        {"screen page", 2, kPageScreen},
        {"logo page", 3, kPageImage},
        {"an unknown value still gives a page to write on", 9, kPagePlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are rewritten before each start; a board that is already running is not
        // expected to notice.
        WriteStartupPage(c.setting, 0);
        auto board = StartBoard();
        ASSERT_EQ(board->GetPageCount(), 1);
        EXPECT_EQ(board->GetCurrentPageKind(), c.kind);
        EXPECT_FALSE(board->IsModified()); // a fresh board asks nothing on exit
        EXPECT_FALSE(board->Timers().IsRunning(kTimerAutoSave)); // AutoSaveTime 0: off
    }
    WriteStartupPage(0);
    auto board = StartBoard();
    EXPECT_EQ(board->Page()->GetBackground(), 0xFFFAFAFAu);
    // The setting is in minutes and the timer in milliseconds: WriteStartupPage's default of 5
    // gives 300000.
    EXPECT_EQ(board->Timers().Interval(kTimerAutoSave), 5 * 60000);
    board->RestartAutoSaveTimer(2);
    EXPECT_EQ(board->Timers().Interval(kTimerAutoSave), 2 * 60000);
    // A negative interval stops the timer, as the stored 0 does at start.
    board->RestartAutoSaveTimer(-1);
    EXPECT_FALSE(board->Timers().IsRunning(kTimerAutoSave));
}

TEST_F(BoardTest, CommandLinePenWordsAndTheRecoveryQuestion)
{
    auto blue = StartBoard(QStringLiteral("PenBlue"));
    // The colour is 0xAARRGGBB: full alpha, and blue as the only colour part.
    EXPECT_EQ(blue->PenColor(), 0xFF0000FFu);
    EXPECT_EQ(blue->GetPageCount(), 1);
    EXPECT_TRUE(blue->asked.isEmpty());

    // A path without its quotes loses its first and last characters and opens nothing.
    auto unquoted = StartBoard(QStringLiteral("/tmp/lesson.tavdoc"));
    // "/tmp/lesson.tavdoc" is cut down to "tmp/lesson.tavdo", which names no document. The tool
    // stays at 1, whereas a document that opens makes the select tool current.
    EXPECT_EQ(unquoted->GetTool(), 1);
    EXPECT_EQ(unquoted->GetPageCount(), 1);

    // An empty file is enough to bring the question, since nothing is read from it before the
    // answer.
    QFile left(JoinPath(temp.path(), QStringLiteral("AutoSave.tavdoc")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    auto asked = StartBoard(QStringLiteral("PenRed"));
    // standardAnswer is still No here, so the question is recorded and the command line's pen word
    // is obeyed as well.
    ASSERT_EQ(asked->asked.size(), 1);
    EXPECT_EQ(asked->asked[0], QStringLiteral("Notice|Continue last operate?"));
    EXPECT_EQ(asked->PenColor(), 0xFFFF0000u);
    EXPECT_EQ(asked->GetPageCount(), 1); // No: the start page, and the file stays
    EXPECT_TRUE(left.exists());
}

TEST_F(BoardTest, ExitAsksOnlyForAModifiedBoardAndKeepsWorkThatWasNotSaved)
{
    const QString autoSave = JoinPath(temp.path(), QStringLiteral("AutoSave.tavdoc"));
    // Leaves an empty auto-save file; f closes it on leaving the lambda. The lambda returns
    // nothing, as the assertion inside requires.
    const auto leaveAutoSave = [&] {
        QFile f(autoSave);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString saved = JoinPath(temp.path(), QStringLiteral("lesson.tavdoc"));
    QFile blocker(JoinPath(temp.path(), QStringLiteral("blocker"))); // a file where a folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a regular file, so no folder can be made there and the save is bound
    // to fail.
    const QString unwritable = JoinPath(blocker.fileName(), QStringLiteral("lesson.tavdoc"));
    struct Case { const char* what; bool modified; int32_t answer; QString saveTo; bool exits; };
    const Case cases[] = {
        {"unmodified: no question", false, kAnswerNone, {}, true},
        {"Cancel keeps the board", true, kAnswerCancel, {}, false},
        {"no answer keeps the board", true, kAnswerNone, {}, false},
        {"Yes and the save dialog cancelled keeps the board", true, kAnswerYes, {}, false},
        {"Yes and a failed save keeps the board", true, kAnswerYes, unwritable, false},
        {"Yes and a save exits", true, kAnswerYes, saved, true},
        {"No discards", true, kAnswerNo, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the start, because a file found there would bring the recovery question,
        // which lands in the same asked list. The file is put back once the board is up.
        QFile::remove(autoSave);
        auto board = StartBoard();
        leaveAutoSave();
        if (c.modified)
            board->SetModified();
        // For the unmodified case the queue holds kAnswerNone, which nobody should take; an empty
        // asked list proves that.
        board->answers = {c.answer};
        board->saveChoice = c.saveTo;
        board->ExitBoard();
        EXPECT_EQ(board->asked.isEmpty(), !c.modified); // a failed save also says so
        if (c.modified) {
            EXPECT_EQ(board->asked[0], QStringLiteral("Save this file?"));
        }
        // Leaving and deleting the auto-save file go together. In each case where the board stays,
        // the file has to stay too, as it may be the only copy of the work.
        EXPECT_EQ(board->ExitRequested(), c.exits);
        EXPECT_EQ(QFile::exists(autoSave), !c.exits);
    }
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(BoardTest, KeysGoThroughTheCommandTable)
{
    auto board = StartBoard();
    // 27 is the Escape key's code. Checking that the command exists first means that the exit
    // below is known to come through the table.
    ASSERT_TRUE(board->Commands().Has(VirtualKeyCommand(27)));
    // Return and the keypad's Enter are separate keys in Qt, and neither may close the board as it
    // would a dialog.
    QTest::keyClick(board.get(), Qt::Key_Return);
    QTest::keyClick(board.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(board->ExitRequested());
    EXPECT_EQ(board->OnToolbarCommand(9999), 0); // a button without a command does nothing
    board->OnMenuItem(1001, 9999);
    EXPECT_FALSE(board->ExitRequested());
    // Escape leaves the board even with Shift held.
    QTest::keyClick(board.get(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(board->ExitRequested()); // nothing to save: no question
    EXPECT_TRUE(board->asked.isEmpty());
}

TEST_F(BoardTest, DocumentsFromTheCommandLineAndFromTheAutoSaveFile)
{
    const QString lesson = JoinPath(temp.path(), QStringLiteral("lesson.tavdoc"));
    {
        auto writer = StartBoard();
        Drag(*writer, {10, 10}, {200, 60});
        ASSERT_TRUE(writer->SaveDocument(lesson));
        ASSERT_TRUE(writer->SaveDocument(writer->AutoSavePath()));
        // The writer goes out of scope without ExitBoard, so its auto-save file stays behind as
        // after an abnormal end.
        writer->OnTimer(kTimerAutoSave); // and once more through the auto-saver
    }
    // A quoted path opens the document; the select tool is current, nothing counts as changed,
    // and no recovery question comes.
    auto opened = StartBoard(u'"' + lesson + u'"');
    // The document holds the single stroke drawn above. An auto-save file exists too, but a start
    // with a document does not ask about it.
    ASSERT_EQ(opened->GetPageCount(), 1);
    EXPECT_EQ(opened->Page()->GetObjectCount(), 1);
    EXPECT_EQ(opened->GetTool(), kToolSelect);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(opened->Timers().Interval(kTimerLaser), kLaserPeriod);
    EXPECT_TRUE(opened->asked.isEmpty());

    // Yes to the recovery question brings the work back; it is in no file of the user's, so
    // leaving asks to save it.
    QFile::remove(lesson);
    // The auto-saver may finish its write after OnTimer has returned, so the file is waited for,
    // up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(JoinPath(temp.path(), QStringLiteral("AutoSave.tavdoc"))); }, 5000));
    // Built by hand instead of with StartBoard, since the reply has to be in place before
    // OnInitDialog asks.
    TestBoard restored;
    restored.standardAnswer = kAnswerYes;
    restored.OnInitDialog();
    ASSERT_EQ(restored.GetPageCount(), 1);
    EXPECT_EQ(restored.Page()->GetObjectCount(), 1);
    EXPECT_TRUE(restored.IsModified());

    // A damaged auto-save file cannot be recovered: the usual start page, nothing to save.
    QFile damaged(restored.AutoSavePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Six bytes are too few for a document, so the read fails although the file exists and the
    // answer was Yes.
    damaged.write(HexBytes("2B 1C 33 01 05 00"));
    damaged.close();
    TestBoard fresh;
    fresh.standardAnswer = kAnswerYes;
    fresh.OnInitDialog();
    ASSERT_EQ(fresh.GetPageCount(), 1);
    EXPECT_EQ(fresh.Page()->GetObjectCount(), 0);
    EXPECT_FALSE(fresh.IsModified());
}

TEST_F(BoardTest, UnaskedAutoSaveWorkIsNeverOverwritten)
{
    const QString autoSave = JoinPath(temp.path(), QStringLiteral("AutoSave.tavdoc"));
    const QString lesson = JoinPath(temp.path(), QStringLiteral("lesson.tavdoc"));
    {
        auto writer = StartBoard();
        Drag(*writer, {10, 10}, {200, 60});
        ASSERT_TRUE(writer->SaveDocument(lesson));
        // The lesson was saved with one stroke and the auto-save file gets two, so the object
        // counts later tell which file was restored.
        Drag(*writer, {10, 100}, {200, 160});
        ASSERT_TRUE(writer->SaveDocument(autoSave)); // the work of a board that ended abnormally
    }
    // The bytes are kept so that the comparison after the next auto-save notices any rewrite of
    // the file.
    const QByteArray unsaved = ReadFileBytes(autoSave);

    // Opened on a document, the board auto-saves beside the file it was not asked about.
    auto opened = StartBoard(u'"' + lesson + u'"');
    EXPECT_TRUE(opened->asked.isEmpty());
    EXPECT_NE(opened->AutoSavePath(), autoSave);
    opened->OnTimer(kTimerAutoSave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened->AutoSavePath()); }, 5000));
    EXPECT_EQ(ReadFileBytes(autoSave), unsaved);
    // The path is copied now because the board that knows it is destroyed on the next line.
    const QString kept = opened->AutoSavePath();
    opened.reset(); // ends without a normal exit: both files stay

    // Each later start without a document asks about one of them, oldest first, and restores it.
    for (const auto& [expected, objects] : {std::pair{autoSave, 2}, {kept, 1}}) {
        // The first round expects the older file with its two strokes, the second the newer one
        // with a single stroke.
        SCOPED_TRACE(expected.toStdString());
        TestBoard restored;
        restored.standardAnswer = kAnswerYes;
        restored.OnInitDialog();
        ASSERT_EQ(restored.asked.size(), 1);
        // A restored board goes on auto-saving into the file it came from, so that its normal exit
        // deletes that same file.
        EXPECT_EQ(restored.AutoSavePath(), expected);
        EXPECT_EQ(restored.Page()->GetObjectCount(), objects);
        EXPECT_TRUE(restored.IsModified());
        // Answering No to the save question discards the work and deletes the restored file.
        // Without that the second round would be asked about the first file again.
        restored.answers = {kAnswerNo};
        restored.ExitBoard();
        EXPECT_FALSE(QFile::exists(expected));
    }
}

// The real question box, answered with Enter.
class QuestionBoard : public CVantoraDlg {
public:
    using CVantoraDlg::AskStandard;
};

TEST_F(BoardTest, EnterAtAYesNoQuestionAnswersYes)
{
    QuestionBoard board;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // AskStandard blocks until the box closes, so the key press is queued first and runs from the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read while the box is open and kept in an outer variable, since the box is gone when
        // AskStandard returns.
        defaultButton = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(board.AskStandard(QStringLiteral("Notice"), QStringLiteral("Continue last operate?")), kAnswerYes);
    EXPECT_EQ(defaultButton, QMessageBox::Yes);
}

TEST_F(BoardTest, TouchStrokeSuppressesTheMouseThatRepeatsIt)
{
    // In place before the board starts, so the board's time stamps and the advances below share
    // one clock.
    ScopedFakeTick tick(50000);
    auto board = StartBoard();
    board->resize(400, 300);
    board->show();
    // Touch events are sent to a window, so the board has to be exposed before the first one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    // Static, so that the touch device is created once and is not registered again if the test is
    // repeated.
    static QPointingDevice* screen = QTest::createTouchDevice();
    // The temporary returned by touchEvent sends its points when it is destroyed, at the end of
    // each statement. That makes press, move and release three separate events.
    QTest::touchEvent(board.get(), screen).press(0, QPoint(20, 20));
    tick.Advance(20);
    QTest::touchEvent(board.get(), screen).move(0, QPoint(120, 60));
    tick.Advance(20);
    QTest::touchEvent(board.get(), screen).release(0, QPoint(220, 100));
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);

    // The release came at tick 50040. At 51540, 1500 ms later, the mouse drag is still ignored; at
    // 51541 it draws. The ignored drag does not prolong the wait.
    tick.Advance(1500); // the mouse messages of the same contact: ignored
    Drag(*board, {20, 150}, {220, 250});
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);
    tick.Advance(1);
    Drag(*board, {20, 150}, {220, 250});
    EXPECT_EQ(board->Page()->GetObjectCount(), 2);

    // Choosing a tool that does not draw ends the suppression at once.
    QTest::touchEvent(board.get(), screen).press(1, QPoint(300, 20));
    // A second contact, with id 1, starts the suppression afresh, so there is something for the
    // tool change to end.
    QTest::touchEvent(board.get(), screen).release(1, QPoint(300, 120));
    EXPECT_TRUE(board->IsMouseSuppressed());
    board->SetTool(kToolSelect);
    EXPECT_FALSE(board->IsMouseSuppressed());
}

TEST_F(BoardTest, AReleaseAlwaysEndsWhatTheDoubleClickPressBegan)
{
    // held is the time in milliseconds between the double click and the release, and objects
    // counts the stroke drawn before it as well. 99 and 100 lie on either side of the limit.
    struct Case { const char* what; bool pressFirst; uint32_t held; int objects; };
    const Case cases[] = {
        // The press and then the double click, as the window gets a fast double click.
        {"a quick release: the second press leaves nothing", true, 99, 1},
        {"a double click alone, released quickly", false, 99, 1},
        {"a second press held on draws its stroke", true, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeTick tick(50000);
        auto board = StartBoard();
        // The first stroke ends at (200,10), just where the following presses land, as in a fast
        // double click.
        Drag(*board, {10, 10}, {200, 10});
        ASSERT_EQ(board->Page()->GetObjectCount(), 1);
        if (c.pressFirst)
            board->OnLButtonDown(200, 10);
        // Null when the case sends no press of its own, which is why the comparison below is made
        // only with pressFirst.
        const PenNode* pressed = board->GetCreating();
        board->OnLButtonDblClk(200, 10);
        ASSERT_NE(board->GetCreating(), nullptr);
        if (c.pressFirst) {
            EXPECT_EQ(board->GetCreating(), pressed) << "the press's stroke is not replaced";
        }
        // Time is advanced before the release so that the board sees the press as held this long.
        // At 99 the stroke is dropped and the count stays 1; at 100 it is kept and becomes 2.
        tick.Advance(c.held);
        board->OnMouseMove(260, 80);
        board->OnLButtonUp(260, 80);
        EXPECT_EQ(board->GetCreating(), nullptr);
        EXPECT_EQ(board->Page()->GetObjectCount(), c.objects);
        // With the button up nothing is drawn.
        board->OnMouseMove(400, 200);
        // A stroke left open by the double click would go on growing with these moves, so both the
        // creating stroke and the count are checked again.
        board->OnMouseMove(500, 250);
        EXPECT_EQ(board->GetCreating(), nullptr);
        EXPECT_EQ(board->Page()->GetObjectCount(), c.objects);
    }
}

TEST(BoardCursors, CursorByToolAndHandle)
{
    // press and hover are handle numbers, and down decides which of them counts. With press 4,
    // hover 2 and the button down the result is the scale cursor; by the hover it would be the
    // move cursor.
    struct Case { const char* what; int32_t tool; bool pen; bool down; int32_t press, hover; int32_t cursor; };
    const Case cases[] = {
        {"pen", 1, true, false, 0, 0, kCursorPen},
        {"laser", 31, true, true, 0, 0, kCursorPen},
        {"line", 9, false, false, 0, 0, kCursorDefault},
        {"select over nothing", 21, false, false, 0, 0, kCursorDefault},
        {"select hovering the rotate handle", 21, false, false, 0, 1, kCursorRotate},
        {"select hovering inside", 21, false, false, 0, 2, kCursorMove},
        {"select hovering the menu handle", 21, false, false, 0, 3, kCursorHandle},
        {"select hovering the scale handle", 21, false, false, 0, 4, kCursorScale},
        {"select hovering the link handle", 21, false, false, 0, 5, kCursorHandle},
        {"select hovering another handle", 21, false, false, 0, 6, kCursorHandle},
        {"select pressed: the press counts, not the hover", 21, false, true, 4, 2, kCursorScale},
        {"lasso eraser", 22, false, false, 0, 0, kCursorEraser},
        {"point eraser", 23, false, false, 0, 0, kCursorEraser},
        {"cover eraser", 29, false, false, 0, 0, kCursorEraser},
        {"hand", 24, false, false, 0, 0, kCursorPan},
        {"fill", 26, false, false, 0, 0, kCursorFill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardCursorFor(c.tool, c.pen, c.down, c.press, c.hover), c.cursor);
    }
    const QCursor pen = LoadBoardCursor(kCursorPen);
    ASSERT_FALSE(pen.pixmap().isNull());
    // The size and the hot spot are compared with the cursor table, so an image that was scaled or
    // loaded without its hot spot is noticed.
    EXPECT_EQ(pen.pixmap().size(), QSize(kBoardCursorSize, kBoardCursorSize));
    EXPECT_EQ(pen.hotSpot(), QPoint(FindBoardCursor(kCursorPen)->hotX, FindBoardCursor(kCursorPen)->hotY));
    // The default cursor is the system's arrow and not a picture.
    EXPECT_EQ(LoadBoardCursor(kCursorDefault).shape(), Qt::ArrowCursor);
}

TEST_F(BoardTest, ToolChangesRefreshTheCursor)
{
    auto board = StartBoard();
    EXPECT_EQ(board->CurrentCursorId(), kCursorPen); // the pen is the first tool
    board->SetTool(kToolPan);
    EXPECT_EQ(board->CurrentCursorId(), kCursorPan);
    board->SetTool(kToolPen);
    EXPECT_EQ(board->CurrentCursorId(), kCursorPen);
    // CurrentCursorId is the board's own record. The widget's cursor is checked as well, to show
    // that the change reached the window.
    EXPECT_EQ(board->cursor().hotSpot(), QPoint(FindBoardCursor(kCursorPen)->hotX, FindBoardCursor(kCursorPen)->hotY));

    // The select tool shows what the handle under the pointer would do.
    Drag(*board, {50, 100}, {250, 100});
    board->SetTool(kToolSelect);
    // A click halfway along the stroke, which runs at height 100 from 50 to 250, selects it.
    // Without a selection there would be no handles to hover over.
    board->OnLButtonDown(150, 100);
    board->OnLButtonUp(150, 100);
    ASSERT_EQ(board->Page()->CountSelected(), 1);
    board->OnMouseMove(150, 100);
    EXPECT_EQ(board->CurrentCursorId(), kCursorMove);
    // Far from the selected stroke, so the cursor falls back to the default.
    board->OnMouseMove(600, 500);
    EXPECT_EQ(board->CurrentCursorId(), kCursorDefault);
}

TEST_F(BoardTest, DroppedPicturesByExactExtension)
{
    const QString small = JoinPath(temp.path(), QStringLiteral("a.png"));
    QImage(40, 30, QImage::Format_ARGB32).save(small, "PNG");
    // Larger than the screen: it becomes a page of its own. The long folder name goes past
    // the old 260-character limit.
    const QString deep = JoinPath(temp.path(), QString(200, u'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString big = JoinPath(deep, QString(80, u'b') + QStringLiteral(".png"));
    // Ten pixels wider than the screen but only 20 high: being too wide is enough to make the
    // picture a page.
    QImage(GetScreenWidth() + 10, 20, QImage::Format_ARGB32).save(big, "PNG");
    const QString capitals = JoinPath(temp.path(), QStringLiteral("a.PNG"));
    // A copy of the big picture, so its content is fine and only the capitals in the extension can
    // be the reason it is refused. Had it been accepted, the page count would have grown.
    QFile::copy(big, capitals);
    // The folder and file name alone come to 285 characters: 200, a separator, 80 and ".png".
    ASSERT_GT(big.size(), 260);

    auto board = StartBoard();
    board->OnDropFiles({capitals});
    EXPECT_EQ(board->GetPageCount(), 1);
    board->OnDropFiles({JoinPath(temp.path(), QStringLiteral("missing.png"))});
    EXPECT_EQ(board->GetPageCount(), 1);
    board->OnDropFiles({big, small}); // only the first file counts
    ASSERT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->GetCurrentPageKind(), kPageImage);
    // The small picture, second in the list, would have become an object on the new page; a count
    // of 0 shows that it was passed over.
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);

    board->OnDropFiles({small});
    EXPECT_EQ(board->GetPageCount(), 2);
    // A small picture becomes a picture object in the middle of the page.
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    const PenNode* picture = board->Page()->GetObjects().front();
    EXPECT_EQ(picture->GetType(), kTypePicture);
    // Point 4 of the transformed bounds is expected in the middle of the screen; two pixels are
    // allowed for rounding.
    const QPointF middle = picture->GetTransformedBoundsPoint(4);
    EXPECT_NEAR(middle.x(), GetScreenWidth() / 2.0, 2.0);
    EXPECT_NEAR(middle.y(), GetScreenHeight() / 2.0, 2.0);

    // A file that holds no picture places nothing, and the teacher is told why.
    const QString fake = JoinPath(temp.path(), QStringLiteral("notes.png"));
    // The name passes the extension check, so the failure comes from decoding the content.
    WriteFileBytes(fake, "not a picture");
    // Emptied first, so that the count below covers this drop alone.
    board->asked.clear();
    board->OnDropFiles({fake});
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);
    EXPECT_EQ(board->asked.size(), 1);
    // The check looks at the name only; neither of these files exists. "jpeg" is not among the
    // accepted extensions.
    EXPECT_TRUE(IsDroppedPicture(QStringLiteral("x.wmf")));
    EXPECT_FALSE(IsDroppedPicture(QStringLiteral("x.jpeg")));
}

TEST_F(BoardTest, TransparentPageClickGoesThroughUntilTheButtonsAreUp)
{
    // Overrides the white page set in SetUp; it must be written before the board starts.
    WriteStartupPage(1);
    auto board = StartBoard();
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    board->OnLButtonDown(100, 100);
    // The release is 4 and 3 pixels away from the press, which still counts as a click and not as
    // a stroke.
    board->OnLButtonUp(104, 103);
    EXPECT_TRUE(board->IsTopmost());
    EXPECT_TRUE(IsClickThrough(board.get()));
    EXPECT_EQ(board->Timers().Interval(kTimerClickThrough), kClickThroughPeriod);

    board->desktopButtons = Qt::LeftButton;
    // The timer is fired by hand. With a button still down on the desktop the board stays open to
    // clicks, or the program below would lose the release.
    board->OnTimer(kTimerClickThrough);
    EXPECT_TRUE(IsClickThrough(board.get()));
    // Buttons that cannot be read must not keep the user out of the board.
    board->desktopButtons = std::nullopt;
    // An unreadable state is treated like buttons that are up: the click-through ends and its
    // timer stops.
    board->OnTimer(kTimerClickThrough);
    EXPECT_FALSE(IsClickThrough(board.get()));
    EXPECT_FALSE(board->Timers().IsRunning(kTimerClickThrough));
    EXPECT_TRUE(board->IsTopmost()); // still over the program the click went to
    // An opaque page has nothing to show through, so the board gives up its place above other
    // windows.
    board->NewPage(0xFFFFFFFF);
    EXPECT_FALSE(board->IsTopmost());

    // A drag is a stroke, not a click.
    Drag(*board, {10, 10}, {200, 40});
    // The drag is made on the new white page, and it must not open the board to clicks.
    EXPECT_FALSE(IsClickThrough(board.get()));
}

TEST_F(BoardTest, CaptureShowsTheBoardAgainAndTheTrayAsksBeforeExit)
{
    auto board = StartBoard();
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    board->CaptureScreen(); // nothing to grab offscreen
    // The board hides itself for a capture, so it has to come back even when the grab yields
    // nothing.
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->HasTrayIcon()); // no tray here, and no error

    // Pressing the right button on the tray icon asks nothing; the question belongs to the left
    // button.
    board->OnTrayNotify(WM_RBUTTONDOWN);
    EXPECT_TRUE(board->asked.isEmpty());
    board->answers = {kAnswerNo};
    board->OnTrayNotify(WM_LBUTTONDOWN);
    ASSERT_EQ(board->asked.size(), 1);
    EXPECT_EQ(board->asked[0], QStringLiteral("Exit?"));
    EXPECT_FALSE(board->ExitRequested());
    // The queue is set anew before the second press, as each question takes one answer from it.
    board->answers = {kAnswerYes};
    board->OnTrayNotify(WM_LBUTTONDOWN);
    EXPECT_TRUE(board->ExitRequested());
}

TEST_F(BoardTest, FrameReportsToggleRightClickAndGuardRepeats)
{
    ScopedFakeTick tick(90000);
    auto board = StartBoard();
    const QByteArray toggle = HexBytes("02 80 00 00 07 1F 04 00 00 00 00 00 00 00");
    board->OnFrameReport(toggle);
    // The first report switches right-click off, so a new board starts with it on.
    EXPECT_FALSE(board->RightClickEnabled());
    board->OnFrameReport(toggle); // not guarded: each press counts
    EXPECT_TRUE(board->RightClickEnabled());

    // Zoom gestures switch to the select tool for a while; a repeat within 50 ms is dropped.
    const QByteArray zoomIn = HexBytes("02 80 00 00 02 2E 00 00 00 00 01 00 00 00");
    board->OnFrameReport(zoomIn);
    EXPECT_EQ(board->GetTool(), kToolSelect);
    const float zoom = board->Page()->GetZoom();
    // No fake time has passed since the first report, so this one falls within the guard and the
    // zoom must stay exactly the same.
    board->OnFrameReport(zoomIn);
    EXPECT_EQ(board->Page()->GetZoom(), zoom);
    // The limit itself counts as late enough: after exactly 50 ms the repeat takes effect.
    tick.Advance(50);
    board->OnFrameReport(zoomIn);
    EXPECT_GT(board->Page()->GetZoom(), zoom);
}

TEST_F(BoardTest, LaserPointersFlashOnlyWhileNoButtonIsDown)
{
    auto board = StartBoard();
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    board->SetTool(31);
    Drag(*board, {10, 10}, {200, 60});
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    // A flash is an edit: the page gets its own laser, so it is looked up every time.
    const auto laserColor = [&] { return board->Page()->GetObjects()[0]->GetColor(); };
    ASSERT_EQ(board->Page()->GetObjects()[0]->GetType(), 31);
    // std::srand fixes the sequence that std::rand gives, so a colour drawn from it is the same on
    // every run and the comparison cannot fail by chance.
    std::srand(7);

    // The colour is read just before each tick, so each check compares the effect of one tick
    // alone.
    const uint32_t before = laserColor();
    // The test sets the button state itself; while a button is down the timer must leave the
    // colour as it is.
    board->boardButtons = Qt::LeftButton;
    board->OnTimer(kTimerLaser);
    EXPECT_EQ(laserColor(), before);
    board->boardButtons = Qt::NoButton;
    board->OnTimer(kTimerLaser);
    EXPECT_NE(laserColor(), before);
    board->hide(); // a hidden board does not flash
    const uint32_t hidden = laserColor();
    board->OnTimer(kTimerLaser);
    EXPECT_EQ(laserColor(), hidden);
}

TEST_F(BoardTest, AutoSaveTickWritesTheBoardAndExitDeletesIt)
{
    auto board = StartBoard();
    Drag(*board, {10, 10}, {200, 60});
    board->OnTimer(kTimerAutoSave);
    // The write may go on after the tick has returned, so the file is polled for before it is
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(board->AutoSavePath()); }, 5000));
    BoardDocument saved;
    // Reading the file back shows that it is a complete document with the stroke in it, not merely
    // a file that exists.
    ASSERT_EQ(ReadBoardDocumentFile(board->AutoSavePath(), nullptr, nullptr, saved), DocumentRead::Ok);
    ASSERT_EQ(saved.pages.size(), 1u);
    EXPECT_EQ(saved.pages[0]->GetObjectCount(), 1);
    // The stroke leaves the board modified, so ExitBoard asks; No lets it leave without a save
    // dialog.
    board->answers = {kAnswerNo};
    board->OnTimer(kTimerAutoSave); // a write still running at exit is waited for, then deleted
    board->ExitBoard();
    EXPECT_FALSE(QFile::exists(board->AutoSavePath()));
}

TEST_F(BoardTest, LeavingEndsOnlyTheToolsTheBoardStarted)
{
    QProcess users;
    users.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(users.waitForStarted());
    auto started = std::make_unique<QProcess>();
    // Both processes run the same program, so ending tools by name would end the user's one too
    // and fail the test.
    started->start(QStringLiteral("sleep"), {QStringLiteral("30")}); // the same program
    ASSERT_TRUE(started->waitForStarted());
    // The id is taken before the process is handed over, because the move leaves started empty.
    const qint64 boardsTool = started->processId();
    {
        auto board = StartBoard();
        // The board takes ownership here. It is destroyed at the end of this block, which is what
        // has to end the tool.
        board->AdoptCompanionTool(std::move(started));
    }
    // Signal 0 sends nothing and only asks whether the process exists. A nonzero result means that
    // it has ended and has been waited for.
    EXPECT_NE(::kill(pid_t(boardsTool), 0), 0); // gone
    EXPECT_EQ(users.state(), QProcess::Running);
    // The user's process is ended here by the test itself, so that no sleep is left running for
    // its 30 seconds.
    users.kill();
    users.waitForFinished();
}

TEST_F(BoardTest, TheStoredRecordSoundChoiceHoldsFromTheStartAndTheButtonsDriveTheRecorder)
{
    SettingData s;
    s.recordSound = 1;
    // Saved before the board starts, since the point is that the stored choice holds without the
    // settings being opened.
    ASSERT_TRUE(s.Save(GetSettingsPath()));
    auto board = StartBoard();
    EXPECT_EQ(board->GetRecorder().GetRecordSound(), 1);
    ASSERT_NE(board->GetRecorder().GetSound(), nullptr);
    board->show();
    // Button 101 starts the recording and 104 stops it, as the states checked after each show.
    board->OnToolbarCommand(101);
    EXPECT_EQ(board->GetRecorder().GetState(), kRecRecording);
    Drag(*board, QPoint(100, 100), QPoint(300, 200));
    board->OnToolbarCommand(104);
    EXPECT_EQ(board->GetRecorder().GetState(), kRecStopped);
    EXPECT_EQ(board->GetRecorder().GetRecords().size(), 2u); // the page, then the stroke
}

TEST_F(BoardTest, ToolbarButtonsRunTheBoardsCommandsAndShowTheirStates)
{
    auto board = StartBoard();
    CMainToolBar* bar = board->GetMainToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "the bar waits for the board";
    // The flags say which windows are to be shown. With the board's flag alone the bar stays
    // hidden; both flags together bring it up.
    board->ShowFloatingWindows(kShowBoard);
    EXPECT_FALSE(bar->isVisible());
    board->ShowFloatingWindows(kShowBoard | kShowMainToolBar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(board->GetVisibleWindows() & kShowMainToolBar);

    // The id a button posts reaches the board's command.
    PostWindowMessage(board.get(), WM_TOOLBAR_COMMAND, 119, 0);
    // The message is only queued by the post. Sending the posted events delivers it without
    // running an event loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(board->GetTool(), kToolSelect);
    EXPECT_EQ(bar->FindButton(119)->GetState(), kButtonSelected);
    // Calling the handler directly skips the queue. Choosing the pen must also release the select
    // button, so that two tools are not shown as current.
    board->OnToolbarCommand(20);
    EXPECT_EQ(board->GetTool(), kToolPen);
    EXPECT_EQ(bar->FindButton(119)->GetState(), kButtonNormal);
    EXPECT_EQ(bar->FindButton(20)->GetState(), kButtonSelected) << "the pen group shows the pen";

    // Pages: a new one, then back; the page buttons are there only where there is a page to go to.
    EXPECT_FALSE(bar->FindButton(117)->IsEnabled());
    // With a single page there is none before it and none after it, so both 117 and 118 are off.
    EXPECT_FALSE(bar->FindButton(118)->IsEnabled());
    board->OnToolbarCommand(11);
    ASSERT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    // The new page becomes the current one, at index 1, so there is now a page to go back to.
    EXPECT_TRUE(bar->FindButton(117)->IsEnabled());
    board->OnToolbarCommand(117);
    EXPECT_EQ(board->GetCurrentPageIndex(), 0);
    // Back at index 0 of two pages, the button for the next page comes on.
    EXPECT_TRUE(bar->FindButton(118)->IsEnabled());

    // Undo takes the last stroke away, redo brings it back.
    Drag(*board, {200, 300}, {400, 350});
    // Makes sure that there is a stroke to undo; otherwise the 0 below would prove nothing.
    ASSERT_EQ(board->Page()->GetObjectCount(), 1);
    board->OnToolbarCommand(115);
    EXPECT_EQ(board->Page()->GetObjectCount(), 0);
    board->OnToolbarCommand(116);
    EXPECT_EQ(board->Page()->GetObjectCount(), 1);

    // The desktop button hides the board and keeps the bar; the board's own commands wait.
    board->OnToolbarCommand(122);
    EXPECT_FALSE(board->isVisible());
    // The bar has to outlive the board on screen, because its desktop button is the way back.
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->FindButton(122)->GetState(), kButtonSelected);
    // Undo is switched off while the board is hidden, as its effect could not be seen.
    EXPECT_FALSE(bar->FindButton(115)->IsEnabled());
    board->OnToolbarCommand(11);
    EXPECT_EQ(board->GetPageCount(), 2) << "no white page while the board is away";
    board->OnToolbarCommand(12);
    EXPECT_EQ(board->GetPageCount(), 3) << "a black page comes all the same";
    // The same button works both ways: the second press shows the board again and turns its
    // commands back on.
    board->OnToolbarCommand(122);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(bar->FindButton(115)->IsEnabled());
}

TEST_F(BoardTest, CaptureHidesTheBarsAndBringsTheToolbarBack)
{
    auto board = StartBoard();
    // The main toolbar must be visible before the capture, as only what was shown then is expected
    // back.
    board->ShowFloatingWindows(kShowBoard | kShowMainToolBar);
    CSubToolbarDlg* sub = board->GetSubToolbar();
    ASSERT_NE(sub, nullptr);
    sub->Popup(400, 60, 0, 20);
    // Confirms that the sub-toolbar was really open, so that finding it hidden afterwards is a
    // result of the capture.
    ASSERT_TRUE(sub->isVisible());
    board->CaptureScreen();
    EXPECT_TRUE(board->GetMainToolBar()->isVisible());
    EXPECT_FALSE(sub->isVisible()) << "an open tool row is never captured nor brought back";
}
