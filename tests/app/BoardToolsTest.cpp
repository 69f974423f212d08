// Board tools over the whole page: tables from drawn lines, the fill, the cover picture, the
// camera snapshot and the stroke-order animation.
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"

#include "board/IStrokeAnimation.h"
#include "tests/app/BoardFixture.h"
#include "board/PageNode.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Text.h"
#include "board/PenNode_Table.h"
#include "board/PenNode_TriFigure.h"
#include "board/PropertyIds.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "subjects/PenNode_Phoneticize.h"
#include "subjects/PenNode_Stroke.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the board's page, cover picture and pen colour to the tests, and lets the host answer its
// questions and file dialogs.
class ToolBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this};
    // These two references are bound to members of host, so host has to be declared before them:
    // members are initialised in the order of declaration.
    QStringList& asked = host.asked;
    QStringList& chosen = host.chosen; // what the file dialog gives
    PageNode* Page() const { return GetCurrentPage(); }
    // The topmost object is the last in the page's list. Call it only when the page holds an
    // object, since back() has no valid result on an empty list.
    const PenNode* Top() const { return Page()->GetObjects().back(); }
    const QImage& ToolImage() const { return toolImage; }
    // Sets the colour directly; the fill tool and new stroke-order characters take theirs from it.
    void SetColour(uint32_t c) { penColor = c; }
};

// A stroke-order character with three strokes, as the timer sees it.
class FakeStrokeOrder : public PenNode, public IStrokeAnimation {
public:
    FakeStrokeOrder() { type = kTypeStrokeOrder; }
    std::unique_ptr<PenNode> Clone() const override { return std::make_unique<FakeStrokeOrder>(*this); }
    void StartAnimation() override { shown = 0, animating = true; }
    // Returns 1, 2 and 3 on successive calls and -1 after that. The third call clears animating
    // but still reports its stroke, so a caller learns that the animation is over one call later.
    int NextStroke() override
    {
        if (!animating)
            return -1;
        if (++shown == 3)
            animating = false;
        return shown;
    }
    int shown = 0;
    bool animating = false;
};

class BoardToolsTest : public BoardFixture<ToolBoard> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // The tests send toolbar commands and read the window image, so the board is put on screen
        // first.
        board->show();
    }
    void TearDown() override
    {
        BoardFixture::TearDown();
        // The folder set by a test would otherwise stay in force after its temporary directory is
        // gone.
        SetProgramFolderForTests(QString());
    }
    void AddLine(QPoint a, QPoint b)
    {
        auto line = std::make_unique<PenNode_Line>();
        line->AddPoint(a.x(), a.y(), uint8_t(1), 0);
        line->AddPoint(b.x(), b.y(), uint8_t(1), 0);
        board->AddObject(std::move(line), 1);
    }
    void AddRectangle(const CRect& r)
    {
        auto rect = std::make_unique<PenNode_TriFigure>();
        rect->SetProperty(kPropertyKind, {int32_t(kTriRectangle)});
        rect->SetProperty(kPropertyRect, {r});
        board->AddObject(std::move(rect), 1);
    }
    // The area reaches beyond every object these tests place, so one call takes them all into the
    // selection.
    void SelectAll() { board->SelectAt(CRect(0, 0, 2000, 2000)); }
    int Objects() const { return board->Page()->GetObjectCount(); }

};

} // namespace

