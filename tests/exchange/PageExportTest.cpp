/*
 * Runs board pages through an IPageWriter, first with the blocking ExportPages call and then with
 * PageExport, which works behind the event loop. RecordingWriter keeps what it is handed, so the
 * first two tests can compare page order, counts, picture sizes and the flag given to End after
 * success, failure and cancel. The third test uses a slow writer of its own, edits the board while
 * the export is under way and pumps events until it has ended. Pages are told apart by a mark
 * whose row depends on the page's index.
 */
#include "exchange/PageExport.h"

#include "board/PageNode.h"
#include "platform/Paths.h"
#include "tests/exchange/PageExportBoard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

namespace {

// Writes down what it was handed; fails at page failAt.
class RecordingWriter : public IPageWriter {
public:
    // With the default of -1 no page index matches, so each Write succeeds.
    explicit RecordingWriter(int failAt = -1) : failAt(failAt) {}
    bool Begin(int count) override
    {
        begun = count;
        threads.push_back(QThread::currentThread());
        return true;
    }
    bool Write(const ExportedPage& page) override
    {
        threads.push_back(QThread::currentThread());
        indices.push_back(page.index);
        counts.push_back(page.count);
        rows.push_back(PageExportBoard::MarkRowOf(page.picture));
        sizes.push_back(page.picture.size());
        // Goes to false at the first picture of another format and stays there, so one check after
        // the run covers all the pages.
        opaque = opaque && page.picture.format() == QImage::Format_RGB32;
        // The page is written down before it is refused: with failAt 4 the indices 0 to 4 are
        // kept, which is why that case expects 5 written pages.
        return page.index != failAt;
    }
    bool End(bool complete) override
    {
        ends.push_back(complete);
        return complete;
    }
    int failAt;
    int begun = -1;
    std::vector<int> indices, counts, rows;
    std::vector<QSize> sizes;
    std::vector<bool> ends;
    // These pointers are only compared, never followed, so it does not matter if a thread has
    // ended by then.
    std::vector<QThread*> threads;
    bool opaque = true;
};

} // namespace

TEST(PageExport, PagesReachTheWriterInOrderAsTheBoardDrawsThem)
{
    PageExportBoard board(23); // more than a run of the band threads
    const std::vector<PageNode*> pages = board.Pages();
    RecordingWriter writer;
    std::vector<double> progress;
    const PageExportResult result = ExportPages(pages, QSize(800, 600), writer, [&](double done) {
        progress.push_back(done);
        return true;
    });
    EXPECT_EQ(result, PageExportResult::kOk);
    EXPECT_EQ(writer.begun, 23);
    // An ASSERT, because the loop below indexes the recorded vectors up to 22.
    ASSERT_EQ(writer.indices.size(), 23u);
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(writer.indices[size_t(i)], i);
        EXPECT_EQ(writer.counts[size_t(i)], 23);
        EXPECT_NEAR(writer.rows[size_t(i)], PageExportBoard::MarkRow(i), 2);
        EXPECT_EQ(writer.sizes[size_t(i)], QSize(800, 600));
    }
    EXPECT_TRUE(writer.opaque);
    EXPECT_EQ(writer.ends, std::vector<bool>{true});
    ASSERT_EQ(progress.size(), 23u);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    // The writer works on a thread of its own, never the caller's.
    for (QThread* t : writer.threads)
        EXPECT_NE(t, QThread::currentThread());
}

TEST(PageExport, AFailedPageOrACancelStopsTheWriterAndEndsItIncomplete)
{
    PageExportBoard board(12);
    const std::vector<PageNode*> pages = board.Pages();
    struct Case {
        const char* what;
        int failAt;
        int cancelAfter;
        PageExportResult result;
        size_t written;
    };
    const Case cases[] = {
        {"the fifth page cannot be written", 4, -1, PageExportResult::kFailed, 5},
        {"cancelled after the third page", -1, 3, PageExportResult::kCancelled, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWriter writer(c.failAt);
        int told = 0;
        // The callback's false is what cancels: with cancelAfter 3 the third report returns it,
        // and with -1 told never matches, so only the writer can stop that run.
        const PageExportResult result
            = ExportPages(pages, QSize(800, 600), writer, [&](double) { return ++told != c.cancelAfter; });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(writer.indices.size(), c.written);
        EXPECT_EQ(writer.ends, std::vector<bool>{false});
    }
}

TEST(PageExport, RunsBehindTheBoardWhichGoesOnAnsweringAndCanBeCancelled)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    PageExportBoard board(40);
    int changes = 0;
    PageExport runner(board, [&] { ++changes; });
    // A writer that takes its time, so the board is seen answering meanwhile; what it saw
    // is read once it has ended.
    struct SlowWriter : IPageWriter {
        // The writer itself is handed over to the runner, so the rows go into a vector of the
        // test's own.
        explicit SlowWriter(std::vector<int>& rows) : rows(rows) {}
        bool Write(const ExportedPage& page) override
        {
            QThread::msleep(15);
            rows.push_back(PageExportBoard::MarkRowOf(page.picture, page.picture.height()));
            return true;
        }
        bool End(bool complete) override { return complete; }
        std::vector<int>& rows;
    };
    std::vector<int> rows;
    auto owned = std::make_unique<SlowWriter>(rows);
    std::vector<PageExportResult> ended;
    QElapsedTimer started;
    started.start();
    ASSERT_TRUE(runner.Start(std::move(owned), QStringLiteral("Exporting"), [&](PageExportResult r) { ended.push_back(r); }));
    EXPECT_LT(started.elapsed(), 300); // the start only copies the pages
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(runner.GetLabel(), QStringLiteral("Exporting"));
    EXPECT_FALSE(runner.Start(std::make_unique<RecordingWriter>(), QString(), {})); // one at a time
    // The board edits its pages while the copies are written: the export is not changed by it.
    board.SetCurrentPage(0);
    // Page 0 is the page whose mark is looked up at the end, so a copy that shared its content
    // with the board would show up there.
    board.ClearPage();
    int loops = 0;
    // A quarter of 40 pages is ten, and at 15 ms each they keep the writer busy for 150 ms or more
    // while the loop turns. The time limit keeps a stuck export from hanging the test.
    while (runner.IsRunning() && runner.GetProgress() < 0.25 && started.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ++loops;
    }
    EXPECT_GT(loops, 5);
    EXPECT_GT(runner.GetProgress(), 0.0);
    runner.Cancel();
    // The export may still be running after Cancel, so events are pumped until it has ended; the
    // 30 seconds still count from the start.
    while (runner.IsRunning() && started.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(ended, std::vector<PageExportResult>{PageExportResult::kCancelled});
    EXPECT_EQ(runner.GetLastResult(), PageExportResult::kCancelled);
    EXPECT_GT(changes, 2);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0], PageExportBoard::MarkRow(0), 2); // as it was when the export began
    SetTempFolderForTests(QString());
}

TEST(PageExport, TheExchangeFolderIsMadeInTheTemporaryFolder)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    // Asking for the folder is what makes it, as the temporary folder is new and empty before this
    // call.
    const QString folder = GetExchangeFolder();
    EXPECT_EQ(folder, JoinPath(GetTempFolder(), QStringLiteral("Plumix")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    SetTempFolderForTests(QString());
}
