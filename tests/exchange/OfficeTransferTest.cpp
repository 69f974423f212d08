/*
 * Imports real documents into a two-page board through OfficeTransfer and checks the pages, the
 * result and what the user was told. An import runs on after StartImport returns, so each test
 * starts it, lets WaitFor run the event loop, and only then looks at the board. The fixture gives
 * each test its own temporary folder, which holds both the test documents and the transfer's
 * working files.
 */
#include "exchange/OfficeTransfer.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/TextTable.h"
#include "platform/ConvertAgent.h"
#include "platform/OfficeRunner.h"
#include "platform/Paths.h"
#include "tests/OfficeFixtures.h"
#include "tests/TestSupport.h"
#include "tests/exchange/PageExportBoard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two pages, the second shown, its questions written down.
class DocumentBoard : public PageExportBoard {
public:
    // The base class leaves page 0 current. Showing page 1, the last, means that pages added after
    // the current one start at index 2.
    DocumentBoard() : PageExportBoard(2) { SetCurrentPage(1); }
};

class OfficeTransferTest : public ::testing::Test {
protected:
    void SetUp() override { SetTempFolderForTests(temp.path()); }
    // Runs before the member temp is destroyed, so the setting is gone before its folder is
    // deleted, also when an assertion ended the test early.
    void TearDown() override { SetTempFolderForTests(QString()); }
    QString Path(const QString& name) const { return QDir(temp.path()).filePath(name); }
    // Processes events for at most two minutes, so a stuck transfer fails instead of hanging the
    // run. The assertion ends only this helper; the calling test goes on.
    static void WaitFor(OfficeTransfer& transfer)
    {
        QElapsedTimer waited;
        waited.start();
        while (transfer.IsRunning() && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(transfer.IsRunning());
    }

    QTemporaryDir temp;
};

// The painter is declared after the writer and so is destroyed first, which ends the painting and
// completes the file by the time this returns.
void WritePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter g(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts out on its first page; calling newPage for that one too would put a
        // blank page in front.
        if (i > 0)
            writer.newPage();
        g.fillRect(QRect(0, 0, 3000, 800), Qt::black);
    }
}

// Paper with something dark on it, as a printed page looks.
void ExpectPrintedPage(const PageNode* page)
{
    const auto* picture = dynamic_cast<const PageNode_Image*>(page);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    const QImage& image = *picture->GetPicture();
    // The two shares work together: a picture that is mostly dark fails the first, and an empty
    // white sheet passes it but fails the second.
    EXPECT_GT(ColorShare(image, image.rect(), qRgb(255, 255, 255), 20), 0.6);
    EXPECT_GT(ColorShare(image, image.rect(), qRgb(0, 0, 0), 100), 0.0);
}

} // namespace

TEST_F(OfficeTransferTest, EveryPageOfADocumentBecomesOnePicturePageAfterTheCurrentPage)
{
    if (FindOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    // A null format marks a PDF, which is drawn directly; the others are converted from a flat
    // document into the format named.
    struct Case { const char* name; QByteArray flat; const char* flatExtension; const char* format; int pages; };
    const Case cases[] = {
        {"lesson.docx", FlatText(3), "fodt", "docx:MS Word 2007 XML", 3},
        {"slides.pptx", FlatPresentation(2), "fodp", "pptx:Impress MS PowerPoint 2007 XML", 2},
        {"marks.xlsx", FlatSpreadsheet(2), "fods", "xlsx:Calc MS Excel 2007 XML", 2},
        {"handout.pdf", {}, nullptr, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = Path(QLatin1String(c.name));
        if (c.format)
            ASSERT_TRUE(MakeOfficeFixture(c.flat, c.flatExtension, QLatin1String(c.format), document));
        else
            WritePdf(document, c.pages);
        DocumentBoard board;
        // Kept as a pointer, so the checks below prove it is the same page and not just the same
        // index.
        const PageNode* second = board.GetCurrentPage();
        OfficeTransfer transfer(board, {});
        ASSERT_TRUE(transfer.StartImport(document));
        EXPECT_FALSE(transfer.StartImport(document)); // one at a time
        WaitFor(transfer);
        EXPECT_EQ(transfer.GetLastResult(), CConvertAgent::kOk);
        EXPECT_TRUE(board.told.empty());
        ASSERT_EQ(board.GetPageCount(), 2 + c.pages);
        EXPECT_EQ(board.GetCurrentPage(), second); // the page that was shown stays shown
        for (int i = 0; i < c.pages; ++i)
            ExpectPrintedPage(board.GetPage(2 + i));
        // For the three-page document one undo has to go from five pages back to two.
        board.Undo(); // all the pages were one step
        EXPECT_EQ(board.GetPageCount(), 2);
        EXPECT_EQ(board.GetCurrentPage(), second);
    }
    // Nothing of the work is left in the temporary folder.
    QStringList left = QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Only folders are listed, because the documents made above are still there as files.
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(OfficeTransferTest, ACancelledImportAddsNoPageAndADocumentThatFailsIsTold)
{
    const QString pdf = Path(QStringLiteral("handout.pdf"));
    WritePdf(pdf, 2);
    DocumentBoard board;
    // One transfer serves all the imports below, so this also shows that it can start again after
    // a cancelled one.
    OfficeTransfer transfer(board, {});
    ASSERT_TRUE(transfer.StartImport(pdf));
    // However far the work has come, no page of it arrives once the teacher cancelled.
    transfer.Cancel();
    WaitFor(transfer);
    EXPECT_EQ(transfer.GetLastResult(), CConvertAgent::kCancelled);
    EXPECT_EQ(board.GetPageCount(), 2);
    EXPECT_TRUE(board.told.empty());

    if (!FindOffice().isEmpty()) {
        // Cancelled while LibreOffice works on a long document.
        const QString text = Path(QStringLiteral("long.fodt"));
        ASSERT_TRUE(WriteFileBytes(text, FlatText(3000)));
        ASSERT_TRUE(transfer.StartImport(text));
        QElapsedTimer clock;
        clock.start();
        // Waits for some progress, so that the cancel meets work under way and not an import that
        // has yet to begin.
        while (transfer.GetProgress() < 0.05 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(transfer.IsRunning());
        transfer.Cancel();
        WaitFor(transfer);
        // The clock has run since before the wait for progress, which may take 20 seconds itself,
        // so cancelling cannot sit out a long conversion.
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(transfer.GetLastResult(), CConvertAgent::kCancelled);
        EXPECT_EQ(board.GetPageCount(), 2);
        EXPECT_TRUE(board.told.empty());
    }

    const QString broken = Path(QStringLiteral("broken.pdf"));
    ASSERT_TRUE(WriteFileBytes(broken, "%PDF-1.4 this is no document"));
    // The start is accepted even for this file; the failure shows only once the transfer has run.
    ASSERT_TRUE(transfer.StartImport(broken));
    WaitFor(transfer);
    EXPECT_EQ(board.GetPageCount(), 2);
    // The cancelled imports left the list empty, so this one message belongs to the broken file.
    // The size is asserted because the next line reads the first entry.
    ASSERT_EQ(board.told.size(), 1u);
    EXPECT_EQ(board.told[0], EnglishText(kTextDocumentNotImported));
}
