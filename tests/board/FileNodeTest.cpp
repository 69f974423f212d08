/*
 * Drives a board document through page, pen, touch and redraw calls and checks the outcome by
 * counters and by pixels. TestBoard derives from the document and puts a fake window and a
 * counting host around it, so one object shows how often a hook ran, what reached the window and
 * what lies in the back buffer. Tests that draw need a page first, and those that feed moving
 * strokes step a fake clock between points. The last two tests compare whole pictures: one against
 * a board that never drew before, the other against a full redraw.
 */
#include "board/FileNode.h"

#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Object.h"
#include "board/PenNodeFactory.h"
#include "board/SelectionMarks.h"
#include "board/TextTable.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// QRgb holds alpha in its top byte, so these colours are opaque and comparing for equality checks
// alpha too. kRed is also the pen colour a new board starts with, so strokes drawn with an
// untouched pen are looked for in it.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kCounterColor = 0xFFB42D00;

// The document as the board window would hold it, with its hooks counted.
class TestBoard : public FileNode {
public:
    // Init and SetHost run in the constructor body, when the members window and host already
    // exist. The board itself fills the last two arguments of Init.
    TestBoard()
    {
        Init(&window, this, this);
        SetHost(&host);
    }

    void SaveUndo() override { ++undos; }
    // Keeps the page count at the moment of the call, so a test can tell whether the pages were
    // still there when their users were stopped.
    void StopPageUsers() override { pagesWhenStopped.push_back(GetPageCount()); }

    struct Host : IBoardHost {
        explicit Host(TestBoard& board) : board(board) {}
        void OnLeavePage() override { ++board.leaves; }
        void DrawWindowOverlays(QPainter&) override { ++board.fullRedraws; }
        void OnPageAdded(PageNode*, int32_t) override { ++board.pageHooks; }
        // Returns whatever the test put in chosen, whatever the filter; an empty list stands for a
        // cancelled dialog. chosen is not cleared, so a later dialog picks the same files again.
        QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) override
        {
            board.dialogInitialName = initialName;
            return board.chosen;
        }
        TestBoard& board;
    } host{*this};

    using FileNode::arrowStyle;
    using FileNode::boardFont;
    using FileNode::creating;
    using FileNode::dashStyle;
    using FileNode::penColor;
    using FileNode::penWidth;
    using FileNode::recording;
    using FileNode::touchStrokes;

    FakeBoardWindow window;
    int leaves = 0;
    int undos = 0;
    int fullRedraws = 0;
    int pageHooks = 0;
    std::vector<int> pagesWhenStopped;
    QStringList chosen;
    QString dialogInitialName;
};

// Tells the test when it is deleted.
class WatchedNode : public PenNode {
public:
    // Holds a reference, so the flag must outlive the node. The destructor only sets it to true; a
    // test that uses a flag twice resets it in between.
    explicit WatchedNode(bool& deleted) : deleted(deleted) {}
    ~WatchedNode() override { deleted = true; }
    bool& deleted;
};

// A two-point polyline from a to b in the pen colour.
std::unique_ptr<PenNode> Polyline(QPoint a, QPoint b, float width = 6.0f)
{
    // Sets its own colour instead of taking the board's pen. At the default width of 6, a pixel on
    // the line from a to b lies well inside the stroke, away from its soft edges.
    auto node = std::make_unique<PenNode>();
    node->SetColor(kRed);
    node->SetWidth(width);
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    return node;
}

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

TouchInput Touch(uint32_t id, uint32_t flags, int x, int y)
{
    // Touch positions are in hundredths of a pixel: pixel (100, 500) goes in as 10000 and 50000.
    return TouchInput{x * 100, y * 100, id, flags};
}

} // namespace

// ---- tool state ------------------------------------------------------------------------