TEST_F(BoardToolsTest, ARectangleAndCrossingLinesBecomeATable)
{
    AddRectangle(CRect(100, 100, 400, 300));
    // The expected sizes are worked out from the bounds the page reports, not from the rectangle
    // passed in, so a difference between the two does not disturb them.
    const QRect r = board->Page()->GetObjects().back()->GetTransformedBounds();
    const int mx = r.left() + r.width() / 2, my = r.top() + r.height() / 2;
    // The line stops 5 pixels short of both sides: a separator need not touch the rectangle to
    // count.
    AddLine({r.left() + 5, my}, {r.right() - 5, my});    // exactly horizontal
    AddLine({mx, r.top() + 5}, {mx, r.bottom() - 5});    // exactly vertical
    AddLine({r.left() + 10, r.top() + 10}, {r.left() + 60, r.top() + 60}); // 45 degrees: no separator
    AddLine({r.left() + 10, r.top() + 20}, {r.left() + 40, r.top() + 20}); // too short: no separator
    SelectAll();
    // Records the drawn page, so that the undo after combining has this state to return to.
    board->SaveUndo(); // as after each drawing
    const int64_t undoBefore = board->GetUndoRing().GetEnd();
    EXPECT_EQ(board->CombineTable(), 1);
    ASSERT_EQ(Objects(), 1); // the rectangle and every line went with the selection
    const auto* table = dynamic_cast<const PenNode_Table*>(board->Top());
    ASSERT_TRUE(table);
    // One accepted horizontal line divides the rectangle into two rows, and one vertical line into
    // two columns; the diagonal and the short line add nothing.
    EXPECT_EQ(table->GetRows(), 2);
    EXPECT_EQ(table->GetColumns(), 2);
    EXPECT_EQ(table->GetTitle(), QStringLiteral("Table"));
    // The first row gives up 35 pixels and the first column 15, while the second ones keep their
    // full size. For bounds at (100, 100) of 300 by 200, mx is 250 and my is 200, so the rows are
    // 65 and 100 high and the columns 135 and 150 wide.
    EXPECT_EQ(table->GetRowHeight(0), my - r.top() - 35);
    EXPECT_EQ(table->GetRowHeight(1), r.top() + r.height() - my);
    EXPECT_EQ(table->GetColumnWidth(0), mx - r.left() - 15);
    EXPECT_EQ(table->GetColumnWidth(1), r.left() + r.width() - mx);
    EXPECT_EQ(table->GetState(), kStateSelected);
    EXPECT_EQ(board->GetTool(), kToolSelect);
    // One step back brings the rectangle and the lines again.
    EXPECT_EQ(board->GetUndoRing().GetEnd(), undoBefore + 1);
    board->Undo();
    // All five come back: the rectangle, the two separators and the two lines that were not used
    // as separators but went with the selection.
    EXPECT_EQ(Objects(), 5);
}

