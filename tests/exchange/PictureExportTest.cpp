/*
 * Checks PagePicturesWriter, which saves exported pages as picture files, and the functions that
 * name those files. The exports go to a temporary folder and the files are opened again to compare
 * their real format, size and page mark. The last two tests cover metafile names and exports that
 * fail or are cancelled, after which the folder must be as it was before.
 */
#include "exchange/PictureExport.h"

#include "tests/TestSupport.h"
#include "tests/exchange/PageExportBoard.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureExport, PageFilesAreNamedAfterTheChosenPathWithTheirNumberAndType)
{
    struct Case {
        const char* chosen;
        const char* type;
        int index;
        const char* file;
    };
    // An extension on the chosen path is dropped only if it is that of the type, in whatever case:
    // lesson.JPG with jpg and index 2 gives lesson_2.jpg, but lesson.png with bmp keeps its ending
    // and gives lesson.png_0.bmp. The dot in the folder name v1.2 does not count as one.
    const Case cases[] = {
        {"/d/lesson", "jpg", 0, "/d/lesson_0.jpg"},
        {"/d/lesson.jpg", "jpg", 1, "/d/lesson_1.jpg"},
        {"/d/lesson.JPG", "jpg", 2, "/d/lesson_2.jpg"},
        {"/d/v1.2/lesson", "png", 10, "/d/v1.2/lesson_10.png"},
        {"/d/lesson.png", "bmp", 0, "/d/lesson.png_0.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(PagePictureFile(QString::fromUtf8(c.chosen), QLatin1String(c.type), c.index), QString::fromUtf8(c.file));
    }
    EXPECT_EQ(WithPictureExtension(QStringLiteral("/d/v1.2/page"), QStringLiteral("png")), QStringLiteral("/d/v1.2/page.png"));
    EXPECT_EQ(WithPictureExtension(QStringLiteral("/d/page.emf"), QStringLiteral("emf")), QStringLiteral("/d/page.emf"));
}

TEST(PictureExport, AThreePageBoardGoesToEachPictureFormatAPageAFile)
{
    QTemporaryDir temp;
    PageExportBoard board(3);
    const std::vector<PageNode*> pages = board.Pages();
    struct Case {
        const char* type;
        const char* format; // as the reader names what it finds in the file
    };
    const Case cases[] = {{"bmp", "bmp"}, {"jpg", "jpeg"}, {"gif", "gif"}, {"tif", "tiff"}, {"png", "png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString type = QLatin1String(c.type);
        const QString chosen = QDir(temp.path()).filePath(QStringLiteral("lesson ") + type);
        // With true the files are numbered page by page; with false, as for the single page
        // further down, the name gets only its extension.
        PagePicturesWriter writer(chosen, type, true);
        ASSERT_EQ(ExportPages(pages, QSize(800, 600), writer), PageExportResult::kOk);
        ASSERT_EQ(writer.Written().size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QImageReader reader(PagePictureFile(chosen, type, i));
            // Makes the reader go by the bytes and ignore the extension, which would be right even
            // if the data were of another format.
            reader.setDecideFormatFromContent(true);
            EXPECT_EQ(reader.format(), QByteArray(c.format));
            const QImage picture = reader.read();
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(800, 600));
            EXPECT_NEAR(PageExportBoard::MarkRowOf(picture), PageExportBoard::MarkRow(i), 2);
        }
    }
    // Nothing else is left beside them (no temporary files).
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 15);
}

TEST(PictureExport, TheCurrentPageAsAMetafileNameHoldsPngData)
{
    QTemporaryDir temp;
    PageExportBoard board(3);
    PageNode* second = board.GetPage(1);
    for (const char* type : {"emf", "wmf"}) {
        SCOPED_TRACE(type);
        const QString chosen = QDir(temp.path()).filePath(QStringLiteral("page"));
        PagePicturesWriter writer(chosen, QLatin1String(type), false);
        // The address and the count 1 form a list of one page, so the mark found must be that of
        // page 1 of the board.
        ASSERT_EQ(ExportPages({&second, 1}, QSize(800, 600), writer), PageExportResult::kOk);
        const QString file = chosen + u'.' + QLatin1String(type);
        // These eight bytes are the signature that opens each PNG file.
        EXPECT_EQ(ReadFileBytes(file).left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        // The format is named here because the extension says emf or wmf.
        EXPECT_NEAR(PageExportBoard::MarkRowOf(QImage(file, "png")), PageExportBoard::MarkRow(1), 2);
    }
}

TEST(PictureExport, AFailedOrCancelledExportLeavesNoPictureAndReplacesNone)
{
    QTemporaryDir temp;
    PageExportBoard board(4);
    const std::vector<PageNode*> pages = board.Pages();
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("lesson"));
    // This is the very name page 0 would be saved under, so the cancelled export has something it
    // could wrongly replace.
    ASSERT_TRUE(WriteFileBytes(PagePictureFile(chosen, QStringLiteral("png"), 0), "an older picture"));

    PagePicturesWriter cancelled(chosen, QStringLiteral("png"), true);
    int told = 0;
    // The third of the four reports returns false, so the cancel comes when pages have already
    // been through the writer.
    EXPECT_EQ(ExportPages(pages, QSize(800, 600), cancelled, [&](double) { return ++told < 3; }),
              PageExportResult::kCancelled);
    EXPECT_EQ(ReadFileBytes(PagePictureFile(chosen, QStringLiteral("png"), 0)), QByteArray("an older picture"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 1);

    PagePicturesWriter nowhere(QDir(temp.path()).filePath(QStringLiteral("missing/lesson")), QStringLiteral("png"), true);
    EXPECT_EQ(ExportPages(pages, QSize(800, 600), nowhere), PageExportResult::kFailed);
    PagePicturesWriter unknown(chosen, QStringLiteral("JPG"), true); // type words are exact
    EXPECT_EQ(ExportPages(pages, QSize(800, 600), unknown), PageExportResult::kFailed);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}
