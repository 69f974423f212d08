/*
 * Checks how a picture object fits, draws, stores and imports its image, using small solid-colour
 * pictures so that one pixel tells whether the picture, its margin or the background is at a spot.
 * A picture has to be given before the rectangle, because the fitted bounds come from the
 * picture's proportions. Drawing is judged on a white canvas, storage on the raw record bytes as
 * well as on the object read back, and import on real files in a temporary folder.
 */
#include "board/PenNode_Image.h"

#include "board/DataStream.h"
#include "board/PenNodeFactory.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/IwbFolders.h"
#include "platform/Paths.h"
#include "platform/XmlTree.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Whatever the object leaves undrawn stays white, so a white pixel in the result means nothing was
// painted there. The hidden case relies on DrawOnDevice taking the state into account.
QImage Render(PenNode& object)
{
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    object.DrawOnDevice(g);
    return canvas;
}

} // namespace

TEST(PenNode_Image, FitsThePictureIntoTheRectangleKeepingItsShape)
{
    struct FitCase { const char* what; QSize picture; CRect rect; QRect bounds; };
    // CRect holds edges while QRect holds position and size. For the tall case, 50 x 100 goes into
    // a 200 x 200 square at scale 2, giving 100 x 200; the 100 px left over in width are split
    // evenly, so x = 10 + 50 = 60.
    const FitCase cases[] = {
        {"wide into a square: centred vertically", {200, 100}, {0, 0, 200, 200}, {0, 50, 200, 100}},
        {"tall into a square: centred horizontally", {50, 100}, {10, 20, 210, 220}, {60, 20, 100, 200}},
        {"same shape: fills it", {40, 30}, {100, 100, 180, 160}, {100, 100, 80, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PenNode_Image image;
        // The picture goes in first: the rectangle is fitted to its proportions on arrival, and
        // without a picture it would be ignored.
        image.SetProperty(kPropertyPictureImage, {Solid(c.picture.width(), c.picture.height(), qRgb(0, 0, 255))});
        image.SetProperty(kPropertyRect, {c.rect});
        EXPECT_EQ(image.GetBounds(), c.bounds);
    }
    // Without a picture the rectangle changes nothing.
    PenNode_Image empty;
    empty.SetProperty(kPropertyRect, {CRect(0, 0, 100, 100)});
    EXPECT_EQ(empty.GetBounds(), QRect());
}

TEST(PenNode_Image, DrawsThePicture5PxInsideItsBoundsAndNothingWhenHidden)
{
    PenNode_Image image;
    image.SetProperty(kPropertyPictureImage, {Solid(100, 50, qRgb(0, 0, 255))});
    image.SetProperty(kPropertyRect, {CRect(100, 100, 300, 200)});
    // Both have the shape 2:1, so the rectangle is filled and the picture itself covers x 105 to
    // 295 and y 105 to 195. The pixels below lie about 3 px either side of those edges.
    ASSERT_EQ(image.GetBounds(), QRect(100, 100, 200, 100));
    QImage canvas = Render(image);
    EXPECT_EQ(canvas.pixel(102, 150), qRgb(255, 255, 255)); // the 5 px margin stays clear
    EXPECT_EQ(canvas.pixel(108, 150), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(291, 191), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(297, 150), qRgb(255, 255, 255));

    // Moved by its matrix, the picture goes along.
    image.Translate(50, 0);
    // The picture now covers x 155 to 345: 120 was blue before the move and 340 was white.
    canvas = Render(image);
    EXPECT_EQ(canvas.pixel(120, 150), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(340, 150), qRgb(0, 0, 255));

    image.SetState(kStateHidden);
    EXPECT_EQ(ColorShare(Render(image), QRect(0, 0, 400, 300), qRgb(255, 255, 255), 0), 1.0);
}

TEST(PenNode_Image, StoresThePictureAsPngAndReadsItBack)
{
    PenNode_Image image;
    QImage picture = Solid(6, 4, qRgba(10, 200, 30, 255));
    // One fully transparent corner shows that the alpha channel survives the round trip.
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.SetImage(picture);
    image.SetProperty(kPropertyRect, {CRect(0, 0, 60, 40)});

    DataStream s;
    SavePenNode(s, image);
    // The record ends with byte 1 and a blob whose bytes are the PNG file.
    const QByteArray bytes = s.ToByteArray();
    const int png = bytes.indexOf(QByteArray("\x89PNG", 4));
    // Guards the reads below: a missing signature gives -1, and the flag and length need five
    // bytes before it.
    ASSERT_GT(png, 5);
    EXPECT_EQ(uint8_t(bytes[png - 5]), 1);
    const QByteArray length = bytes.mid(png - 4, 4);
    // The little-endian length in front of the PNG must reach exactly to the end of the record.
    EXPECT_EQ(png + qFromLittleEndian<uint32_t>(length.constData()), uint32_t(bytes.size()));

    const auto read = LoadPenNode(s);
    ASSERT_TRUE(read);
    const auto* copy = dynamic_cast<const PenNode_Image*>(read.get());
    ASSERT_TRUE(copy && copy->GetImage());
    EXPECT_EQ(copy->GetImage()->pixel(3, 2), qRgba(10, 200, 30, 255));
    EXPECT_EQ(qAlpha(copy->GetImage()->pixel(0, 0)), 0);
    EXPECT_EQ(copy->GetBounds(), image.GetBounds());

    // A picture object without a picture stores byte 0 for it.
    PenNode_Image empty;
    // An XML file cannot be decoded as a picture, so the object stays without one.
    empty.SetImageFromFile(TestDataPath(QStringLiteral("xml-unclosed-element.xml")));
    EXPECT_EQ(empty.GetImage(), nullptr);
    DataStream e;
    empty.Save(e);
    EXPECT_EQ(e.ToByteArray().right(1), QByteArray(1, '\0'));
}

TEST(PenNode_Image, ImportsOnlyPicturesInsideTheImportFolder)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    const QString folder = IwbImportFolder();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(QDir().mkpath(JoinPath(folder, QStringLiteral("images"))));
    Solid(8, 8, qRgb(255, 0, 0)).save(JoinPath(folder, QStringLiteral("images/a.png")));
    // This file exists and is a valid picture, so the absolute path is refused for its location
    // and not because reading failed.
    Solid(8, 8, qRgb(0, 255, 0)).save(JoinPath(temp.path(), QStringLiteral("outside.png")));

    struct ImportCase { const char* what; const char* href; bool loaded; };
    const ImportCase cases[] = {
        {"a picture of the package", "images/a.png", true},
        {"written with a backslash", "images\\a.png", true},
        {"climbing out of the folder", "../outside.png", false},
        {"an absolute path", nullptr, false},
    };
    const QString absolute = JoinPath(temp.path(), QStringLiteral("outside.png"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XmlNodePtr element = XmlNode::MakeElement(QStringLiteral("svg:image"));
        element->SetAttribute(QStringLiteral("x"), QStringLiteral("30"));
        element->SetAttribute(QStringLiteral("y"), QStringLiteral("40"));
        element->SetAttribute(QStringLiteral("width"), QStringLiteral("100"));
        element->SetAttribute(QStringLiteral("height"), QStringLiteral("50"));
        element->SetAttribute(QStringLiteral("xlink:href"), c.href ? QString::fromLatin1(c.href) : absolute);
        CXmlNodeWrapper wrapper(element);
        PenNode_Image image;
        image.ImportSvgElement(wrapper);
        EXPECT_EQ(image.GetImage() != nullptr, c.loaded);
        // The picture itself covers exactly the element's rectangle.
        EXPECT_EQ(image.GetBounds(), QRect(25, 35, 110, 60));
    }
    // Without a size, 10 x 10 around its position.
    const XmlNodePtr bare = XmlNode::MakeElement(QStringLiteral("svg:image"));
    bare->SetAttribute(QStringLiteral("x"), QStringLiteral("7"));
    CXmlNodeWrapper wrapper(bare);
    PenNode_Image image;
    image.ImportSvgElement(wrapper);
    // The missing y counts as 0, so the corner is 7 - 5 = 2 and 0 - 5 = -5.
    EXPECT_EQ(image.GetBounds(), QRect(2, -5, 10, 10));
    SetTempFolderForTests(QString());
}

TEST(PenNode_Image, APackagesPngIsKeptAsItsBytesUntilItIsDrawn)
{
    QTemporaryDir temp;
    const QString png = JoinPath(temp.path(), QStringLiteral("a.png"));
    const QString jpeg = JoinPath(temp.path(), QStringLiteral("b.jpg"));
    const QString broken = JoinPath(temp.path(), QStringLiteral("c.png"));
    ASSERT_TRUE(Solid(40, 20, qRgb(0, 0, 255)).save(png));
    ASSERT_TRUE(Solid(40, 20, qRgb(0, 0, 255)).save(jpeg));
    // The first 60 bytes still hold the PNG signature and the header chunk, 33 bytes together, but
    // the pixel data is cut off.
    ASSERT_TRUE(WriteFileBytes(broken, ReadFileBytes(png).left(60)));

    PenNode_Image picture;
    picture.SetImageFromPackage(png);
    ASSERT_TRUE(picture.HasPicture());
    picture.SetRect(0, 0, 100, 100); // its size is known from the file's header
    // 40 x 20 scales by 2.5 to 100 x 50, centred with 25 px above and below.
    EXPECT_EQ(picture.GetBounds(), QRect(0, 25, 100, 50));
    // Stored as the file's very bytes.
    DataStream saved;
    picture.Save(saved);
    EXPECT_TRUE(saved.ToByteArray().endsWith(ReadFileBytes(png)));
    // Drawn, and a copy draws too.
    const auto copy = picture.Clone();
    EXPECT_EQ(Render(picture).pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(Render(*copy).pixel(50, 50), qRgb(0, 0, 255));
    // Its pixels changed become the object's own.
    picture.SetAlpha(128);
    EXPECT_EQ(qAlpha(picture.GetImage()->pixel(5, 5)), 128);
    // The copy was made before the change and keeps its opaque pixels, so editing one object must
    // not reach its clone.
    EXPECT_EQ(qAlpha(static_cast<const PenNode_Image&>(*copy).GetImage()->pixel(5, 5)), 255);

    PenNode_Image other; // any other picture is read at once
    other.SetImageFromPackage(jpeg);
    ASSERT_TRUE(other.GetImage());
    EXPECT_EQ(other.GetImage()->size(), QSize(40, 20));

    PenNode_Image cut; // a PNG that breaks inside has no pixels and draws nothing
    cut.SetImageFromPackage(broken);
    EXPECT_EQ(cut.GetImage(), nullptr);
    cut.SetRect(0, 0, 100, 100);
    EXPECT_EQ(Render(cut).pixel(50, 50), qRgb(255, 255, 255));
}