TEST(FileNode, StartsWithThePenToolAndItsDefaults)
{
    TestBoard board;
    EXPECT_EQ(board.GetTool(), 1);
    EXPECT_EQ(board.penColor, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(board.penWidth, 2.0f);
    EXPECT_EQ(board.dashStyle, 1);
    EXPECT_EQ(board.arrowStyle, 0);
    EXPECT_EQ(board.boardFont.family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(board.boardFont.pointSizeF(), 20.0);
    // Before the first page is added the count is 0, the index -1 and the current page null.
    EXPECT_EQ(board.GetPageCount(), 0);
    EXPECT_EQ(board.GetCurrentPageIndex(), -1);
    EXPECT_EQ(board.GetCurrentPage(), nullptr);
}

TEST(FileNode, PenToolsAreTheFreehandFamily)
{
    // The true cases are 0 to 7 and 31. Both ranges are probed on either side: -1 and 8, then 30
    // and 32.
    struct Case { int32_t tool; bool pen; };
    const Case cases[] = {
        {-1, false}, {0, true},   {1, true},   {2, true},   {3, true},   {4, true},   {5, true},
        {6, true},   {7, true},   {8, false},  {9, false},  {10, false}, {17, false}, {20, false},
        {21, false}, {22, false}, {24, false}, {28, false}, {29, false}, {30, false}, {31, true},
        {32, false}, {36, false}, {37, false},
    };
    TestBoard board;
    for (const Case& c : cases) {
        board.SetTool(c.tool);
        EXPECT_EQ(board.IsPenTool(), c.pen) << "tool " << c.tool;
    }
    // Choosing a fixed figure also changes the current tool: figure 3 makes it tool 11.
    board.SetFixFigureTool(3);
    EXPECT_EQ(board.GetTool(), 11);
}

TEST(FileNode, UnansweredQuestionsAreNeverYes)
{
    FileNode board; // no host
    EXPECT_EQ(board.Ask(QStringLiteral("Save this file?"), kAskYesNo), kAnswerNone);
    struct Host : IBoardHost {
        int32_t Ask(const QString& text, int32_t buttons) override
        {
            asked = text;
            // Answers No only if the button set arrives unchanged; with any other value the answer
            // would be Ok and the check on the board's result would fail.
            return buttons == kAskYesNo ? kAnswerNo : kAnswerOk;
        }
        QString asked;
    } host;
    board.SetHost(&host);
    EXPECT_EQ(board.Ask(QStringLiteral("Exit?"), kAskYesNo), kAnswerNo);
    EXPECT_EQ(host.asked, QStringLiteral("Exit?"));
    board.SetHost(nullptr);
    EXPECT_EQ(board.Ask(QStringLiteral("Exit?"), kAskYesNo), kAnswerNone);
}

TEST(FileNode, WithoutAHostDialogsChooseNothingAndTextsAreEnglish)
{
    FakeBoardWindow window;
    FileNode board;
    board.Init(&window, &board, &board);
    board.NewPage(kWhite);
    // With nobody to choose files, both insertions act as if cancelled: the board keeps its one
    // page and that page stays empty.
    board.InsertImagePages();
    board.InsertPictureFromFile();
    EXPECT_EQ(board.GetPageCount(), 1);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 0);
    EXPECT_FALSE(board.ShowSaveAsDialog());
    EXPECT_FALSE(board.ChooseToolImage(0));
    // Host() can be called even when no host was set; what answers then gives English texts,
    // refuses the drop and has no screen picture.
    EXPECT_EQ(board.Host().GetLanguageText(kTextSaveThisFile), EnglishText(kTextSaveThisFile));
    EXPECT_FALSE(board.Host().DropOnDustbin(10, 10));
    EXPECT_EQ(board.Host().CaptureScreen(), nullptr);
}

TEST(FileNode, NewLinksStopTheSoundAnOldLinkStartedBeforeTheyAreSet)
{
    FakeBoardWindow window;
    FileNode board;
    board.Init(&window, &board, &board);
    board.NewPage(kWhite);
    board.GetCurrentPage()->SetLink(QStringLiteral("/lesson/bell.wav"));
    struct Host : IBoardHost {
        explicit Host(FileNode& board) : board(board) {}
        // Notes the page's link as it is when the sound is stopped. The one expected entry,
        // bell.wav, shows a single stop before the link is replaced; stopping afterwards would
        // record next.wav.
        void StopSound() override { linksWhenStopped << board.GetCurrentPage()->GetLink(); }
        FileNode& board;
        QStringList linksWhenStopped;
    } host(board);
    board.SetHost(&host);
    board.SetLinks(QStringLiteral("/lesson/next.wav"), QString());
    EXPECT_EQ(host.linksWhenStopped, QStringList{QStringLiteral("/lesson/bell.wav")});
    EXPECT_EQ(board.GetCurrentPage()->GetLink(), QStringLiteral("/lesson/next.wav"));
    // host is declared after board and so is destroyed first. Detaching it keeps the board from
    // going down with a pointer to an object that is already gone.
    board.SetHost(nullptr);
}

// ---- page list -------------------------------------------------------------------------

TEST(FileNodePages, NewPagesGoAfterTheCurrentOne)
{
    TestBoard board;
    board.NewPage(kWhite);
    // The counter text counts from one, while GetCurrentPageIndex counts from zero.
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("1  /  1"));
    board.NewPage(0xFF00FF00);
    board.NewPage(0xFF0000FF);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("3  /  3"));
    EXPECT_EQ(board.pageHooks, 3);

    // From the first of three pages the new one gets index 1, and the old pages 1 and 2 move up to
    // 2 and 3. Appending at the end would have given index 3.
    board.GotoPage(0);
    PageNode* first = board.GetCurrentPage();
    board.NewPage(0xFF123456);
    EXPECT_EQ(board.GetCurrentPageIndex(), 1);
    EXPECT_EQ(board.GetPage(0), first);
    EXPECT_EQ(board.GetCurrentPage()->GetBackground(), 0xFF123456u);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("2  /  4"));
    EXPECT_TRUE(board.IsModified());
}

TEST(FileNodePages, DeletingKeepsAPageCurrent)
{
    TestBoard board;
    for (int i = 0; i < 3; ++i)
        board.NewPage(kWhite);
    // The third page is current, as each new page becomes the current one. Deleting page 0 moves
    // it from index 2 to 1, so the index must follow the page for the counter to read 2 of 2.
    PageNode* third = board.GetPage(2);

    // An earlier page: the same page stays current.
    board.DeletePage(0);
    EXPECT_EQ(board.GetCurrentPage(), third);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("2  /  2"));

    // The current last page: the one before it becomes current, and the board shows it.
    PageNode* before = board.GetPage(0);
    // The counters still hold what the page creation and the first deletion caused, so they start
    // again from zero here.
    board.fullRedraws = 0;
    board.leaves = 0;
    board.DeleteCurrentPage();
    EXPECT_EQ(board.leaves, 1);
    EXPECT_EQ(board.GetCurrentPage(), before);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("1  /  1"));
    EXPECT_GE(board.fullRedraws, 1);

    // The only page: a new white page takes its place.
    board.DeleteCurrentPage();
    // Stops the test if no page took the deleted one's place, since the checks below go through
    // the current page.
    ASSERT_EQ(board.GetPageCount(), 1);
    EXPECT_NE(board.GetCurrentPage(), nullptr);
    EXPECT_EQ(board.GetCurrentPage()->GetBackground(), kWhite);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("1  /  1"));

    // Out of range: nothing.
    board.DeletePage(5);
    board.DeletePage(-1);
    EXPECT_EQ(board.GetPageCount(), 1);
}

TEST(FileNodePages, DeletingTheCurrentMiddlePageShowsTheNextOne)
{
    TestBoard board;
    for (int i = 0; i < 3; ++i)
        board.NewPage(kWhite);
    // Page 1 of 0, 1, 2 is current. Its deletion leaves the index at 1, where the former page 2
    // now stands, so the counter reads 2 of 2.
    board.GotoPage(1);
    PageNode* next = board.GetPage(2);
    board.fullRedraws = 0;
    board.DeleteCurrentPage();
    EXPECT_EQ(board.GetCurrentPage(), next);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("2  /  2"));
    EXPECT_EQ(board.fullRedraws, 1);
}

