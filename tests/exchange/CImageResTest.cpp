// The picture list: the pictures of a folder, their previews made on a worker thread (a
// placeholder until they arrive), a preview dragged out as its picture, the delete icon.
#include "exchange/CImageRes.h"

#include "exchange/ResourcePanelLayout.h"
#include "tests/exchange/ResourceFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

namespace {

// Lays out a folder with two real pictures and one false one, and a list with a fixed cell width,
// so that the tests can check single pixels.
class ImageResTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        QImage wide(400, 100, QImage::Format_ARGB32);
        wide.fill(QColor(0, 0, 255));
        QDir().mkpath(Shipped(QStringLiteral("PicRes")));
        ASSERT_TRUE(wide.save(Shipped(QStringLiteral("PicRes/Wide.png"))));
        // The name has a picture's suffix but the content is none, so a list that went by suffix
        // alone would show three items.
        Put(QStringLiteral("PicRes/notes.png"), "not a picture at all");
        QImage square(50, 50, QImage::Format_ARGB32);
        square.fill(QColor(0, 200, 0));
        ASSERT_TRUE(square.save(Shipped(QStringLiteral("PicRes/Square.bmp")), "BMP"));
        list.SetSink(&sink, nullptr);
        // 145 x 82 cells, as on a 1920 x 1080 screen.
        list.Place(25, 29, 25 + 10 + 10 * 150, 130, 145);
        // Reload comes last, when the files, the sink and the cell width are in place.
        list.Reload();
    }
    // Draws the list on black, so a pixel the list leaves alone reads 0xFF000000.
    QImage Drawn()
    {
        QImage shown(1600, 140, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        QPainter g(&shown);
        list.Draw(g);
        return shown;
    }
    // Draws, asks whether the pictures have arrived, and otherwise lets the event loop run and
    // sleeps 10 ms before the next round. Gives up with false after ten seconds, so a lost preview
    // fails the test instead of hanging it.
    bool WaitForPictures()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            Drawn();
            if (list.PicturesArrived())
                return true;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return false;
    }

    // The using-declaration makes Place callable from the tests, which lets them choose the cell
    // width themselves.
    struct PlacedList : CImageRes {
        using CBaseRes::Place;
    } list;
    RecordingSink sink;
};

} // namespace

TEST_F(ImageResTest, OnlyFilesThatArePicturesAreListed)
{
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(list.PathOf(0).endsWith(QLatin1String("Square.bmp")));
    EXPECT_TRUE(list.PathOf(1).endsWith(QLatin1String("Wide.png")));
}

TEST_F(ImageResTest, ACellShowsAPlaceholderUntilItsPreviewArrives)
{
    const CRect cell = list.GetItemRect(1);
    const QImage first = Drawn();
    // This point lies above the band the wide picture will fill, so the placeholder has to cover
    // the whole preview area.
    EXPECT_EQ(first.pixel(cell.left + 8, cell.top + 8), QColor::fromRgba(kResPlaceholderFill).rgba());
    ASSERT_TRUE(WaitForPictures());
    EXPECT_GT(sink.redraws, 0); // the panel was told
    // 400 x 100 in the 130 x 67 area from (5, 5): 130 wide, 33 high, centred in the height.
    const QImage shown = Drawn();
    // The band is 33 high in an area of 67, so it starts (67 - 33) / 2 = 17 below the area's top
    // and runs from 22 to 55 in the cell; the middle is at 5 + 33 = 38. Across, it runs from 5 to
    // 135, so 7 and 133 lie inside and 138 outside.
    const int middle = cell.top + 5 + 67 / 2;
    EXPECT_EQ(shown.pixel(cell.left + 7, middle), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(cell.left + 133, middle), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(cell.left + 7, cell.top + 10), 0xFF000000u); // above it, the panel shows
    EXPECT_EQ(shown.pixel(cell.left + 138, middle), 0xFF000000u);
}

TEST_F(ImageResTest, APreviewDragsItsPicture)
{
    const QPoint c = list.GetItemRect(1).ToQRect().center();
    list.OnMouseDown(c.x(), c.y());
    // The strip begins at y 29, so moving to 3 leaves it upwards, and that starts the drag before
    // the button is released.
    list.OnMouseMove(c.x(), 3);
    ASSERT_EQ(sink.drags.size(), 1u);
    EXPECT_EQ(sink.drags[0].kind, kDragPicture);
    // The drag carries the picture in its full size and not the scaled preview.
    EXPECT_EQ(sink.drags[0].image.size(), QSize(400, 100));
    EXPECT_EQ(sink.drags[0].value.text, Shipped(QStringLiteral("PicRes/Wide.png")));
}

TEST_F(ImageResTest, TheDeleteIconDeletesThePictureFile)
{
    const CRect r = list.GetItemRect(0);
    list.OnMouseDown(r.left + 20, r.top + 20);
    list.OnMouseUp(r.left + 20, r.top + 20);
    // The first click selected the picture; this press on the icon in its lower right corner
    // deletes it, with no release needed. The list must shrink without a Reload from the test.
    list.OnMouseDown(r.right - 15, r.bottom - 15);
    EXPECT_EQ(sink.questions.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(Shipped(QStringLiteral("PicRes/Square.bmp"))));
    EXPECT_EQ(list.GetItemCount(), 1);
}