TEST_F(BoardToolsTest, NoTableWithoutExactlyOneRectangleAndALine)
{
    struct Case { const char* what; int rectangles; int lines; bool select; };
    // Each row breaks one condition. The first has a fitting rectangle and line and fails just
    // because nothing is selected.
    const Case cases[] = {
        {"nothing selected", 1, 1, false},
        {"two rectangles", 2, 1, true},
        {"no line", 1, 0, true},
        {"no rectangle", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the page, so the count at the end of a round belongs to that case alone.
        board->Page()->DeleteObjects();
        for (int i = 0; i < c.rectangles; ++i)
            AddRectangle(CRect(100 + 20 * i, 100, 400, 300));
        for (int i = 0; i < c.lines; ++i)
            AddLine({110, 200 + 10 * i}, {390, 200 + 10 * i});
        if (c.select)
            SelectAll();
        // A refusal returns 0 and must leave the page as it was, with no object consumed.
        EXPECT_EQ(board->CombineTable(), 0);
        EXPECT_EQ(Objects(), c.rectangles + c.lines);
    }
}

TEST_F(BoardToolsTest, TheFillBecomesAPictureOfTheEnclosedArea)
{
    AddRectangle(CRect(200, 150, 400, 300));
    // The colour is passed without an alpha part, yet the pixel read below is fully opaque.
    board->FillRegion(300, 220, 0x0000FF);
    ASSERT_EQ(Objects(), 2);
    EXPECT_EQ(board->Top()->GetType(), kTypePicture);
    const QRect filled = board->Top()->GetTransformedBounds();
    EXPECT_TRUE(filled.contains(QPoint(300, 220)));
    // The rectangle is 200 wide, so 230 leaves 30 pixels for its outline. A fill that leaked out
    // would be far wider.
    EXPECT_LT(filled.width(), 230); // inside the rectangle, not the whole board
    board->DeselectAll();
    board->Redraw();
    EXPECT_EQ(board->GetWindowImage().pixel(300, 220), 0xFF0000FFu);
    // The mask drops the alpha part; the page's white is 0xFAFAFA, not pure 0xFFFFFF.
    EXPECT_EQ(board->GetWindowImage().pixel(100, 100) & 0xFFFFFF, 0xFAFAFAu); // the page stays white
}

TEST_F(BoardToolsTest, TheFillToolFillsWhereItIsReleasedAndStaysTheFillTool)
{
    AddRectangle(CRect(200, 150, 400, 300));
    board->SetColour(0xFF00FF00);
    // Command 91 selects the fill tool, which takes the pen colour set above.
    board->OnToolbarCommand(91);
    ASSERT_EQ(board->GetTool(), kToolFill);
    board->OnLButtonDown(300, 220);
    board->OnLButtonUp(300, 220);
    ASSERT_EQ(Objects(), 2);
    EXPECT_EQ(board->Top()->GetType(), kTypePicture);
    // The new picture is left unselected and the tool unchanged, so the user can go on filling at
    // once.
    EXPECT_EQ(board->CountSelected(), 0);
    EXPECT_EQ(board->GetTool(), kToolFill);
    // Read without a Redraw call: the fill itself brings the window image up to date.
    EXPECT_EQ(board->GetWindowImage().pixel(300, 220), 0xFF00FF00u);
    // The same point again: it has the colour already, nothing more comes.
    board->OnLButtonDown(300, 220);
    board->OnLButtonUp(300, 220);
    EXPECT_EQ(Objects(), 2);
}

TEST_F(BoardToolsTest, TheCoverPictureIsReplacedOnlyByOneThatLoaded)
{
    QTemporaryDir programs;
    SetProgramFolderForTests(programs.path()); // no shipped cover picture
    QImage first(20, 20, QImage::Format_ARGB32);
    first.fill(Qt::red);
    const QString firstPath = QDir(programs.path()).filePath(QStringLiteral("first.png"));
    ASSERT_TRUE(first.save(firstPath));
    // The path the file dialog will hand back, since the program folder has no cover picture yet.
    board->chosen = {firstPath};
    EXPECT_TRUE(board->PrepareCoverImage());
    EXPECT_EQ(board->ToolImage().pixel(5, 5), 0xFFFF0000u);
    for (const QStringList& choice : {QStringList(), QStringList{QDir(programs.path()).filePath(QStringLiteral("not.png"))}}) {
        board->chosen = choice; // cancelled, or a file that does not load
        EXPECT_FALSE(board->PrepareCoverImage());
        // The red picture from before must survive a failed choice.
        EXPECT_EQ(board->ToolImage().pixel(5, 5), 0xFFFF0000u);
    }
    // The shipped picture, when there is one, needs no choice.
    QDir(programs.path()).mkpath(QStringLiteral("UI/Icon"));
    QImage shipped(20, 20, QImage::Format_RGB32);
    shipped.fill(Qt::gray);
    ASSERT_TRUE(shipped.save(QDir(programs.path()).filePath(QStringLiteral("UI/Icon/Cover.bmp")), "BMP"));
    // With an empty choice the call failed in the loop above, so success here shows that the
    // shipped file was used. Gray instead of red confirms that it replaced the old picture.
    board->chosen = {};
    EXPECT_TRUE(board->PrepareCoverImage());
    EXPECT_EQ(board->ToolImage().pixel(5, 5), QColor(Qt::gray).rgba());
}

TEST_F(BoardToolsTest, WithoutACameraTheSnapshotSaysSoAndAddsNoPage)
{
    const int pages = board->GetPageCount();
    board->TakeCameraSnapshot();
    EXPECT_EQ(board->asked, QStringList{QStringLiteral("No Camera")});
    // The page count was taken before the call, so a page added ahead of the camera check would
    // show here.
    EXPECT_EQ(board->GetPageCount(), pages);
}

TEST_F(BoardToolsTest, StrokeOrderCharactersAnimateOnTheTimerUntilAllAreWritten)
{
    board->AddObject(std::make_unique<FakeStrokeOrder>(), 1);
    // With two characters the test also shows that one tick advances all of them, not just the
    // first.
    board->AddObject(std::make_unique<FakeStrokeOrder>(), 1);
    board->SelectAt(CRect(0, 0, 2000, 2000));
    board->StartStrokeAnimation();
    EXPECT_TRUE(board->Timers().IsRunning(kTimerStrokeOrder));
    for (int tick = 0; tick < 3; ++tick)
        board->OnTimer(kTimerStrokeOrder);
    for (const PenNode* o : board->Page()->GetObjects())
        EXPECT_EQ(dynamic_cast<const FakeStrokeOrder*>(o)->shown, 3);
    // The third tick still wrote a stroke, so the timer keeps running; it takes a tick on which
    // nothing is written to stop it.
    EXPECT_TRUE(board->Timers().IsRunning(kTimerStrokeOrder));
    board->OnTimer(kTimerStrokeOrder); // nothing animates: the timer stops by itself
    EXPECT_FALSE(board->Timers().IsRunning(kTimerStrokeOrder));
}

TEST_F(BoardToolsTest, PhoneticizeReplacesTheSelectedTextByItsPinyinPictureAsOneUndoStep)
{
    board->AddTextObject(QStringLiteral("我们学习汉语"), QPointF(200, 150));
    // Stores the page with the plain text, the state that the single undo at the end has to
    // restore.
    board->SaveUndo();
    SelectAll();
    ASSERT_EQ(Objects(), 1);
    // Measured before the replacement, because the text object is gone once the menu item has run.
    const QRect textBounds = board->Top()->GetBounds();
    board->OnMenuItem(100, 27); // "Phoneticize"
    ASSERT_EQ(Objects(), 1);
    const auto* pinyin = dynamic_cast<const PenNode_Phoneticize*>(board->Top());
    ASSERT_NE(pinyin, nullptr);
    EXPECT_EQ(pinyin->GetText(), QStringLiteral("我们学习汉语"));
    ASSERT_NE(pinyin->GetPicture(), nullptr);
    // The picture takes the text's top left corner but keeps its own pixel size; it is not
    // stretched to the old bounds.
    EXPECT_EQ(pinyin->GetBounds(), QRect(textBounds.topLeft(), pinyin->GetPicture()->size()));
    EXPECT_GT(pinyin->GetPicture()->height(), textBounds.height() - 10) << "a line of pinyin over the characters";
    EXPECT_EQ(pinyin->GetState(), kStateSelected);

    board->Undo();
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetType(), kTypeText);
    EXPECT_EQ(dynamic_cast<const PenNode_Text*>(board->Top())->GetText(), QStringLiteral("我们学习汉语"));
}

