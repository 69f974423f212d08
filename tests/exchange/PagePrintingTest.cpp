/*
 * Checks where PlaceOnSheet puts a page picture on a sheet and how SheetWriter turns Begin, Write
 * and End into sheets of a paged device. A QPdfWriter serves as the device, so the sheets can be
 * counted in the file it leaves.
 */
#include "exchange/PagePrinting.h"
#include "tests/TestSupport.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PagePrinting, APagePictureTakesTheSheetAsFarAsItFitsCentredTheOtherWay)
{
    struct Case { const char* what; QSizeF picture; QSizeF area; QRectF placed; };
    // The smaller ratio is the scale: in the first case 2100 / 1920 = 1.09375 against 2970 / 1080
    // = 2.75, so 1080 becomes 1181.25 and the height left over is split evenly above and below.
    const Case cases[] = {
        {"a wide page on a high sheet: as wide as the sheet, centred down it", {1920, 1080}, {2100, 2970},
         {0, (2970 - 1181.25) / 2, 2100, 1181.25}},
        {"a wide page on a wider sheet: as high as the sheet, centred across it", {1024, 768}, {2970, 2100},
         {(2970 - 2800) / 2.0, 0, 2800, 2100}},
        {"the sheet's own proportions: all of it", {1000, 500}, {300, 150}, {0, 0, 300, 150}},
        {"nothing to place", {0, 0}, {2100, 2970}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF placed = PlaceOnSheet(c.picture, c.area);
        EXPECT_NEAR(placed.left(), c.placed.left(), 1e-6);
        EXPECT_NEAR(placed.top(), c.placed.top(), 1e-6);
        EXPECT_NEAR(placed.width(), c.placed.width(), 1e-6);
        EXPECT_NEAR(placed.height(), c.placed.height(), 1e-6);
    }
}

TEST(PagePrinting, EachPageHandedOverIsASheetOfItsOwnAndAnUnfinishedPrintIsAbandoned)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        QPdfWriter pdf(path);
        int abandoned = 0;
        SheetWriter sheets(pdf, [&] { ++abandoned; });
        ASSERT_TRUE(sheets.Begin(3));
        // The unfinished round hands over two of the three sheets announced, and End(false) must
        // then call the abandon function once.
        for (int i = 0; i < (complete ? 3 : 2); ++i)
            EXPECT_TRUE(sheets.Write({i, 3, picture}));
        EXPECT_EQ(sheets.End(complete), complete);
        EXPECT_EQ(abandoned, complete ? 0 : 1);
        if (complete) {
            const QString written = QString::fromLatin1(ReadFileBytes(path));
            // The [^s] keeps the page tree's /Type /Pages out of the count.
            EXPECT_EQ(written.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 3);
        }
    }
    // The folder does not exist, so the device cannot be opened; End must still be callable after
    // the refused Begin, here with an empty abandon function.
    QPdfWriter nowhere(dir.filePath(QStringLiteral("no such folder/sheets.pdf")));
    SheetWriter refused(nowhere, {});
    EXPECT_FALSE(refused.Begin(1));
    EXPECT_FALSE(refused.End(false));
}
