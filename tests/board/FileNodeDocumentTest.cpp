// The document's file commands (save, open, Save As, Open, New, the documents folder) and
// its undo and redo.
#include "board/FileNode.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PageSnapshot.h"
#include "board/PenNode.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"
#include "tests/board/DocumentFixtures.h"
#include "tests/board/FakeBoardWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The board as its window holds it, with the questions and dialogs answered by the test.
class DocumentBoard : public FileNode {
public:
    // The board acts as its own page and pen event handler, and its host is the nested one that
    // answers from the board's fields.
    DocumentBoard()
    {
        Init(&window, this, this);
        SetHost(&host);
    }

    // Takes the place of the user. Each call first records what it was asked in the board's
    // fields, then returns the reply that the test has put there, so no dialog opens and nothing
    // waits.
    struct Host : IBoardHost {
        // Only binds the reference. The host is built before the fields declared after it, so it
        // must not touch them yet.
        explicit Host(DocumentBoard& board) : board(board) {}
        int32_t Ask(const QString& text, int32_t buttons) override
        {
            board.questions.push_back(text);
            board.questionButtons.push_back(buttons);
            // The same answer serves for each question until the test changes it.
            return board.answer;
        }
        QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) override
        {
            board.openFilter = filter;
            board.openInitialName = initialName;
            // An empty choice becomes an empty list, which stands for a dialog closed with Cancel.
            return board.openChoice.isEmpty() ? QStringList() : QStringList{board.openChoice};
        }
        QString ChooseSaveFile(const QString& filter, const QString& defaultExtension, const QString& initialName) override
        {
            board.saveFilter = filter;
            board.saveExtension = defaultExtension;
            board.saveInitialName = initialName;
            return board.saveChoice;
        }
        DocumentBoard& board;
    } host{*this};

    // A stroke on the current page, then the snapshot the board takes at pointer up.
    const PenNode* Draw(int x, int y)
    {
        // Two points, the second 40 to the right and 10 down, make a stroke that differs with its
        // place.
        auto stroke = std::make_unique<PenNode>();
        stroke->AddPoint(x, y, 1, 0);
        stroke->AddPoint(x + 40, y + 10, 1, 0);
        // The page owns the stroke from here on, so the pointer handed back is only borrowed.
        const PenNode* added = AddObject(std::move(stroke), 0);
        SaveUndo();
        return added;
    }

    using FileNode::modified;

    FakeBoardWindow window{400, 300};
    int32_t answer = kAnswerNone;
    std::vector<QString> questions;
    std::vector<int32_t> questionButtons;
    QString openChoice, saveChoice;
    QString openFilter, openInitialName, saveFilter, saveExtension, saveInitialName;
};

QString FixturePath(int32_t version)
{
    return TestDataPath(QStringLiteral("board-document-%1.tavdoc").arg(version));
}

// Reads the fixture of each known version in two ways, directly with OpenDocument and through the
// Open command, as the two differ in the page they start on.
TEST(FileNodeDocument, OpenTakesPagesCurrentPageAndRecordsOfEveryVersion)
{
    for (int32_t version : kBoardDocumentVersions) {
        SCOPED_TRACE(version);
        DocumentBoard board;
        ASSERT_EQ(board.OpenDocument(FixturePath(version)), DocumentRead::Ok);
        EXPECT_EQ(board.GetPageCount(), kFixturePageCount);
        // OpenDocument goes to the page that the file names as current, while the Open command
        // further down starts at page 0.
        EXPECT_EQ(board.GetCurrentPageIndex(), kFixtureCurrentIndex);
        EXPECT_EQ(board.GetCurrentPageKind(), kPageTransparent);
        EXPECT_EQ(board.GetRecorder().GetRecords().size(), 2u);
        const PenNode& stroke = *board.GetPage(0)->GetObjects()[0];
        // The board has two handler bases, and the cast picks the one that objects are given;
        // pages are compared with the other one.
        EXPECT_EQ(stroke.GetOwner(), static_cast<IPenEventHandler*>(&board));
        EXPECT_EQ(board.GetPage(0)->GetOwner(), static_cast<IPageEventHandler*>(&board));
        EXPECT_EQ(stroke.GetPoints()[0].ToPointF(), FirstStrokePoints(FixtureOfVersion(version))[0]);
        EXPECT_TRUE(board.questions.empty());

        // The Open command replaces the board's document and starts on its first page.
        DocumentBoard other;
        // A page with a stroke and its snapshot gives the open something to replace, so the page
        // count and the empty undo ring below mean something.
        other.NewPage(0xFFFFFFFF);
        other.Draw(10, 10);
        other.openChoice = FixturePath(version);
        other.ShowOpenDialog();
        EXPECT_EQ(other.GetPageCount(), kFixturePageCount);
        EXPECT_EQ(other.GetCurrentPageIndex(), 0);
        EXPECT_TRUE(other.GetUndoRing().IsEmpty());
        EXPECT_EQ(other.openFilter, QStringLiteral("tavdoc Files (*.tavdoc)|*.tavdoc||"));
        EXPECT_TRUE(other.openInitialName.endsWith(QStringLiteral("/1")));
    }
}

