// Inputs the fuzzers found harmful, read the way the fuzz targets read them: nothing may
// overflow, and whatever loads saves, loads again and then saves the same bytes.
#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Cover.h"
#include "board/PropertyIds.h"
#include "board/PenNodeFactory.h"
#include "tests/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

bool BoundsFit(const QRect& r)
{
    return r.width() >= 0 && r.height() >= 0 && int64_t(r.x()) + r.width() <= INT32_MAX && int64_t(r.y()) + r.height() <= INT32_MAX &&
           std::abs(int64_t(r.x())) <= 1000000000 && std::abs(int64_t(r.y())) <= 1000000000;
}

QByteArray SavedObject(const PenNode& object)
{
    DataStream out;
    SavePenNode(out, object);
    return out.ToByteArray();
}

std::unique_ptr<PenNode> LoadObject(const QByteArray& bytes, int32_t version = kNewestFileVersion)
{
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    in.SetFileVersion(version);
    return LoadPenNode(in);
}

// An object record behind one byte that picks the document version (as the fuzzer feeds it).
struct ObjectFinding {
    const char* file;
    bool loads;
};

TEST(FuzzFindings, ObjectRecordsWithRectanglesBeyondTheIntegers)
{
    const ObjectFinding findings[] = {
        {"object-rect-edge-below-int-range.bin", false},
        {"object-rect-width-int-min.bin", false},
        {"object-rect-edge-beyond-int-range.bin", false},
    };
    for (const ObjectFinding& f : findings) {
        SCOPED_TRACE(f.file);
        const QByteArray input = ReadFileBytes(TestDataPath(QString::fromLatin1(f.file)));
        ASSERT_FALSE(input.isEmpty());
        const int32_t version = kBoardDocumentVersions[uint8_t(input[0]) % std::size(kBoardDocumentVersions)];
        std::unique_ptr<PenNode> object = LoadObject(input.mid(1), version);
        EXPECT_EQ(object != nullptr, f.loads);
        if (!object)
            continue;
        EXPECT_TRUE(BoundsFit(object->GetBounds()));
        std::unique_ptr<PenNode> again = LoadObject(SavedObject(*object));
        ASSERT_NE(again, nullptr);
        const QByteArray second = SavedObject(*again);
        EXPECT_EQ(SavedObject(*LoadObject(second)), second);
    }
}

struct DocumentFinding {
    const char* file;
    DocumentRead result;
};

TEST(FuzzFindings, DocumentsWithRectanglesOrPointsBeyondTheIntegers)
{
    const DocumentFinding findings[] = {
        {"document-rect-edge-beyond-int-range.tavdoc", DocumentRead::Damaged},
        {"document-point-far-off-the-page.tavdoc", DocumentRead::Damaged},
        {"table-cell-wider-than-the-integers.tavdoc", DocumentRead::Damaged},
        {"table-cell-at-the-first-integer.tavdoc", DocumentRead::Damaged},
    };
    for (const DocumentFinding& f : findings) {
        SCOPED_TRACE(f.file);
        BoardDocument doc;
        ASSERT_EQ(ReadBoardDocumentFile(TestDataPath(QString::fromLatin1(f.file)), nullptr, nullptr, doc), f.result);
        for (const auto& page : doc.pages)
            for (const auto& object : page->GetObjects())
                EXPECT_TRUE(BoundsFit(object->GetBounds())) << object->GetBounds().x();
    }
}

TEST(FuzzFindings, FarOffPointsKeepTheBoundsInsideTheIntegers)
{
    // What the second document above did on its way: bounds of points ~2e9 px away.
    for (float far : {2.2e9f, -3.0e38f}) {
        PenNode object;
        object.AddPoint(10.0f, 10.0f, 1, 0);
        object.AddPoint(far, -far, 1, 0);
        object.RecalcBounds();
        EXPECT_TRUE(BoundsFit(object.GetBounds())) << far;
        EXPECT_EQ(object.GetBounds().x(), far > 0 ? 5 : -1000000000);
    }
}

