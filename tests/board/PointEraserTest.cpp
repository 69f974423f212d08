#include "board/PointEraser.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Semitransparent.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

class EraserBoard : public FileNode {
public:
    EraserBoard() : window(800, 600)
    {
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
        SetTool(kToolPointEraser);
    }
    void Drag(std::initializer_list<QPoint> points)
    {
        input.Press(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            input.Move(*it);
        input.Release(*(points.end() - 1));
    }
    const PenNode& Object(int i) { return *GetCurrentPage()->GetObject(i); }

    FakeBoardWindow window;
    ToolInput input{*this};
};

// A stroke of `type` from a to b with a point every `step` px.
std::unique_ptr<PenNode> Line(QPoint a, QPoint b, int type = kTypePolyline, int step = 5)
{
    std::unique_ptr<PenNode> node = CreatePenNode(type);
    const int n = std::max(1, int(QLineF(a, b).length()) / step);
    for (int i = 0; i <= n; ++i) {
        const QPointF p = QPointF(a) + (QPointF(b) - QPointF(a)) * (double(i) / n);
        node->PenNode::AddPoint(float(p.x()), float(p.y()), 1, 0);
    }
    node->SetWidth(6);
    node->RecalcBounds();
    return node;
}

std::vector<int> Hidden(const PenNode& node)
{
    std::vector<int> hidden;
    for (int i = 0; i < node.GetPointCount(); ++i)
        if (!node.GetPoints()[size_t(i)].visible)
            hidden.push_back(i);
    return hidden;
}

} // namespace

TEST(PointEraser, DraggedAcrossALongFlatStrokeHidesWhatItCrossedAndNothingElse)
{
    // The square lies wholly inside the stroke's long thin box: neither has a corner inside
    // the other, and still they overlap.
    EraserBoard board;
    board.GetCurrentPage()->AddObject(Line({100, 300}, {700, 300}, kTypeCurve));
    board.SaveUndo();
    board.Drag({{400, 200}, {400, 250}, {400, 300}, {400, 350}, {400, 400}});
    const PenNode& stroke = board.Object(0);
    const std::vector<int> hidden = Hidden(stroke);
    ASSERT_FALSE(hidden.empty());
    for (const int i : hidden)
        EXPECT_NEAR(stroke.GetPoints()[size_t(i)].x, 400, 15);
    EXPECT_EQ(hidden.size(), 6u); // x 385, 390 ... 410: inside [385, 415)
    EXPECT_EQ(stroke.GetPointCount(), 121); // erasing never deletes points
    EXPECT_TRUE(board.IsModified());
    EXPECT_FALSE(board.GetUndoRing().IsEmpty());

    // The board shows the gap; the rest of the stroke stays drawn.
    const QImage& shown = board.window.image;
    EXPECT_EQ(shown.pixel(400, 300), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(shown.pixel(300, 300)), 255);
    EXPECT_LT(qGreen(shown.pixel(300, 300)), 60);

    // The hidden flags are stored with the points.
    DataStream s;
    SavePenNode(s, stroke);
    const auto read = LoadPenNode(s);
    ASSERT_TRUE(read);
    EXPECT_EQ(Hidden(*read), hidden);

    // The snapshot taken before the drag still holds the whole stroke.
    board.Undo();
    EXPECT_TRUE(Hidden(board.Object(0)).empty());
}

// What a board shows of copies of the page's objects when it never drew before, their
// geometry made afresh.
QImage FreshDrawing(EraserBoard& board)
{
    struct FreshBoard : FileNode {
        FakeBoardWindow window{800, 600};
        FreshBoard() { Init(&window, this, this); }
    };
    FreshBoard other;
    other.NewPage(board.GetCurrentPage()->GetBackground());
    for (const PenNode* object : board.GetCurrentPage()->GetObjects()) {
        std::unique_ptr<PenNode> copy = object->Clone();
        copy->MarkChanged();
        if (auto* group = dynamic_cast<PenNode_Combination*>(copy.get()))
            for (int k = 0; k < int(group->GetChildren().size()); ++k)
                group->EditChild(k)->MarkChanged();
        other.GetCurrentPage()->AddObject(std::move(copy));
    }
    other.Redraw();
    return other.GetBackBuffer().copy();
}