struct FailedOpenCase {
    const char* what;
    QByteArray bytes; // empty: no file at all
    // Whether the user is expected to get the damage message. A missing file and one of another
    // version are refused without a question.
    bool told;
};

TEST(FileNodeDocument, FailedOpenKeepsTheBoardAsItWas)
{
    const QByteArray whole = MakeDocumentFixture(FixtureOfVersion(20130923));
    DocumentFixture newer = FixtureOfVersion(20130923);
    // Only the version number differs, so the refusal cannot come from the rest of the content.
    newer.version = 20140101;
    // Three bytes are one short of the version number, which takes four. Byte 8 comes behind the
    // version and one more four-byte number and holds the kind of the first page.
    const FailedOpenCase cases[] = {
        {"missing file", QByteArray(), false},
        {"another version", MakeDocumentFixture(newer), false},
        {"truncated", whole.left(whole.size() / 2), true},
        {"truncated in the version", whole.left(3), true},
        {"damaged page kind", QByteArray(whole).replace(8, 1, "\x09"), true},
    };
    QTemporaryDir dir;
    for (const FailedOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("case.tavdoc"));
        // All cases share one path, so a file left by the case before has to go; otherwise a
        // missing file would depend on the order of the cases.
        QFile::remove(path);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        DocumentBoard board;
        board.NewPage(0xFFFFFFFF);
        board.NewPage(0xFF00FF00);
        // The addresses of the stroke and the page are kept to show that the very same objects
        // survive, not equal copies of them.
        const PenNode* drawn = board.Draw(20, 20);
        const PageNode* current = board.GetCurrentPage();
        // Cleared after the set-up, so a failed open that marks the board as modified would show.
        board.modified = 0;

        board.openChoice = path;
        // The same file is tried twice, by the command and by the direct call, which is why a
        // damaged one is told two times.
        board.ShowOpenDialog();
        EXPECT_NE(board.OpenDocument(path), DocumentRead::Ok);
        EXPECT_EQ(board.GetPageCount(), 2);
        EXPECT_EQ(board.GetCurrentPage(), current);
        EXPECT_EQ(board.GetCurrentPage()->GetObjects()[0], drawn);
        EXPECT_FALSE(board.GetUndoRing().IsEmpty());
        EXPECT_EQ(board.modified, 0);
        ASSERT_EQ(board.questions.size(), c.told ? 2u : 0u); // once per attempt
        if (c.told) {
            EXPECT_EQ(board.questions[0], QStringLiteral("This board document is damaged and cannot be opened."));
            EXPECT_EQ(board.questionButtons[0], kAskOk);
        }
    }
}

