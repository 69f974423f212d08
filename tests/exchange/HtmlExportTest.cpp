/*
 * Checks the export of a board as an HTML index with one JPEG per page, first by parts and then as
 * a whole. The path and text functions are compared with fixed results, without touching the disk.
 * The last test runs ExportPages with an HtmlPagesWriter, reads the written pictures back and,
 * where a headless Chromium is found, looks for the pages' red marks in a screenshot of the index.
 */
#include "exchange/HtmlExport.h"

#include "tests/TestSupport.h"
#include "tests/exchange/PageExportBoard.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(HtmlExport, TheIndexAndItsPicturesAreNamedAfterTheChosenPath)
{
    EXPECT_EQ(HtmlIndexPath(QStringLiteral("/d/lesson")), QStringLiteral("/d/lesson.htm"));
    // A name that has the extension already does not get it twice.
    EXPECT_EQ(HtmlIndexPath(QStringLiteral("/d/lesson.htm")), QStringLiteral("/d/lesson.htm"));
    struct Case {
        int index;
        const char* picture;
    };
    // The number has at least two digits and grows at 100. The dot in the folder "v1.2" must not
    // be taken for the start of the file's extension.
    for (const Case& c : {Case{0, "/d/v1.2/lesson-00.jpg"}, Case{7, "/d/v1.2/lesson-07.jpg"},
                          Case{99, "/d/v1.2/lesson-99.jpg"}, Case{100, "/d/v1.2/lesson-100.jpg"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(HtmlPicturePath(QStringLiteral("/d/v1.2/lesson.htm"), c.index), QString::fromUtf8(c.picture));
    }
}

TEST(HtmlExport, TheIndexLinksEachPictureByTheNameItIsWrittenUnder)
{
    const QByteArray expected = "<HTML><HEAD><TITLE>DadidIruda \t\t\t\t\t\t Viewer!</TITLE></HEAD><BODY><FONT SIZE = 5 "
                                "\t\t\t\t\t\t ALIGN = CENTER COLOR = RED>DadidIruda</FONT><P><HR></P>"
                                "<table border = 0 width = 100%><tr><td> <a href = lesson-00.jpg><img src= lesson-00.jpg "
                                "width = 200 height =120</img></a>  </td></tr></table>\r\n"
                                "<table border = 0 width = 100%><tr><td> <a href = lesson-01.jpg><img src= lesson-01.jpg "
                                "width = 200 height =120</img></a>  </td></tr></table>\r\n"
                                "</body></html>";
    // Compared byte for byte, tabs and line ends included. The links hold bare file names, so the
    // index still finds its pictures when the whole folder is moved.
    EXPECT_EQ(HtmlIndexText(QStringLiteral("/d/lesson.htm"), 2), expected);
    // A blank or a letter of another language stays inside the one link.
    const QByteArray named = HtmlIndexText(QStringLiteral("/d/my 课.htm"), 1);
    // The link has no quotes, so a raw blank would end it after "my"; 课 is E8 AF BE in UTF-8.
    EXPECT_TRUE(named.contains("<a href = my%20%E8%AF%BE-00.jpg><img src= my%20%E8%AF%BE-00.jpg ")) << named.constData();
}

TEST(HtmlExport, AThreePageBoardOpensInABrowserWithItsPictures)
{
    QTemporaryDir temp;
    PageExportBoard board(3);
    const std::vector<PageNode*> pages = board.Pages();
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("my lesson"));
    HtmlPagesWriter writer(chosen);
    ASSERT_EQ(ExportPages(pages, QSize(800, 600), writer), PageExportResult::kOk);
    const QString index = chosen + QStringLiteral(".htm");
    ASSERT_TRUE(QFileInfo(index).isFile());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QImageReader reader(HtmlPicturePath(index, i));
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage picture = reader.read();
        // The mark's row depends on the page number, so a picture of the wrong page is noticed.
        EXPECT_NEAR(PageExportBoard::MarkRowOf(picture), PageExportBoard::MarkRow(i), 2);
    }
    // Three pictures and the index, with no working file left beside them.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 4);

    QString browser;
    for (const char* name : {"chromium", "chromium-browser"})
        if (browser.isEmpty())
            browser = QStandardPaths::findExecutable(QLatin1String(name));
    if (browser.isEmpty())
        GTEST_SKIP() << "no headless browser installed";
    const QString shot = TestResultPath(QStringLiteral("html-export.png"));
    // A screenshot from an earlier run would otherwise be judged if the browser wrote none.
    QFile::remove(shot);
    QProcess chromium;
    chromium.start(browser, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--user-data-dir=") + QDir(temp.path()).filePath(QStringLiteral("profile")),
                             QStringLiteral("--window-size=500,600"), QStringLiteral("--screenshot=") + shot,
                             QUrl::fromLocalFile(index).toString()});
    ASSERT_TRUE(chromium.waitForFinished(120000));
    const QImage seen(shot);
    ASSERT_FALSE(seen.isNull()) << chromium.readAllStandardError().constData();
    // Each page shows as its picture, 200 x 120, one under the other: the red marks are seen
    // in the first 200 columns, nowhere right of the pictures.
    const double redInPictures = ColorShare(seen, QRect(10, 40, 210, 400), qRgb(255, 0, 0), 90);
    // The area is 210 x 400 = 84000 pixels, so more than 336 of them must be red; right of the
    // pictures fewer than 40 of 80000 may be.
    EXPECT_GT(redInPictures, 0.004);
    EXPECT_LT(ColorShare(seen, QRect(260, 40, 200, 400), qRgb(255, 0, 0), 90), 0.0005);
}