TEST(PointEraser, EachMoveDrawsOnlyWhatItChangedAndShowsWhatAFreshRedrawShows)
{
    const auto fresh = FreshDrawing;
    // Wavy strokes across the eraser's way: plain pens, and the kinds whose look a hidden
    // point changes along the whole stroke (dashes, arrow heads, highlighter, brush, a group).
    EraserBoard board;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> wave(-1.0f, 1.0f);
    const auto wavy = [&](int type, int x) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(type);
        const float phase = wave(random) * 3.0f;
        for (int p = 0; p < 40; ++p)
            stroke->PenNode::AddPoint(float(x + 30 * std::sin(phase + p * 0.4f)), float(120 + p * 9), 1, uint32_t(p));
        stroke->SetColor(0xFF000000 | uint32_t(random() & 0xFFFFFF));
        stroke->SetWidth(float(3 + random() % 6));
        stroke->RecalcBounds();
        return stroke;
    };
    for (int i = 0; i < 80; ++i)
        board.GetCurrentPage()->AddObject(wavy(kTypeCurve, 40 + i * 9));
    auto dashed = wavy(kTypeCurve, 200);
    static_cast<PenNode_Curve&>(*dashed).SetDashStyle(2);
    board.GetCurrentPage()->AddObject(std::move(dashed));
    auto headed = wavy(kTypeCurve, 300);
    static_cast<PenNode_Curve&>(*headed).SetArrowStyle(4);
    board.GetCurrentPage()->AddObject(std::move(headed));
    auto highlighter = wavy(kTypeHighlighter, 400);
    highlighter->SetColor(0x64F8F400); // with the transparency it takes when drawn (100)
    board.GetCurrentPage()->AddObject(std::move(highlighter));
    board.GetCurrentPage()->AddObject(wavy(kTypeBrush, 500));
    auto seeThrough = wavy(kTypeCurve, 550);
    seeThrough->SetColor(0x800000FF);
    board.GetCurrentPage()->AddObject(std::move(seeThrough));
    auto group = std::make_unique<PenNode_Combination>();
    const auto member = wavy(kTypeCurve, 650);
    group->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(member.get())});
    board.GetCurrentPage()->AddObject(std::move(group));
    // Over the strokes, along the first half of the eraser's way, a straight line the eraser
    // leaves alone.
    std::unique_ptr<PenNode> line = CreatePenNode(kTypeLine);
    line->PenNode::AddPoint(20, 296, 1, 0);
    line->PenNode::AddPoint(380, 306, 1, 1);
    line->SetColor(0xFF20A040);
    line->SetWidth(5);
    line->RecalcBounds();
    board.GetCurrentPage()->AddObject(std::move(line));
    board.Redraw();
    ASSERT_TRUE(board.GetBackBuffer() == fresh(board));

    board.input.Press({30, 300});
    int erasingMoves = 0;
    for (int x = 38; x < 760; x += 8) {
        SCOPED_TRACE(x);
        board.window.ClearLog();
        const QImage was = board.GetBackBuffer().copy();
        board.input.Move({x, 300 + (x % 24) - 12});
        const bool erased = !(board.GetBackBuffer() == was);
        erasingMoves += erased;
        EXPECT_FALSE(board.window.RepaintedWhole()) << "a move draws again only around what it hid";
        ASSERT_TRUE(board.GetBackBuffer() == fresh(board));
    }
    EXPECT_GT(erasingMoves, 60);
    board.input.Release({760, 300});
    EXPECT_TRUE(board.GetBackBuffer() == fresh(board));
}