TEST(FileNodePages, NavigationStopsAtBothEnds)
{
    TestBoard board;
    for (int i = 0; i < 3; ++i)
        board.NewPage(kWhite);

    board.leaves = 0;
    // NextPage returns the index that is current after the call, counted from zero; on the last of
    // three pages that is 2.
    EXPECT_EQ(board.NextPage(), 2); // on the last page: no hook, no change
    EXPECT_EQ(board.leaves, 0);

    board.PrevPage();
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("2  /  3"));
    board.PrevPage();
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("1  /  3"));
    EXPECT_EQ(board.leaves, 2);
    board.PrevPage(); // on the first page: nothing
    EXPECT_EQ(board.leaves, 2);
    EXPECT_EQ(board.GetCurrentPageIndex(), 0);

    EXPECT_EQ(board.NextPage(), 1);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("2  /  3"));
    EXPECT_EQ(board.leaves, 3);

    // Out of range: the hook and the topmost reset run, nothing else changes.
    board.window.ClearLog();
    board.GotoPage(-1);
    EXPECT_EQ(board.leaves, 4);
    // One call with false: the topmost state is taken off even though the index leads to no page.
    EXPECT_EQ(board.window.topmostCalls, std::vector<bool>{false});
    EXPECT_EQ(board.GetCurrentPageIndex(), 1);
}

TEST(FileNodePages, ImagePagesFromTheDialogAndTheFolderItKeeps)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.InsertImagePages(); // cancelled
    EXPECT_EQ(board.GetPageCount(), 1);
    // No folder has been chosen yet, so the dialog opens in a default one. The suggested file name
    // is 1.
    EXPECT_TRUE(board.dialogInitialName.endsWith(QStringLiteral("/pic/background/1")));

    // Each chosen path adds a page, so 1 + 2 = 3, and the last one added becomes current. The two
    // paths lie in different folders to show that the folder of the last is kept.
    board.chosen = {TestDataPath(QStringLiteral("missing-a.png")), QStringLiteral("/elsewhere/b.png")};
    board.InsertImagePages();
    EXPECT_EQ(board.GetPageCount(), 3);
    EXPECT_EQ(board.GetCurrentPageIndex(), 2);
    EXPECT_EQ(board.GetCurrentPageKind(), kPageImage);
    // chosen still holds both paths, so this adds two more pages; only the name the dialog was
    // opened with matters here.
    board.InsertImagePages();
    EXPECT_EQ(board.dialogInitialName, QStringLiteral("/elsewhere/1"));
}

TEST(FileNodePages, ClearingStopsPageUsersBeforeThePagesGo)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.NewPage(kWhite);
    board.DeletePage(0);
    board.ClearPages();
    // DeletePage was called with two pages on the board and ClearPages with one, so both calls
    // stopped the users first. Stopping them after the removal would give 1 and 0.
    EXPECT_EQ(board.pagesWhenStopped, (std::vector<int>{2, 1}));
    EXPECT_EQ(board.GetPageCount(), 0);
    EXPECT_EQ(board.GetCurrentPageIndex(), -1);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("0  /  0"));
}

TEST(FileNodePages, APageChangeDropsWhatIsStillBeingDrawn)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.NewPage(kWhite);
    bool creatingDeleted = false, strokeDeleted = false;

    // The second new page is current, so going to page 0 is a real change. Both places that hold
    // unfinished work are filled: the single object in creation and the strokes kept by contact
    // id.
    board.creating = std::make_unique<WatchedNode>(creatingDeleted);
    board.touchStrokes[7] = std::make_unique<WatchedNode>(strokeDeleted);
    board.GotoPage(0);
    EXPECT_TRUE(creatingDeleted);
    EXPECT_TRUE(strokeDeleted);
    EXPECT_EQ(board.GetCreating(), nullptr);
    EXPECT_EQ(board.CountTouchStrokes(), 0);

    // Both flags are still true from the first half and would hide a node that is not deleted this
    // time.
    creatingDeleted = strokeDeleted = false;
    board.creating = std::make_unique<WatchedNode>(creatingDeleted);
    board.touchStrokes[7] = std::make_unique<WatchedNode>(strokeDeleted);
    board.NewTransparentPage();
    EXPECT_TRUE(creatingDeleted);
    EXPECT_TRUE(strokeDeleted);
}

// ---- object creation and point input ---------------------------------------------------

TEST(FileNodeInput, TheFilterThinsOnlyStrokesOfTwoPointsOrMore)
{
    // Declared before the board, so the fake clock is in place for as long as the board exists.
    ScopedFakeTick tick(5000);
    TestBoard board;
    board.NewPage(kWhite);
    board.CreateToolObject(board.creating);
    ASSERT_NE(board.GetCreating(), nullptr);
    PenNode* stroke = board.GetCreating();

    EXPECT_TRUE(board.FilterPoint(stroke, {100, 100}, 0));
    EXPECT_TRUE(board.FilterPoint(stroke, {103, 100}, 0)); // second point: always kept
    const int kept = stroke->GetPointCount();
    // Time moves on, so the refusal that follows is not for a point arriving in the same tick as
    // the last one.
    tick.Advance(50);
    EXPECT_FALSE(board.FilterPoint(stroke, {103, 102}, 0)); // 2 px from the last
    EXPECT_TRUE(board.FilterPoint(stroke, {103, 102}, 1));  // forced
    // Only growth is checked, not by how many points the stroke grows.
    EXPECT_GT(stroke->GetPointCount(), kept);

    board.SetTool(kToolSelect);
    EXPECT_FALSE(board.FilterPoint(stroke, {300, 300}, 1));
    EXPECT_FALSE(board.FilterPoint(nullptr, {300, 300}, 1));
}

