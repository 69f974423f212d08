/*
 * Prints a board of three pages to PDF files and looks at the sheets that come out. PrintingBoard
 * answers the print dialog with values set by the test and records what the dialog offered. Each
 * page has a stroke of its own colour and place, so a sheet rendered by pdftoppm shows which page
 * it holds. Printing goes on after the menu call returns: Print() waits for its end, while the
 * cancel test works on the running export. The fixture skips its tests where the poppler tools are
 * not installed.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "board/PenNode.h"
#include "board/TextTable.h"
#include "exchange/PageExport.h"
#include "exchange/PagePrinting.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The board with its print dialog answered by the test: the file printed to (empty: Cancel)
// and, when set, the range the teacher chooses in it; what the dialog offered is kept.
class PrintingBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this, kAnswerOk};
    QString printTo;
    std::optional<QAbstractPrintDialog::PrintRange> choose;
    int copies = 1;
    // Both 0 means no range of pages, which is also how QPrinter reads it.
    std::pair<int, int> fromTo{0, 0}; // pages from .. to, when the range chosen is of pages
    bool reverse = false;
    std::optional<QAbstractPrintDialog::PrintRange> offered;
    QString offeredFile;
    QPrinter::OutputFormat offeredFormat = QPrinter::NativeFormat;

    int RunModal(QDialog& dialog) override
    {
        // Dialogs other than the print dialog go on to the base class.
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return CVantoraDlg::RunModal(dialog);
        // What the board preset is read before the test's own answers overwrite it, and is kept on
        // Cancel too.
        offered = print->printRange();
        offeredFile = print->printer()->outputFileName();
        offeredFormat = print->printer()->outputFormat();
        if (printTo.isEmpty())
            return QDialog::Rejected;
        // Whatever printer the dialog stood on, the output is turned to a PDF file that the test
        // can open.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(printTo);
        if (choose)
            print->setPrintRange(*choose);
        // Copies, range and order are set each time, so a value left on the printer cannot carry
        // over from one case to the next.
        print->printer()->setCopyCount(copies);
        print->printer()->setFromTo(fromTo.first, fromTo.second);
        print->printer()->setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        return QDialog::Accepted;
    }
};

// Each page's stroke: its own colour, at its own place across the page (a fraction of the
// page's width), from a quarter to three quarters of its height.
struct PageStroke { QRgb colour; double across; };
// The strokes are far enough apart not to be mistaken for one another: on a page 1200 wide they
// stand at 200, 600 and 1000.
constexpr PageStroke kStrokes[] = {{0xFFFF0000, 1.0 / 6}, {0xFF00A000, 0.5}, {0xFF0000FF, 5.0 / 6}};

// Gives the program's output, or an empty string if it does not start, takes over 30 seconds or
// ends with an exit code other than 0.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each channel is compared by itself; one that is too far off is enough to fail.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Whether the picture shows the colour within a few pixels of the point.
bool ShowsNear(const QImage& picture, QPoint at, QRgb colour)
{
    // A square of 9 by 9 pixels allows for rounding on the way to the sheet, and parts outside the
    // picture are passed over. The tolerance of 60 allows for softened edges, yet the stroke
    // colours differ from each other by 160 or more in some channel.
    for (int y = at.y() - 4; y <= at.y() + 4; ++y)
        for (int x = at.x() - 4; x <= at.x() + 4; ++x)
            if (picture.valid(x, y) && Near(picture.pixel(x, y), colour, 60))
                return true;
    return false;
}

class BoardPrintingTest : public BoardFixture<PrintingBoard> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // A skip during set-up keeps the test's body from running, while TearDown() still runs and
        // clears up the board made above.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps installs it)";
        for (size_t i = 0; i < std::size(kStrokes); ++i) {
            // The board starts with one page, so the first stroke goes there and the other two
            // each get a new page, three in all.
            if (i > 0)
                board->NewPage(0xFFFFFFFF);
            auto stroke = std::make_unique<PenNode>();
            stroke->SetColor(kStrokes[i].colour);
            stroke->SetWidth(24);
            const int x = int(GetScreenWidth() * kStrokes[i].across);
            // Points from a quarter to three quarters of the height, so samples at 0.3 and 0.5
            // both fall on the stroke.
            for (int y = GetScreenHeight() / 4; y <= GetScreenHeight() * 3 / 4; y += 20)
                stroke->AddPoint(x, y, uint8_t(1), 0);
            board->AddObject(std::move(stroke), 0);
        }
    }
    // The menu's item, and the pages printed behind the board to their end.
    void Print(int item)
    {
        board->OnMenuItem(CVantoraDlg::kMainMenu, item);
        // With no export object nothing was started and there is nothing to wait for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !board->GetPageExport() || !board->GetPageExport()->IsRunning(); },
                                    60000));
    }
    // The sheets of the PDF file as pictures at 72 dpi, a pixel a point.
    std::vector<QImage> Sheets(const QString& pdf)
    {
        // The stem carries the PDF's own name, so the sheets of one case are not picked up by
        // another in the same folder.
        const QString stem = JoinPath(temp.path(), QFileInfo(pdf).completeBaseName() + QStringLiteral("-sheet"));
        Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, stem});
        std::vector<QImage> sheets;
        QDir dir(temp.path());
        // pdftoppm adds a number to the stem. The tests print six sheets at most, so the numbers
        // have one digit and name order is sheet order.
        for (const QString& name : dir.entryList({QFileInfo(stem).fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
            sheets.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        return sheets;
    }
    // Where the page's point (fractions of its width and height) is on the sheet, in points.
    QPoint OnSheet(double across, double down)
    {
        QPrinter sheet;
        sheet.setPageSize(QPageSize(QPageSize::A4));
        sheet.setPageOrientation(QPageLayout::Landscape);
        // The area inside the margins, in points. PlaceOnSheet() works from its size alone, so the
        // result is moved by its corner to count from the corner of the sheet.
        const QRectF paint = sheet.pageLayout().paintRectPoints();
        const QRectF placed = PlaceOnSheet(QSizeF(GetScreenWidth(), GetScreenHeight()), paint.size())
                                  .translated(paint.topLeft());
        return QPoint(int(placed.left() + placed.width() * across), int(placed.top() + placed.height() * down));
    }
};

} // namespace

TEST_F(BoardPrintingTest, ThePagesChosenInTheDialogArePrintedOneSheetEach)
{
    // offered is the range the dialog must start with, and pages lists the board page expected on
    // each sheet, counted from 0.
    struct Case {
        const char* what;
        int item;
        std::optional<QAbstractPrintDialog::PrintRange> choose;
        int copies;
        std::pair<int, int> fromTo;
        bool reverse;
        QAbstractPrintDialog::PrintRange offered;
        std::vector<int> pages;
    };
    // The dialog counts pages from 1 and the board from 0, so 2 to 3 gives {1, 2}, and 3 to 9 ends
    // at the last page and gives {2}. Two copies come as 0, 1, 2, 0, 1, 2 and not as 0, 0, 1, 1,
    // 2, 2. The second case shows that the choice in the dialog wins over the menu item.
    const Case cases[] = {
        {"print this page", 107, std::nullopt, 1, {}, false, QAbstractPrintDialog::CurrentPage, {1}},
        {"print this page, all pages chosen in the dialog", 107, QAbstractPrintDialog::AllPages, 1, {}, false,
         QAbstractPrintDialog::CurrentPage, {0, 1, 2}},
        {"print all pages", 108, std::nullopt, 1, {}, false, QAbstractPrintDialog::AllPages, {0, 1, 2}},
        {"two copies of all pages, each copy whole", 108, std::nullopt, 2, {}, false,
         QAbstractPrintDialog::AllPages, {0, 1, 2, 0, 1, 2}},
        {"pages 2 to 3 chosen", 108, QAbstractPrintDialog::PageRange, 1, {2, 3}, false,
         QAbstractPrintDialog::AllPages, {1, 2}},
        {"pages past the last one: up to the last", 108, QAbstractPrintDialog::PageRange, 1, {3, 9}, false,
         QAbstractPrintDialog::AllPages, {2}},
        {"all pages, last first", 108, std::nullopt, 1, {}, true, QAbstractPrintDialog::AllPages, {2, 1, 0}},
    };
    // The middle page is made current, so "this page" cannot be confused with the first or the
    // last.
    board->GotoPage(1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case prints to a file of its own, so a result cannot come from the case before.
        board->printTo = JoinPath(temp.path(), QStringLiteral("printed %1.pdf").arg(++n));
        board->choose = c.choose;
        board->copies = c.copies;
        board->fromTo = c.fromTo;
        board->reverse = c.reverse;
        Print(c.item);
        EXPECT_EQ(board->offered, c.offered);
        EXPECT_TRUE(board->host.asked.isEmpty()) << board->host.asked.join(u'|').toStdString();

        const QString info = Output(QStringLiteral("pdfinfo"), {board->printTo});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages.size())))) << info.toStdString();
        // A4 lying down: 297 by 210 mm is 842 by 595 points.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
            << info.toStdString();
        const std::vector<QImage> sheets = Sheets(board->printTo);
        ASSERT_EQ(sheets.size(), c.pages.size());
        for (size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE(s);
            // All three strokes are looked for on each sheet, so a sheet fails for showing a
            // second page as well as for missing its own.
            for (size_t i = 0; i < std::size(kStrokes); ++i) {
                const PageStroke& k = kStrokes[i];
                const bool own = int(i) == c.pages[s];
                EXPECT_EQ(ShowsNear(sheets[s], OnSheet(k.across, 0.5), k.colour), own);
                EXPECT_EQ(ShowsNear(sheets[s], OnSheet(k.across, 0.3), k.colour), own);
            }
            // The page's own background where nothing is drawn.
            EXPECT_TRUE(Near(sheets[s].pixel(OnSheet(0.33, 0.5)), board->GetPage(c.pages[s])->GetBackground(), 3));
        }
    }
    // The board's pages are untouched.
    EXPECT_EQ(board->GetPageCount(), 3);
    // Still the page chosen before the loop: printing other pages must not turn the board's page.
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
}

TEST_F(BoardPrintingTest, WithNoPrinterTheDialogOffersAPdfFileOfItsOwnName)
{
    // The PDF offer is for a machine without printers, so the test has nothing to check where one
    // is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    // printTo is empty here, so RunModal() notes the offer and answers Cancel.
    board->OnMenuItem(CVantoraDlg::kMainMenu, 107); // Cancel
    EXPECT_EQ(board->offeredFormat, QPrinter::PdfFormat);
    const QFileInfo offered(board->offeredFile);
    EXPECT_EQ(offered.absolutePath(), QDir(board->GetDocumentsFolder()).absolutePath());
    EXPECT_EQ(offered.suffix(), QStringLiteral("pdf"));
    EXPECT_FALSE(offered.exists()) << "nothing written on Cancel";
    EXPECT_TRUE(board->host.asked.isEmpty());
}

TEST_F(BoardPrintingTest, AFileThatCannotBeWrittenIsToldAsAFailedPrint)
{
    // The folder is never made, so the file cannot be opened for writing.
    board->printTo = JoinPath(temp.path(), QStringLiteral("no such folder/printed.pdf"));
    Print(108);
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], QStringLiteral("Print Faild"));
    EXPECT_FALSE(QFileInfo::exists(board->printTo));
}

TEST_F(BoardPrintingTest, WhilePagesPrintTheDialogWaitsAndCancelLeavesNoFile)
{
    board->printTo = JoinPath(temp.path(), QStringLiteral("printed.pdf"));
    // 200 copies of three pages make 600 sheets.
    board->copies = 200; // sheets enough to be still printing when Cancel comes
    // Called directly and not through Print(), which would wait until the printing had ended.
    board->OnMenuItem(CVantoraDlg::kMainMenu, 108);
    ASSERT_TRUE(board->GetPageExport() && board->GetPageExport()->IsRunning());
    // The first dialog left its range here; emptied, it stays empty unless another print dialog
    // comes up.
    board->offered.reset();
    board->OnMenuItem(CVantoraDlg::kMainMenu, 107);
    EXPECT_FALSE(board->offered) << "no dialog while the printer is busy";
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], EnglishText(kTextExportBusy));
    board->GetPageExport()->Cancel();
    // The result and the file are looked at after Finish(), when the export has come to its end.
    board->GetPageExport()->Finish();
    EXPECT_EQ(board->GetPageExport()->GetLastResult(), PageExportResult::kCancelled);
    EXPECT_FALSE(QFileInfo::exists(board->printTo));
    // The one message is still the busy notice from the second command.
    EXPECT_EQ(board->host.asked.size(), 1) << "a cancelled print is no failure";
}
