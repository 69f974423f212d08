/*
 * Checks the text the office exports hand over and the documents they write. PageOf builds a page
 * in memory for the pure text cases; the other tests run a whole board and read back what reached
 * the disk. Those tests point the temporary folder at a directory of their own before any path is
 * asked for, since the data file's path follows that setting. The last test needs LibreOffice,
 * which turns each written document into a PDF whose pages are then told apart by their marks.
 */
#include "exchange/OfficeExports.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "platform/OfficeRunner.h"
#include "platform/Paths.h"
#include "tests/OfficeFixtures.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"
#include "tests/exchange/PageExportBoard.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

struct Stroke {
    int32_t type;
    uint32_t color;
    float width;
    std::vector<QPointF> points;
    // Last and defaulted, so a case names a state only when the stroke is not a normal one.
    int32_t state = kStateNormal;
};

// Strokes are added in list order, so the first one lies at the bottom of the page.
std::unique_ptr<PageNode> PageOf(const std::vector<Stroke>& strokes)
{
    std::unique_ptr<PageNode> page = CreatePageNode(kPagePlain);
    for (const Stroke& s : strokes) {
        std::unique_ptr<PenNode> object = CreatePenNode(s.type);
        object->SetColor(s.color);
        object->SetWidth(s.width);
        // The qualified call bypasses any override in the stroke's own class, so the points are
        // stored by PenNode's code whatever the type.
        for (const QPointF& p : s.points)
            object->PenNode::AddPoint(float(p.x()), float(p.y()), uint8_t(1), 0u);
        object->SetState(s.state);
        page->AddObject(std::move(object));
    }
    return page;
}

} // namespace

TEST(StrokeDataFile, EachStrokeIsOneRecordOfBlankEndedNumbers)
{
    struct Case { const char* what; std::vector<Stroke> strokes; const char* text; };
    // A record is red, green, blue, width cut to a whole number, alpha, the first point less 1 in
    // x and y, the points, then -1. So 0x80102030 with width 2.9 at (1234.5678, 0.25) gives 16 32
    // 48, 2, 128, then 1233.57 -0.75, then 1234.57 0.25 and the closing -1.
    const Case cases[] = {
        {"a red stroke", {{kTypeCurve, 0xFFFF0000, 3.0f, {{10, 20}, {30, 40}}}},
         "255 0 0 3 255 9 19 10 20 30 40 -1 "},
        {"a width of 2.9 is 2; six significant digits",
         {{kTypeBrush, 0x80102030, 2.9f, {{1234.5678, 0.25}}}},
         "16 32 48 2 128 1233.57 -0.75 1234.57 0.25 -1 "},
        {"every stroke kind, bottom first",
         {{kTypeHighlighter, 0xFF000001, 12.0f, {{5, 5}}}, {kTypeWritingBrush, 0xFF000002, 1.0f, {{6, 6}}},
          {kTypeTexture, 0xFF000003, 1.5f, {{7, 7}}}},
         "0 0 1 12 255 4 4 5 5 -1 0 0 2 1 255 5 5 6 6 -1 0 0 3 1 255 6 6 7 7 -1 "},
        {"a hidden stroke, a line and a text give nothing",
         {{kTypeCurve, 0xFFFF0000, 3.0f, {{10, 20}, {30, 40}}, kStateHidden},
          {kTypeLine, 0xFF00FF00, 2.0f, {{1, 1}, {2, 2}}}, {kTypeText, 0xFF0000FF, 1.0f, {{1, 1}, {50, 20}}}},
         ""},
        {"no stroke at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StrokeDataText(*PageOf(c.strokes)), QByteArray(c.text));
    }
    // Numbers keep a decimal point whatever the locale: a first point of (0.5, 1.5) less 1 must
    // read -0.5 0.5, without a comma.
    InEachLocale([] {
        EXPECT_EQ(StrokeDataText(*PageOf({{kTypeCurve, 0xFF000000, 1.0f, {{0.5, 1.5}}}})),
                  QByteArray("0 0 0 1 255 -0.5 0.5 0.5 1.5 -1 "));
    });
    EXPECT_EQ(PageCountText(12), QByteArray("12 "));
}

TEST(StrokeDataFile, SaveNotesWritesTheCurrentPageIntoTheTemporaryFoldersFile)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    // The record expected below has 34 bytes, so any of these 500 left behind would break the
    // comparison.
    ASSERT_TRUE(WriteFileBytes(StrokeDataFilePath(), QByteArray(500, 'x'))); // a longer one is truncated
    FakeBoardWindow window(800, 600);
    FileNode board;
    board.Init(&window, &board, &board);
    board.NewPage(0xFFFFFFFF);
    auto stroke = CreatePenNode(kTypeCurve);
    stroke->SetColor(0xFFFF0000);
    stroke->SetWidth(3.0f);
    stroke->PenNode::AddPoint(10.0f, 20.0f, uint8_t(1), 0u);
    stroke->PenNode::AddPoint(30.0f, 40.0f, uint8_t(1), 0u);
    board.AddObject(std::move(stroke), 0);
    // No Word or Excel program has a document open here to take the strokes.
    EXPECT_FALSE(ExportStrokesToWord(board));
    // The file name is spelled out here rather than taken from StrokeDataFilePath, which pins the
    // name itself. The data is expected although the export returned false.
    EXPECT_EQ(ReadFileBytes(JoinPath(temp.path(), QStringLiteral("worddate.txt"))),
              QByteArray("255 0 0 3 255 9 19 10 20 30 40 -1 "));
    // The stroke stays on the page before, so an export of the current page has to leave the file
    // empty.
    board.NewPage(0xFFFFFFFF);
    EXPECT_FALSE(ExportStrokesToExcel(board));
    EXPECT_EQ(ReadFileBytes(StrokeDataFilePath()), QByteArray());
    SetTempFolderForTests(QString());
}