TEST(FuzzFindings, HostileStrokesDrawWithoutOverflow)
{
    // A pen of width 3e38 under a stroke with two points at y = 3e9: drawing them once
    // converted floats beyond the int range into pixel columns and rows.
    BoardDocument doc;
    ASSERT_EQ(ReadBoardDocumentFile(TestDataPath(QStringLiteral("stroke-width-and-point-beyond-int-range.tavdoc")),
                                    nullptr, nullptr, doc),
              DocumentRead::Ok);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0]->GetObjectCount(), 2);
    QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter g(&picture);
        doc.pages[0]->DrawAll(g);
    }
    EXPECT_EQ(picture.pixel(200, 200), 0xffff0000u) << "the wide stroke covers the page beside its line";
    EXPECT_EQ(picture.pixel(50, 120), 0xff0000ffu) << "the far stroke runs down from (50, 50)";
}

TEST(FuzzFindings, FarOffOrStretchedObjectsDrawWithoutOverflow)
{
    // Found by drawing every page of fuzzed documents: a handle square centred 2.5e10 px
    // away, and the line to the rotate handle of a selected object 1.6e10 px away, were
    // truncated to int unbounded; the centre of an arc's square near the integers' end
    // overflowed its sum, a table's header lines summed beyond the integers, and the texts of
    // a table sheared a million times over crashed the glyph cache of the drawing library, and
    // the length label of a selected line billions of pixels long overflowed the int it is shown as;
    // table texts sheared a thousand times crashed the glyph cache too, and a dashed stroke of
    // long sides was cut into millions of dashes.
    for (const char* file : {"handle-point-beyond-int-range.tavdoc", "selected-object-far-off-the-page.tavdoc",
                             "arc-square-far-off-the-page.tavdoc", "table-lines-summing-beyond-the-integers.tavdoc",
                             "table-sheared-a-million-times.tavdoc", "rounded-rectangle-near-the-integers-end.tavdoc",
                             "line-longer-than-the-integers.tavdoc", "table-text-sheared-a-thousand-times.tavdoc",
                             "dashed-stroke-of-millions-of-dashes.tavdoc"}) {
        SCOPED_TRACE(file);
        BoardDocument doc;
        if (ReadBoardDocumentFile(TestDataPath(QString::fromLatin1(file)), nullptr, nullptr, doc) != DocumentRead::Ok)
            continue; // refusing it is as good as drawing it
        QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter g(&picture);
        for (const auto& page : doc.pages)
            page->DrawAll(g);
    }
}

TEST(FuzzFindings, ObjectsFarLargerThanABoardTakeNoGiantPictureOrPath)
{
    // A cover and a table of a fuzzed document each asked for a picture of their own size,
    // 3 and 4.6 GB, and a cone's and a cube's dashes for a billion pieces. The documents draw;
    // the cover is drawn from its tile alone.
    for (const char* file : {"cover-far-larger-than-a-board.tavdoc", "table-far-larger-than-a-board.tavdoc",
                             "cone-far-wider-than-a-board.tavdoc", "cube-edges-from-end-to-end-of-the-integers.tavdoc"}) {
        SCOPED_TRACE(file);
        BoardDocument doc;
        if (ReadBoardDocumentFile(TestDataPath(QString::fromLatin1(file)), nullptr, nullptr, doc) != DocumentRead::Ok)
            continue;
        QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter g(&picture);
        for (const auto& page : doc.pages) {
            page->DrawAll(g);
            for (const auto& object : page->GetObjects())
                if (const auto* cover = dynamic_cast<const PenNode_Cover*>(object)) {
                    EXPECT_TRUE(cover->GetCoverBitmap() == nullptr ||
                                qint64(cover->GetBounds().width()) * cover->GetBounds().height() <= 64'000'000);
                }
        }
    }
    PenNode_Cover cover;
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::green);
    cover.SetTileImage(tile);
    cover.SetProperty(kPropertyRect, {CRect(0, 0, 20000, 20000)});
    cover.RecalcBounds();
    EXPECT_EQ(cover.GetCoverBitmap(), nullptr);
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter g(&picture);
        cover.DrawOnDevice(g);
    }
    EXPECT_EQ(picture.pixel(20, 20), 0xff00ff00u) << "what the cover hides stays hidden";
}

} // namespace
