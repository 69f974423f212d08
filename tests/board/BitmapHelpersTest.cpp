#include "board/BitmapHelpers.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>

namespace {

constexpr uint32_t kRedValue = 0x0000FF; // R + G·256 + B·65536

// A white page with a black 1 px outline from (20, 10) to (119, 59): 100 x 50 outside,
// the inner white area is (21, 11) to (118, 58).
QImage OutlinedPage()
{
    QImage page(200, 100, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter g(&page);
    g.setPen(Qt::black);
    g.drawRect(20, 10, 99, 49);
    return page;
}

int CountOpaque(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) == 255;
    return n;
}

} // namespace

TEST(FloodFill, FillOfAnOutlinedRectangleGivesExactlyTheInnerArea)
{
    const QImage page = OutlinedPage();
    CRect rect(0, 0, 200, 100);
    const QImage fill = FloodFillToBitmap(page, 60, 30, kRedValue, rect);
    ASSERT_FALSE(fill.isNull());
    EXPECT_EQ(rect, CRect(21, 11, 118, 58));
    ASSERT_EQ(fill.size(), QSize(98, 48)); // the last column and row are included
    EXPECT_EQ(CountOpaque(fill), 98 * 48);
    EXPECT_EQ(fill.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(fill.pixel(97, 47), 0xFFFF0000u);
}

TEST(FloodFill, FillsRaggedAreasAndLeavesOthersTransparent)
{
    // A comb: teeth one pixel wide, each a separate run reached through the back of the comb;
    // far more pending seeds than a small fixed stack holds.
    QImage page(401, 60, QImage::Format_ARGB32);
    page.fill(Qt::white);
    for (int x = 1; x < 400; x += 2)
        for (int y = 0; y < 50; ++y)
            page.setPixel(x, y, 0xFF000000);
    page.setPixel(200, 55, 0xFF000000); // a hole inside the fill
    CRect rect(0, 0, 401, 60);
    const auto start = std::chrono::steady_clock::now();
    const QImage fill = FloodFillToBitmap(page, 0, 0, kRedValue, rect);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(fill.size(), QSize(401, 60));
    EXPECT_EQ(rect, CRect(0, 0, 400, 59));
    EXPECT_EQ(qAlpha(fill.pixel(1, 10)), 0);     // a tooth stays unpainted
    EXPECT_EQ(fill.pixel(398, 10), 0xFFFF0000u); // the gap next to the last tooth
    EXPECT_EQ(qAlpha(fill.pixel(200, 55)), 0);
    EXPECT_EQ(CountOpaque(fill), 401 * 60 - 200 * 50 - 1);
}

TEST(FloodFill, SameColourOrOutsideGivesNullAndKeepsTheRectangle)
{
    const QImage page = OutlinedPage();
    CRect rect(0, 0, 200, 100);
    EXPECT_TRUE(FloodFillToBitmap(page, 60, 30, 0xFFFFFF, rect).isNull());
    EXPECT_TRUE(FloodFillToBitmap(page, 250, 30, kRedValue, rect).isNull());
    EXPECT_TRUE(FloodFillToBitmap(page, -1, 30, kRedValue, rect).isNull());
    EXPECT_TRUE(FloodFillToBitmap(QImage(), 1, 1, kRedValue, rect).isNull());
    EXPECT_EQ(rect, CRect(0, 0, 200, 100));
    // Only the colour counts, not its alpha.
    EXPECT_TRUE(FloodFillToBitmap(page, 60, 30, 0xFF000000u | 0xFFFFFF, rect).isNull());
}

TEST(BitmapHelpers, CaptureDCCopiesTheTopLeftArea)
{
    const QImage page = OutlinedPage();
    const QImage copy = CaptureDCToBitmap(page, 30, 250);
    ASSERT_EQ(copy.size(), QSize(30, 250));
    EXPECT_EQ(copy.format(), QImage::Format_ARGB32);
    EXPECT_EQ(copy.pixel(20, 10), 0xFF000000u);
    EXPECT_EQ(copy.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(copy.pixel(5, 200)), 0); // beyond the surface
    EXPECT_TRUE(CaptureDCToBitmap(page, 0, 10).isNull());
}

TEST(BitmapHelpers, ScreenCaptureNormalisesTheCorners)
{
    // The offscreen platform grabs a blank screen: enough to check the area taken.
    const QImage shot = CaptureScreenRect(300, 200, 100, 50);
    if (shot.isNull())
        GTEST_SKIP() << "no screen to grab here";
    EXPECT_EQ(shot.size(), QSize(200, 150));
    EXPECT_EQ(shot.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(CaptureScreenRect(10, 10, 10, 40).isNull()); // no width
}

TEST(BitmapHelpers, SaveImageAsPngCreatesFoldersAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/object.png"));
    ASSERT_TRUE(SaveImageAsPng(OutlinedPage(), path));
    EXPECT_EQ(QImage(path).pixel(20, 10), 0xFF000000u);
    EXPECT_FALSE(SaveImageAsPng(QImage(), dir.filePath(QStringLiteral("c.png"))));
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SaveImageAsPng(OutlinedPage(), dir.filePath(QStringLiteral("file/d.png"))));
}