TEST(FileNodeInput, NewObjectsTakeTheToolState)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.penColor = 0xFF0000FF;
    board.penWidth = 7.0f;
    // The object goes into the slot passed in. Calling again with the slot filled replaces what
    // was there, as the following steps do.
    board.CreateToolObject(board.creating);
    ASSERT_NE(board.GetCreating(), nullptr);
    EXPECT_EQ(board.GetCreating()->GetType(), 1);
    EXPECT_EQ(board.GetCreating()->GetColor(), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(board.GetCreating()->GetWidth(), 7.0f);

    board.dashStyle = 3;
    board.arrowStyle = 2;
    board.CreateToolObject(board.creating);
    // The cast gives null if the tool made any other class, and the assertion ends the test before
    // the pointer is used.
    auto* curve = dynamic_cast<PenNode_Curve*>(board.GetCreating());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetDashStyle(), 3);
    EXPECT_EQ(curve->GetArrowStyle(), 2);

    // The stamp brush gets the picture chosen for the tool.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("star.png"));
    QImage star(12, 12, QImage::Format_ARGB32);
    star.fill(0xFF00A000);
    ASSERT_TRUE(star.save(picture));
    board.chosen = {picture};
    // The picture is chosen before the tool is switched and before the stamp exists, so the board
    // has to keep it until an object that needs it is created.
    EXPECT_TRUE(board.ChooseToolImage(1));
    EXPECT_TRUE(board.dialogInitialName.endsWith(QStringLiteral("/pic/Png/1")));
    board.SetTool(4);
    board.CreateToolObject(board.creating);
    auto* stamp = dynamic_cast<PenNode_Object*>(board.GetCreating());
    ASSERT_NE(stamp, nullptr);
    ASSERT_NE(stamp->GetImage(), nullptr);
    // PNG keeps colours exactly, so a pixel near the middle of the 12 by 12 picture must come back
    // unchanged. This shows that the file's contents were loaded and not just an image of some
    // kind.
    EXPECT_EQ(stamp->GetImage()->pixel(5, 5), 0xFF00A000u);

    // A board mode makes nothing, and the old object goes.
    board.SetTool(kToolSelect);
    board.CreateToolObject(board.creating);
    EXPECT_EQ(board.GetCreating(), nullptr);
}

// Expected left, top, right and bottom on a 1920 by 1080 screen. A picture gets the middle third
// each way: 1920 / 3 = 640 to 1280 and 1080 / 3 = 360 to 720. An office document runs from one
// quarter to three quarters: 480 to 1440 and 270 to 810. A type without a place of its own gets an
// empty rectangle.
struct InsertCase { const char* what; int32_t type; CRect rect; };
const InsertCase kInsertCases[] = {
    {"picture from a file", 8, {640, 360, 1280, 720}},
    {"video or swf", 18, {640, 360, 1280, 720}},
    {"office document", 19, {480, 270, 1440, 810}},
    {"table", 30, {480, 360, 1440, 720}},
    {"chart", 36, {480, 360, 1440, 810}},
    {"anything else", 1, {0, 0, 0, 0}},
};

TEST(FileNodeInput, InsertionRectanglesOnAFullHdScreen)
{
    for (const auto& c : kInsertCases) {
        SCOPED_TRACE(c.what);
        // Called on the class with the screen size passed in, so it depends on no board or page.
        EXPECT_EQ(FileNode::InsertionRect(c.type, 1920, 1080), c.rect);
    }
}

TEST(FileNodeInput, SeveralContactsDrawAtOnceWithOneRedrawAtTheLastUp)
{
    ScopedFakeTick tick(1000);
    TestBoard board;
    board.NewPage(kWhite);
    board.fullRedraws = 0;

    board.OnTouch(Touch(1, kTouchDown, 100, 100));
    board.OnTouch(Touch(2, kTouchDown, 100, 500));
    EXPECT_TRUE(board.window.captured);
    // Both contacts go from x = 100 to 300 in steps of 20, their moves interleaved. Points have to
    // be sorted by contact id; mixing them up would join the rows 100 and 500.
    for (int i = 1; i <= 10; ++i) {
        tick.Advance(20);
        board.OnTouch(Touch(1, kTouchMove, 100 + 20 * i, 100));
        board.OnTouch(Touch(2, kTouchMove, 100 + 20 * i, 500));
    }
    EXPECT_EQ(board.CountTouchStrokes(), 2);
    EXPECT_EQ(board.fullRedraws, 0);
    // Both strokes are on the window already, not in the back buffer.
    EXPECT_EQ(At(board.window.image, 200, 100), kRed);
    EXPECT_EQ(At(board.window.image, 200, 500), kRed);
    // x = 200 is halfway along the path. Until the last contact lifts, the buffer keeps the page
    // without the unfinished strokes.
    EXPECT_EQ(At(board.GetBackBuffer(), 200, 100), kWhite);

    // Contact 2 is still down, so its stroke is unfinished and the full redraw has to wait for it.
    board.OnTouch(Touch(1, kTouchUp, 300, 100));
    EXPECT_EQ(board.fullRedraws, 0);
    board.OnTouch(Touch(2, kTouchUp, 300, 500));
    EXPECT_EQ(board.fullRedraws, 1);
    // Undo is saved once for each of the two strokes, though they share a single redraw.
    EXPECT_EQ(board.undos, 2);
    EXPECT_FALSE(board.window.captured);
    EXPECT_EQ(board.CountTouchStrokes(), 0);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    EXPECT_EQ(At(board.GetBackBuffer(), 200, 500), kRed);
    EXPECT_EQ(At(board.window.image, 200, 500), kRed);
}

