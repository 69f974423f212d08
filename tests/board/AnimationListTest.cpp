/*
 * Checks the stored form of an animation list, its copying and its behaviour on damaged input. One
 * pair of helpers describes the same two animations twice, as bytes built by hand and as objects,
 * so Save and Load are each measured against an independent source. The two helpers have to be
 * changed together. The file version set on the stream decides whether motion paths are expected
 * in the bytes.
 */
#include "board/AnimationList.h"

#include "board/DataStream.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A made-up address with no object behind it. It serves for comparing owners, so nothing run in
// these tests may call through it.
IPenEventHandler* const kOwner = reinterpret_cast<IPenEventHandler*>(std::uintptr_t(0x1000));

// Step 1 of 2: a rotate animation by -90 degrees in steps of 15 over objects 5 and -2 with
// a one-point path, then a scale animation with the defaults, no objects and no path.
QByteArray TwoAnimations(bool withPaths)
{
    // A path of no points is still a stored count of 0 in the newer form, while the older form has
    // no such field at all. The two differ by four bytes for each animation.
    const QByteArray noPath = withPaths ? HexBytes("00000000") : QByteArray();
    // Integers are stored lowest byte first: FEFFFFFF is -2 and E8030000 is tick 1000. The header
    // is step, finished flag and count. In each animation the rotate step is written twice, 15 and
    // 15 here, 10 and 10 in the second.
    return HexBytes("01000000 00000000 02000000")
        + HexBytes("03000000 07000000") + StreamText("-90.000000") + StreamText("2.000000")
        + StreamText("15.000000") + StreamText("15.000000") + HexBytes("02000000 05000000 FEFFFFFF")
        + (withPaths ? HexBytes("01000000 E8030000") + StreamText("1.500000") + StreamText("2.250000") + HexBytes("00")
                     : QByteArray())
        + HexBytes("02000000 07000000") + StreamText("360.000000") + StreamText("2.000000")
        + StreamText("10.000000") + StreamText("10.000000") + HexBytes("00000000") + noPath;
}

std::unique_ptr<AnimationList> MakeTwoAnimations()
{
    auto list = std::make_unique<AnimationList>(kOwner);
    list->step = 1;
    auto rotate = std::make_unique<CAnimationNode>(kOwner);
    rotate->kind = kAnimationRotate;
    rotate->pageId = 7;
    rotate->rotateTotal = -90.0f;
    rotate->rotateStep = 15.0f;
    rotate->objectIds = {5, -2};
    rotate->SetPath({PointNode(1.5f, 2.25f, 0, 1000)});
    auto scale = std::make_unique<CAnimationNode>(kOwner);
    scale->kind = kAnimationScale;
    scale->pageId = 7;
    // Differs from the default of 0.1 and does not appear in the bytes above, so the tests can
    // tell a clone, which keeps 0.5, from a loaded animation, which falls back to 0.1.
    scale->scaleStep = 0.5f;
    list->animations.push_back(std::move(rotate));
    list->animations.push_back(std::move(scale));
    return list;
}

std::unique_ptr<DataStream> StreamOf(const QByteArray& bytes, int32_t version = kNewestFileVersion)
{
    auto stream = std::make_unique<DataStream>(bytes.constData(), uint32_t(bytes.size()));
    // Must be set before Load, which goes by it to decide whether a path follows the object ids.
    stream->SetFileVersion(version);
    return stream;
}

} // namespace

TEST(AnimationList, RecordMatchesTheStoredBytesBothWays)
{
    DataStream written;
    MakeTwoAnimations()->Save(written);
    EXPECT_EQ(written.ToByteArray().toHex(' '), TwoAnimations(true).toHex(' '));

    const auto stream = StreamOf(TwoAnimations(true));
    AnimationList read(kOwner);
    ASSERT_TRUE(read.Load(*stream));
    // Nothing left over means that each field was read at its full width; a reader that stopped
    // early could still pass the checks below.
    EXPECT_EQ(stream->BytesLeft(), 0u);
    EXPECT_EQ(read.step, 1);
    EXPECT_EQ(read.finished, 0);
    ASSERT_EQ(read.animations.size(), 2u);
    const CAnimationNode& rotate = *read.animations[0];
    EXPECT_EQ(rotate.kind, kAnimationRotate);
    EXPECT_EQ(rotate.pageId, 7);
    EXPECT_EQ(rotate.rotateTotal, -90.0f);
    EXPECT_EQ(rotate.rotateStep, 15.0f);
    EXPECT_EQ(rotate.scaleTarget, 2.0f);
    EXPECT_EQ(rotate.objectIds, (std::vector<int32_t>{5, -2}));
    EXPECT_EQ(rotate.path, (std::vector<PointNode>{PointNode(1.5f, 2.25f, 0, 1000)}));
    EXPECT_EQ(rotate.owner, kOwner);
    EXPECT_EQ(read.animations[1]->scaleStep, 0.1f) << "the scale step is not stored";

    DataStream again;
    read.Save(again);
    EXPECT_EQ(again.ToByteArray(), TwoAnimations(true));
}

