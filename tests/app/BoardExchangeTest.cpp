/*
 * Drives the board's import and export from its main menu and checks the files, pages and messages
 * that come out. A host answers the file dialogs with names set beforehand and keeps the texts the
 * board tells. Package, page and document transfers go on after the menu item returns, so a test
 * runs the event loop until IsRunning() is false and only then looks at the result. A choice left
 * empty counts as Cancel, and one that was set stays for later dialogs.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "board/PenNode.h"
#include "board/TextTable.h"
#include "exchange/IwbTransfer.h"
#include "exchange/PageExport.h"
#include "exchange/OfficeTransfer.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

class ExchangeBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this, kAnswerOk};
};

class BoardExchangeTest : public BoardFixture<ExchangeBoard> {
protected:
    // The undo step is saved after the stroke, so a later Undo() can take back what follows it and
    // leave the stroke on the page.
    void Stroke(QPoint from, QPoint to)
    {
        auto stroke = std::make_unique<PenNode>();
        stroke->AddPoint(from.x(), from.y(), uint8_t(1), 0);
        stroke->AddPoint(to.x(), to.y(), uint8_t(1), 0);
        board->AddObject(std::move(stroke), 0);
        board->SaveUndo();
    }
    void MainMenu(int item) { board->OnMenuItem(CVantoraDlg::kMainMenu, item); }
    // The board's event loop until the package has gone through.
    void WaitForTransfer()
    {
        // The transfer needs the event loop to finish, so the wait hands out events in turns of up
        // to 20 ms and gives up after a minute. The assertion at the end leaves just this helper:
        // after a timeout the test goes on, with the failure noted.
        QElapsedTimer waited;
        waited.start();
        while (board->GetIwbTransfer()->IsRunning() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(board->GetIwbTransfer()->IsRunning());
    }
    static void WaitFor(OfficeTransfer& transfer)
    {
        QElapsedTimer waited;
        waited.start();
        while (transfer.IsRunning() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(transfer.IsRunning());
    }
    QString Package() const { return JoinPath(temp.path(), QStringLiteral("from the menu.iwb")); }
    // The board's event loop until the pages have gone out.
    void WaitForPages()
    {
        QElapsedTimer waited;
        waited.start();
        while (board->GetPageExport()->IsRunning() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(board->GetPageExport()->IsRunning());
    }
    // Pages 1 .. count, page i with a stroke at the height 100 + 50 i.
    void ThreePages()
    {
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                board->NewPage(0xFFFFFFFF);
            Stroke({200, 100 + 50 * i}, {600, 100 + 50 * i});
        }
    }
    // entryList() sorts by name, so the expected lists in the tests have to be in that order.
    QStringList Files() const { return QDir(temp.path()).entryList(QDir::Files); }
};

} // namespace

TEST_F(BoardExchangeTest, TheMenuExportsTheBoardAndImportsItAgain)
{
    Stroke({100, 100}, {300, 200});
    board->NewPage(0xFFFFFFFF);
    Stroke({400, 300}, {500, 450});

    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("from the menu")); // no extension typed
    board->host.saveEntry = 11; // the package's entry, the last of the list
    MainMenu(106);
    ASSERT_TRUE(board->GetIwbTransfer()->IsRunning());
    // The progress shows over the bottom of the board while the package is written.
    board->Redraw();
    const QRect bar = board->IwbProgressRect();
    EXPECT_GT(ColorShare(board->GetBackBuffer(), bar.adjusted(2, 2, -2, -2), qRgb(0x30, 0x3A, 0x48), 30), 0.3);
    WaitForTransfer();
    EXPECT_TRUE(QFileInfo(Package()).isFile());
    EXPECT_TRUE(board->host.asked.isEmpty());
    board->Redraw(); // and goes with it
    EXPECT_LT(ColorShare(board->GetBackBuffer(), bar.adjusted(2, 2, -2, -2), qRgb(0x30, 0x3A, 0x48), 30), 0.01);

    // Imported pages go in after the current one, so the first page is shown first to fix their
    // places: 2 pages become 2 + 2 = 4, with the new ones at index 1 and 2.
    board->GotoPage(0);
    board->host.chosen = {Package()};
    MainMenu(103);
    WaitForTransfer();
    ASSERT_EQ(board->GetPageCount(), 4); // after the first page, the package's two
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    EXPECT_EQ(board->GetPage(1)->GetObjectCount(), 1);
    EXPECT_EQ(board->GetPage(2)->GetObjectCount(), 1);
    EXPECT_TRUE(board->host.asked.isEmpty());
    // The import is one undo step: a single call takes both pages away again.
    board->Undo();
    EXPECT_EQ(board->GetPageCount(), 2);
}

TEST_F(BoardExchangeTest, CancelledDialogsStartNothingAndABusyBoardSaysSo)
{
    Stroke({100, 100}, {300, 200});
    MainMenu(106); // Cancel in the save dialog
    MainMenu(103); // and in the open dialog
    EXPECT_FALSE(board->GetIwbTransfer()->IsRunning());

    board->host.saveChoice = Package();
    MainMenu(106);
    ASSERT_TRUE(board->GetIwbTransfer()->IsRunning());
    board->host.chosen = {Package()};
    // The export still holds the transfer, so the import is refused at once with a message instead
    // of being queued.
    MainMenu(103);
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], EnglishText(kTextPackageBusy));
    WaitForTransfer();
    EXPECT_EQ(board->GetPageCount(), 1); // the import was not started
}

TEST_F(BoardExchangeTest, AFileThatIsNoPackageIsToldAndChangesNothing)
{
    Stroke({100, 100}, {300, 200});
    ASSERT_TRUE(WriteFileBytes(Package(), "not a package"));
    board->host.chosen = {Package()};
    MainMenu(103);
    WaitForTransfer();
    EXPECT_EQ(board->GetPageCount(), 1);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 1);
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], EnglishText(kTextPackageNotAPackage));
}

TEST_F(BoardExchangeTest, ExportAllWritesTheTypeChosenInTheDialog)
{
    ThreePages();
    struct Case {
        int entry;
        const char* typed;
        QStringList written;
    };
    // entry counts from 0 in the order of the filter: bmp is 0, jpg 1, gif 2, tif 3, then png 4
    // and pdf 5. A known ending in the typed name wins over the entry, as the fourth case shows.
    const Case cases[] = {
        {1, "lesson", {"lesson_0.jpg", "lesson_1.jpg", "lesson_2.jpg"}},
        {4, "lesson.png", {"lesson_0.png", "lesson_1.png", "lesson_2.png"}},
        {5, "lesson", {"lesson.pdf"}},
        {0, "lesson.pdf", {"lesson.pdf"}}, // the typed type, though pictures were shown
        {10, "lesson", {"lesson-00.jpg", "lesson-01.jpg", "lesson-02.jpg", "lesson.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.entry);
        // Two cases write the same lesson.pdf, so a file left from the case before could hide one
        // that writes nothing.
        for (const QString& f : Files())
            QFile::remove(JoinPath(temp.path(), f));
        board->host.saveChoice = JoinPath(temp.path(), QLatin1String(c.typed));
        board->host.saveEntry = c.entry;
        MainMenu(106);
        ASSERT_TRUE(board->GetPageExport()->IsRunning());
        WaitForPages();
        QStringList files = Files();
        files.removeAll(QStringLiteral("Plumix")); // the exchange folder, if made
        EXPECT_EQ(files, c.written);
    }
    EXPECT_TRUE(board->host.asked.isEmpty());
    EXPECT_TRUE(board->host.saveFilter.startsWith(QStringLiteral("(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|(*.tif)|*.tif|")));
    EXPECT_TRUE(board->host.saveFilter.endsWith(QStringLiteral("|(*.htm)|*.htm|(CFF *.iwb)|*.iwb||")));

    // The office documents go behind the board the same way; a Cancel leaves none, untold.
    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("slides"));
    board->host.saveEntry = 7;
    MainMenu(106);
    ASSERT_TRUE(board->GetPageExport()->IsRunning());
    board->GetPageExport()->Cancel();
    WaitForPages();
    EXPECT_EQ(board->GetPageExport()->GetLastResult(), PageExportResult::kCancelled);
    EXPECT_FALSE(Files().contains(QStringLiteral("slides")));
    EXPECT_TRUE(board->host.asked.isEmpty());
}

TEST_F(BoardExchangeTest, SavePageWritesTheCurrentPageAsThePictureChosen)
{
    ThreePages();
    board->GotoPage(1);
    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("page"));
    // This list has emf before png, so entry 5 is png here, while in the list for all pages it is
    // pdf.
    board->host.saveEntry = 5; // png
    MainMenu(104);
    WaitForPages();
    const QImage picture(JoinPath(temp.path(), QStringLiteral("page.png")), "png");
    ASSERT_FALSE(picture.isNull());
    // The second page's stroke, not the others'.
    EXPECT_GT(ColorShare(picture, QRect(300, 148, 200, 4), qRgb(255, 0, 0), 60), 0.3);
    // Page i has its stroke at 100 + 50 * i, so the one at index 1 lies at 150, inside the sample
    // above (148 to 151). This sample, 98 to 101, is where the stroke of page 0 would be.
    EXPECT_LT(ColorShare(picture, QRect(300, 98, 200, 4), qRgb(255, 0, 0), 60), 0.01);
    EXPECT_TRUE(board->host.saveFilter.startsWith(QStringLiteral("(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)|*.emf|(*.png)|*.png|(*.wmf)|*.wmf||")));
}

TEST_F(BoardExchangeTest, TheProgressShowsWithACancelThatLeavesNoFile)
{
    ThreePages();
    // 3 + 40 = 43 pages, so that the export is still running when the busy check and the press on
    // Cancel come.
    for (int i = 0; i < 40; ++i) {
        board->NewPage(0xFFFFFFFF);
        Stroke({100, 100}, {700, 500});
    }
    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("long lesson.pdf"));
    MainMenu(106);
    ASSERT_TRUE(board->GetPageExport()->IsRunning());
    board->Redraw();
    const QRect box = board->PageExportProgressRect();
    EXPECT_GT(ColorShare(board->GetBackBuffer(), box.adjusted(12, 2, -120, -2), qRgb(0x30, 0x3A, 0x48), 30), 0.3);
    // A second export meanwhile is refused, and told.
    MainMenu(106);
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], EnglishText(kTextExportBusy));
    const QPoint cancel = board->PageExportCancelRect().center();
    // The press goes in the way a pen stroke would, so the board has to see that it hits the
    // button. The object count at the end shows that no stroke was begun.
    board->OnPenDown(cancel.x(), cancel.y());
    board->OnPenUp(cancel.x(), cancel.y());
    WaitForPages();
    EXPECT_EQ(board->GetPageExport()->GetLastResult(), PageExportResult::kCancelled);
    EXPECT_FALSE(Files().contains(QStringLiteral("long lesson.pdf")));
    EXPECT_EQ(board->host.asked.size(), 1); // a cancel is no failure
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 1); // and no stroke
}

TEST_F(BoardExchangeTest, AFailedExportSaysSoAndTheNextDefaultNameIsNew)
{
    ThreePages();
    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("no such folder/lesson"));
    board->host.saveEntry = 5;
    MainMenu(106);
    WaitForPages();
    ASSERT_EQ(board->host.asked.size(), 1);
    EXPECT_EQ(board->host.asked[0], EnglishText(kTextExportFailed));

    // The dialog offers a name of the time of day; once a file has it, a new one.
    board->host.saveChoice.clear();
    // With saveChoice empty the dialog is cancelled, but the host has already kept the name it was
    // offered.
    MainMenu(106);
    const QString first = board->host.saveInitialName;
    ASSERT_FALSE(first.isEmpty());
    // Exporting all pages adds _0 to the first picture's name, so the offered name has to count as
    // taken though no file is called exactly that.
    ASSERT_TRUE(WriteFileBytes(first + QStringLiteral("_0.png"), "taken"));
    MainMenu(106);
    EXPECT_NE(board->host.saveInitialName, first);
    EXPECT_TRUE(QDir(QFileInfo(first).path()).entryList({QFileInfo(board->host.saveInitialName).fileName() + u'*'}).isEmpty());
    QFile::remove(first + QStringLiteral("_0.png"));
}

TEST_F(BoardExchangeTest, TheMenuImportTakesPicturesAndDocumentsWhichCanBeCancelled)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = JoinPath(temp.path(), QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(png));
    board->host.chosen = {png};
    MainMenu(103);
    // No wait here: a picture's page is there when the menu item returns, unlike the pages of a
    // document.
    ASSERT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->GetCurrentPageIndex(), 1); // a picture is shown as it arrives

    // The name starts with a dash and holds a semicolon, spaces and a tilde, so the import works
    // only if it is passed on as one file name and not as options or shell text.
    const QString pdf = JoinPath(temp.path(), QStringLiteral("-handout; rm -rf ~.pdf"));
    {
        // The end of the block destroys the painter and then the writer, which completes the PDF
        // before the import reads it.
        QPdfWriter writer(pdf);
        QPainter g(&writer);
        g.fillRect(QRect(0, 0, 2000, 600), Qt::black);
        writer.newPage();
        g.fillRect(QRect(0, 0, 2000, 600), Qt::black);
    }
    board->GotoPage(0);
    board->host.chosen = {pdf};
    MainMenu(103);
    ASSERT_TRUE(board->GetOfficeTransfer()->IsRunning());
    // Its progress shows over the board, with a Cancel button; a press elsewhere draws on.
    board->Redraw();
    const QImage shown = board->GetBackBuffer();
    EXPECT_GT(ColorShare(shown, board->OfficeProgressRect().adjusted(2, 2, -2, -2), qRgb(0x30, 0x3A, 0x48), 30), 0.2);
    EXPECT_GT(ColorShare(shown, board->OfficeCancelRect().adjusted(4, 4, -4, -4), qRgb(0x5A, 0x64, 0x72), 30), 0.3);
    // A press on Cancel: no page of it arrives, however far it had come.
    const QPoint cancel = board->OfficeCancelRect().center();
    board->OnPenDown(cancel.x(), cancel.y());
    board->OnPenUp(cancel.x(), cancel.y());
    WaitFor(*board->GetOfficeTransfer());
    EXPECT_EQ(board->GetPageCount(), 2);
    EXPECT_EQ(board->GetPage(0)->GetObjectCount(), 0);
    EXPECT_TRUE(board->host.asked.isEmpty());

    // chosen still holds the PDF, so the same document is imported again, now to the end.
    MainMenu(103);
    WaitFor(*board->GetOfficeTransfer());
    // 2 + 2 = 4: the document's pages go in behind page 0 at index 1 and 2, and the photo's page
    // moves on to 3.
    ASSERT_EQ(board->GetPageCount(), 4);
    EXPECT_EQ(board->GetCurrentPageIndex(), 0); // the page that was shown stays shown
    EXPECT_EQ(board->GetPage(1)->GetKind(), kPageImage);
    EXPECT_EQ(board->GetPage(2)->GetKind(), kPageImage);
    EXPECT_TRUE(board->host.asked.isEmpty());
}

TEST_F(BoardExchangeTest, SaveNotesFindsNoDocumentBeingEdited)
{
    // No document is open in this test, so the command ends with this one message.
    board->OnToolbarCommand(130);
    EXPECT_EQ(board->host.asked, QStringList{EnglishText(278)});
}