TEST_F(BoardToolsTest, PhoneticizeWithoutASelectedTextChangesNothing)
{
    board->AddTextObject(QStringLiteral("中文"), QPointF(200, 150));
    // Makes sure nothing is selected, whatever state the new text was added in.
    board->DeselectAll();
    board->PhoneticizeSelected();
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetType(), kTypeText);
}

TEST_F(BoardToolsTest, AStrokeOrderCharacterDraggedOutWritesItselfOnTheTimer)
{
    board->SetColour(0xFF2040A0);
    board->SetTool(kTypeStrokeOrder);
    // The drag runs from (100, 100) to (300, 140), which makes the character 200 wide. The drag's
    // height of 40 is not used.
    board->OnPenDown(100, 100);
    board->OnPenMove(200, 120);
    board->OnPenMove(300, 140);
    board->OnPenUp(300, 140);
    ASSERT_EQ(Objects(), 1);
    const auto* character = dynamic_cast<const PenNode_Stroke*>(board->Top());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetColor(), 0xFF2040A0u);
    EXPECT_EQ(character->Data().GetCharacter(), QStringLiteral("我"));
    const QSize size = character->Data().GetSize();
    // The height follows from the width and the character's own proportions: 200 wide with data as
    // high as it is wide gives 200.
    EXPECT_EQ(character->GetBounds(), QRect(100, 100, 200, int(200.0f * float(size.height()) / float(size.width()))));
    const int n = character->Data().CountStrokes();
    EXPECT_EQ(int(character->Data().GetOrder().size()), n) << "in the table's writing order";

    SelectAll();
    // Measures the share of green inside the character's bounds in the back buffer. It looks the
    // object up anew at each call, so it follows whatever is on top at that moment.
    const auto green = [&] {
        const QRect b = board->Top()->GetBounds();
        return ColorShare(board->GetBackBuffer(), b, 0xFF00FF00, 60);
    };
    board->Redraw();
    EXPECT_GT(green(), 0.05);
    board->StartStrokeAnimation();
    // No timer tick or Redraw lies between the start and this check, so the start itself must
    // clear the strokes and repaint.
    EXPECT_EQ(green(), 0.0) << "the empty grid is shown at once";
    // The first tick still shows 0 strokes, so the count after tick k + 1 is k. With 7 strokes the
    // loop ends with 6 shown, the eighth tick ends the animation and the ninth stops the timer.
    for (int k = 0; k < n; ++k) {
        board->OnTimer(kTimerStrokeOrder);
        EXPECT_EQ(dynamic_cast<const PenNode_Stroke*>(board->Top())->GetStrokesShown(), k);
    }
    board->OnTimer(kTimerStrokeOrder);
    EXPECT_FALSE(dynamic_cast<const PenNode_Stroke*>(board->Top())->IsAnimating());
    // The tick that finishes the character leaves the timer running, as with the simple characters
    // above; the next one finds nothing to animate and stops it.
    EXPECT_TRUE(board->Timers().IsRunning(kTimerStrokeOrder));
    board->OnTimer(kTimerStrokeOrder);
    EXPECT_FALSE(board->Timers().IsRunning(kTimerStrokeOrder));
}