TEST(PointEraser, MovesBesideASelectionShowItsFramesAndHandlesAsAFreshRedrawShowsThem)
{
    // Upright strokes across the eraser's way; beside it, selected while the eraser is down,
    // a stroke (all its handles), a locked one and a straight line. The eraser runs along
    // and across their frames, so each move's part cuts them at another column and row.
    EraserBoard board;
    PageNode& page = *board.GetCurrentPage();
    for (int x = 100; x <= 700; x += 12)
        page.AddObject(Line({x, 150}, {x, 450}, kTypeCurve));
    const int first = page.GetObjectCount();
    page.AddObject(Line({180, 262}, {330, 290}, kTypeCurve));
    auto locked = Line({420, 250}, {560, 276}, kTypeCurve);
    locked->SetLocked(1);
    page.AddObject(std::move(locked));
    page.AddObject(Line({600, 330}, {690, 345}, kTypeLine, 200)); // its two ends alone
    board.Redraw();
    board.input.Press({90, 300});
    for (int i = first; i < page.GetObjectCount(); ++i)
        page.EditObject(i)->SetState(kStateSelected);
    board.Redraw();
    ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    for (int x = 95; x < 720; x += 7) {
        SCOPED_TRACE(x);
        board.window.ClearLog();
        board.input.Move({x, 300 + (x % 19) - 9});
        EXPECT_FALSE(board.window.RepaintedWhole()) << "a move draws again only around what it hid";
        ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }
    board.input.Release({720, 300});
}

TEST(PointEraser, AStrokeIsDrawnAgainWhereItsCurveBowsPastItsPoints)
{
    // Three points far apart: the curve from the first to the second bows some 60 px below
    // both. Strokes erased below them redraw parts that hold the bow but none of the points.
    EraserBoard board;
    std::unique_ptr<PenNode> bowed = CreatePenNode(kTypeCurve);
    for (const QPointF p : {QPointF(0, 240), QPointF(420, 240), QPointF(420, -435)})
        bowed->PenNode::AddPoint(float(p.x()), float(p.y()), 1, 0);
    bowed->SetWidth(6);
    bowed->RecalcBounds();
    board.GetCurrentPage()->AddObject(std::move(bowed));
    for (int x = 200; x <= 380; x += 30)
        board.GetCurrentPage()->AddObject(Line({x, 200}, {x, 500}, kTypeCurve));
    board.Redraw();
    ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    board.input.Press({190, 320});
    for (int x = 200; x <= 390; x += 6) {
        SCOPED_TRACE(x);
        board.input.Move({x, 320});
        ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }
    board.input.Release({390, 320});
}

TEST(PointEraser, OverAPictureUnderTheWritingAMoveDrawsOnlyRowsAgain)
{
    // A picture across most of the board under the strokes: a move must not draw the whole
    // picture again, and every move still shows what a fresh redraw shows.
    EraserBoard board;
    QImage gradient(700, 500, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x % 256, y % 256, 180));
    std::unique_ptr<PenNode> picture = CreatePenNode(kTypePicture);
    picture->SetProperty(kPropertyPictureImage, {gradient});
    picture->SetProperty(kPropertyRect, {CRect(40, 40, 740, 540)});
    board.GetCurrentPage()->AddObject(std::move(picture));
    for (int i = 0; i < 12; ++i)
        board.GetCurrentPage()->AddObject(Line({100 + 50 * i, 100}, {100 + 50 * i, 500}, kTypeCurve));
    board.Redraw();
    board.input.Press({90, 300});
    for (int x = 98; x < 700; x += 8) {
        SCOPED_TRACE(x);
        board.window.ClearLog();
        board.input.Move({x, 300});
        int64_t shown = 0;
        for (const QRect& r : board.window.repaints)
            shown += int64_t(r.width()) * r.height();
        EXPECT_LT(shown, 800 * 600 / 3) << "a move shows about the rows around what it hid";
        ASSERT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }
    board.input.Release({700, 300});
}

TEST(PointEraser, AMoveAfterAnEditElsewhereShowsThatEditToo)
{
    // Between two moves of a drag something else changes a stroke far from the eraser and
    // does not redraw: the next move that erases must not keep the old look of that stroke.
    EraserBoard board;
    for (int i = 0; i < 20; ++i)
        board.GetCurrentPage()->AddObject(Line({100 + 30 * i, 100}, {100 + 30 * i, 500}, kTypeCurve));
    board.Redraw();
    board.input.Press({90, 300});
    board.input.Move({110, 300});
    board.input.Move({140, 300});
    int x = 140;
    for (const auto& [what, edit] : std::vector<std::pair<const char*, std::function<void(PageNode&)>>>{
             {"colour", [](PageNode& page) { page.EditObject(19)->SetColor(0xFF00A000); }},
             {"hidden", [](PageNode& page) { page.EditObject(18)->SetState(kStateHidden); }},
             {"added", [](PageNode& page) { page.AddObject(Line({600, 550}, {750, 550}, kTypeCurve)); }}}) {
        SCOPED_TRACE(what);
        edit(*board.GetCurrentPage());
        const QImage was = board.GetBackBuffer().copy();
        x += 30;
        board.input.Move({x, 300});
        ASSERT_FALSE(board.GetBackBuffer() == was) << "the move erased";
        EXPECT_TRUE(board.GetBackBuffer() == FreshDrawing(board));
    }
    board.input.Release({300, 300});
}

