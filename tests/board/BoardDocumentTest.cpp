/*
 * Checks reading and writing of whole board documents: versions, pages, objects, animations and
 * recorded steps. Fixtures are built by version as bytes and also kept as files, and a test holds
 * the two equal. The helpers Written and Read pass a document through DataStream in memory, so
 * most tests compare complete byte arrays. Reading accepts exact version numbers, while writing
 * produces the newest form whatever was read. Input that is cut short or has impossible counts
 * must be reported as damage and leave no pages behind.
 */
#include "board/BoardDocument.h"

#include "board/DataStream.h"
#include "board/IPageEventHandler.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Cover.h"
#include "board/PenNode_Table.h"
#include "board/TypeTable.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"
#include "tests/board/DocumentFixtures.h"
#include "tests/board/EveryKindPage.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One object plays both handler roles. Its two base parts have different addresses, which is why
// the tests cast to the matching interface before comparing owners.
class Owner : public IPageEventHandler, public IPenEventHandler {};

QByteArray Written(const BoardDocument& document)
{
    DataStream out(kDocumentStreamCapacity);
    WriteBoardDocument(out, document.pages, document.currentIndex, document.recorder);
    return out.ToByteArray();
}

DocumentRead Read(const QByteArray& bytes, BoardDocument& document, Owner* owner = nullptr)
{
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    // The same pointer is passed twice and converts to each interface in turn; a null owner stays
    // null in both.
    return ReadBoardDocument(in, owner, owner, document);
}

QString FixtureName(int32_t version)
{
    return QStringLiteral("board-document-%1.tavdoc").arg(version);
}

