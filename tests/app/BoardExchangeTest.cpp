#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "board/PenNode.h"
#include "board/TextTable.h"
#include "exchange/IwbTransfer.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ExchangeBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this, kAnswerOk};
};

class BoardExchangeTest : public BoardFixture<ExchangeBoard> {
protected:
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
        QElapsedTimer waited;
        waited.start();
        while (board->GetIwbTransfer()->IsRunning() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(board->GetIwbTransfer()->IsRunning());
    }
    QString Package() const { return JoinPath(temp.path(), QStringLiteral("from the menu.iwb")); }
};

} // namespace

TEST_F(BoardExchangeTest, TheMenuExportsTheBoardAndImportsItAgain)
{
    Stroke({100, 100}, {300, 200});
    board->NewPage(0xFFFFFFFF);
    Stroke({400, 300}, {500, 450});

    board->host.saveChoice = JoinPath(temp.path(), QStringLiteral("from the menu")); // no extension typed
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

    board->GotoPage(0);
    board->host.chosen = {Package()};
    MainMenu(103);
    WaitForTransfer();
    ASSERT_EQ(board->GetPageCount(), 4); // after the first page, the package's two
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    EXPECT_EQ(board->GetPage(1)->GetObjectCount(), 1);
    EXPECT_EQ(board->GetPage(2)->GetObjectCount(), 1);
    EXPECT_TRUE(board->host.asked.isEmpty());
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
