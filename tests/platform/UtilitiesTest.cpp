/*
 * Exercises a mixed set of helpers: number and path text, folders and listings, reading and
 * changing images, fonts, waiting and the screen size. The tests do not depend on each other, and
 * those that touch the disk build their own temporary folder. Pictures are mostly encoded in
 * memory, written out, and read back both from the file and from the bytes, so the two ways of
 * loading can be compared. Paths appear with slashes and with backslashes, since the helpers must
 * take both.
 */
#include "platform/Utilities.h"

#include "platform/Tick.h"
#include "tests/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Encodes a picture of one colour. It is 4 by 3 and not square, so swapped width and height would
// show in the size checks.
QByteArray PngBytes(QRgb colour = 0xFF336699)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(EncodeImageToPng(image, bytes));
    return bytes;
}

} // namespace

TEST(Utilities, FormatFloatDropsTrailingZerosAfterThePoint)
{
    struct Case { float value; const char* text; };
    // Zeros go only after a point, so 10 stays "10" and does not become "1". 0.1f is not exactly
    // 0.1, so the text has to be rounded, and 1234567 must keep all seven digits instead of
    // turning into exponent form.
    const Case cases[] = {{2.5f, "2.5"}, {3.0f, "3"}, {10.0f, "10"}, {0.0f, "0"}, {100.25f, "100.25"},
                          {-1.5f, "-1.5"}, {0.1f, "0.1"}, {1234567.0f, "1234567"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(Utilities, PathPieces)
{
    struct Case { const char* path; const char* extension; const char* name; const char* folder; };
    // The extension is all that follows the last point of the whole path, so a point in a folder
    // name counts: "/home/t.v2/readme" gives "v2/readme". A caller must therefore expect
    // separators in it. Name and folder split at the last separator of either kind, and a path
    // without one comes back whole as both, as with "plain".
    const Case cases[] = {
        {"C:\\pics\\a.png", "png", "a.png", "C:\\pics"},
        {"/home/t/b.tar.gz", "gz", "b.tar.gz", "/home/t"},
        {"/home/t.v2/readme", "v2/readme", "readme", "/home/t.v2"},
        {"C:\\x.d\\file", "d\\file", "file", "C:\\x.d"},
        {"plain", "", "plain", "plain"},
        {"mixed/a\\b.jpg", "jpg", "b.jpg", "mixed/a"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetFileExtension(path), QString::fromLatin1(c.extension));
        EXPECT_EQ(GetFileNameFromPath(path), QString::fromLatin1(c.name));
        EXPECT_EQ(GetFolderFromPath(path), QString::fromLatin1(c.folder));
    }
}

TEST(Utilities, DetectTextEncodingByItsMark)
{
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and "a"
    // is one. The result is 1 for the UTF-16 little endian mark, 2 for big endian, 3 for UTF-8 and
    // 0 for no mark.
    EXPECT_EQ(DetectTextEncoding(QByteArray("\xFF\xFE" "a", 3)), 1);
    EXPECT_EQ(DetectTextEncoding(QByteArray("\xFE\xFF", 2)), 2);
    EXPECT_EQ(DetectTextEncoding(QByteArray("\xEF\xBB\xBF" "x", 4)), 3);
    EXPECT_EQ(DetectTextEncoding(QByteArray("[Main]")), 0);
    // One byte is only half a mark and counts as none.
    EXPECT_EQ(DetectTextEncoding(QByteArray("\xFF", 1)), 0);
    EXPECT_EQ(DetectTextEncoding(QByteArray()), 0);
}

TEST(Utilities, TimeStampHasSixUnpaddedNumbers)
{
    const QString stamp = GetTimeStampText();
    // The second and third numbers start at 1, while the last three may be 0. A padded number such
    // as 07 fails the pattern. Without padding such texts do not sort by time: "-10-" comes before
    // "-9-".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-[1-9]\\d?-[1-9]\\d?-(0|[1-9]\\d?)-(0|[1-9]\\d?)-(0|[1-9]\\d?)$"))
                    .match(stamp)
                    .hasMatch())
        << stamp.toStdString();
}

TEST(Utilities, CreateFolderPathMakesOnlyFoldersAboveAFileName)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    // The last piece is left out when it looks like a file name: "picture.png" is not made, while
    // "d" below, which has no point, is.
    ASSERT_TRUE(CreateFolderPath(base + QStringLiteral("/a/b/picture.png")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/a/b")).isDir());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/a/b/picture.png")));

    // On Linux a backslash is an ordinary character in a name, so it has to be converted before c
    // and d can become two nested folders.
    ASSERT_TRUE(CreateFolderPath(base + QStringLiteral("\\c\\d"))); // stored Windows form
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/c/d")).isDir());

    ASSERT_TRUE(CreateFolderPath(base + QStringLiteral("/e.f/"))); // a trailing separator: a folder
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/e.f")).isDir());

    EXPECT_TRUE(CreateFolderPath(base)); // existing: nothing to do
    // FileExists is true for a folder as well as for a file.
    EXPECT_TRUE(FileExists(base + QStringLiteral("/a")));
    EXPECT_FALSE(FileExists(base + QStringLiteral("/nothing")));
    EXPECT_FALSE(FileExists(QString()));

    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/blocker"), "x"));
    EXPECT_FALSE(CreateFolderPath(base + QStringLiteral("/blocker/sub"))); // a file is in the way
}