TEST(FileNodeInput, TouchEdgeCases)
{
    ScopedFakeTick tick(1000);
    TestBoard board;
    board.NewPage(kWhite);

    // A second down of the same contact replaces its stroke; one up finishes it.
    board.OnTouch(Touch(3, kTouchDown, 100, 100));
    board.OnTouch(Touch(3, kTouchDown, 400, 400));
    EXPECT_EQ(board.CountTouchStrokes(), 1);
    tick.Advance(20);
    board.OnTouch(Touch(3, kTouchMove, 500, 400));
    // Reset after the downs and the move, so the one redraw counted belongs to the up.
    board.fullRedraws = 0;
    board.OnTouch(Touch(3, kTouchUp, 520, 400));
    EXPECT_EQ(board.fullRedraws, 1);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    EXPECT_EQ(At(board.window.image, 100, 100), kWhite); // the dropped stroke left nothing

    // The select tool draws nothing, yet the contact's up still takes a snapshot.
    board.SetTool(kToolSelect);
    board.undos = 0;
    board.OnTouch(Touch(4, kTouchDown, 700, 700));
    board.OnTouch(Touch(4, kTouchMove, 760, 700));
    board.Redraw(); // an unfinished contact without a stroke is skipped
    board.OnTouch(Touch(4, kTouchUp, 780, 700));
    EXPECT_EQ(board.undos, 1);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);

    // Contact id 0 is no contact.
    board.SetTool(1);
    // The pen tool is back, so it is the id and not the select tool that keeps a stroke from
    // starting.
    board.OnTouch(Touch(0, kTouchDown, 10, 10));
    EXPECT_EQ(board.CountTouchStrokes(), 0);
}

TEST(FileNodeInput, AMouseStrokeShowsWhereThePointerWent)
{
    ScopedFakeTick tick(1000);
    TestBoard board;
    board.NewPage(kWhite);
    // Drops the repaints that adding the page caused; the checks below must see only those of the
    // stroke.
    board.window.ClearLog();
    board.fullRedraws = 0;

    board.CreateToolObject(board.creating);
    board.AddCreatingPoint(200, 300);
    // Forty points from 210 to 600, each drawn as it arrives, so the window has to be brought up
    // to date piece by piece.
    for (int x = 210; x <= 600; x += 10) {
        tick.Advance(16);
        board.FilterPoint(board.GetCreating(), QPointF(x, 300), 0);
        board.DrawCreating();
    }
    // Seen while drawing, and never by a full redraw or a whole-window copy.
    EXPECT_EQ(At(board.window.image, 400, 300), kRed);
    EXPECT_EQ(board.fullRedraws, 0);
    EXPECT_FALSE(board.window.RepaintedWhole());
    EXPECT_FALSE(board.window.repaints.empty());

    // Moves the object from creating to the page, which leaves creating empty. The redraw then
    // paints it from the page, and the same pixel must still be red.
    board.AddCreating(1);
    board.Redraw();
    EXPECT_EQ(board.GetCreating(), nullptr);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    EXPECT_EQ(At(board.window.image, 400, 300), kRed);
    // One pixel lies 30 px below the line and the next two 50 px beyond its ends at 200 and 600,
    // so a stroke that is too thick or too long is caught.
    EXPECT_EQ(At(board.window.image, 400, 330), kWhite);
    EXPECT_EQ(At(board.window.image, 150, 300), kWhite);
    EXPECT_EQ(At(board.window.image, 650, 300), kWhite);
}

TEST(FileNodeInput, CancellingThePictureDialogKeepsItsFolder)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.InsertPictureFromFile();
    const QString first = board.dialogInitialName;
    EXPECT_TRUE(first.endsWith(QStringLiteral("/pic/figure/1")));
    board.InsertPictureFromFile();
    EXPECT_EQ(board.dialogInitialName, first);
    board.chosen = {QStringLiteral("/lesson/pictures/map.png")};
    // This call takes the file and keeps its folder; the next one shows that folder in the name
    // its dialog opens with, so map.png gives /lesson/pictures/1.
    board.InsertPictureFromFile();
    board.InsertPictureFromFile();
    EXPECT_EQ(board.dialogInitialName, QStringLiteral("/lesson/pictures/1"));
}

// ---- rendering -------------------------------------------------------------------------

TEST(FileNodeRendering, CounterAndRecordMarkInTheTopRightCorner)
{
    TestBoard board;
    for (int i = 0; i < 5; ++i)
        board.NewPage(kWhite);
    board.GotoPage(2);
    EXPECT_EQ(board.GetPageCounterText(), QStringLiteral("3  /  5"));
    // The counter takes the last 80 columns of the window from row 10, and the record mark the 30
    // rows right below it.
    const QRect counter(1920 - 80, 10, 80, 30);
    const QRect record(1920 - 80, 40, 80, 30);
    // More than 0.005 of 80 by 30 pixels means over 12 close to the counter's colour. The
    // tolerance of 60 lets the softened edges of the letters count.
    EXPECT_GT(ColorShare(board.window.image, counter, kCounterColor, 60), 0.005);
    EXPECT_EQ(ColorShare(board.window.image, record, kCounterColor, 60), 0.0);
    // Columns 1720 to 1819 end 20 px before the two boxes begin at 1840, so text that spills out
    // to the left is noticed.
    EXPECT_EQ(ColorShare(board.window.image, QRect(1920 - 200, 10, 100, 60), kCounterColor, 60), 0.0);

    // No redraw is asked for here or after StopRecording, so both calls must update the window
    // themselves.
    board.StartRecording();
    EXPECT_GT(ColorShare(board.window.image, record, kCounterColor, 60), 0.005);
    board.StopRecording();
    EXPECT_EQ(ColorShare(board.window.image, record, kCounterColor, 60), 0.0);
}

