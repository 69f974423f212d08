// The tools' state, and a tool run over the board's parts alone, without a document.
#include "board/ToolState.h"

#include "board/BoardRecorder.h"
#include "board/BoardRenderer.h"
#include "board/IBoardHost.h"
#include "board/LassoEraser.h"
#include "board/PageList.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PointEraser.h"
#include "board/SelectionEditor.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "tests/board/FakeBoardWindow.h"

#include <gtest/gtest.h>

namespace {

// The parts of a board with one white page, its commands written down.
class Parts : public IToolBoard, public IRenderSource, public ISelectionBoard {
public:
    explicit Parts(int32_t tool) : tool(tool)
    {
        // The factory's page is painted opaque white first, since the pixel check after the
        // release compares with 255, 255, 255.
        std::unique_ptr<PageNode> page = CreatePageNode(kPagePlain);
        page->SetBackground(0xFFFFFFFF);
        pages.Insert(std::move(page));
        // The renderer was built from *this alone, so it learns its window here, before the first
        // Redraw.
        renderer.SetWindow(&window);
    }
    // The board's commands.
    IBoardHost& Host() override { return NoBoardHost(); }
    PageNode* GetCurrentPage() const override { return pages.GetCurrent(); }
    int32_t GetTool() const override { return tool; }
    void SetTool(int32_t t) override { tool = t; }
    // Counts only what is asked through the board; a test that calls renderer.Redraw() itself
    // leaves redraws as it was.
    void Redraw() override { ++redraws, renderer.Redraw(); }
    void SaveUndo() override { ++undos; }
    void SetModified() override { ++modified; }
    bool IsGameRunning() const override { return false; }
    void CreateKindObject(int32_t) override {}
    bool FilterPoint(PenNode*, QPointF, int32_t) override { return false; }
    void DrawCreating() override {}
    bool IsStrokeStyled() const override { return false; }
    void AddCreating(int32_t) override {}
    void FillRegion(int32_t, int32_t, uint32_t) override {}
    uint32_t GetPenColor() const override { return 0; }
    void MotionPathDown(int32_t, int32_t) override {}
    void MotionPathMove(int32_t, int32_t) override {}
    void MotionPathUp(int32_t, int32_t) override {}
    // What the renderer draws.
    PageNode* RenderedPage() const override { return pages.GetCurrent(); }
    QSize RenderedSize() override { return window.image.size(); }
    QString CounterText() const override { return QString(); }
    // What the selection's edits add.
    void AddObject(std::unique_ptr<PenNode> object, int32_t) override { pages.GetCurrent()->AddObject(std::move(object)); }

    int32_t tool;
    // Members are built from top to bottom, so this order matters: the selection takes the pages,
    // renderer and recorder, and the input takes the renderer, selection and tools. Destruction
    // runs the other way, so what is referred to outlives what refers to it.
    FakeBoardWindow window{400, 300};
    PageList pages;
    BoardRecorder recorder;
    BoardRenderer renderer{*this};
    SelectionEditor selection{*this, pages, renderer, recorder};
    ToolState tools{nullptr};
    ToolInput input{ToolParts{*this, renderer, selection, tools}};
    int redraws = 0, undos = 0, modified = 0;
};

std::unique_ptr<PenNode> Line(QPoint a, QPoint b)
{
    auto node = std::make_unique<PenNode>();
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    return node;
}

} // namespace

TEST(ToolState, TheErasersAreMadeOnceAndUnfinishedWorkGoesWithThePage)
{
    ToolState tools(nullptr);
    // Equal addresses show that the second call hands back the eraser the first one made.
    EXPECT_EQ(&tools.GetPointEraser(), &tools.GetPointEraser());
    EXPECT_EQ(&tools.GetLassoEraser(), &tools.GetLassoEraser());
    tools.creating = std::make_unique<PenNode>();
    tools.AddCreatingPoint(3, 4);
    EXPECT_EQ(tools.creating->GetPointCount(), 1);
    // One stroke under one key is enough: DiscardUnfinished has to empty this map as well as the
    // single object in creating.
    tools.touchStrokes[7] = std::make_unique<PenNode>();
    tools.DiscardUnfinished();
    EXPECT_EQ(tools.creating, nullptr);
    EXPECT_TRUE(tools.touchStrokes.empty());
}

TEST(ToolState, TheLassoWorksOverTheBoardsPartsAlone)
{
    Parts parts(kToolLassoEraser);
    // The line runs from 200, 200 to 260, 240, well inside the loop traced below, which spans 150,
    // 150 to 300, 280.
    parts.pages.GetCurrent()->AddObject(Line({200, 200}, {260, 240}));
    parts.renderer.Redraw();
    parts.input.Press({150, 150});
    for (const QPoint p : {QPoint(300, 150), QPoint(300, 280), QPoint(150, 280)})
        parts.input.Move(p);
    // The pixel is on the loop's right side, between 300, 150 and 300, 280, and away from the
    // line, so grey here comes from the lasso's drawing.
    EXPECT_EQ(parts.window.image.pixel(300, 225), qRgb(125, 125, 125)); // the loop over the board
    parts.input.Release({150, 160});
    EXPECT_EQ(parts.pages.GetCurrent()->GetObjectCount(), 0);
    // The whole gesture reports one change and asks for one undo step, however many moves it had.
    EXPECT_EQ(parts.modified, 1);
    EXPECT_EQ(parts.undos, 1);
    EXPECT_TRUE(parts.tools.GetLassoEraser().GetPoints().empty());
    EXPECT_EQ(parts.window.image.pixel(300, 225), qRgb(255, 255, 255));
}