TEST(PointEraser, EachDragIsAnUndoStepOfItsOwn)
{
    EraserBoard board;
    board.GetCurrentPage()->AddObject(Line({100, 200}, {700, 200}));
    board.SaveUndo();
    board.GetCurrentPage()->AddObject(Line({100, 300}, {700, 300}));
    board.SaveUndo();
    board.Drag({{400, 260}, {400, 280}, {400, 300}, {400, 320}, {400, 340}});
    board.Drag({{200, 260}, {200, 280}, {200, 300}, {200, 320}, {200, 340}});
    ASSERT_EQ(Hidden(board.Object(1)).size(), 12u);
    // Back one drag at a time, then to the page before the second stroke.
    board.Undo();
    EXPECT_EQ(Hidden(board.Object(1)).size(), 6u);
    board.Undo();
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    EXPECT_TRUE(Hidden(board.Object(1)).empty());
    board.Undo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    board.Redo();
    board.Redo();
    EXPECT_EQ(Hidden(board.Object(1)).size(), 6u);
}

TEST(PointEraser, ErasesTheStrokesOfAGroupAsItsMembers)
{
    EraserBoard board;
    PageNode& page = *board.GetCurrentPage();
    PenNode_Combination group;
    group.AddChildCopy(Line({100, 200}, {700, 200}, kTypeCurve).get());
    group.AddChildCopy(Line({100, 400}, {700, 400}, kTypeCurve).get()); // away from the eraser
    group.AddChildCopy(Line({400, 180}, {400, 220}, kTypeLaser).get()); // not a freehand kind
    group.Translate(0, 100); // the members carry the move: the first now lies along y = 300
    page.AddObject(group.Clone());
    PenNode_Combination locked;
    locked.AddChildCopy(Line({400, 250}, {400, 350}).get());
    locked.SetLocked(1);
    page.AddObject(locked.Clone());
    board.SaveUndo();
    const uint64_t revision = board.Object(0).GetRevision();

    board.Drag({{400, 260}, {400, 280}, {400, 300}, {400, 320}, {400, 340}});
    const auto& erased = dynamic_cast<const PenNode_Combination&>(board.Object(0));
    const std::vector<int> hidden = Hidden(*erased.GetChildren()[0]);
    ASSERT_EQ(hidden.size(), 6u);
    for (const int i : hidden)
        EXPECT_NEAR(erased.GetChildren()[0]->GetPoints()[size_t(i)].x, 400, 15);
    EXPECT_TRUE(Hidden(*erased.GetChildren()[1]).empty());
    EXPECT_TRUE(Hidden(*erased.GetChildren()[2]).empty());
    const auto& kept = dynamic_cast<const PenNode_Combination&>(board.Object(1));
    EXPECT_TRUE(Hidden(*kept.GetChildren()[0]).empty());
    EXPECT_NE(erased.GetRevision(), revision); // the kept page picture is drawn again
    EXPECT_EQ(board.window.image.pixel(390, 300), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(board.window.image.pixel(300, 300)), 255);

    // The group in the snapshot was not touched: undo brings the whole stroke back.
    board.Undo();
    EXPECT_TRUE(Hidden(*dynamic_cast<const PenNode_Combination&>(board.Object(0)).GetChildren()[0]).empty());
}

TEST(PointEraser, LeavesLockedHiddenAndNonFreehandObjectsAlone)
{
    EraserBoard board;
    PageNode& page = *board.GetCurrentPage();
    auto locked = Line({100, 100}, {300, 100});
    locked->SetLocked(1);
    page.AddObject(std::move(locked));
    auto hidden = Line({100, 150}, {300, 150});
    hidden->SetState(kStateHidden);
    page.AddObject(std::move(hidden));
    page.AddObject(Line({100, 200}, {300, 200}, kTypeSmartPen));
    page.AddObject(Line({100, 250}, {300, 250}, kTypeLaser));
    page.AddObject(Line({100, 300}, {300, 300}, kTypeTexture));
    board.Drag({{200, 80}, {200, 100}, {200, 150}, {200, 200}, {200, 250}, {200, 300}});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Hidden(board.Object(i)).empty()) << i;
    EXPECT_FALSE(Hidden(board.Object(4)).empty());

    PointEraser eraser;
    EXPECT_FALSE(eraser.Erase(nullptr));
}

