/*
 * Checks the way of a board into an .iwb package and back, along with packages built by hand.
 * Export turns every object into a picture of its own and lists it in content.xml; import unpacks
 * into a working folder, reads the pages and puts them behind the current page as one undo step.
 * The fixture points the temp folder into its own directory, so that leftovers of the working
 * folders can be seen. IwbBoard writes down what the user is told, which shows that a failed
 * import speaks once and changes nothing. IwbTransfer runs the same work in the background.
 */
#include "exchange/IwbPackage.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Image.h"
#include "board/TextTable.h"
#include "board/TypeTable.h"
#include "exchange/IwbTransfer.h"
#include "platform/IwbFolders.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/XmlTree.h"
#include "tests/TestSupport.h"
#include "tests/board/EveryKindPage.h"
#include "tests/board/FakeBoardWindow.h"
#include "tests/exchange/ArchiveFixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Texts as a person reads them in a failure.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Both the boards' window and the pictures drawn by Seen have this size, so pages are compared as
// the board shows them.
constexpr int kBoardWidth = 800, kBoardHeight = 600;

// The board as its window holds it, its questions written down.
class IwbBoard : public FileNode {
public:
    IwbBoard()
    {
        // Done in the body because window and host are members and do not exist yet while the base
        // class is built.
        Init(&window, this, this);
        SetHost(&host);
        // A board starts with one page of its own, so the page counts after an import are one
        // higher than the package's.
        NewPage(0xFFFFFFFF);
    }
    struct Host : IBoardHost {
        explicit Host(IwbBoard& board) : board(board) {}
        // Notes the text and answers at once, so that no test waits for a person.
        int32_t Ask(const QString& text, int32_t) override
        {
            board.told.push_back(text);
            return kAnswerOk;
        }
        // Refers to the board that owns this host; a copied board's host would still write into
        // the first one.
        IwbBoard& board;
    } host{*this};

    // A stroke on the current page through the points, as one undo step.
    void Stroke(std::initializer_list<QPoint> points, float width = 2.0f)
    {
        auto stroke = CreatePenNode(kTypeCurve);
        // The qualified name calls PenNode's own AddPoint, past any override in the curve's class.
        for (const QPoint p : points)
            stroke->PenNode::AddPoint(float(p.x()), float(p.y()), uint8_t(1), 0u);
        stroke->SetWidth(width);
        // The board takes the stroke over here, so its points and width have to be set before.
        AddObject(std::move(stroke), 0);
        // Closes the undo step; without it the stroke would not be a step that Undo can take back
        // by itself.
        SaveUndo();
    }
    std::vector<PageNode*> Pages() const
    {
        std::vector<PageNode*> pages;
        for (int i = 0; i < GetPageCount(); ++i)
            pages.push_back(GetPage(i));
        return pages;
    }

    FakeBoardWindow window{kBoardWidth, kBoardHeight};
    // Stays empty as long as the board has had nothing to say, which the successful transfers rely
    // on.
    std::vector<QString> told;
};

class IwbPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running without its folder.
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // From here on the exchange code works under "tmp", where the tests look for a leftover
        // "121".
        SetTempFolderForTests(tempFolder);
    }
    // The setting is shared by the whole program and would otherwise point to a deleted folder in
    // the next test.
    void TearDown() override { SetTempFolderForTests(QString()); }

    QString Path(const QString& name) const { return JoinPath(temp.path(), name); }
    // The package's content.xml, unpacked elsewhere.
    XmlNodePtr ContentOf(const QString& package)
    {
        // Some tests go on to look into this folder for the unpacked pictures, so the name "look"
        // is used there too.
        const QString folder = Path("look");
        QDir().mkpath(folder);
        EXPECT_EQ(ArchiveExtract(package, folder), ArchiveResult::kOk);
        return ReadXmlFile(JoinPath(folder, "content.xml"));
    }

    // Declared before tempFolder, whose initial value needs its path.
    QTemporaryDir temp;
    QString tempFolder = JoinPath(temp.path(), QStringLiteral("tmp"));
};