TEST(FileNodeRendering, PageIconsForLinksAndPendingAnimations)
{
    TestBoard board;
    board.NewPage(kWhite);
    const QRect linkIcon(1920 - 50, 50, 40, 40);
    const QRect animationIcon(1920 - 50, 100, 40, 40);
    // Both places start out plain white, so any later change in them comes from an icon.
    EXPECT_EQ(ColorShare(board.window.image, linkIcon, kWhite, 0), 1.0);
    EXPECT_EQ(ColorShare(board.window.image, animationIcon, kWhite, 0), 1.0);

    board.GetCurrentPage()->SetLink(QStringLiteral("/tmp/lesson.doc"));
    board.Redraw();
    EXPECT_LT(ColorShare(board.window.image, linkIcon, kWhite, 0), 0.5);
    EXPECT_EQ(ColorShare(board.window.image, animationIcon, kWhite, 0), 1.0);
    // Rows 90 to 99 lie between the two icon places and must stay untouched by the link icon.
    EXPECT_EQ(ColorShare(board.window.image, QRect(1920 - 50, 90, 40, 10), kWhite, 0), 1.0);

    // An animation list shows its icon only while something in it is still to play.
    auto list = std::make_unique<AnimationList>(&board);
    list->animations.push_back(std::make_unique<CAnimationNode>(&board));
    // Taken before the list is moved to the page; the page keeps that same object, so the pointer
    // can still be used to change it.
    AnimationList* animations = list.get();
    board.GetCurrentPage()->SetAnimations(std::move(list));
    board.Redraw();
    EXPECT_LT(ColorShare(board.window.image, animationIcon, kWhite, 0), 0.5);
    // The list holds one animation, so a finished count of 1 leaves nothing to play.
    animations->finished = 1;
    board.Redraw();
    EXPECT_EQ(ColorShare(board.window.image, animationIcon, kWhite, 0), 1.0);
}

TEST(FileNodeRendering, RubberBandIsADashedRedFrameOverTheBuffer)
{
    TestBoard board;
    board.NewPage(kWhite);
    // Goes from the bottom right to the top left corner; the frame must still run from (300, 200)
    // to (500, 400).
    board.DrawRubberBand(500, 400, 300, 200); // any corner order
    const QImage& shown = board.window.image;
    // Top edge y = 200 from x = 300 to 500: dashes of 3 px with 1 px gaps.
    int red = 0, gaps = 0;
    // Of the 199 pixels between the corners, dashes of 3 and gaps of 1 make about 149 red and 50
    // not. The limits of 120 and 30 leave room for where the pattern begins.
    for (int x = 301; x < 500; ++x)
        (At(shown, x, 200) == kRed ? red : gaps)++;
    EXPECT_GT(red, 120);
    EXPECT_GT(gaps, 30);
    // Both corners belong to the frame, so a side has 201 rows. About three quarters of them are
    // red, well over the limit of 0.6.
    EXPECT_GT(ColorShare(shown, QRect(300, 200, 1, 201), kRed, 0), 0.6); // left edge
    EXPECT_GT(ColorShare(shown, QRect(500, 200, 1, 201), kRed, 0), 0.6); // right edge
    EXPECT_EQ(At(shown, 400, 300), kWhite);
    // One pixel outside on either side must be white, so the frame is neither shifted nor thicker
    // outwards.
    EXPECT_EQ(At(shown, 299, 300), kWhite);
    EXPECT_EQ(At(shown, 501, 300), kWhite);
    EXPECT_EQ(ColorShare(board.GetBackBuffer(), QRect(300, 200, 201, 201), kRed, 0), 0.0);
}

TEST(FileNodeRendering, MovingObjectsAreDrawnOverACopyOfTheBuffer)
{
    TestBoard board;
    board.NewPage(kWhite);
    const PenNode* still = board.AddObject(Polyline({100, 100}, {400, 100}), 0);
    const PenNode* moving = board.AddObject(Polyline({100, 300}, {400, 300}), 0);
    ASSERT_TRUE(still && moving);
    // Index 1 is the second object added, the line at y = 300. It is selected after the fact, so
    // the buffer has to be rendered again to lose it.
    board.GetCurrentPage()->EditObject(1)->SetState(kStateSelected);

    board.RenderPage(); // the page without its selection
    EXPECT_EQ(At(board.GetBackBuffer(), 250, 100), kRed);
    EXPECT_EQ(At(board.GetBackBuffer(), 250, 300), kWhite);
    board.DrawSelectionOverlay();
    EXPECT_EQ(At(board.window.image, 250, 300), kRed);
    EXPECT_EQ(At(board.window.image, 250, 100), kRed);
    EXPECT_EQ(At(board.GetBackBuffer(), 250, 300), kWhite);

    // A non-stroke object in creation is drawn the same way.
    board.SetTool(0);
    board.creating = Polyline({600, 600}, {900, 600});
    board.DrawCreating();
    EXPECT_EQ(At(board.window.image, 750, 600), kRed);
    EXPECT_EQ(At(board.GetBackBuffer(), 750, 600), kWhite);
}

TEST(FileNodeRendering, RedrawsAskedForOnOtherThreadsRunOnTheInterfaceThread)
{
    TestBoard board;
    board.NewPage(kWhite);
    board.fullRedraws = 0;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            board.Redraw();
    });
    // Joined before any event is handled, so all five requests are waiting together when the
    // interface thread gets to them.
    worker.join();
    // Nothing has run the event loop yet, so a redraw counted here would have run on the worker
    // thread.
    EXPECT_EQ(board.fullRedraws, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(board.fullRedraws, 1); // the requests that piled up make one redraw
}

TEST(FileNodeRendering, TheTransparentPageIsShownWithItsAlpha)
{
    TestBoard board;
    board.NewTransparentPage();
    EXPECT_TRUE(board.window.topmostCalls.empty()); // the window keeps its z-order
    EXPECT_TRUE(board.window.layered);
    EXPECT_TRUE(board.window.RepaintedWhole());
    // The background has an alpha of 1 out of 255, and the window must get it unchanged from the
    // buffer.
    EXPECT_EQ(qAlpha(board.window.image.pixel(500, 500)), 1);
    EXPECT_EQ(qAlpha(board.GetBackBuffer().pixel(500, 500)), 1);
    board.Redraw(); // a second redraw must not pile the background up
    // Blending the background once more over the old picture would raise the alpha from 1 to about
    // 2, so each redraw has to start from an empty buffer.
    EXPECT_EQ(qAlpha(board.window.image.pixel(500, 500)), 1);

    // A stroke on it goes into the buffer and the whole window is updated.
    ScopedFakeTick tick(1000);
    // The page's own redraws repainted the whole window already; only what the stroke causes may
    // count below.
    board.window.ClearLog();
    board.OnTouch(Touch(1, kTouchDown, 100, 100));
    tick.Advance(20);
    board.OnTouch(Touch(1, kTouchMove, 200, 100));
    tick.Advance(20);
    board.OnTouch(Touch(1, kTouchMove, 300, 100));
    EXPECT_TRUE(board.window.RepaintedWhole());
    // x = 150 lies between the down at 100 and the first move to 200. The stroke is opaque in the
    // buffer while its contact is still down, unlike on an ordinary page.
    EXPECT_EQ(qAlpha(board.GetBackBuffer().pixel(150, 100)), 255);

    board.NewPage(kWhite);
    EXPECT_FALSE(board.window.layered);
    EXPECT_EQ(board.window.image.pixel(500, 500), kWhite);
}