TEST(AnimationList, DocumentsBeforeMotionPathsStoreNone)
{
    // Paths came with 20121203 and stay in every later format.
    struct Case { int32_t version; bool path; };
    const Case cases[] = {{20101116, false}, {20110914, false}, {20121203, true}, {20130923, true}, {20991231, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const auto stream = StreamOf(TwoAnimations(c.path), c.version);
        AnimationList read(kOwner);
        ASSERT_TRUE(read.Load(*stream));
        // Reading a path where none is stored, or skipping one that is, would shift the second
        // animation and leave the wrong number of bytes.
        EXPECT_EQ(stream->BytesLeft(), 0u);
        ASSERT_EQ(read.animations.size(), 2u);
        EXPECT_EQ(read.animations[0]->path.empty(), !c.path);
        EXPECT_EQ(read.animations[0]->objectIds, (std::vector<int32_t>{5, -2}));
        EXPECT_EQ(read.animations[1]->kind, kAnimationScale);
    }
}

TEST(AnimationList, ShortOrDamagedStreamFailsAndLeavesAnEmptyList)
{
    const QByteArray full = TwoAnimations(true);
    // Stops one byte short of the full record, which would load. Each shorter length has to fail,
    // wherever in a field it ends.
    for (int cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const auto stream = StreamOf(full.left(cut));
        // The target already holds two animations and step 1, so the checks show that a failed
        // load clears old content as well as the part just read.
        const auto read = MakeTwoAnimations();
        EXPECT_FALSE(read->Load(*stream));
        EXPECT_TRUE(read->animations.empty());
        EXPECT_EQ(read->step, 0);
    }
    struct Case { const char* what; QByteArray bytes; };
    // FFFFFF7F is 2147483647 and FFFFFFFF is -1. mid(12) skips the three header integers these
    // bytes replace. The last case has no objects and ends right after its path count, so that
    // count cannot be met.
    const Case cases[] = {
        {"absurd animation count", HexBytes("00000000 00000000 FFFFFF7F") + full.mid(12)},
        {"negative animation count", HexBytes("00000000 00000000 FFFFFFFF") + full.mid(12)},
        {"absurd path point count",
         full.left(12) + HexBytes("03000000 07000000") + StreamText("1") + StreamText("1") + StreamText("1")
             + StreamText("1") + HexBytes("00000000 FFFFFF7F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stream = StreamOf(c.bytes);
        AnimationList read(kOwner);
        EXPECT_FALSE(read.Load(*stream));
        EXPECT_TRUE(read.animations.empty());
    }
}

TEST(AnimationList, CloneIsADeepCopy)
{
    const auto made = MakeTwoAnimations();
    const AnimationList& original = *made;
    const std::unique_ptr<AnimationList> copy = original.Clone();
    EXPECT_EQ(copy->step, 1);
    EXPECT_EQ(copy->owner, kOwner);
    ASSERT_EQ(copy->animations.size(), 2u);
    EXPECT_NE(copy->animations[0].get(), original.animations[0].get());
    EXPECT_EQ(copy->animations[1]->scaleStep, 0.5f) << "a copy keeps what is not stored";

    // Equal bytes cover the stored fields; the scale step had to be checked on its own because
    // Save leaves it out.
    DataStream a;
    DataStream b;
    original.Save(a);
    copy->Save(b);
    EXPECT_EQ(a.ToByteArray(), b.ToByteArray());

    // Changes nested data of the copy, a path point and the id list, since sharing would show
    // there even with separate animation objects.
    copy->animations[0]->path[0].x = 99.0f;
    copy->animations[0]->objectIds.push_back(8);
    EXPECT_EQ(original.animations[0]->path[0].x, 1.5f);
    EXPECT_EQ(original.animations[0]->objectIds.size(), 2u);
}