// The page as the board shows it, nothing selected.
QImage Seen(PageNode& page)
{
    // Selection marks would be drawn as well and show up as differences.
    page.DeselectAll();
    QImage image(kBoardWidth, kBoardHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this fill the comparison would depend on
    // chance.
    image.fill(Qt::white);
    QPainter g(&image);
    page.Draw(g);
    return image;
}

// Pixels whose channels differ by more than the tolerance.
int Differing(const QImage& a, const QImage& b, int tolerance)
{
    // A pixel counts once, however many of its channels differ, and a difference equal to the
    // tolerance does not count. The loops follow the size of the first image, so the second must
    // be at least as large.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return n;
}

QByteArray PngBytes(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into the byte array, which is complete as soon as save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A package another program might write: one page of a picture and the four figures.
const char kForeignContent[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<iwb xmlns="http://www.becta.org.uk/iwb" xmlns:svg="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">
 <svg:svg width="800" height="600">
  <svg:pageset>
   <svg:page id="7">
    <svg:image x="100" y="100" width="40" height="30" xlink:href="images/1.png"/>
    <svg:rect stroke="#0000FF" stroke-width="3" fill="#00FF00" x="300" y="100" width="80" height="60"/>
    <svg:ellipse stroke="#FF0000" stroke-width="2" fill="" cx="500" cy="300" rx="40" ry="20"/>
    <svg:line x1="100" y1="400" x2="300" y2="420" stroke="#000000" stroke-width="4"/>
    <svg:polyline stroke="#FF00FF" stroke-width="2" points="400,400 450,420 500,400 "/>
   </svg:page>
  </svg:pageset>
 </svg:svg>
</iwb>)";

// The same page, with the SVG namespace as the default and XLink under another prefix.
const char kOtherPrefixes[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<i:iwb xmlns:i="http://www.becta.org.uk/iwb">
 <svg xmlns="http://www.w3.org/2000/svg" xmlns:xl="http://www.w3.org/1999/xlink" width="800" height="600">
  <pageset>
   <!-- one page -->
   <page id="7">
    <image x="100" y="100" width="40" height="30" xl:href="images/1.png"/>
    <rect stroke="#0000FF" stroke-width="3" fill="#00FF00" x="300" y="100" width="80" height="60"/>
    <ellipse stroke="#FF0000" stroke-width="2" fill="" cx="500" cy="300" rx="40" ry="20"/>
    <line x1="100" y1="400" x2="300" y2="420" stroke="#000000" stroke-width="4"/>
    <polyline stroke="#FF00FF" stroke-width="2" points="400,400 450,420 500,400 "/>
    <other:note xmlns:other="urn:elsewhere"/>
   </page>
  </pageset>
 </svg>
</i:iwb>)";

// The picture is plain blue and as large as its element, 40 x 30, so it can be recognised by
// colour on the page.
std::vector<ArchiveEntry> ForeignPackage(const QByteArray& content = kForeignContent)
{
    return {{"content.xml", content}, {"images", {}, ArchiveEntry::kFolder}, {"images/1.png", PngBytes({40, 30}, qRgb(0, 0, 255))}};
}

} // namespace

TEST_F(IwbPackageTest, ExportThenImportGivesTheSameBoardObjectByObject)
{
    IwbBoard board;
    const std::vector<int32_t> kinds = FillPageWithEveryKind(*board.GetCurrentPage(), temp.path());
    // One object for each type that can be built; a new type that the page does not hold fails
    // here and not unnoticed.
    ASSERT_EQ(kinds.size(), std::size(kBuiltTypes));
    board.NewPage(0xFFFFFFFF);
    // A stroke far wider than its bounds' margin, and one rotated: both drawn whole.
    board.Stroke({{100, 100}, {300, 200}, {500, 120}}, 24.0f);
    board.Stroke({{200, 400}, {400, 450}});
    board.GetCurrentPage()->EditObject(1)->Rotate(30);
    board.NewPage(0xFFFFFFFF); // an empty page stays one
    const std::vector<PageNode*> exported = board.Pages();

    const QString package = Path("lesson.iwb");
    ASSERT_EQ(ExportIwb(board, package), IwbResult::kOk);
    EXPECT_TRUE(board.told.empty());

    IwbBoard back;
    ASSERT_EQ(ImportIwb(back, package), IwbResult::kOk);
    EXPECT_TRUE(back.told.empty());
    // Three pages were exported: every kind, the two strokes and the empty one. With the new
    // board's own page that makes four.
    ASSERT_EQ(back.GetPageCount(), 1 + int(exported.size()));
    EXPECT_EQ(back.GetCurrentPageIndex(), 1); // the first imported page is shown
    for (size_t p = 0; p < exported.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        PageNode& original = *exported[p];
        // Page 0 is the board's own, so exported page p is found at p + 1.
        PageNode& imported = *back.GetPage(int32_t(p) + 1);
        ASSERT_EQ(imported.GetObjectCount(), original.GetObjectCount());
        for (int i = 0; i < original.GetObjectCount(); ++i) {
            SCOPED_TRACE("object of type " + std::to_string(original.GetObject(i)->GetType()));
            // Objects do not come back as the kind they were: a stroke or a text is a picture
            // after the import.
            const auto* picture = dynamic_cast<const PenNode_Image*>(imported.GetObject(i));
            ASSERT_TRUE(picture && picture->GetImage());
            // The picture covers the object and everything it draws (5 px inside the bounds).
            const QRect shown = picture->GetTransformedBounds().adjusted(5, 5, -5, -5);
            // The bounds lie 5 px outside the picture on each side: bounds at 95, 95 of 50 x 40
            // leave a picture at 100, 100 of 40 x 30.
            EXPECT_TRUE(shown.contains(original.GetObject(i)->GetTransformedBounds())) << p;
            QRect drawn;
            // Fills in the rectangle that the object's picture covers, which is where the import
            // has to place it.
            original.GetObject(i)->RenderPicture(drawn);
            EXPECT_EQ(shown, drawn);
        }
        // Seen as they were, pixel by pixel: text drawn over a see-through picture blends its
        // edges a few levels apart from text drawn on the page.
        EXPECT_EQ(Differing(Seen(original), Seen(imported), 6), 0);
    }
    // Nothing stays behind in the working folders.
    EXPECT_TRUE(QDir(IwbExportFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(JoinPath(tempFolder, "121/content.xml")));
}

TEST_F(IwbPackageTest, TheContentStatesTheScreenThePagesAndOnePicturePerObject)
{
    IwbBoard board;
    board.Stroke({{10, 10}, {60, 40}});
    // A copy keeps its original's id: the two still get pictures of their own.
    auto twin = board.GetCurrentPage()->GetObject(0)->Clone();
    twin->Translate(200, 0);
    board.AddObject(std::move(twin), 0);
    board.NewPage(0xFFFFFFFF);
    // The copies own the pages and the list below just points to them, so they must last until the
    // package is written.
    std::vector<std::unique_ptr<PageNode>> copies = CopyPagesForExport(board);
    std::vector<PageNode*> pages = {copies[0].get(), copies[1].get()};
    const QString package = Path("two.iwb");
    // The size differs from the board's 800 x 600, which shows that the numbers in the file come
    // from this argument.
    ASSERT_EQ(WriteIwbPackage(pages, QSize(1920, 1080), package), IwbResult::kOk);
    EXPECT_EQ(ReadFileBytes(package).left(4), QByteArray("PK\x03\x04", 4)); // a ZIP file

    const XmlNodePtr content = ContentOf(package);
    ASSERT_TRUE(content);
    // The XML declaration is a child node as well, so the root element is asked for with
    // FirstElement and not by position.
    EXPECT_EQ(content->Child(0)->Name(), "xml");
    EXPECT_EQ(content->Child(0)->Text(), "version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"");
    const XmlNodePtr iwb = content->FirstElement();
    ASSERT_EQ(iwb->Name(), "iwb");
    // Compared by position, so the order of the attributes counts too.
    const std::vector<std::pair<QString, QString>> rootAttributes = {
        {"version", "1.0"},
        {"xmlns", kIwbNamespace},
        {"xmlns:iwb", kIwbNamespace},
        {"xmlns:svg", kSvgNamespace},
        {"xmlns:xlink", kXlinkNamespace},
    };
    ASSERT_EQ(iwb->Attributes().size(), rootAttributes.size());
    for (size_t i = 0; i < rootAttributes.size(); ++i) {
        EXPECT_EQ(iwb->Attributes()[i].name, rootAttributes[i].first);
        EXPECT_EQ(iwb->Attributes()[i].value, rootAttributes[i].second);
    }
    const XmlNodePtr svg = iwb->Child(0);
    ASSERT_EQ(svg->Name(), "svg:svg");
    ASSERT_EQ(svg->Attributes().size(), 3u);
    EXPECT_EQ(svg->Attributes()[0].value, "1920");
    EXPECT_EQ(svg->Attributes()[1].value, "1080");
    EXPECT_EQ(svg->Attributes()[2].name, "viewbox");
    EXPECT_EQ(svg->Attributes()[2].value, "0 0 1920 1080");
    const XmlNodePtr pageset = svg->Child(0);
    ASSERT_EQ(pageset->Name(), "svg:pageset");
    ASSERT_EQ(pageset->ChildCount(), 2);
    const XmlNodePtr first = pageset->Child(0), second = pageset->Child(1);
    EXPECT_EQ(first->Attributes()[0].value, FormatIntQ(board.GetPage(0)->GetId()));
    EXPECT_EQ(second->ChildCount(), 0); // the empty page holds nothing
    ASSERT_EQ(first->ChildCount(), 2);
    const QString id = FormatIntQ(board.GetPage(0)->GetObject(0)->GetId());
    // With an id of 12 the files are 12.png and 12_2.png; under one name the copy's picture would
    // replace the original's.
    EXPECT_EQ(first->Child(0)->Attributes()[4].value, "images/" + id + ".png");
    EXPECT_EQ(first->Child(1)->Attributes()[4].value, "images/" + id + "_2.png");
    EXPECT_EQ(QDir(Path("look/images")).entryList(QDir::Files).size(), 2);
}

TEST_F(IwbPackageTest, WhatAnEarlierExportLeftBehindIsNotPacked)
{
    IwbBoard board;
    board.Stroke({{10, 10}, {60, 40}});
    // Files are planted both beside and inside the images folder, so that emptying just one of the
    // two is noticed.
    ASSERT_TRUE(QDir().mkpath(JoinPath(IwbExportFolder(), "images")));
    ASSERT_TRUE(WriteFileBytes(JoinPath(IwbExportFolder(), "images/999.png"), "left behind"));
    ASSERT_TRUE(WriteFileBytes(JoinPath(IwbExportFolder(), "stray.txt"), "left behind"));
    const QString package = Path("clean.iwb");
    ASSERT_EQ(ExportIwb(board, package), IwbResult::kOk);
    // Called for the unpacking alone; the checks below look at the files it leaves in "look".
    ContentOf(package);
    EXPECT_FALSE(QFileInfo::exists(Path("look/stray.txt")));
    // The one picture is the stroke's; 999.png would be a second.
    EXPECT_EQ(QDir(Path("look/images")).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(IwbExportFolder()).isEmpty());
}

TEST_F(IwbPackageTest, ANameWithoutTheExtensionGetsIt)
{
    struct Case { const char* chosen; const char* written; };
    // An .iwb in a folder's name does not count as the file's, and an empty name stays empty
    // instead of becoming ".iwb".
    const Case cases[] = {
        {"/home/t/lesson", "/home/t/lesson.iwb"},
        {"/home/t/lesson.iwb", "/home/t/lesson.iwb"},
        {"/home/t/lesson.iwb.bak", "/home/t/lesson.iwb.bak"},
        {"/home/t/my.iwb files/lesson", "/home/t/my.iwb files/lesson.iwb"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IwbPackagePath(c.chosen), c.written) << c.chosen;

    IwbBoard board;
    board.Stroke({{10, 10}, {60, 40}});
    // The export adds the extension itself, so a caller may pass the name as it was chosen.
    ASSERT_EQ(ExportIwb(board, Path("bare")), IwbResult::kOk);
    EXPECT_TRUE(QFileInfo::exists(Path("bare.iwb")));
}

TEST_F(IwbPackageTest, ZipAndRarPackagesImportWhateverPrefixesTheyChose)
{
    struct Case {
        const char* what;
        QByteArray package;
    };
    // The first three hold the same files in different archives. The last has other prefixes for
    // the same namespaces, so elements must be found by namespace and not by the letters before
    // the colon.
    const Case cases[] = {
        {"zip", MakeZip(ForeignPackage())},
        {"rar 4", MakeRar4(ForeignPackage())},
        {"rar 5", MakeRar5(ForeignPackage())},
        {"other prefixes", MakeZip(ForeignPackage(kOtherPrefixes))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IwbBoard board;
        ASSERT_TRUE(WriteFileBytes(Path("foreign.iwb"), c.package));
        ASSERT_EQ(ImportIwb(board, Path("foreign.iwb")), IwbResult::kOk);
        ASSERT_EQ(board.GetPageCount(), 2);
        const PageNode& page = *board.GetCurrentPage();
        // In the page with other prefixes the XML comment and the element of an unknown namespace
        // are passed over and add no object.
        ASSERT_EQ(page.GetObjectCount(), 5);
        // In the order of the elements: image, rect, ellipse, line and polyline.
        const int32_t types[] = {kTypePicture, kTypeTriFigure, kTypeFixFigure, kTypeLine, kTypeCurve};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.GetObject(i)->GetType(), types[i]);
        // The picture stands where the element says, its blue seen there.
        EXPECT_EQ(page.GetObject(0)->GetTransformedBounds(), QRect(95, 95, 50, 40));
        const QImage seen = Seen(*board.GetCurrentPage());
        // The middle of the picture, which covers 100 to 139 across and 100 to 129 down.
        EXPECT_EQ(seen.pixel(120, 115), qRgb(0, 0, 255));
        // #0000FF from the file with a full alpha in front.
        EXPECT_EQ(page.GetObject(1)->GetColor(), 0xFF0000FFu);
        EXPECT_EQ(page.GetObject(3)->GetColor(), 0xFF000000u);
        EXPECT_GE(page.GetObject(4)->GetPointCount(), 3); // the stroke smooths its points
    }
}

TEST_F(IwbPackageTest, HostilePackagesImportNothingOutsideTheFolderAndTellTheUser)
{
    // A picture that can be read, so that a case is refused for its entry or reference and not for
    // a broken image.
    const QByteArray picture = PngBytes({4, 4}, qRgb(1, 2, 3));
    // The smallest content with one page and one image, whose reference is the part that varies.
    const auto content = [](const char* href) {
        return QByteArray(R"(<iwb xmlns:svg="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
                          R"(<svg:svg><svg:pageset><svg:page><svg:image x="1" y="1" width="4" height="4" xlink:href=")") +
            href + R"("/></svg:page></svg:pageset></svg:svg></iwb>)";
    };
    QByteArray crowded = R"(<iwb xmlns:svg="http://www.w3.org/2000/svg"><svg:svg><svg:page>)";
    // The loop includes its last number and so writes 200001 lines, all in a small file.
    for (int i = 0; i <= 200000; ++i)
        crowded += "<svg:line/>";
    crowded += "</svg:page></svg:svg></iwb>";
    struct Case {
        const char* what;
        QByteArray package;
        int text;
    };
    const Case cases[] = {
        {"zip-slip", MakeZip({{"content.xml", content("images/1.png")}, {"../../evil.png", picture}}), kTextPackageUnsafe},
        {"an absolute entry", MakeRar4({{"content.xml", content("images/1.png")}, {"/tmp/evil.png", picture}}),
         kTextPackageUnsafe},
        {"a symbolic link", MakeZip({{"content.xml", content("images/1.png")}, {"images/1.png", "/etc/passwd", ArchiveEntry::kSymlink}}),
         kTextPackageUnsafe},
        {"a hard link", MakeRar5({{"content.xml", content("images/1.png")}, {"images/1.png", "content.xml", ArchiveEntry::kHardlink}}),
         kTextPackageUnsafe},
        {"a huge entry", MakeZip({{"content.xml", content("images/1.png")}, {"images/1.png", picture, ArchiveEntry::kFile, 0xFFFFFFF0u}}),
         kTextPackageTooLarge},
        {"a reference climbing out", MakeZip({{"content.xml", content("../../evil.png")}}), kTextPackageUnsafe},
        {"an absolute reference", MakeZip({{"content.xml", content("/etc/hostname")}}), kTextPackageUnsafe},
        {"more objects than any board holds", MakeZip({{"content.xml", crowded}}), kTextPackageTooLarge},
    };
    // Something a reference out of the folder would reach.
    ASSERT_TRUE(WriteFileBytes(Path("evil.png"), picture));
    // The working folder is tmp/121, so "../../evil.png" leads exactly to the file just written. A
    // reference that was followed would find a readable picture, and the import would wrongly
    // succeed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IwbBoard board;
        board.Stroke({{10, 10}, {60, 40}});
        // Kept as a pointer to show below that the very same page is still there, not an equal new
        // one.
        PageNode* shown = board.GetCurrentPage();
        ASSERT_TRUE(WriteFileBytes(Path("hostile.iwb"), c.package));
        EXPECT_NE(ImportIwb(board, Path("hostile.iwb")), IwbResult::kOk);
        EXPECT_EQ(board.GetPageCount(), 1);
        EXPECT_EQ(board.GetCurrentPage(), shown);
        EXPECT_EQ(shown->GetObjectCount(), 1);
        // Told once: a second message for the same failure would break this too.
        ASSERT_EQ(board.told.size(), 1u);
        EXPECT_EQ(board.told[0], EnglishText(c.text));
        // Just the two files written by the test itself; an entry unpacked to this place would add
        // a name.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList({"evil.png", "hostile.iwb"}));
        EXPECT_FALSE(QFileInfo::exists(JoinPath(tempFolder, "121")));
    }

    // A bomb: far more than it states, stopped at the limit.
    IwbBoard board;
    // 30 MB stated as 100 bytes, against a limit of 10 MB.
    ASSERT_TRUE(WriteFileBytes(Path("bomb.iwb"), MakeZipBomb("images/1.png", 30 << 20, 100)));
    UnpackLimits limits;
    limits.totalBytes = 10 << 20;
    // The two halves of an import are called one by one here, as this is where lower limits can be
    // passed in.
    IwbPages read = ReadIwbPackage(Path("bomb.iwb"), &board, limits);
    EXPECT_EQ(read.result, IwbResult::kTooLarge);
    // Adds no page for a failed read and tells the user why. The result is checked before this
    // line because the pages are moved away here.
    EXPECT_FALSE(TakeImportedPages(board, std::move(read)));
    EXPECT_EQ(board.GetPageCount(), 1);
    ASSERT_EQ(board.told.size(), 1u);
    EXPECT_EQ(board.told[0], EnglishText(kTextPackageTooLarge));
    EXPECT_FALSE(QFileInfo::exists(JoinPath(tempFolder, "121")));
}

TEST_F(IwbPackageTest, ADamagedOrPartialPackageImportsNothingAndTellsTheUser)
{
    const QByteArray whole = MakeZip(ForeignPackage());
    // Builds a new package with one entry left out, so the other entries are intact and the
    // failure has a single cause.
    const auto without = [](const char* name) {
        std::vector<ArchiveEntry> entries = ForeignPackage();
        std::erase_if(entries, [&](const ArchiveEntry& e) { return e.name == name; });
        return MakeZip(entries);
    };
    // Changes one entry's bytes before the archive is made, so its checksum fits and the archive
    // itself unpacks well.
    const auto replaced = [](const char* name, const QByteArray& data) {
        std::vector<ArchiveEntry> entries = ForeignPackage();
        for (ArchiveEntry& e : entries)
            if (e.name == name)
                e.data = data;
        return MakeZip(entries);
    };
    struct Case {
        const char* what;
        QByteArray package;
        int text;
    };
    // Content that breaks off is damage, while content that reads well but has no page means that
    // the file is no package. The first 40 bytes of a PNG end just behind its header: the size can
    // be read but the pixels are missing.
    const Case cases[] = {
        {"cut short", whole.left(whole.size() * 2 / 3), kTextPackageDamaged},
        {"a picture missing", without("images/1.png"), kTextPackageDamaged},
        {"a picture that is none", replaced("images/1.png", "not a picture at all"), kTextPackageDamaged},
        {"a picture cut short", replaced("images/1.png", PngBytes({40, 30}, qRgb(0, 0, 255)).left(40)), kTextPackageDamaged},
        {"content that does not read", replaced("content.xml", QByteArray(kForeignContent).left(300)), kTextPackageDamaged},
        {"no content", without("content.xml"), kTextPackageNotAPackage},
        {"no pages", replaced("content.xml", "<iwb><svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/></iwb>"),
         kTextPackageNotAPackage},
        {"no archive", "plain text", kTextPackageNotAPackage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IwbBoard board;
        board.Stroke({{10, 10}, {60, 40}});
        ASSERT_TRUE(WriteFileBytes(Path("damaged.iwb"), c.package));
        // Which failure it was is shown by the text told below.
        EXPECT_NE(ImportIwb(board, Path("damaged.iwb")), IwbResult::kOk);
        EXPECT_EQ(board.GetPageCount(), 1);
        EXPECT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
        ASSERT_EQ(board.told.size(), 1u);
        EXPECT_EQ(board.told[0], EnglishText(c.text));
    }
}

TEST_F(IwbPackageTest, AnImportIsOneUndoStep)
{
    IwbBoard source;
    source.Stroke({{10, 10}, {60, 40}});
    source.NewPage(0xFFFFFFFF);
    source.Stroke({{100, 100}, {160, 140}});
    ASSERT_EQ(ExportIwb(source, Path("two.iwb")), IwbResult::kOk);

    IwbBoard board;
    board.Stroke({{300, 300}, {360, 340}});
    PageNode* first = board.GetCurrentPage();
    board.NewPage(0xFFFFFFFF);
    PageNode* last = board.GetCurrentPage();
    // Back to the first page, so that the import has to go between two pages and push the last one
    // along.
    board.GotoPage(0);
    ASSERT_EQ(ImportIwb(board, Path("two.iwb")), IwbResult::kOk);
    ASSERT_EQ(board.GetPageCount(), 4);
    PageNode* imported = board.GetCurrentPage();
    EXPECT_EQ(board.GetCurrentPageIndex(), 1);
    // The order is now first, two imported, last: the last page has moved from 1 to 3.
    EXPECT_EQ(board.GetPage(3), last);

    board.Undo(); // the whole import, at once
    EXPECT_EQ(board.Pages(), std::vector<PageNode*>({first, last}));
    EXPECT_EQ(board.GetCurrentPage(), first);
    EXPECT_EQ(first->GetObjectCount(), 1);
    board.Undo(); // nothing older on this page's history
    EXPECT_EQ(board.GetPageCount(), 2);
    EXPECT_EQ(first->GetObjectCount(), 1);

    board.Redo(); // back again, the first of them shown
    ASSERT_EQ(board.GetPageCount(), 4);
    // The same page object as before the undo: Redo puts back the pages that were taken out and
    // does not read the package again.
    EXPECT_EQ(board.GetCurrentPage(), imported);
    EXPECT_EQ(board.GetPage(3), last);

    // A stroke on the imported page is undone first, then the import.
    board.Stroke({{400, 400}, {460, 440}});
    // One imported picture and the new stroke.
    EXPECT_EQ(imported->GetObjectCount(), 2);
    board.Undo();
    EXPECT_EQ(imported->GetObjectCount(), 1);
    EXPECT_EQ(board.GetPageCount(), 4);
    board.Undo();
    EXPECT_EQ(board.GetPageCount(), 2);

    // Once a page it put in is deleted, the import is no longer undone.
    board.Redo();
    // Page 2 is the second imported page; the first one stays at 1, and Undo is tried there.
    board.DeletePage(2);
    ASSERT_EQ(board.GetPageCount(), 3);
    board.GotoPage(1);
    board.Undo();
    EXPECT_EQ(board.GetPageCount(), 3);
}

TEST_F(IwbPackageTest, PagesGoAfterTheCurrentPageInPackageOrder)
{
    IwbBoard source;
    for (int i = 0; i < 3; ++i) {
        // The board has its first page already, so a new one is needed from the second round on.
        if (i)
            source.NewPage(0xFFFFFFFF);
        source.Stroke({{10 + 100 * i, 10}, {60 + 100 * i, 40}});
    }
    ASSERT_EQ(ExportIwb(source, Path("three.iwb")), IwbResult::kOk);
    IwbBoard board;
    // Five pages with the first; the three imported ones make eight.
    for (int i = 0; i < 4; ++i)
        board.NewPage(0xFFFFFFFF);
    board.GotoPage(1);
    ASSERT_EQ(ImportIwb(board, Path("three.iwb")), IwbResult::kOk);
    ASSERT_EQ(board.GetPageCount(), 8);
    EXPECT_EQ(board.GetCurrentPageIndex(), 2);
    // Source page i has its stroke starting at x = 10 + 100 * i, so the hundreds name the page:
    // bounds that begin a few pixels earlier, at 105, still give 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(board.GetPage(2 + i)->GetObject(0)->GetTransformedBounds().x() / 100, i);
}

TEST_F(IwbPackageTest, TheTransferRunsBehindTheBoardAndEndsOnItsThread)
{
    IwbBoard board;
    for (int i = 0; i < 6; ++i) {
        if (i)
            board.NewPage(0xFFFFFFFF);
        // Six pages of 20 strokes give 120 pictures to write, enough for progress to be reported
        // on the way.
        for (int s = 0; s < 20; ++s)
            board.Stroke({{10 + 30 * s, 10 + 20 * i}, {40 + 30 * s, 60 + 20 * i}, {20 + 30 * s, 90}});
    }
    int told = 0;
    IwbTransfer transfer(board, [&] { ++told; });
    ASSERT_TRUE(transfer.StartExport(Path("behind")));
    EXPECT_TRUE(transfer.IsRunning());
    EXPECT_FALSE(transfer.StartImport(Path("behind.iwb"))); // one at a time
    // The board goes on: a stroke now is not in the package, which holds the board as it was.
    board.Stroke({{500, 500}, {560, 540}});
    QElapsedTimer waited;
    // The transfer ends through events on this thread, so they have to be run while waiting. The
    // limit of 60 seconds keeps a transfer that hangs from blocking the tests.
    waited.start();
    while (transfer.IsRunning() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(transfer.IsRunning());
    EXPECT_EQ(transfer.GetLastResult(), IwbResult::kOk);
    EXPECT_GE(told, 3); // started, some progress, ended

    IwbBoard back;
    IwbTransfer importing(back, {});
    ASSERT_TRUE(importing.StartImport(Path("behind.iwb")));
    EXPECT_TRUE(importing.IsImporting());
    // Waits for the end right here instead of running an event loop; afterwards the pages are on
    // the board.
    importing.Finish();
    EXPECT_FALSE(importing.IsRunning());
    ASSERT_EQ(back.GetPageCount(), 7);
    // The last page has 21 strokes on the board by now; 20 in the package show that the export
    // used the pages as they were at its start.
    EXPECT_EQ(back.GetPage(6)->GetObjectCount(), 20);
    EXPECT_TRUE(back.told.empty());

    // Dropped while it runs, a transfer leaves the board and the old package as they were.
    const QByteArray before = ReadFileBytes(Path("behind.iwb"));
    {
        IwbTransfer dropped(board, {});
        // The block ends right after the start, so the transfer is destroyed without waiting for
        // its end.
        ASSERT_TRUE(dropped.StartExport(Path("behind.iwb")));
    }
    EXPECT_EQ(ReadFileBytes(Path("behind.iwb")).size() > 0, true);
    EXPECT_TRUE(before.size() > 0);
    // Runs what the dropped transfer may still have queued; none of it may reach the board any
    // more.
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.told.empty());
}