// Read behind the board: the first page at once, the rest through the event loop or at once
// when the whole document is needed, and exactly what OpenDocument reads.
TEST(FileNodeDocument, ADocumentReadBehindShowsItsFirstPageAtOnceAndTheRestAsItComes)
{
    const QString path = FixturePath(20130923);
    DocumentBoard whole;
    ASSERT_EQ(whole.OpenDocument(path), DocumentRead::Ok);
    QTemporaryDir dir;
    const QString wholeCopy = dir.filePath(QStringLiteral("whole.tavdoc"));
    // The stored file includes the current page index. A document read behind starts on page 0, so
    // the reference has to be saved from page 0 too, or the bytes would differ.
    whole.SetCurrentPage(0);
    ASSERT_TRUE(whole.SaveDocument(wholeCopy));

    // The first round lets the event loop finish the reading before the save; the second saves at
    // once, while pages may still be on their way.
    for (const bool byEventLoop : {true, false}) {
        SCOPED_TRACE(byEventLoop ? "taken by the event loop" : "taken whole by a save");
        DocumentBoard board;
        ASSERT_EQ(board.OpenDocumentBehind(path), DocumentRead::Ok);
        // How many pages have arrived by now is left open; only the first one is certain.
        ASSERT_GE(board.GetPageCount(), 1);
        EXPECT_EQ(board.GetCurrentPageIndex(), 0);
        EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), whole.GetPage(0)->GetObjectCount());
        const QString copy = dir.filePath(QStringLiteral("behind.tavdoc"));
        if (byEventLoop) {
            QElapsedTimer clock;
            clock.start();
            // The ten seconds are a limit, so a reading that never ends fails the check below
            // instead of hanging the test.
            while (board.IsReadingDocument() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_FALSE(board.IsReadingDocument());
        }
        // A save never writes a part of the document.
        ASSERT_TRUE(board.SaveDocument(copy));
        EXPECT_FALSE(board.IsReadingDocument());
        EXPECT_EQ(board.GetPageCount(), kFixturePageCount);
        EXPECT_EQ(board.GetRecorder().GetRecords().size(), 2u);
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(wholeCopy));
        EXPECT_TRUE(board.questions.empty());
        // Neither the pages that arrived late nor the save count as an edit.
        EXPECT_EQ(board.modified, 0);
    }
}

TEST(FileNodeDocument, ADocumentReadBehindThatTurnsOutDamagedLeavesNothingAndIsTold)
{
    const QByteArray bytes = MakeDocumentFixture(FixtureOfVersion(20130923));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.tavdoc"));
    // Only the last six bytes are gone, so the damage comes to light at the end of the document,
    // after other parts have been read.
    ASSERT_TRUE(WriteFileBytes(path, bytes.left(bytes.size() - 6)));
    DocumentBoard board;
    board.NewPage(0xFFFFFFFF);
    const PageNode* own = board.GetCurrentPage();
    board.modified = 0;
    // The result is not checked, since the final state is known only when the reading is finished.
    board.OpenDocumentBehind(path);
    // Takes the rest at once, without going through the event loop.
    board.FinishDocumentRead();
    EXPECT_EQ(board.GetPageCount(), 1);
    // The board has its own page back, the same object as before, and none of the document's pages
    // remain.
    EXPECT_EQ(board.GetPage(0), own);
    EXPECT_EQ(board.GetCurrentPage(), own);
    EXPECT_EQ(board.modified, 0);
    ASSERT_EQ(board.questions.size(), 1u);
    EXPECT_EQ(board.questions[0], QStringLiteral("This board document is damaged and cannot be opened."));

    // A missing file changes nothing and says nothing; a board with no page gets one.
    DocumentBoard empty;
    EXPECT_EQ(empty.OpenDocumentBehind(dir.filePath(QStringLiteral("none.tavdoc"))), DocumentRead::CannotOpen);
    EXPECT_FALSE(empty.IsReadingDocument());
    EXPECT_EQ(empty.GetPageCount(), 1);
    EXPECT_TRUE(empty.questions.empty());
}

TEST(FileNodeDocument, ClearingThePagesStopsADocumentReadBehind)
{
    DocumentBoard board;
    // The read is left running on purpose, so that ClearPages meets it half done.
    board.OpenDocumentBehind(FixturePath(20130923));
    board.ClearPages();
    EXPECT_FALSE(board.IsReadingDocument());
    EXPECT_EQ(board.GetPageCount(), 0);
    // Gives anything still queued the chance to be delivered; without this a page that arrives
    // late would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(board.GetPageCount(), 0) << "nothing of it arrives later";
}