TEST(PointEraser, ErasingAHighlighterOverAStrokeKeepsTheColourOfWhatStays)
{
    EraserBoard board;
    PageNode& page = *board.GetCurrentPage();
    page.AddObject(Line({300, 100}, {300, 500})); // red, under the highlighter
    auto marker = Line({100, 300}, {700, 300}, kTypeHighlighter);
    marker->SetColor(0xFFFFFF00);
    marker->SetWidth(20);
    page.AddObject(std::move(marker));
    board.Redraw();
    const QImage before = board.window.image.copy();

    board.Drag({{500, 250}, {500, 300}, {500, 350}});
    const QImage after = board.window.image;
    EXPECT_EQ(after.pixel(500, 300), qRgb(255, 255, 255)); // the erased part shows the page
    // What stays keeps its colour: the highlighter alone, and where it crosses the stroke.
    for (const QPoint p : {QPoint(200, 300), QPoint(300, 300), QPoint(650, 300), QPoint(300, 200)})
        EXPECT_EQ(after.pixel(p), before.pixel(p)) << p.x() << "," << p.y();
}

TEST(PointEraser, SizeAndCentre)
{
    PointEraser eraser;
    eraser.CenterOn(100, 100);
    EXPECT_EQ(eraser.GetRect(), CRect(85, 85, 115, 115));
    eraser.SetSize(60);
    EXPECT_EQ(eraser.GetRect(), CRect(85, 85, 145, 145)); // the top-left stays put
    eraser.CenterOn(100, 100);
    EXPECT_EQ(eraser.GetRect(), CRect(70, 70, 130, 130));
}

TEST(PointEraser, TheGridFindsWhatAWalkOfThePageFinds)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 780);
    PageNode walked, gridded;
    for (int i = 0; i < 300; ++i) {
        const QPoint a(coordinate(random), coordinate(random)), b(coordinate(random), coordinate(random));
        auto stroke = Line(a, b, i % 7, 3);
        if (i % 5 == 0)
            stroke->Translate(float(coordinate(random) - 390) / 4, 13);
        walked.AddObject(stroke->Clone());
        gridded.AddObject(std::move(stroke));
    }
    PointEraser eraser;
    for (int k = 0; k < 200; ++k) {
        eraser.CenterOn(coordinate(random), coordinate(random));
        bool changed = false;
        for (int i = 0; i < walked.GetObjectCount(); ++i)
            eraser.EraseInObject(*walked.EditObject(i), changed);
        EXPECT_EQ(eraser.Erase(&gridded), changed);
        // Between erases the page changes: the grid follows each change.
        for (PageNode* page : {&walked, &gridded}) {
            if (k == 40) // added on top
                page->AddObject(Line({0, 0}, {780, 780}));
            if (k == 60) // added below the others
                page->InsertObject(Line({780, 0}, {0, 780}, kTypeCurve), 0);
            if (k == 80) // taken away
                page->RemoveObject(7);
            if (k == 100) { // moved, and moved on top
                page->EditObject(3)->Translate(200, -150);
                std::unique_ptr<PenNode> top = page->GetObject(5)->Clone();
                page->RemoveObject(5);
                page->AddObject(std::move(top));
            }
            if (k == 120) // points added to a stroke
                for (int p = 0; p < 20; ++p)
                    page->EditObject(10)->PenNode::AddPoint(float(20 * p), 700.0f - float(30 * p), 1, 0);
        }
    }
    int hidden = 0;
    for (int i = 0; i < walked.GetObjectCount(); ++i) {
        EXPECT_EQ(Hidden(*gridded.GetObject(i)), Hidden(*walked.GetObject(i))) << i;
        hidden += int(Hidden(*walked.GetObject(i)).size());
    }
    EXPECT_GT(hidden, 100);
}
