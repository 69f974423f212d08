// The page index: a picture of every page, a press goes to the page, the delete icon deletes
// it, a picture dragged onto another exchanges the pages (one undo step), and board objects
// dropped on a picture are copied onto that page.
#include "exchange/CPageIndex.h"

#include "board/PageNode.h"
#include "board/PenNode_Line.h"
#include "tests/exchange/ResourceFixture.h"

#include <QPainter>

namespace {

// Pages told apart by their background colours ...01, ...02, ...
class PageIndexTest : public ::testing::Test {
protected:
    // The document starts with one page and gets two more. GotoPage(0) makes each test begin on
    // the first, and the strip is filled only once all three exist.
    void SetUp() override
    {
        document.GetCurrentPage()->SetBackground(0xFFFFFF01);
        document.NewPage(0xFFFFFF02);
        document.NewPage(0xFFFFFF03);
        document.GotoPage(0);
        strip.SetSink(&sink, &document);
        strip.SetRect(25, 29, 1225, 130);
        strip.Reload();
    }
    // Spells the page order by the low byte of each background: 0xFFFFFF02 gives '2', so the
    // untouched document reads "123". One digit a page works up to nine pages.
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < document.GetPageCount(); ++i)
            order += char('0' + (document.GetPage(i)->GetBackground() & 0xFF));
        return order;
    }
    // Tells which page is current by its colour and not its index, so it still names the same page
    // after pages have moved.
    int Current() const { return int(document.GetCurrentPage()->GetBackground() & 0xFF); }
    QPoint Centre(int index) const { return strip.GetItemRect(index).ToQRect().center(); }
    void Click(QPoint p)
    {
        strip.OnMouseDown(p.x(), p.y());
        strip.OnMouseUp(p.x(), p.y());
    }
    // A line wide enough to remain visible when a whole page is shrunk into a cell.
    static std::unique_ptr<PenNode> RedLine(QPoint a, QPoint b)
    {
        auto line = std::make_unique<PenNode_Line>();
        line->SetColor(0xFFFF0000);
        line->SetWidth(40);
        line->AddPoint(a.x(), a.y(), uint8_t(1), 0);
        line->AddPoint(b.x(), b.y(), uint8_t(1), 0);
        return line;
    }

    AnsweringDocument document;
    RecordingSink sink;
    // Declared last and so destroyed first, since it was given the addresses of the document and
    // the sink.
    CPageIndex strip;
};

} // namespace

TEST_F(PageIndexTest, APressOnAPictureGoesToItsPage)
{
    Click(Centre(1));
    EXPECT_EQ(document.GetCurrentPageIndex(), 1);
    EXPECT_EQ(strip.GetSelected(), 1);
    EXPECT_GT(sink.redraws, 0);
}

TEST_F(PageIndexTest, DeletingTheSelectedFirstPageShowsThePageThatMovedIn)
{
    Click(Centre(0));
    const CRect cell = strip.GetItemRect(0);
    // The second page moves into index 0. The selection keeps its index while the current page
    // changes, so the two must be brought together again.
    Click(QPoint(cell.right - 15, cell.bottom - 15));
    EXPECT_EQ(Order(), "23");
    EXPECT_EQ(strip.GetSelected(), 0);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(strip.GetItemCount(), 2);
}

TEST_F(PageIndexTest, APictureDraggedOntoAnotherExchangesThePagesAsOneUndoStep)
{
    const QPoint from = Centre(0), to = Centre(2);
    strip.OnMouseDown(from.x(), from.y());
    // Halfway is already far enough to count as a drag, which the cursor shows before the button
    // is released.
    strip.OnMouseMove((from.x() + to.x()) / 2, from.y());
    EXPECT_GT(sink.dragCursors, 0);
    strip.OnMouseUp(to.x(), to.y());
    // The first and third pages change places and the second stays. Moving the first page behind
    // the third would have given "231".
    EXPECT_EQ(Order(), "321");
    EXPECT_EQ(Current(), 1); // the moved page stays current
    EXPECT_EQ(strip.GetSelected(), 2);
    // One Undo has to bring back both pages.
    document.Undo();
    EXPECT_EQ(Order(), "123");
}

TEST_F(PageIndexTest, ShortDragsAndDragsFromBesideThePicturesMoveNothing)
{
    const CRect first = strip.GetItemRect(0), second = strip.GetItemRect(1);
    // Across the border between two pictures, less than 20 px.
    strip.OnMouseDown(first.right - 3, first.top + 10);
    // The release does fall on another picture, so only the short distance prevents an exchange.
    strip.OnMouseUp(second.left + 3, second.top + 10);
    EXPECT_EQ(Order(), "123");
    // From an empty cell onto a picture.
    const QPoint empty(strip.GetItemRect(2).right + 60, first.top + 10);
    strip.OnMouseDown(empty.x(), empty.y());
    strip.OnMouseUp(Centre(1).x(), Centre(1).y());
    EXPECT_EQ(Order(), "123");
}

TEST_F(PageIndexTest, PicturesShowThePagesAndFollowTheirEdits)
{
    const QImage before = CPageIndex::RenderPage(*document.GetPage(0), 160, 100);
    EXPECT_EQ(before.pixel(80, 50), 0xFFFFFF01);
    // The line is added after the strip was filled and no Reload follows, so Draw itself has to
    // notice the edit.
    document.AddObject(RedLine(QPoint(0, 500), QPoint(1920, 500)), 0);
    QImage shown(1300, 140, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::black);
    {
        // The inner block ends the painter before the image is read.
        QPainter g(&shown);
        strip.Draw(g);
    }
    const CRect cell = strip.GetItemRect(0);
    // Two pixels are left out on each side to keep the cell's border out of the count.
    EXPECT_GT(ColorShare(shown, cell.ToQRect().adjusted(2, 2, -2, -2), 0xFFFF0000), 0.02);
    // A transparent page shows on white.
    document.NewTransparentPage();
    const QImage transparent = CPageIndex::RenderPage(*document.GetCurrentPage(), 160, 100);
    // Colour and opacity are checked apart: the alpha bits are forced on for the comparison with
    // white, and the next line allows an alpha slightly under 255.
    EXPECT_EQ(transparent.pixel(80, 50) | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_GE(qAlpha(transparent.pixel(80, 50)), 250);
}

TEST_F(PageIndexTest, ObjectsDroppedOnAnotherPageAreCopiedThere)
{
    document.AddObject(RedLine(QPoint(10, 10), QPoint(200, 10)), 0);
    document.SelectAt(CRect(0, 0, 400, 400));
    const PageNode& current = *document.GetCurrentPage();
    EXPECT_FALSE(strip.DropObjectsOnPage(current, Centre(0).x(), Centre(0).y())); // onto itself
    EXPECT_TRUE(strip.DropObjectsOnPage(current, Centre(2).x(), Centre(2).y()));
    ASSERT_EQ(document.GetPage(2)->GetObjectCount(), 1);
    // The copy arrives unselected, while the original stays where it was and remains selected.
    EXPECT_EQ(document.GetPage(2)->GetObject(0)->GetState(), kStateNormal);
    EXPECT_EQ(current.GetObjectCount(), 1);
    EXPECT_EQ(current.GetObject(0)->GetState(), kStateSelected);
    EXPECT_FALSE(strip.DropObjectsOnPage(current, Centre(2).x(), 5)); // above the pictures
}