TEST(FileNodeRendering, TheKeptPagePictureShowsWhatAFreshRedrawShows)
{
    // A board drawn from nothing: the same page, copied, on a board that never drew.
    const auto fresh = [](TestBoard& board) {
        // This board has no kept picture to reuse, so its buffer is the reference. The copy is
        // needed because the board and its buffer are gone once the function returns.
        TestBoard other;
        other.AddPage(board.GetCurrentPage()->Clone(), 0);
        other.Redraw();
        return other.GetBackBuffer().copy();
    };
    TestBoard board;
    board.NewPage(kWhite);
    // Ten strokes a row, 170 px apart, in eight rows 110 px apart. Stroke 44 is in column 4 of row
    // 4 and so starts at (740, 520).
    for (int i = 0; i < 80; ++i) { // enough for the page to be drawn in bands
        std::unique_ptr<PenNode> stroke = CreatePenNode(i % 3 == 0 ? 0 : 1);
        // Strokes with an even index are half-transparent blue, so painting one twice would make
        // it denser and break the exact comparison.
        stroke->SetColor(i % 2 ? kRed : 0x800000FF);
        stroke->SetWidth(float(2 + i % 5));
        // Naming the base class calls its AddPoint directly, so no override in the created type
        // takes part in placing the points.
        for (int p = 0; p < 8; ++p)
            stroke->PenNode::AddPoint(float(60 + (i % 10) * 170 + p * 20), float(80 + (i / 10) * 110 + (p % 2) * 40),
                                      uint8_t(1), 0);
        board.AddObject(std::move(stroke), 0);
    }
    const auto edit = [&](int index) { return board.GetCurrentPage()->EditObject(index); };
    board.Redraw();
    const QImage unselected = board.GetBackBuffer().copy();
    EXPECT_TRUE(unselected == fresh(board));

    // The changes pile up: each step starts from the page and the kept picture the one before
    // left, so a stale part is carried into the later comparisons.
    struct Step { const char* what; std::function<void()> change; };
    const Step steps[] = {
        {"one selected", [&] { edit(44)->SetState(kStateSelected); }},
        {"two selected", [&] { edit(3)->SetState(kStateSelected); }},
        {"moved", [&] { edit(10)->Translate(30, 12); }},
        {"recoloured", [&] { edit(11)->SetColor(0xFF00A000); }},
        {"wider", [&] { edit(12)->SetWidth(11); }},
        {"hidden", [&] { edit(13)->SetState(kStateHidden); }},
        {"a point more", [&] { edit(14)->PenNode::AddPoint(900.0f, 900.0f, 1, 0); }},
        {"an object more", [&] { board.AddObject(Polyline({50, 1000}, {1800, 1000}), 0); }},
        {"a new background", [&] { board.GetCurrentPage()->SetBackground(0xFFFFFFC0); }},
        {"zoomed in", [&] { board.GetCurrentPage()->DeselectAll(); board.GetCurrentPage()->ZoomIn(); }},
    };
    QImage before = unselected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        board.Redraw();
        const QImage shown = board.GetBackBuffer().copy();
        // Without this a step that changes nothing visible would pass, as the board and the
        // reference would agree on the old picture.
        EXPECT_FALSE(shown == before);
        EXPECT_TRUE(shown == fresh(board));
        EXPECT_TRUE(board.window.image == shown);
        before = shown;
    }
    // The selection gone again.
    board.GetCurrentPage()->DeselectAll();
    board.Redraw();
    EXPECT_TRUE(board.GetBackBuffer() == fresh(board));
}

namespace {

// The first pixel where two pictures of one size differ.
std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b)
{
    // Goes row by row and so finds the topmost difference, the leftmost one in that row. Both
    // images need the same size and 32-bit pixels, as the rows are read as QRgb. Equal pictures
    // give an empty result.
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (p[x] != q[x])
                return QPoint(x, y);
    }
    return std::nullopt;
}

// A wavy freehand stroke of `points` points from (x, y) to the right.
std::unique_ptr<PenNode> Wavy(int type, float x, float y, int points = 12)
{
    std::unique_ptr<PenNode> stroke = CreatePenNode(type);
    // Twelve points 11 px apart reach 121 px to the right of x, and the sine swings up to 14 px
    // above and below y.
    for (int p = 0; p < points; ++p)
        stroke->PenNode::AddPoint(x + float(p) * 11.0f, y + 14.0f * std::sin(float(p) * 0.7f), uint8_t(1), uint32_t(p));
    stroke->SetColor(0xFF2040C0);
    stroke->SetWidth(4);
    // Comes last, so the bounds are taken from the finished points and width.
    stroke->RecalcBounds();
    return stroke;
}

} // namespace