TEST(FileNodeDocument, SaveAsWritesTheNewestVersionThatReopensTheSame)
{
    QTemporaryDir dir;
    DocumentBoard board;
    board.NewPage(0xFFFFFFFF);
    board.Draw(10, 10);
    // Moves the stroke by a fraction, so the saved document has a transform that is not the
    // identity and has to keep its decimals.
    board.GetCurrentPage()->EditObject(0)->Translate(3.5f, 0);
    board.NewTransparentPage();
    board.Draw(50, 60);
    // Back from the second page, so the index saved and read again is that of a page other than
    // the last one drawn on.
    board.GotoPage(0);
    board.saveChoice = dir.filePath(QStringLiteral("lesson.tavdoc"));
    ASSERT_TRUE(board.ShowSaveAsDialog());
    EXPECT_EQ(board.modified, 0);
    EXPECT_EQ(board.saveExtension, QStringLiteral("tavdoc"));
    EXPECT_EQ(board.saveFilter, QStringLiteral("tavdoc Files (*.tavdoc)|*.tavdoc||"));
    // The proposed name is six numbers joined by hyphens, after the last slash and without an
    // extension.
    EXPECT_TRUE(board.saveInitialName.contains(QRegularExpression(QStringLiteral("/\\d+-\\d+-\\d+-\\d+-\\d+-\\d+$"))));

    const QByteArray saved = ReadFileBytes(board.saveChoice);
    // Read as a little-endian number, these bytes are 0x01332C6B, which is 20130923.
    EXPECT_EQ(saved.left(4), HexBytes("6B 2C 33 01"));
    DocumentBoard reopened;
    ASSERT_EQ(reopened.OpenDocument(board.saveChoice), DocumentRead::Ok);
    EXPECT_EQ(reopened.GetPageCount(), 2);
    EXPECT_EQ(reopened.GetCurrentPageIndex(), 0);
    const QString again = dir.filePath(QStringLiteral("again.tavdoc"));
    ASSERT_TRUE(reopened.SaveDocument(again));
    // Equal bytes after reading and saving again show that nothing in the document was lost or
    // changed on the way.
    EXPECT_EQ(ReadFileBytes(again), saved);

    // Set by hand, as the save above cleared it; a cancelled dialog must leave it set.
    board.modified = 1;
    board.saveChoice.clear(); // Cancel
    EXPECT_FALSE(board.ShowSaveAsDialog());
    EXPECT_EQ(board.modified, 1);
}

// Files may not grow beyond this many bytes while it lives, as on a full disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so the object should live only around the one write
    // that is to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process. When it is ignored, the write that passes the
        // limit fails with an error that the code under test can handle.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its old handler back, so there is no moment
        // in which a low limit meets the default action.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

// A save that fails midway has to leave three things as they were: the file already there, the
// modified flag and the user's chance to save again.
TEST(FileNodeDocument, FailedSaveIsToldAndKeepsTheOldFileAndTheModifiedFlag)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.tavdoc"));
    const QByteArray old = MakeDocumentFixture(FixtureOfVersion(20130923));
    ASSERT_TRUE(WriteFileBytes(path, old));

    DocumentBoard board;
    board.NewPage(0xFFFFFFFF);
    // Forty strokes are there to make the new document larger than the old file, whose size
    // becomes the limit.
    for (int i = 0; i < 40; ++i)
        board.Draw(10 + i, 10);
    board.saveChoice = path;
    // Starts as true, so only a save that really reports failure lets the check below pass.
    bool saved = true;
    {
        // The block ends the limit before the checks, which read files and may print messages.
        FileSizeLimit limit(rlim_t(old.size()));
        saved = board.ShowSaveAsDialog();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(board.modified, 1);
    // The old content is complete, so the failed write neither emptied nor partly replaced it.
    EXPECT_EQ(ReadFileBytes(path), old);
    ASSERT_EQ(board.questions.size(), 1u);
    EXPECT_EQ(board.questions[0], QStringLiteral("The board document could not be saved."));

    // A folder that cannot be made fails the same way.
    EXPECT_FALSE(board.SaveDocument(path + QStringLiteral("/inside/x.tavdoc")));
    // The path asks for a folder inside lesson.tavdoc, which is a file, so it cannot be made and a
    // second message follows.
    EXPECT_EQ(board.questions.size(), 2u);
}

