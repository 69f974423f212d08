/*
 * Drags the cover eraser down a page with three covers and checks that it makes transparent holes
 * where it passed, sparing the locked cover and the one off its path. The checks read the alpha of
 * each cover's own bitmap, then the window's pixels, then the bitmap once more after an undo.
 */
#include "board/CoverEraser.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode_Cover.h"
#include "board/TypeTable.h"
#include "tests/board/FakeBoardWindow.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<PenNode_Cover> Cover(const CRect& r, int32_t locked = 0)
{
    auto cover = std::make_unique<PenNode_Cover>();
    QImage tile(4, 4, QImage::Format_ARGB32);
    // An opaque tile: an untouched cover pixel has alpha 255 and a scratched one 0.
    tile.fill(qRgb(200, 150, 0));
    cover->SetTileImage(tile);
    cover->SetProperty(kPropertyRect, {r});
    cover->SetLocked(locked);
    return cover;
}

const PenNode_Cover& CoverAt(FileNode& board, int i)
{
    // The cast to a reference throws std::bad_cast if object i is no cover.
    return dynamic_cast<const PenNode_Cover&>(*board.GetCurrentPage()->GetObject(i));
}

} // namespace

TEST(CoverEraser, ScratchesTheCoversItCrossesWhereThePointerWent)
{
    class Board : public FileNode {
    public:
        Board() : window(800, 600)
        {
            Init(&window, this, this);
            NewPage(0xFFFFFFFF);
            SetTool(kToolCoverEraser);
        }
        FakeBoardWindow window;
        ToolInput input{*this};
    } board;
    PageNode& page = *board.GetCurrentPage();
    board.SaveUndo(); // the empty page
    page.AddObject(Cover(CRect(100, 100, 500, 140)));    // a long flat cover the pointer crosses
    page.AddObject(Cover(CRect(100, 300, 500, 400), 1)); // locked
    page.AddObject(Cover(CRect(600, 100, 700, 200)));    // apart
    board.SaveUndo();
    // The stroke runs at x 300 from above the first cover to below the locked one, so it crosses
    // both completely.
    board.input.Press({300, 60});
    for (int y = 70; y <= 420; y += 10)
        board.input.Move({300, y});
    board.input.Release({300, 420});

    const QImage& flat = *CoverAt(board, 0).GetCoverBitmap();
    EXPECT_EQ(qAlpha(flat.pixel(200, 20)), 0); // (300, 120) on the page
    // Bitmap x 185 is page x 285, which is 15 left of the pointer; at 184 the cover is still
    // whole.
    EXPECT_EQ(qAlpha(flat.pixel(185, 20)), 0);
    EXPECT_EQ(qAlpha(flat.pixel(184, 20)), 255);
    EXPECT_EQ(qAlpha(flat.pixel(10, 20)), 255);
    // This is (300, 350) on the page, right on the stroke, so the lock alone keeps it.
    EXPECT_EQ(qAlpha(CoverAt(board, 1).GetCoverBitmap()->pixel(200, 50)), 255);
    EXPECT_EQ(qAlpha(CoverAt(board, 2).GetCoverBitmap()->pixel(50, 50)), 255);
    EXPECT_TRUE(board.IsModified());
    // The page shows through the scratch on the board.
    EXPECT_EQ(board.window.image.pixel(300, 120), qRgb(255, 255, 255));
    EXPECT_EQ(board.window.image.pixel(150, 120), qRgb(200, 150, 0));

    // The scratch is an undo step of its own: undo shows the covers whole again.
    board.Undo();
    // Three objects show that the undo stopped at the covers and did not go back to the empty page
    // saved first.
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(qAlpha(CoverAt(board, 0).GetCoverBitmap()->pixel(200, 20)), 255);
}