TEST(OfficePagesWriter, WordDocumentsAndPresentationsHoldTheBoardsPagesInOrder)
{
    if (FindOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    // The marks of the three pages lie at board rows 60, 84 and 108, which gives each page a place
    // in the order.
    PageExportBoard board(3);
    struct Case { const char* name; const char* type; };
    const Case cases[] = {{"lesson.docx", "docx"}, {"slides.ppt", "ppt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = JoinPath(temp.path(), QLatin1String(c.name));
        OfficePagesWriter writer(path, QLatin1String(c.type));
        // The copies own the pages and the plain pointers below only borrow them, so they have to
        // outlive ExportPages.
        const std::vector<std::unique_ptr<PageNode>> copies = CopyPagesForWriting(board);
        std::vector<PageNode*> pages;
        for (const auto& copy : copies)
            pages.push_back(copy.get());
        ASSERT_EQ(ExportPages(pages, QSize(800, 600), writer), PageExportResult::kOk);
        // LibreOffice opens it again: three pages, each with its page's mark, in order.
        const QString pdf = path + QStringLiteral(".pdf");
        ASSERT_EQ(RunOfficeConversion(path, QStringLiteral("pdf"), pdf, 120000), OfficeRun::kOk);
        ASSERT_EQ(PdfPageCount(pdf), 3);
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
        // MarkRowOf also gives -1 for a page without a mark, so a blank first page fails the
        // strict comparison too.
        int last = -1;
        for (int i = 0; i < 3; ++i) {
            const QImage page = document->page(i)->renderToImage(60, 60);
            // Passing the picture's own height makes the scaling 1. Rows are compared only with
            // those of the same document, so its page size does not matter.
            const int row = PageExportBoard::MarkRowOf(page, page.height());
            EXPECT_GT(row, last) << "page " << i;
            last = row;
        }
    }
    // The Word document's page count went to the data file; the pictures went with the export.
    EXPECT_EQ(ReadFileBytes(StrokeDataFilePath()), QByteArray("3 "));
    EXPECT_TRUE(QDir(GetExchangeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    SetTempFolderForTests(QString());
}
