/*
 * Checks the arithmetic that places a picture on a slide, the answers of the editing and macro
 * calls, and a full export through LibreOffice. The export test makes pictures of one solid colour
 * each, writes them to a document or presentation, has that converted to PDF, and renders the
 * pages back. Page count and colour then show whether each picture arrived once and in its place.
 */
#include "platform/OfficeAutomation.h"

#include "platform/Paths.h"
#include "tests/OfficeFixtures.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// The PDF's page n (from 0) as a picture.
QImage PdfPage(const QString& path, int n)
{
    // A file that does not load gives a null document, and a page that does not exist a null page;
    // both end as a null QImage, which the caller asserts against.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(n) : nullptr;
    return page ? page->renderToImage(40, 40) : QImage();
}

} // namespace

TEST(OfficeAutomation, PicturesAreFittedToTheSlideAboutItsFixedCentre)
{
    struct Case { const char* what; double w, h, sw, sh; SlidePlace place; };
    // The larger scale that still fits is taken. For 1600 x 900 that is 720 / 1600, so the height
    // is 405 and the top (540 - 405) / 2 = 67.5. For 400 x 800 the width is 270 and the left edge
    // 360 - 135 = 225, even on a slide 960 wide. A full-width picture there starts at 0, not at
    // 360 - 480.
    const Case cases[] = {
        {"as wide as the slide", 1440, 1080, 720, 540, {0, 0, 720, 540}},
        {"wider: full width, centred down", 1600, 900, 720, 540, {0, 67.5, 720, 405}},
        {"taller: full height, centred across", 540, 1080, 720, 540, {225, 0, 270, 540}},
        {"a wide slide still centres about 360 across", 400, 800, 960, 540, {225, 0, 270, 540}},
        {"and a wide picture sits at the left", 1920, 1080, 960, 540, {0, 0, 960, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SlidePlace p = PlacePictureOnSlide(c.w, c.h, c.sw, c.sh);
        EXPECT_DOUBLE_EQ(p.left, c.place.left);
        EXPECT_DOUBLE_EQ(p.top, c.place.top);
        EXPECT_DOUBLE_EQ(p.width, c.place.width);
        EXPECT_DOUBLE_EQ(p.height, c.place.height);
    }
}

TEST(OfficeAutomation, NoOfficeProgramIsEditingAndNoMacroRuns)
{
    EXPECT_FALSE(IsWordEditing());
    EXPECT_FALSE(IsExcelEditing());
    EXPECT_FALSE(RunWordMacro(QStringLiteral("AddLines")));
    EXPECT_FALSE(RunExcelMacro(QStringLiteral("Excel.xlt"), QStringLiteral("Excel1"), QStringLiteral("Excel1!AddLines")));
}

TEST(OfficeAutomation, WordDocumentsAndPresentationsHoldOnePagePerPicture)
{
    if (FindOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    QTemporaryDir temp;
    // The override holds for the whole process, so it is taken back at the end of the test.
    SetTempFolderForTests(temp.path());
    const QRgb colors[] = {qRgb(220, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220)};
    QStringList pictures;
    for (int i = 0; i < 3; ++i) {
        QImage page(800, 500, QImage::Format_RGB32);
        page.fill(colors[i]);
        pictures << QDir(temp.path()).filePath(QStringLiteral("page %1.png").arg(i));
        ASSERT_TRUE(page.save(pictures.back()));
    }
    // This file goes last into the document and first into the presentation. The page count of 3
    // below shows that it is skipped without leaving an empty page.
    const QString unreadable = QDir(temp.path()).filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(WriteFileBytes(unreadable, "not a picture"));

    struct Case { const char* name; bool word; int format; };
    // The board's own exports (tests/exchange/OfficeExportsTest.cpp) take the other two formats.
    const Case cases[] = {
        {"lesson.doc", true, int(WordFormat::kDoc)},
        {"slides.pptx", false, int(SlidesFormat::kPptx)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is the user's, extension and all; the format is the chosen one.
        const QString path = QDir(temp.path()).filePath(QLatin1String(c.name) + QStringLiteral(".chosen"));
        const OfficeRun run = c.word ? ExportWordDocument(pictures + QStringList{unreadable}, path, WordFormat(c.format), 120000)
                                     : ImagesToPowerPoint(QStringList{unreadable} + pictures, path, SlidesFormat(c.format), 120000);
        ASSERT_EQ(run, OfficeRun::kOk);
        // LibreOffice opens what was written and prints one page per picture, in order.
        const QString pdf = path + QStringLiteral(".pdf");
        ASSERT_EQ(RunOfficeConversion(path, QStringLiteral("pdf"), pdf, 120000), OfficeRun::kOk);
        ASSERT_EQ(PdfPageCount(pdf), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QImage page = PdfPage(pdf, i);
            ASSERT_FALSE(page.isNull());
            EXPECT_GT(page.width(), page.height()); // landscape
            // An 800 x 500 picture at 720 wide is 450 high, and 450 / 540 is about 0.83, just over
            // the 0.8 asked of a slide.
            EXPECT_GT(ColorShare(page, page.rect(), colors[i], 40), c.word ? 0.5 : 0.8); // a slide: full width, 450 of 540 high
        }
    }
    // With no readable picture at all the export has to fail instead of writing an empty document.
    EXPECT_EQ(ExportWordDocument({unreadable}, QDir(temp.path()).filePath(QStringLiteral("none.docx")),
                                 WordFormat::kDocx, 120000),
              OfficeRun::kFailed);
    SetTempFolderForTests(QString());
}