TEST(FileNodeDocument, NewAsksToSaveAndKeepsTheDocumentWhenTheSaveIsCancelled)
{
    QTemporaryDir dir;
    // One answer to the question, one reply from the save dialog, and what should have become of
    // the pages and the file.
    struct NewCase {
        const char* what;
        int32_t answer;
        QString saveChoice;
        bool cleared;
        bool fileWritten;
    };
    const NewCase cases[] = {
        {"No clears", kAnswerNo, QString(), true, false},
        {"Yes then Cancel keeps the document", kAnswerYes, QString(), false, false},
        {"Yes then a save clears", kAnswerYes, dir.filePath(QStringLiteral("kept.tavdoc")), true, true},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentBoard board;
        board.NewPage(0xFF0000FF);
        board.NewPage(0xFF00FF00);
        // The stroke goes on the second page, the current one, so a kept document can be told by
        // its two pages and its one object.
        board.Draw(10, 10);
        board.answer = c.answer;
        board.saveChoice = c.saveChoice;
        board.NewDocument();
        // Cancelling the save dialog brings no further question; the command just stops.
        ASSERT_EQ(board.questions.size(), 1u);
        EXPECT_EQ(board.questions[0], QStringLiteral("Save this file?"));
        EXPECT_EQ(board.questionButtons[0], kAskYesNo);
        // A cleared board is not left empty but gets one new page, while a kept one still has both
        // of its own.
        EXPECT_EQ(board.GetPageCount(), c.cleared ? 1 : 2);
        if (c.cleared) {
            EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 0);
            EXPECT_EQ(board.GetCurrentPage()->GetBackground(), 0xFFFFFFFFu);
            EXPECT_EQ(board.GetCurrentPageKind(), kPagePlain);
            EXPECT_TRUE(board.GetUndoRing().IsEmpty());
        } else {
            EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
        }
        // Only the third case names a file, so only there may one exist afterwards.
        EXPECT_EQ(QFile::exists(c.saveChoice), c.fileWritten);
    }
}

TEST(FileNodeDocument, DocumentWithoutPagesStillLeavesAPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.tavdoc"));
    ASSERT_TRUE(WriteFileBytes(path, HexBytes("6B 2C 33 01  00 00 00 00  FF FF FF FF  00 00 00 00")));
    // Both starting values are tried, so an open that sets the flag would show with 0 and one that
    // clears it with 1.
    for (int32_t before : {0, 1}) {
        DocumentBoard board;
        board.modified = before;
        board.openChoice = path;
        board.ShowOpenDialog();
        EXPECT_EQ(board.GetPageCount(), 1);
        EXPECT_EQ(board.GetCurrentPageIndex(), 0);
        EXPECT_EQ(board.modified, before) << "the white page it gets is no edit";
        // The direct call is expected to succeed as well: a document without pages is not a
        // damaged one.
        EXPECT_EQ(board.OpenDocument(path), DocumentRead::Ok);
        EXPECT_EQ(board.modified, before);
    }
}

