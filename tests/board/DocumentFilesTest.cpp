// The document files alone, over a bare page list and recorder.
#include "board/DocumentFiles.h"

#include "board/BoardRecorder.h"
#include "board/IBoardHost.h"
#include "board/PageList.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "tests/TestSupport.h"
#include "tests/board/DocumentFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The board as the files see it: a page list, its questions written down.
class Board : public IDocumentBoard, public IBoardHost {
public:
    // The board is its own host, so questions put through the host land in asked, where a test can
    // count and read them.
    IBoardHost& Host() override { return *this; }
    int32_t Ask(const QString& text, int32_t) override
    {
        asked << text;
        // No question gets a yes or a no, so the code under test takes its unanswered branch.
        return kAnswerNone;
    }
    IPageEventHandler* PageOwner() override { return nullptr; }
    IPenEventHandler* ObjectOwner() override { return nullptr; }
    void SetCurrentPage(int32_t index) override { pages.SetCurrent(index); }
    void NewWhitePage() override { pages.Insert(CreatePageNode(kPagePlain)); }
    void DeletePage(int32_t index) override { pages.Remove(index); }
    void ClearPages() override { pages.Clear(); }
    int32_t GetModified() const override { return modified; }
    void SetModified(int32_t flag) override { modified = flag; }
    void Redraw() override { ++redraws; }

    PageList pages;
    BoardRecorder recorder;
    // Members are built in declaration order, so pages and recorder must stand above files, which
    // is handed both. The members below are not built yet at this point: the constructor of files
    // must not call back into Ask, SetModified or Redraw.
    DocumentFiles files{*this, pages, recorder};
    QStringList asked;
    int32_t modified = 0;
    int redraws = 0;
};

} // namespace

TEST(DocumentFiles, OpenAppendsThePagesWithTheirCurrentPageAndRecords)
{
    // The folder and what was written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.tavdoc"));
    ASSERT_TRUE(WriteFileBytes(path, MakeDocumentFixture(FixtureOfVersion(20130923))));
    Board board;
    EXPECT_EQ(board.files.Open(path), DocumentRead::Ok);
    EXPECT_EQ(board.pages.GetCount(), kFixturePageCount);
    // Index 1 of three pages is neither the first nor the last, so a reader that dropped the
    // stored index and settled on either end would show here.
    EXPECT_EQ(board.pages.GetCurrentIndex(), kFixtureCurrentIndex);
    // The fixture ends with one page record and one object record.
    EXPECT_EQ(board.recorder.GetRecords().size(), 2u);
    EXPECT_TRUE(board.asked.isEmpty());

    // What is saved reads back the same.
    const QString copy = dir.filePath(QStringLiteral("copy.tavdoc"));
    ASSERT_TRUE(board.files.Save(copy));
    // Opening appends, so the copy goes into an empty board; in the first one its pages would join
    // the three already there.
    Board again;
    EXPECT_EQ(again.files.Open(copy), DocumentRead::Ok);
    EXPECT_EQ(again.pages.GetCount(), kFixturePageCount);
    EXPECT_EQ(again.pages.GetCurrentIndex(), kFixtureCurrentIndex);
}

TEST(DocumentFiles, ADamagedFileIsToldAndTakesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.tavdoc"));
    const QByteArray whole = MakeDocumentFixture(FixtureOfVersion(20130923));
    // Half the bytes still hold the version and the page count of 3, but not the end of the data
    // they announce.
    ASSERT_TRUE(WriteFileBytes(path, whole.left(whole.size() / 2)));
    Board board;
    EXPECT_EQ(board.files.Open(path), DocumentRead::Damaged);
    EXPECT_EQ(board.pages.GetCount(), 0);
    // Stops the test on an empty list, which asked[0] below must not index.
    ASSERT_EQ(board.asked.size(), 1);
    EXPECT_EQ(board.asked[0], QStringLiteral("This board document is damaged and cannot be opened."));
}

TEST(DocumentFiles, AFailedSaveIsToldAndANewDocumentIsOneWhitePage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lesson.tavdoc"));
    ASSERT_TRUE(WriteFileBytes(file, QByteArray("x")));
    Board board;
    // Two pages to start with, so that the single page counted at the end shows the old ones went.
    board.NewWhitePage();
    board.NewWhitePage();
    EXPECT_FALSE(board.files.Save(file + QStringLiteral("/inside/x.tavdoc"))); // no folder can be made there
    EXPECT_EQ(board.asked.size(), 1);
    // Forgets the failed save's message; otherwise the next count would be 2.
    board.asked.clear();
    board.files.NewDocument(); // "Save this file?" unanswered: not saved, the document goes
    EXPECT_EQ(board.asked.size(), 1);
    EXPECT_EQ(board.pages.GetCount(), 1);
    EXPECT_EQ(board.pages.GetCurrent()->GetKind(), kPagePlain);
}