TEST(Utilities, DeletingFolderTreesNeverFollowsLinks)
{
    QTemporaryDir dir, outside;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    QDir().mkpath(tree + QStringLiteral("/sub/deeper"));
    ASSERT_TRUE(WriteFileBytes(tree + QStringLiteral("/one.txt"), "1"));
    ASSERT_TRUE(WriteFileBytes(tree + QStringLiteral("/sub/deeper/two.txt"), "2"));
    ASSERT_TRUE(WriteFileBytes(tree + QStringLiteral("/.hidden"), "3"));
    ASSERT_TRUE(WriteFileBytes(outside.filePath(QStringLiteral("keep.txt")), "keep"));
    // The link leads to a folder outside the tree. A deletion that went through it would take
    // keep.txt with it.
    ASSERT_TRUE(QFile::link(outside.path(), tree + QStringLiteral("/sub/link")));

    // This empties the folder, with its subfolders and hidden files, but keeps the folder itself.
    // DeleteFolderTree below removes the folder too.
    DeleteFolderFiles(tree);
    EXPECT_TRUE(QFileInfo(tree).isDir());
    // Hidden and System are asked for so that a left-over .hidden or a broken link would count as
    // content.
    EXPECT_TRUE(QDir(tree).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));

    ASSERT_TRUE(WriteFileBytes(tree + QStringLiteral("/again.txt"), "4"));
    DeleteFolderTree(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));

    DeleteFolderTree(QString()); // must not mean the current folder
    DeleteFolderFiles(QString());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
}