TEST(BoardDocument, FixtureFilesAreTheGeneratedBytes)
{
    // The fuzzers start from these files; VANTORA_WRITE_FIXTURES=1 writes them anew.
    for (int32_t version : kBoardDocumentVersions) {
        SCOPED_TRACE(version);
        const QByteArray bytes = MakeDocumentFixture(FixtureOfVersion(version));
        const QString path = TestDataPath(FixtureName(version));
        // With the variable set this test writes the files and compares nothing. Without it, a
        // change to the generator that is not carried over to the files fails here.
        if (qEnvironmentVariableIsSet("VANTORA_WRITE_FIXTURES"))
            ASSERT_TRUE(WriteFileBytes(path, bytes));
        else
            EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST(BoardDocument, EveryAcceptedVersionReadsPagesObjectsAndRecords)
{
    for (int32_t version : kBoardDocumentVersions) {
        SCOPED_TRACE(version);
        const DocumentFixture fixture = FixtureOfVersion(version);
        Owner owner;
        BoardDocument doc;
        // Reads the stored file, not the generated bytes, so the route through the file is covered
        // too.
        ASSERT_EQ(ReadBoardDocumentFile(TestDataPath(FixtureName(version)), &owner, &owner, doc), DocumentRead::Ok);
        EXPECT_EQ(doc.version, version);
        ASSERT_EQ(doc.pages.size(), size_t(kFixturePageCount));
        EXPECT_EQ(doc.currentIndex, kFixtureCurrentIndex);

        const int32_t kinds[] = {kPagePlain, kPageTransparent, kPageImage};
        // Lined up with the kinds above: the plain page has two objects, the transparent one has
        // one and the image page none.
        const int counts[] = {2, 1, 0};
        for (int i = 0; i < kFixturePageCount; ++i) {
            EXPECT_EQ(doc.pages[i]->GetKind(), kinds[i]);
            EXPECT_EQ(doc.pages[i]->GetObjectCount(), counts[i]);
            EXPECT_EQ(doc.pages[i]->GetOwner(), static_cast<IPageEventHandler*>(&owner));
        }
        const PageNode& first = *doc.pages[0];
        EXPECT_EQ(first.GetId(), kFixtureFirstPageId);
        EXPECT_EQ(doc.pages[1]->GetTransition(), 3);
        EXPECT_EQ(doc.pages[1]->GetBackground(), 0x01FFFFFFu);
        // An image page without a picture is valid and must load as such.
        EXPECT_EQ(static_cast<const PageNode_Image&>(*doc.pages[2]).GetPicture(), nullptr);

        const PenNode& stroke = *first.GetObjects()[0];
        EXPECT_EQ(stroke.GetId(), kFixtureFirstObjectId);
        EXPECT_EQ(stroke.GetOwner(), static_cast<IPenEventHandler*>(&owner));
        EXPECT_EQ(stroke.GetColor(), 0xFF0000FFu);
        EXPECT_FLOAT_EQ(stroke.GetWidth(), 3.0f);
        EXPECT_EQ(stroke.GetMatrix(), QTransform(1, 0, 0, 1, 5, -3));
        // Taken from the fixture of this version, because formats differ in how they store points
        // and the expected coordinates follow from that.
        const std::vector<QPointF> expected = FirstStrokePoints(fixture);
        ASSERT_EQ(stroke.GetPointCount(), int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(stroke.GetPoints()[i].ToPointF(), expected[i]) << i;
        EXPECT_EQ(stroke.GetPoints()[2].visible, 0);
        EXPECT_EQ(stroke.GetPoints()[0].tick, 5000u);
        // Ticks are unsigned, so a stored -7 has to come back as 4294967289 and not be refused or
        // set to 0.
        EXPECT_EQ(doc.pages[1]->GetObjects()[0]->GetPoints()[0].tick, uint32_t(-7));
        EXPECT_EQ(first.GetObjects()[1]->GetLocked(), 1);

        ASSERT_NE(first.GetAnimations(), nullptr);
        ASSERT_EQ(first.GetAnimations()->animations.size(), 1u);
        const CAnimationNode& animation = *first.GetAnimations()->animations[0];
        EXPECT_EQ(animation.objectIds, std::vector<int32_t>{kFixtureFirstObjectId});
        EXPECT_FLOAT_EQ(animation.rotateTotal, 90.0f);
        // Formats without motion paths must give an empty path, and reading has to go on at the
        // right place for the records checked below.
        EXPECT_EQ(animation.path.size(), fixture.motionPath ? 2u : 0u);

        const auto& records = doc.recorder.GetRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0]->kind, kRecPage);
        ASSERT_NE(records[0]->page, nullptr);
        EXPECT_EQ(records[0]->page->GetBackground(), 0xFF0000FFu);
        EXPECT_EQ(records[0]->tick, 7000u);
        EXPECT_EQ(records[1]->kind, kRecObject);
        ASSERT_NE(records[1]->node, nullptr);
        EXPECT_EQ(records[1]->node->GetId(), 112);
        EXPECT_EQ(records[1]->tick, 7100u);
    }
}

TEST(BoardDocument, SavingWritesTheNewestVersionAndRoundTripsByteForByte)
{
    for (int32_t version : kBoardDocumentVersions) {
        SCOPED_TRACE(version);
        BoardDocument doc;
        ASSERT_EQ(Read(MakeDocumentFixture(FixtureOfVersion(version)), doc), DocumentRead::Ok);
        const QByteArray saved = Written(doc);
        // Lowest byte first this is 0x01332C6B, or 20130923, whichever version was read.
        EXPECT_EQ(saved.left(4), HexBytes("6B 2C 33 01"));
        // Older files come back in the newest form: float-text points, their own path.
        DocumentFixture newest = FixtureOfVersion(version);
        // The version alone is changed; the other fields keep what the older fixture held, so
        // saving may change the form of the content but not add to it.
        newest.version = 20130923;
        EXPECT_EQ(saved, MakeDocumentFixture(newest));

        BoardDocument again;
        ASSERT_EQ(Read(saved, again), DocumentRead::Ok);
        EXPECT_EQ(Written(again), saved);
    }
}

TEST(BoardDocument, APageWithEveryKindOfObjectSavesAndOpens)
{
    QTemporaryDir temp;
    const QString tempFolder = JoinPath(temp.path(), QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tempFolder));
    // Set before anything is read, so files unpacked from the document land below the test's own
    // folder and go away with it.
    SetTempFolderForTests(tempFolder);
    // One object of every kind the factory makes, each with what it stores.
    BoardDocument doc;
    doc.pages.push_back(std::make_unique<PageNode>());
    PageNode& page = *doc.pages.back();
    const std::vector<int32_t> kinds = FillPageWithEveryKind(page, temp.path());
    // Guards the test itself: if the helper stopped making one of these kinds, the comparisons
    // below would still pass while covering less.
    for (const int32_t kind : {kTypePicture, kTypeMedia, kTypeFile, kTypeCover, kTypeTable, kTypeText})
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    doc.currentIndex = 0;

    const QByteArray saved = Written(doc);
    Owner owner;
    BoardDocument back;
    ASSERT_EQ(Read(saved, back, &owner), DocumentRead::Ok);
    // The stored film and talk come back as files of the temporary folder, as opening does.
    ASSERT_EQ(back.embeddedFiles.size(), 2u);
    // Reading only collects the embedded files; this call puts them on disk. It comes before the
    // document is saved again, so the film and the talk exist as files by then.
    ASSERT_TRUE(WriteEmbeddedFiles(back.embeddedFiles));
    ASSERT_EQ(back.pages.size(), 1u);
    const auto& objects = back.pages[0]->GetObjects();
    ASSERT_EQ(objects.size(), kinds.size());
    // Objects are matched by position, so a changed stacking order fails as well as a changed
    // type.
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(objects[int(i)]->GetType(), kinds[i]);
        EXPECT_EQ(objects[int(i)]->GetTransformedBounds(), page.GetObjects()[int(i)]->GetTransformedBounds());
    }
    // What was opened saves as it was saved.
    EXPECT_EQ(Written(back), saved);
    SetTempFolderForTests(QString());
}

