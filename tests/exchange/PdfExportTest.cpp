/*
 * Checks the PDF export in three steps: the arithmetic of box, name and footer alone, a three-page
 * export read back from its file, and exports that fail or are cancelled. The file is inspected
 * with the poppler command-line tools, which report its pages, text and fonts and draw it to PNG,
 * so that the mark of each board page can be found again. Without those tools the second test is
 * skipped after checking that the file is there and alone.
 */
#include "exchange/PdfExport.h"

#include "platform/Utilities.h"
#include "tests/TestSupport.h"
#include "tests/exchange/PageExportBoard.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a poppler tool prints; empty when it is not installed or fails.
QString Poppler(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess run;
    run.start(tool, arguments);
    // The wait also fails for a program that could not be started, and the exit code means
    // something only once the program has finished.
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace

TEST(PdfExport, APagePictureIsFittedIntoTheBoxAndCentred)
{
    struct Case {
        const char* what;
        int w, h;
        QRectF box; // in points from the page's bottom left
    };
    // Width rule: 1920 / 515 = 3.728 pixels a point, so 1080 pixels become 289.7 points, centred
    // on y = 490 from 345.2 up. Height rule: 2000 / 740 = 2.703, so 1000 pixels become 370 points,
    // centred on x = 297.5 from 112.5, with the bottom at 60. In the last case both ratios are 2
    // and give the same size; only y tells the rules apart, 60 by height and 120 by width.
    const Case cases[] = {
        {"a wide screen is limited by the width", 1920, 1080, {40, 490 - 1080 / (2 * (1920 / 515.0)), 515, 1080 / (1920 / 515.0)}},
        {"so is a 4:3 screen", 1024, 768, {40, 490 - 768 / (2 * (1024 / 515.0)), 515, 768 / (1024 / 515.0)}},
        {"a tall picture by the height", 1000, 2000, {297.5 - 1000 / (2 * (2000 / 740.0)), 60, 370, 740}},
        {"the box's own shape takes the height rule", 1030, 1480, {40, 60, 515, 740}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF box = PdfPictureBox(c.w, c.h);
        EXPECT_NEAR(box.x(), c.box.x(), 0.01);
        EXPECT_NEAR(box.y(), c.box.y(), 0.01);
        EXPECT_NEAR(box.width(), c.box.width(), 0.01);
        EXPECT_NEAR(box.height(), c.box.height(), 0.01);
    }
    EXPECT_NEAR(PdfPictureBox(1920, 1080).height(), 289.7, 0.05);
    // The extension is added only where the name does not end in it yet.
    EXPECT_EQ(PdfPath(QStringLiteral("/d/lesson")), QStringLiteral("/d/lesson.pdf"));
    EXPECT_EQ(PdfPath(QStringLiteral("/d/lesson.pdf")), QStringLiteral("/d/lesson.pdf"));
    EXPECT_EQ(PdfFooterText(2, 3), QStringLiteral("Page:2 / 3"));
}

TEST(PdfExport, AThreePageBoardIsThreeA4PagesShowingThePagesWithTheirFooters)
{
    QTemporaryDir temp;
    PageExportBoard board(3);
    const std::vector<PageNode*> pages = board.Pages();
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("my lesson"));
    PdfPagesWriter writer(chosen);
    ASSERT_EQ(ExportPages(pages, QSize(GetScreenWidth(), GetScreenHeight()), writer), PageExportResult::kOk);
    const QString pdf = chosen + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    // The PDF must be the only file, so anything written on the way has to be gone by now.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 1);

    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    if (info.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595 x 842 pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("PDF version: +1.4")))) << info.toStdString();
    const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(text.contains(QStringLiteral("Page:%1 / 3").arg(k))) << text.toStdString();
    const QString fonts = Poppler(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("TrueType +\\S+ +yes ")))) << fonts.toStdString(); // embedded

    // Drawn at 72 pixels an inch a pixel is a point: each page shows its board page in the box
    // and the rule above it.
    const QString stem = QDir(temp.path()).filePath(QStringLiteral("seen"));
    // This tool writes files and prints nothing of use, so its result is not looked at; a picture
    // that was not made fails the size check below. It adds the page number to the stem, as in
    // seen-1.png.
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, stem});
    const QSize screen(GetScreenWidth(), GetScreenHeight()); // the size pages are drawn at
    const int pictureHeight = screen.height();
    const QRectF box = PdfPictureBox(screen.width(), screen.height());
    // A PDF counts y upwards from the bottom and a picture downwards from the top, so the box's
    // upper edge lies at 842 - y - height. For a 1920 x 1080 screen that is 842 - 345.2 - 289.7 =
    // 207.2, row 207 after rounding.
    const QRect inPicture(int(box.x() + 0.5), int(842 - box.y() - box.height() + 0.5), int(box.width()), int(box.height()));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage page(QStringLiteral("%1-%2.png").arg(stem).arg(i + 1));
        ASSERT_EQ(page.size(), QSize(595, 842));
        if (i == 0)
            page.save(TestResultPath(QStringLiteral("pdf-export-page1.png")));
        // The cut-out is smaller than the page was drawn, so the full height is passed along to
        // make the row found comparable with MarkRow.
        EXPECT_NEAR(PageExportBoard::MarkRowOf(page.copy(inPicture), pictureHeight), PageExportBoard::MarkRow(i), 3);
        // The strip is three rows high and the rule fills about one of them, a third of the area,
        // hence a limit just below that.
        EXPECT_GT(ColorShare(page, QRect(60, 59, 480, 3), qRgb(0, 0, 0), 100), 0.3); // the rule, a point thick
        EXPECT_GT(ColorShare(page, QRect(510, 44, 45, 12), qRgb(0, 0, 0), 120), 0.05); // the footer
    }
}

TEST(PdfExport, AFailedOrCancelledExportLeavesNothingUnderTheChosenName)
{
    QTemporaryDir temp;
    PageExportBoard board(3);
    const std::vector<PageNode*> pages = board.Pages();
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("lesson.pdf"));
    ASSERT_TRUE(WriteFileBytes(chosen, "an older file"));
    PdfPagesWriter cancelled(chosen);
    // The first report of one half or more cancels; with three pages that is the second, before
    // the export is complete.
    EXPECT_EQ(ExportPages(pages, QSize(800, 600), cancelled, [](double done) { return done < 0.5; }),
              PageExportResult::kCancelled);
    EXPECT_EQ(ReadFileBytes(chosen), QByteArray("an older file"));
    PdfPagesWriter nowhere(QDir(temp.path()).filePath(QStringLiteral("missing/lesson")));
    EXPECT_EQ(ExportPages(pages, QSize(800, 600), nowhere), PageExportResult::kFailed);
    // AllEntries lists folders as well, so a folder "missing" made by the failed export would also
    // be noticed.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("lesson.pdf")});
}
