// The selection editor alone, over a page list of one page and a renderer without a window.
#include "board/SelectionEditor.h"

#include "board/BoardRecorder.h"
#include "board/BoardRenderer.h"
#include "board/PageList.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"

#include <gtest/gtest.h>

namespace {

// Runs the editor's clipboard and z-order commands against a real page list, with this class
// standing in for the board and the render source. Strokes go straight onto the current page,
// while what the editor adds comes back through AddObject, which logs the notify value before the
// page takes ownership. The tests then read the page's object order and these logs.
class Board : public ISelectionBoard, public IRenderSource {
public:
    Board() { pages.Insert(CreatePageNode(kPagePlain)); }
    void AddObject(std::unique_ptr<PenNode> object, int32_t notify) override
    {
        added.push_back(notify);
        pages.GetCurrent()->AddObject(std::move(object));
    }
    void SetModified() override { ++modified; }
    PageNode* RenderedPage() const override { return pages.GetCurrent(); }
    QSize RenderedSize() override { return QSize(200, 100); }
    QString CounterText() const override { return QString(); }

    // A stroke from (x, 10) to (x + 20, 10), of id x.
    PenNode* Stroke(int x, bool selected)
    {
        auto node = std::make_unique<PenNode>();
        node->AddPoint(x, 10, uint8_t(1), 0);
        node->AddPoint(x + 20, 10, uint8_t(1), 0);
        node->SetState(selected ? kStateSelected : kStateNormal);
        node->SetId(x);
        PageNode& page = *pages.GetCurrent();
        page.AddObject(std::move(node));
        // The object was moved into the page, so it is fetched back by the last index, where
        // AddObject appended it.
        return page.EditObject(page.GetObjectCount() - 1);
    }

    // Declared before the renderer and editor, which are built from references to the members
    // above them; members are constructed in this order and destroyed in reverse.
    PageList pages;
    BoardRecorder recorder;
    BoardRenderer renderer{*this};
    SelectionEditor editor{*this, pages, renderer, recorder};
    std::vector<int32_t> added;
    int modified = 0;
};

} // namespace

TEST(SelectionEditor, PasteAddsTheClipboardsCopiesThroughTheBoard)
{
    Board board;
    board.Stroke(10, true);
    board.Stroke(60, false);
    board.editor.Copy();
    EXPECT_EQ(board.editor.GetClipboardCount(), 1);
    board.editor.Paste();
    ASSERT_EQ(board.added, std::vector<int32_t>{1});
    EXPECT_EQ(board.modified, 1);
    const PageNode& page = *board.pages.GetCurrent();
    ASSERT_EQ(page.GetObjectCount(), 3);
    // Index 0 is the source, 1 the unselected stroke and 2 the copy, shifted 20 px both ways.
    EXPECT_EQ(page.GetObject(2)->GetTransformedBounds().topLeft(),
              page.GetObject(0)->GetTransformedBounds().topLeft() + QPoint(20, 20));
}

TEST(SelectionEditor, ZOrderMovesOnlyASingleSelectedObject)
{
    Board board;
    board.Stroke(10, true);
    board.Stroke(60, false);
    board.editor.BringToFront();
    const PageNode& page = *board.pages.GetCurrent();
    EXPECT_EQ(page.GetObject(0)->GetId(), 60);
    EXPECT_EQ(page.GetObject(1)->GetId(), 10);
    // Stroke 10 is still selected at index 1, so selecting stroke 60 makes two.
    board.pages.GetCurrent()->EditObject(0)->SetState(kStateSelected);
    board.editor.SendToBack(); // two selected: nothing
    EXPECT_EQ(page.GetObject(0)->GetId(), 60);
}
