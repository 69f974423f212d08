/*
 * Checks the media node's play handle, dragging, drawing and storage. Nodes come from the factory
 * and get their rectangle and path through properties. Gestures run as BeginHandle, which sets the
 * mode, then DragHandle, which reports a transform to the owner. The owner used here records
 * reports without applying them, so a test sees the request and not its effect. The storage test
 * saves to a stream, loads in the same order and then writes the carried files into a temporary
 * folder.
 */
#include "board/PenNode_Media.h"

#include "board/IPenEventHandler.h"
#include "board/PenNodeFactory.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the last play request but the whole list of transforms, so a test can tell a drag that
// sent nothing from one that sent a neutral value. The sixth argument of OnTransform is not
// recorded.
struct MediaOwner : IPenEventHandler {
    QString played;
    CRect playedRect;
    std::vector<std::tuple<int32_t, float, float, float, float>> transforms;
    void Request(const KindRequest& request) override
    {
        played = request.path;
        playedRect = CRect::FromQRect(request.rect);
    }
    void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float) override
    {
        transforms.emplace_back(op, dx, dy, sx, sy);
    }
};

// Goes through CreatePenNode, so the type number is tested along with the class it yields: 18 by
// default, 19 in the storage test.
std::unique_ptr<PenNode_Media> MediaAt(const CRect& r, const QString& path, int type = 18)
{
    std::unique_ptr<PenNode> made = CreatePenNode(type);
    auto* media = dynamic_cast<PenNode_Media*>(made.get());
    EXPECT_TRUE(media);
    // Ownership passes from the base pointer to the typed one; without release() both would delete
    // the same node.
    made.release();
    std::unique_ptr<PenNode_Media> object(media);
    object->SetProperty(kPropertyRect, {r});
    object->SetProperty(kPropertyMediaPath, {path});
    return object;
}

} // namespace

TEST(PenNode_Media, PlayHandleIsHitOver40PxAndAsksTheOwnerToPlay)
{
    MediaOwner owner;
    auto media = MediaAt(CRect(100, 100, 300, 200), QStringLiteral("/films/volcano.mp4"));
    media->SetOwner(&owner, 1);
    EXPECT_EQ(media->GetPlayHandleRect(50), CRect(175, 125, 225, 175));
    // centre (200, 150): the 40 px square is 180..219 by 130..169
    struct HitCase { QPoint at; int code; };
    // The point (178, 150) lies inside the 50 px rectangle checked above but outside the 40 px hit
    // square, so it counts as the inside of the node.
    const HitCase hits[] = {{{180, 130}, kHandlePlay}, {{219, 169}, kHandlePlay}, {{220, 150}, kHandleInside},
                            {{178, 150}, kHandleInside}, {{300, 200}, kHandleScale}, {{400, 150}, kHandleNone}};
    for (const auto& h : hits) {
        SCOPED_TRACE(testing::Message() << h.at.x() << "," << h.at.y());
        EXPECT_EQ(media->HitTest(h.at.x(), h.at.y()), h.code);
    }
    media->BeginHandle(kHandlePlay);
    EXPECT_EQ(owner.played, QStringLiteral("/films/volcano.mp4"));
    EXPECT_EQ(owner.playedRect, CRect(100, 100, 300, 200));
    EXPECT_EQ(media->GetMode(), kHandlePlay);

    media->SetState(kStateHidden);
    EXPECT_EQ(media->HitTest(200, 150), kHandleNone);
}

TEST(PenNode_Media, MovesAndScalesButNeverTurnsAndASmallOneOnlyGrows)
{
    MediaOwner owner;
    auto media = MediaAt(CRect(0, 0, 30, 30), QStringLiteral("a.swf")); // 42 px diagonal
    media->SetOwner(&owner, 1);
    // The rotate handle can be begun, yet dragging it must leave the owner's list empty.
    media->BeginHandle(kHandleRotate);
    media->DragHandle(30, 0, 60, 30);
    EXPECT_TRUE(owner.transforms.empty());
    media->BeginHandle(kHandleScale);
    media->DragHandle(30, 30, 20, 20); // toward the top-left corner: it would shrink
    EXPECT_TRUE(owner.transforms.empty());
    media->DragHandle(30, 30, 60, 60);
    ASSERT_EQ(owner.transforms.size(), 1u);
    EXPECT_EQ(std::get<0>(owner.transforms[0]), kTransformScale);
    // The corner goes from (30, 30) to (60, 60), twice as far from the top-left corner at (0, 0),
    // hence the factor 2.
    EXPECT_NEAR(std::get<3>(owner.transforms[0]), 2.0f, 1e-4);
    media->BeginHandle(kHandleInside);
    media->DragHandle(10, 10, 15, 8);
    ASSERT_EQ(owner.transforms.size(), 2u);
    // A move sends the pointer's difference, 15 - 10 = 5 and 8 - 10 = -2, with both scale factors
    // left at 1.
    EXPECT_EQ(owner.transforms[1], std::make_tuple(int32_t(kTransformMove), 5.0f, -2.0f, 1.0f, 1.0f));
}