TEST(Utilities, ListingsAppendNamesInOrder)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    QDir().mkpath(base + QStringLiteral("/Folder"));
    QDir().mkpath(base + QStringLiteral("/also.png")); // a folder, whatever its name
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/b.png"), PngBytes()));
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/A.PNG"), PngBytes()));
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/fake.png"), "not a picture"));
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/notes.txt"), "text"));
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral("/x.pngx"), "text"));

    // The entry already in the list must survive, since listings append. That is why the list is
    // cleared before each later call.
    QStringList names{QStringLiteral("kept")};
    ListFileNames(base, names);
    EXPECT_EQ(names, QStringList({"kept", "A.PNG", "b.png", "fake.png", "notes.txt", "x.pngx"}));

    names.clear();
    ListImageFiles(base, names);
    // Here the content decides: fake.png is left out although its name fits, and the folder
    // also.png is no file.
    EXPECT_EQ(names, QStringList({"A.PNG", "b.png"}));

    names.clear();
    ListSubfolderNames(base, names);
    // The order ignores case. By plain character codes "Folder" would come before "also.png".
    EXPECT_EQ(names, QStringList({"also.png", "Folder"}));

    names.clear();
    ListFilesByExtension(base, QStringLiteral("png"), names);
    // Here the name alone decides, and with case: fake.png is in and A.PNG is out. The extension
    // must match as a whole, so x.pngx is out too.
    EXPECT_EQ(names, QStringList({"b.png", "fake.png"}));

    names.clear();
    // A folder that does not exist adds no names.
    ListFileNames(base + QStringLiteral("/missing"), names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(Utilities, ImagesFromFilesAndMemory)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("p.png"));
    const QString svg = dir.filePath(QStringLiteral("v.svg"));
    const QString text = dir.filePath(QStringLiteral("t.png"));
    ASSERT_TRUE(WriteFileBytes(png, PngBytes(0xFF336699)));
    ASSERT_TRUE(WriteFileBytes(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"));
    ASSERT_TRUE(WriteFileBytes(text, "hello"));

    EXPECT_TRUE(IsImageFile(png));
    // An SVG does not count as an image file here, although it is a picture.
    EXPECT_FALSE(IsImageFile(svg));
    EXPECT_FALSE(IsImageFile(text));
    EXPECT_FALSE(IsImageFile(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_FALSE(IsImageFile(dir.path()));

    const QImage loaded = LoadImageFromFile(png);
    ASSERT_EQ(loaded.size(), QSize(4, 3));
    EXPECT_EQ(loaded.pixel(1, 1), 0xFF336699u);
    EXPECT_TRUE(QFile::remove(png)); // nothing holds the file open
    EXPECT_TRUE(LoadImageFromFile(text).isNull());

    EXPECT_TRUE(LoadImageFromMemory(QByteArray()).isNull());
    EXPECT_TRUE(LoadImageFromMemory("garbage").isNull());
    EXPECT_EQ(LoadImageFromMemory(PngBytes()).size(), QSize(4, 3));

    QByteArray out;
    // A null image has nothing to encode, and the call says so by returning false.
    EXPECT_FALSE(EncodeImageToPng(QImage(), out));
}

// Every picture kind the board opens is read by what its bytes are, whatever its name says;
// bytes that only begin like a picture are no picture.
TEST(Utilities, PicturesAreReadByTheirContent)
{
    QTemporaryDir dir;
    // Encodes the same 5 by 4 picture in the asked format. The format is named in the failure
    // message, as a Qt installation without that image plugin fails right here.
    const auto encoded = [](const char* format) {
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(0xFF336699);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, format)) << format;
        return bytes;
    };
    // One pixel of the colour, by hand: Qt writes no GIF.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x33\x66\x99\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
    // An empty size marks a row whose bytes must not load. A default QSize is -1 by -1 and so not
    // valid, which the loop uses to tell the two sorts of rows apart.
    struct ContentCase { const char* what; const char* name; QByteArray bytes; QSize size; };
    const ContentCase cases[] = {
        {"png", "a.png", encoded("PNG"), {5, 4}},
        {"bmp", "a.bmp", encoded("BMP"), {5, 4}},
        {"jpeg", "a.jpg", encoded("JPEG"), {5, 4}},
        {"gif", "a.gif", gif, {1, 1}},
        {"tiff", "a.tif", encoded("TIFF"), {5, 4}},
        {"ico", "a.ico", encoded("ICO"), {5, 4}},
        {"png named bmp", "b.bmp", encoded("PNG"), {5, 4}},
        {"bmp named png", "b.png", encoded("BMP"), {5, 4}},
        {"png signature, then garbage", "c.png", QByteArray("\x89PNG\r\n\x1a\n garbage", 17), {}},
        {"bmp signature, then text", "c.bmp", "BM is not a picture", {}},
        {"gif cut short", "c.gif", gif.left(10), {}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool picture = c.size.isValid();
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_EQ(IsImageFile(path), picture);
        const QImage fromFile = LoadImageFromFile(path);
        const QImage fromMemory = LoadImageFromMemory(c.bytes);
        EXPECT_EQ(fromFile.isNull(), !picture);
        EXPECT_EQ(fromMemory.isNull(), !picture);
        if (!picture)
            continue;
        EXPECT_EQ(fromFile.size(), c.size);
        // The file name must make no difference, so loading from the path and from the bare bytes
        // has to give equal images.
        EXPECT_EQ(fromFile, fromMemory);
        const QRgb centre = fromFile.pixel(c.size.width() / 2, c.size.height() / 2);
        // JPEG does not keep colours exactly, so each channel may be off by 4.
        EXPECT_NEAR(qRed(centre), 0x33, 4);
        EXPECT_NEAR(qGreen(centre), 0x66, 4);
        EXPECT_NEAR(qBlue(centre), 0x99, 4);
    }
}

// Alpha 0 in a pixel means that it is left alone. Visible pixels therefore get at least 1 even
// when 0 is asked for: stored as 0, they could no longer be told from the pixels that were
// transparent before, and a later call could not bring them back.
TEST(Utilities, SetImageAlphaKeepsTransparentPixelsAndNeverStoresZero)
{
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0x00000000);
    // setPixel stores the value as given, so a premultiplied image needs a premultiplied colour:
    // half transparent blue 0x800000FF goes in as 0x80000080.
    image.setPixel(2, 0, qPremultiply(0x800000FF));
    SetImageAlpha(image, 0);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Alpha is checked on a copy without premultiplied colours, after the call has been seen to
    // keep the image's own format.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 1);
    EXPECT_EQ(qAlpha(plain.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(plain.pixel(2, 0)), 1);

    QImage half(2, 1, QImage::Format_ARGB32);
    half.fill(0xFF00FF00);
    SetImageAlpha(half, 128);
    // 128 is 0x80. Without premultiplication the green channel stays at 0xFF and only the alpha
    // byte changes.
    EXPECT_EQ(half.pixel(1, 0), 0x8000FF00u);

    // RGB32 has no alpha and reads back as 255, so the call has to change this image to a format
    // with alpha before 64 can be seen.
    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.fill(0xFF00FF00);
    SetImageAlpha(opaque, 64);
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 64);
}

TEST(Utilities, TimesFontAndTextPath)
{
    const QFont font = CreateTimesFont(13);
    // QFontInfo names the font that was really matched and not the one asked for, so this needs
    // Liberation Serif on the machine.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 13.0);
    QPainterPath path;
    AddTextToPath(path, QStringLiteral("Ab"), 20, CRect(0, 0, 100, 40), false);
    EXPECT_LT(path.boundingRect().left(), 5);
    EXPECT_GT(path.boundingRect().top(), 2);
}

TEST(Utilities, BusyWaitFollowsTheTickAndEndsUnderAFrozenOne)
{
    // The tick stands still during this test, so a wait that watched only the tick would never
    // end.
    ScopedFakeTick frozen;
    const auto start = std::chrono::steady_clock::now();
    BusyWait(30);
    // Measured on the steady clock, as the frozen tick cannot show passing time. Only the lower
    // bound is checked, because a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Utilities, ScreenSizeOfThePrimaryScreen)
{
    EXPECT_GT(GetScreenWidth(), 0);
    EXPECT_GT(GetScreenHeight(), 0);
}