TEST(FileNodeRendering, APartialRedrawShowsTheSelectionAsAWholeRedrawShowsIt)
{
    // Selected objects of every kind of mark: upright and turned frames, all handles, the
    // rotate line, a locked one (frame and menu handle only), a linked one (its icon), a
    // straight line (its point handles and length), a group, at whole and at half pixels.
    TestBoard board;
    board.NewPage(kWhite);
    PageNode& page = *board.GetCurrentPage();
    for (int i = 0; i < 30; ++i) // unselected strokes under and around the selection
        page.AddObject(Wavy(kTypeCurve, float(20 + (i % 6) * 130), float(40 + (i / 6) * 110)));
    // The 30 strokes above have indices 0 to 29, so everything from 30 on belongs to the
    // selection.
    const int first = page.GetObjectCount();
    page.AddObject(Wavy(kTypeCurve, 60, 90));
    auto turned = Wavy(kTypeCurve, 300, 120);
    // (360, 120) is about the middle of a stroke 121 px long that starts at 300, so it turns in
    // place.
    turned->RotateAt(17.0f, QPointF(360, 120));
    page.AddObject(std::move(turned));
    auto locked = Wavy(kTypeCurve, 520, 90);
    locked->SetLocked(1);
    page.AddObject(std::move(locked));
    auto linked = Wavy(kTypeBrush, 80, 330);
    linked->SetLink(QStringLiteral("notes.txt"));
    page.AddObject(std::move(linked));
    auto halfway = Wavy(kTypeCurve, 300, 330);
    halfway->Translate(0.5f, 0.5f);
    page.AddObject(std::move(halfway));
    std::unique_ptr<PenNode> line = CreatePenNode(kTypeLine);
    line->PenNode::AddPoint(520.0f, 300.0f, 1, 0);
    line->PenNode::AddPoint(700.0f, 380.0f, 1, 1);
    line->SetWidth(3);
    line->RecalcBounds();
    page.AddObject(std::move(line));
    auto group = std::make_unique<PenNode_Combination>();
    // Both strokes are temporaries that die at the end of their line; the group has to hold copies
    // of its own.
    group->AddChildCopy(Wavy(kTypeCurve, 120, 480, 8).get());
    group->AddChildCopy(Wavy(kTypeHighlighter, 150, 500, 8).get());
    page.AddObject(std::move(group));
    std::vector<SelectionMarkSet> marks;
    for (int i = first; i < page.GetObjectCount(); ++i) {
        // The state is set first, then the marks are read into a new, empty entry of the list.
        page.EditObject(i)->SetState(kStateSelected);
        page.GetObject(i)->GetSelectionMarks(marks.emplace_back());
    }
    board.Redraw();
    const QImage whole = board.GetBackBuffer().copy();
    // The loops below compare buffer and window with this one picture, so the two must agree from
    // the start.
    ASSERT_TRUE(board.window.image == whole);

    // Parts whose edges cut each selection's frame, handles and rotate line, at odd and
    // even offsets from them, from either side.
    std::vector<QRect> parts;
    for (const SelectionMarkSet& m : marks) {
        // For a turned frame this is the upright box around it, so the cuts run through its
        // slanted sides.
        const QRectF frame = m.frame.boundingRect();
        const CRect* squares[] = {&m.menu, &m.rotate, &m.scale, &m.link};
        std::vector<int> xs = {int(frame.left()), int(frame.right()), m.topMiddle.x()};
        // The third value lies halfway between the frame's top middle and the rotate handle's
        // centre, so a cut there goes through the line joining them.
        std::vector<int> ys = {int(frame.top()), int(frame.bottom()), (m.topMiddle.y() + m.rotateCentre.y()) / 2};
        for (const CRect* r : squares) {
            xs.insert(xs.end(), {r->left, (r->left + r->right) / 2, r->right});
            ys.insert(ys.end(), {r->top, (r->top + r->bottom) / 2, r->bottom});
        }
        const QRect around = frame.toAlignedRect().adjusted(-40, -60, 40, 40);
        // Five offsets around each position put the edge of a part just before, on and just after
        // the edge of a mark, where a rounding difference would show.
        for (int d = -2; d <= 2; ++d) {
            for (const int x : xs) {
                // A rectangle made from two corner points includes both. For x = 300 and d = -2
                // this part covers columns 298 to 322 and the next one 274 to 298.
                parts.emplace_back(QPoint(x + d, around.top()), QPoint(x + d + 24, around.bottom())); // left edge
                parts.emplace_back(QPoint(x + d - 24, around.top()), QPoint(x + d, around.bottom())); // right edge
            }
            for (const int y : ys) {
                parts.emplace_back(QPoint(around.left(), y + d), QPoint(around.right(), y + d + 24));
                parts.emplace_back(QPoint(around.left(), y + d - 24), QPoint(around.right(), y + d));
            }
        }
        parts.push_back(around); // all of one selection's marks, and a little of the next
        parts.emplace_back(QPoint(int(frame.left()) + 3, int(frame.top()) + 3), QSize(7, 5)); // a sliver of a corner
    }

    struct Way { const char* what; std::function<void(const QRect&)> redraw; };
    // The same parts go through three entry points. The region one adds a copy of the part moved
    // by (37, 23), so it is never a single rectangle.
    const Way ways[] = {
        {"RedrawRect", [&](const QRect& r) { board.RedrawRect(r); }},
        {"RedrawRegion", [&](const QRect& r) { board.RedrawRegion(QRegion(r) + QRegion(r.translated(37, 23))); }},
        {"RedrawArea", [&](const QRect& r) { board.RedrawArea(r, {}, nullptr, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        int wrong = 0;
        for (const QRect& part : parts) {
            // The check for a whole repaint reads this log, so it must hold only what the next
            // partial redraw does.
            board.window.ClearLog();
            way.redraw(part);
            // Drawing everything again would give the right picture for every part and make the
            // comparison worthless.
            ASSERT_FALSE(board.window.RepaintedWhole()) << "a part is drawn, not the whole board";
            if (board.GetBackBuffer() == whole && board.window.image == whole)
                continue;
            // Looks only at the buffer. If that is right and the window is wrong, the result is
            // empty and the message names the window instead.
            const std::optional<QPoint> at = FirstDifference(board.GetBackBuffer(), whole);
            // Describes the first five wrong parts of each entry point but counts them all; there
            // are about 300 parts for each selected object.
            if (++wrong <= 5)
                ADD_FAILURE() << "part " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height()
                              << (at ? " differs at " + std::to_string(at->x()) + "," + std::to_string(at->y())
                                     : std::string(" is not what the window shows"));
            board.Redraw(); // the next part starts from the whole picture again
        }
        EXPECT_EQ(wrong, 0) << "of " << parts.size() << " parts";
    }
}