TEST(PenNode_Media, DrawsAFrameWithTheNameAndThePlayIconWhenSelected)
{
    auto media = MediaAt(CRect(50, 50, 350, 250), QStringLiteral("C:\\lessons\\WWWWWW.avi"));
    // Each call starts from a fresh white page, so ink from an earlier state cannot leak into the
    // next check.
    const auto draw = [&] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        media->DrawOnDevice(g);
        return image;
    };
    QImage image = draw();
    // the frame 5 px inside the bounds, blue; the name in the upper middle of it
    EXPECT_GT(ColorShare(image, QRect(100, 54, 200, 2), qRgb(0, 0, 255), 130), 0.9);
    EXPECT_GT(ColorShare(image, QRect(160, 60, 80, 20), qRgb(0, 0, 255), 160), 0.02);
    EXPECT_EQ(ColorShare(image, QRect(60, 100, 30, 30), qRgb(255, 255, 255), 0), 1.0);
    // Exact white in the middle shows that an unselected node has no play icon; the same square is
    // measured again after selection.
    EXPECT_EQ(ColorShare(image, QRect(175, 125, 50, 50), qRgb(255, 255, 255), 0), 1.0);

    media->SetState(kStateSelected);
    image = draw();
    EXPECT_LT(ColorShare(image, QRect(175, 125, 50, 50), qRgb(255, 255, 255), 0), 0.9); // the play icon
    media->SetState(kStateHidden);
    EXPECT_EQ(ColorShare(draw(), QRect(0, 0, 400, 300), qRgb(255, 255, 255), 0), 1.0);
}

TEST(PenNode_Media, StoredFilesOfOneNameLoadIntoFoldersOfTheirOwn)
{
    QTemporaryDir temp;
    SetTempFolderForTests(JoinPath(temp.path(), QStringLiteral("tmp")));
    QDir().mkpath(JoinPath(temp.path(), QStringLiteral("tmp")));
    QDir().mkpath(JoinPath(temp.path(), QStringLiteral("a")));
    QDir().mkpath(JoinPath(temp.path(), QStringLiteral("b")));
    const QString first = JoinPath(temp.path(), QStringLiteral("a/talk.ppt"));
    const QString second = JoinPath(temp.path(), QStringLiteral("b/talk.ppt"));
    // Same file name, different contents: if one load overwrote the other, the contents read back
    // at the end would show it.
    WriteFileBytes(first, "first talk");
    WriteFileBytes(second, "second talk");

    DataStream s;
    SavePenNode(s, *MediaAt(CRect(0, 0, 100, 100), first, 19));
    SavePenNode(s, *MediaAt(CRect(0, 0, 100, 100), second, 19));
    // Nothing creates gone.mp4, so this save has a path but no file behind it.
    SavePenNode(s, *MediaAt(CRect(0, 0, 100, 100), JoinPath(temp.path(), QStringLiteral("gone.mp4"))));

    // One stream serves for writing and reading. Declarators are initialised from left to right,
    // so the nodes come back in the order they were saved.
    const auto a = LoadPenNode(s), b = LoadPenNode(s), gone = LoadPenNode(s);
    ASSERT_TRUE(a && b && gone);
    ASSERT_TRUE(WriteEmbeddedFiles(s.TakeEmbeddedFiles()));
    EXPECT_EQ(a->GetType(), 19);
    const QString pathA = dynamic_cast<PenNode_Media&>(*a).GetPath();
    const QString pathB = dynamic_cast<PenNode_Media&>(*b).GetPath();
    EXPECT_EQ(QFileInfo(pathA).fileName(), QStringLiteral("talk.ppt"));
    EXPECT_EQ(QFileInfo(pathB).fileName(), QStringLiteral("talk.ppt"));
    EXPECT_NE(pathA, pathB);
    EXPECT_EQ(ReadFileBytes(pathA), "first talk");
    EXPECT_EQ(ReadFileBytes(pathB), "second talk");
    // The slash after tmp matters: a file directly in tmp has a folder path without it and would
    // fail, so each file must sit in a subfolder.
    for (const QString& p : {pathA, pathB})
        EXPECT_TRUE(QFileInfo(p).absolutePath().startsWith(JoinPath(temp.path(), QStringLiteral("tmp/"))));
    // A file missing at save time reads back as an empty path.
    EXPECT_TRUE(dynamic_cast<PenNode_Media&>(*gone).GetPath().isEmpty());
    // A file missing when the node was saved must not count as a stream error.
    EXPECT_FALSE(s.Failed());
    SetTempFolderForTests(QString());
}