// The board reading into a temporary folder of the test's own.
class EmbeddedFilesTest : public ::testing::Test {
protected:
    // Runs before each test, so files embedded in a document are unpacked into a folder that
    // starts out empty.
    void SetUp() override { SetTempFolderForTests(temp.path()); }
    // Lifts the redirection while the folder still exists; it is deleted only with the fixture,
    // after this has run.
    void TearDown() override { SetTempFolderForTests(QString()); }
    // Searches the subfolders too, because embedded files need not lie directly in the temporary
    // folder.
    QStringList FilesInTemp() const
    {
        QStringList found;
        QDirIterator it(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
    // Files that a test writes itself go to out, so they are never counted among the unpacked ones
    // in temp.
    QTemporaryDir temp, out;
};

TEST_F(EmbeddedFilesTest, TwoFilesOfOneNameKeepTheirOwnBytes)
{
    const QString fixture = TestDataPath(QStringLiteral("twin-embedded-file-names.tavdoc"));
    DocumentBoard board;
    ASSERT_EQ(board.OpenDocument(fixture), DocumentRead::Ok);
    const PageNode* page = board.GetCurrentPage();
    ASSERT_EQ(page->GetObjectCount(), 1);
    const QString pageLink = page->GetLink(), objectLink = page->GetObjects()[0]->GetLink();
    // The two links differ although both end in note.txt, so the files must lie in different
    // folders. With one shared folder the second would overwrite the first.
    EXPECT_NE(pageLink, objectLink);
    EXPECT_EQ(QFileInfo(pageLink).fileName(), QStringLiteral("note.txt"));
    EXPECT_EQ(QFileInfo(objectLink).fileName(), QStringLiteral("note.txt"));
    EXPECT_EQ(ReadFileBytes(pageLink), QByteArray("the page's note\n"));
    EXPECT_EQ(ReadFileBytes(objectLink), QByteArray("the object's note, longer than the page's\n"));

    // Saved, the document is what was read, byte for byte; opened again, still apart.
    const QString saved = out.filePath(QStringLiteral("saved.tavdoc"));
    ASSERT_TRUE(board.SaveDocument(saved));
    // The links now point into the temporary folder, yet the saved bytes match the fixture, so
    // those local paths do not get into the file.
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(fixture));
    DocumentBoard again;
    ASSERT_EQ(again.OpenDocument(saved), DocumentRead::Ok);
    EXPECT_EQ(ReadFileBytes(again.GetCurrentPage()->GetObjects()[0]->GetLink()),
              QByteArray("the object's note, longer than the page's\n"));
    EXPECT_EQ(ReadFileBytes(objectLink), QByteArray("the object's note, longer than the page's\n"))
        << "the second open replaced no file of the first";
}

TEST_F(EmbeddedFilesTest, ARefusedDocumentWritesNoEmbeddedFile)
{
    const QByteArray whole = ReadFileBytes(TestDataPath(QStringLiteral("twin-embedded-file-names.tavdoc")));
    const QString cut = out.filePath(QStringLiteral("cut.tavdoc"));
    ASSERT_TRUE(WriteFileBytes(cut, whole.left(whole.size() - 6))); // both files read, the end missing
    DocumentBoard board;
    EXPECT_EQ(board.OpenDocument(cut), DocumentRead::Damaged);
    // Both embedded files had been read before the end turned out to be missing. An empty folder
    // shows that they are written out only once the whole document is accepted.
    EXPECT_EQ(FilesInTemp(), QStringList());
}

TEST_F(EmbeddedFilesTest, APictureThatCannotBeShownIsToldOnceAndSavedUnchanged)
{
    // A picture page whose PNG claims 8000 x 8000 pixels: too large to decode.
    const QString fixture = TestDataPath(QStringLiteral("picture-too-large-to-decode.tavdoc"));
    DocumentBoard board;
    ASSERT_EQ(board.OpenDocument(fixture), DocumentRead::Ok);
    // One message, and still the document counts as read: a picture that cannot be decoded is no
    // damage.
    ASSERT_EQ(board.questions.size(), 1u);
    EXPECT_EQ(board.questions[0],
              QStringLiteral("A picture in this board document could not be shown. It is kept and saved unchanged."));
    EXPECT_EQ(board.GetCurrentPage()->GetKind(), kPageImage);
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    const QString saved = out.filePath(QStringLiteral("saved.tavdoc"));
    ASSERT_TRUE(board.SaveDocument(saved));
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(fixture));
    // The second save shows that the first did not use up or alter the kept picture data.
    ASSERT_TRUE(board.SaveDocument(saved));
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(fixture)) << "and again";
}