TEST(BoardDocument, OnePlainPageWithoutRecordsIsSpeltAsTheLayoutSays)
{
    // A new page takes its id from the tick. 0x2A is 42, which appears below both as the integer
    // 2A 00 00 00 and as the text "42".
    ScopedFakeTick tick(0x2A);
    BoardDocument doc;
    doc.pages.push_back(std::make_unique<PageNode>());
    doc.currentIndex = 0;
    // The first three integers are version, page count 1 and current index 0. The page's kind
    // follows at offset 8 and its object count at offset 12, the same places the damage cases
    // below overwrite.
    const QByteArray expected = HexBytes("6B 2C 33 01  01 00 00 00  00 00 00 00"
                                         "00 00 00 00  00 00 00 00  00 00 00 00  FF FF FF FF  2A 00 00 00") +
                                StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000") +
                                StreamText("42") + HexBytes("00  00 00 00 00  00 00 00 00  00 00 00 00");
    EXPECT_EQ(Written(doc), expected);
}

TEST(BoardDocument, OtherVersionsLoadNothing)
{
    // Numbers one day off a known version are refused, so versions are matched exactly and not as
    // a range. The content is that of a valid 20130923 file, which leaves the number as the sole
    // reason for refusal.
    for (int32_t version : {0, 20101115, 20101117, 20130924, -20130923}) {
        SCOPED_TRACE(version);
        DocumentFixture fixture = FixtureOfVersion(20130923);
        fixture.version = version;
        BoardDocument doc;
        // A mark that must survive: a refused version leaves the caller's document as it was.
        doc.currentIndex = 5;
        EXPECT_EQ(Read(MakeDocumentFixture(fixture), doc), DocumentRead::OtherVersion);
        EXPECT_TRUE(doc.pages.empty());
        EXPECT_EQ(doc.currentIndex, 5);
    }
    BoardDocument doc;
    EXPECT_EQ(ReadBoardDocumentFile(QStringLiteral("/no/such/file.tavdoc"), nullptr, nullptr, doc),
              DocumentRead::CannotOpen);
}

TEST(BoardDocument, EveryTruncationIsDamage)
{
    // One format without motion paths and one with them, so cuts fall into both layouts.
    for (int32_t version : {20110914, 20130923}) {
        const QByteArray whole = MakeDocumentFixture(FixtureOfVersion(version));
        // Starts at an empty file and ends one byte short of the whole. Even fewer than four
        // bytes, too few for a version number, count as damage and not as another version.
        for (int length = 0; length < whole.size(); ++length) {
            BoardDocument doc;
            ASSERT_EQ(Read(whole.left(length), doc), DocumentRead::Damaged) << version << " cut at " << length;
            ASSERT_TRUE(doc.pages.empty());
        }
    }
}

// One int32 of the fixture replaced: where, by what.
struct DamageCase {
    const char* what;
    // Counted in bytes from the start of the document; four bytes are replaced from there.
    int offset;
    int32_t value;
};

TEST(BoardDocument, DamagedCountsAndNumbersAreDamage)
{
    const QByteArray whole = MakeDocumentFixture(FixtureOfVersion(20130923));
    // Fixed offsets reach the header and the first page: page count at 4, kind at 8, object count
    // at 12, first object's type at 16. Later fields are found by a text that stands next to them.
    // The point count is the four bytes before the first tick, "5000". The flag comes after
    // "2002", whose stored text takes 12 bytes, and one more byte. A change to the fixture's ticks
    // or ids has to be followed here.
    const DamageCase cases[] = {
        {"page count beyond the pages", 4, 4},
        {"negative page count", 4, -1},
        {"page kind that makes nothing", 8, 4},
        {"object count beyond the objects", 12, 1000000},
        {"type number of a board mode", 16, 21},
        {"point count far beyond the file", int(whole.indexOf(StreamText("5000"))) - 4, 0x7FFFFFFF},
        {"animation flag that is neither 0 nor 1", int(whole.indexOf(StreamText("2002"))) + 12 + 1, 2},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = whole;
        // Writes the value lowest byte first, as the format stores it. The unsigned cast turns -1
        // into FF FF FF FF and keeps the shifts free of the sign.
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + i] = char((uint32_t(c.value) >> (8 * i)) & 0xFF);
        BoardDocument doc;
        EXPECT_EQ(Read(bytes, doc), DocumentRead::Damaged);
        EXPECT_TRUE(doc.pages.empty());
    }
}

} // namespace
