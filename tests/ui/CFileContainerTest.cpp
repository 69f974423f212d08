// The document viewer window: a PDF shown from its copy, the Exit button, the extensions it
// takes, a damaged file, and an Office document shown as its converted PDF.
#include "ui/CFileContainer.h"

#include "board/TextTable.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"
#include "tests/ui/ViewerFixtures.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test two folders of its own: one that the program takes for its temporary folder, and
// one for the documents to be opened. Keeping them apart lets a test tell the viewer's copy from
// the original. TearDown ends the redirection, because the folder itself is deleted along with the
// fixture.
class CFileContainerTest : public ::testing::Test {
protected:
    void SetUp() override { SetTempFolderForTests(temp.path()); }
    void TearDown() override { SetTempFolderForTests(QString()); }

    // A path in the documents folder. The file need not exist, which the case of the missing
    // document relies on.
    QString File(const QString& name) const { return QDir(files.path()).filePath(name); }
    // Placed, shown and opened as the board does it.
    void Open(CFileContainer& viewer, const QString& path)
    {
        viewer.PlaceAt(100, 80, 420, 500);
        viewer.show();
        viewer.OpenDocument(path);
    }

    QTemporaryDir temp, files;
};

} // namespace

TEST_F(CFileContainerTest, APdfShowsFromItsCopyAndExitHidesTheWindow)
{
    const QString pdf = File(QStringLiteral("lesson.pdf"));
    ASSERT_TRUE(MakePdf(pdf, {Qt::red, Qt::blue}));
    CFileContainer viewer(nullptr);
    Open(viewer, pdf);
    EXPECT_EQ(viewer.GetShownView(), CFileContainer::kPdfView);
    ASSERT_EQ(viewer.GetDocument()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(viewer.GetDocument()->pageCount(), 2);
    EXPECT_TRUE(viewer.GetView()->isVisible());
    // The view takes the full width and leaves the bottom band free for the buttons: 500 - 30 =
    // 470.
    EXPECT_EQ(viewer.GetView()->geometry(), QRect(0, 0, 420, 470)); // above the 30 px band
    EXPECT_TRUE(viewer.GetMessage().isEmpty());
    // The copy keeps the document's name, in TempFiles under the temporary folder, and holds the
    // same bytes.
    EXPECT_EQ(ReadFileBytes(QDir(temp.path()).filePath(QStringLiteral("TempFiles/lesson.pdf"))), ReadFileBytes(pdf));

    // What a person sees: the first page's red in the view.
    QTest::qWait(50);
    const QImage seen = viewer.GetView()->grab().toImage();
    // More than a fifth of the view must be close to pure red. The share leaves room for margins
    // around the page, and the tolerance of 30 for small colour differences.
    EXPECT_GT(ColorShare(seen, seen.rect(), qRgb(255, 0, 0), 30), 0.2);

    const QRect exit = viewer.GetButtonRect(CFileContainer::kExitButton).ToQRect();
    // A square of 25 pixels inside the bottom band, 35 from the right edge and 2 from the bottom
    // of the 420 by 500 window.
    EXPECT_EQ(exit, CRect(360, 473, 385, 498).ToQRect());
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, exit.center());
    EXPECT_FALSE(viewer.isVisible());
    // The document stays loaded behind the hidden window, in contrast to CloseDocument in the last
    // test.
    EXPECT_EQ(viewer.GetDocument()->status(), QPdfDocument::Status::Ready) << "Exit only hides a PDF";
}

TEST_F(CFileContainerTest, OnlyTheDocumentKindsOpenAndADamagedOneIsTold)
{
    const QString upper = File(QStringLiteral("LESSON.PDF"));
    ASSERT_TRUE(MakePdf(upper, {Qt::red}));
    const QString text = File(QStringLiteral("notes.txt"));
    ASSERT_TRUE(WriteFileBytes(text, "words"));
    const QString damaged = File(QStringLiteral("damaged.pdf"));
    // It starts like a PDF and has the right extension, so it gets as far as loading and fails
    // there.
    ASSERT_TRUE(WriteFileBytes(damaged, "%PDF-1.4 then nothing of a document"));
    CFileContainer viewer(nullptr);
    struct Case { QString path; bool told; };
    // Two kinds of refusal: a wrong extension or a missing file leaves the viewer silent, while a
    // file that is taken but cannot be read produces a message. One viewer serves all the cases,
    // and the message case comes last.
    const Case cases[] = {
        {upper, false},  // the extension counts exactly
        {text, false},
        {File(QStringLiteral("missing.pdf")), false},
        {damaged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Open(viewer, c.path);
        EXPECT_NE(viewer.GetDocument()->status(), QPdfDocument::Status::Ready);
        EXPECT_FALSE(viewer.GetView()->isVisible());
        EXPECT_EQ(viewer.GetMessage(), c.told ? EnglishText(kTextDocumentNotShown) : QString());
    }
}

TEST_F(CFileContainerTest, AResizeFromTheGripGrowsTheWindowAndShowsTheDocumentAgain)
{
    const QString pdf = File(QStringLiteral("lesson.pdf"));
    ASSERT_TRUE(MakePdf(pdf, {Qt::green}));
    CFileContainer viewer(nullptr);
    Open(viewer, pdf);
    // The grip is found while the window still has its first size, and the drag is measured from
    // there.
    const QPoint grip = viewer.GetGripRect().ToQRect().center();
    QTest::mousePress(&viewer, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&viewer, grip + QPoint(40, 30));
    // The window grows by the distance dragged: 420 + 40 and 500 + 30. It does so during the move,
    // before the button is released.
    EXPECT_EQ(viewer.size(), QSize(460, 530));
    EXPECT_FALSE(viewer.GetView()->isVisible()) << "hidden during the drag";
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, grip + QPoint(40, 30));
    EXPECT_TRUE(viewer.GetView()->isVisible());
    // On release the view is fitted to the new size, again less the band: 530 - 30 = 500.
    EXPECT_EQ(viewer.GetView()->geometry(), QRect(0, 0, 460, 500));
}

TEST_F(CFileContainerTest, AnOfficeDocumentShowsAsItsConvertedPdf)
{
    // Conversion needs LibreOffice's program on the search path. Without it the test is skipped,
    // not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "no LibreOffice to convert with";
    // A plain text file under a Word name: the converter reads what the file holds.
    const QString doc = File(QStringLiteral("lesson.doc"));
    ASSERT_TRUE(WriteFileBytes(doc, "The first lesson\n"));
    CFileContainer viewer(nullptr);
    Open(viewer, doc);
    EXPECT_EQ(viewer.GetShownView(), CFileContainer::kOfficeView);
    // Opening returns while the conversion is still running, so the document is not ready yet at
    // this point.
    EXPECT_TRUE(viewer.IsConverting());
    // Waits up to two minutes with events still being handled, and stops as soon as the document
    // is ready. On a timeout the viewer's own message is printed to show why.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.GetDocument()->status() == QPdfDocument::Status::Ready; }, 120000))
        << viewer.GetMessage().toStdString();
    EXPECT_FALSE(viewer.IsConverting());
    EXPECT_TRUE(viewer.GetView()->isVisible());
    EXPECT_EQ(ReadFileBytes(doc), QByteArray("The first lesson\n")) << "the page's file is never changed";
    // Closing hides the window and also lets go of the document, where the Exit button only hid a
    // PDF.
    viewer.CloseDocument();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_NE(viewer.GetDocument()->status(), QPdfDocument::Status::Ready) << "a converted document is closed";
}