TEST(FileNodeDocument, DocumentsFolderFollowsTheCurrentUser)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString userFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                             QStringLiteral("/UI/UserConfig.xml");
    // Without this a configuration left by an earlier run would decide the first result.
    QFile::remove(userFile);
    DocumentBoard board;
    // No profiles: the default folder under the documents folder, made on the way.
    const QString fallback = docs + QStringLiteral("/DadidIruda");
    // Removed first, so the check for a folder below proves that the call made it.
    QDir(fallback).removeRecursively();
    EXPECT_EQ(board.GetDocumentsFolder(), fallback);
    EXPECT_TRUE(QFileInfo(fallback).isDir());

    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("lessons"));
    // The folder for the configuration may not exist yet, and the file is written into it next.
    QDir().mkpath(QFileInfo(userFile).path());
    // CurName selects the user whose DefPath counts. Anna has a full path, which is taken as it
    // is, while Ben has one with a drive letter.
    const QByteArray xml = "<Users CurName=\"Anna\"><User Name=\"Administer\" DefPath=\"DadidIruda\" Keys=\"\"/>"
                           "<User Name=\"Anna\" DefPath=\"" + own.toUtf8() + "\" Keys=\"3_7_\"/>"
                           "<User Name=\"Ben\" DefPath=\"D:\\Lessons\" Keys=\"\"/></Users>";
    ASSERT_TRUE(WriteFileBytes(userFile, xml));
    // The same board gives a new answer once the file has changed, so the folder must not be
    // remembered from the first call.
    EXPECT_EQ(board.GetDocumentsFolder(), own);
    EXPECT_TRUE(QFileInfo(own).isDir());

    ASSERT_TRUE(WriteFileBytes(userFile, QByteArray(xml).replace("CurName=\"Anna\"", "CurName=\"Ben\"")));
    // Ben gets the plain documents folder, not the DadidIruda folder below it that is used when
    // there are no profiles.
    EXPECT_EQ(board.GetDocumentsFolder(), QDir::cleanPath(docs)); // a Windows folder is no place here
    // Leaves no profiles behind for tests that run later.
    QFile::remove(userFile);
}

TEST(FileNodeUndo, UndoAndRedoRestoreTheCurrentPage)
{
    DocumentBoard board;
    board.NewPage(0xFFFFFFFF);
    // Each stroke stores one snapshot, so the ring ends at 3 with pages of one, two and three
    // strokes.
    for (int i = 0; i < 3; ++i)
        board.Draw(10 + 50 * i, 10);
    board.SaveUndo(); // nothing changed: nothing stored
    EXPECT_EQ(board.GetUndoRing().GetEnd(), 3);

    // Drawing is an edit, so the flag is cleared to show that undo sets it by itself.
    board.modified = 0;
    board.Undo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    EXPECT_EQ(board.modified, 1);
    board.Undo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    // The oldest snapshot is the one taken after the first stroke, so undo stops at one object and
    // does not reach the blank page.
    board.Undo(); // nothing older
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    board.Redo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 2);
    board.SaveUndo(); // a press that changed nothing keeps the redo state
    board.Redo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 3);
    // The restored objects belong to the board again.
    EXPECT_EQ(board.GetCurrentPage()->GetObjects()[0]->GetOwner(), static_cast<IPenEventHandler*>(&board));
}

TEST(FileNodeUndo, SnapshotsNeverReachAnotherPage)
{
    DocumentBoard board;
    board.NewPage(0xFFFFFFFF);
    board.Draw(10, 10);
    board.Draw(60, 10);
    // Page 0 stays in the document for the whole test, so this pointer remains good while other
    // pages become current.
    PageNode* first = board.GetCurrentPage();
    board.NewPage(0xFFFFFFFF); // page 1, empty
    // The ring still holds the two snapshots of page 0. Applied here, they would put strokes on
    // page 1, so both commands must do nothing.
    board.Undo();
    board.Redo();
    EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 0);

    board.GotoPage(0); // its history is still there
    board.Undo();
    EXPECT_EQ(first->GetObjectCount(), 1);

    board.GotoPage(1);
    board.Draw(100, 100); // the first snapshot of page 1 starts its own history
    EXPECT_EQ(board.GetUndoRing().Top()->GetPage(), board.GetCurrentPage());
    board.GotoPage(0);
    // Page 0 lost its history when page 1 stored its first snapshot, so this undo finds nothing
    // and the page keeps its one stroke.
    board.Undo();
    EXPECT_EQ(first->GetObjectCount(), 1);

    board.GotoPage(1);
    // The ring held only snapshots of this page, so with the page gone it has to be empty; a
    // snapshot left behind would refer to a page that no longer exists.
    board.DeleteCurrentPage(); // its history goes with it
    EXPECT_TRUE(board.GetUndoRing().IsEmpty());
}

} // namespace
