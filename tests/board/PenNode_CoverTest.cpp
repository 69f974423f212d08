/*
 * Builds covers from a small tile image, scratches rectangles out of them and checks the result in
 * the cover's bitmap and on a green page. A cover needs its tile and its rectangle before
 * BuildCoverBitmap makes the bitmap that EraseRect clears. Scratch rectangles are in page
 * coordinates, while bitmap pixels count from the cover's top-left corner. Further tests check
 * that only moving changes its placement, and that the scratched pixels survive cloning and
 * saving.
 */
#include "board/PenNode_Cover.h"

#include "board/IPenEventHandler.h"
#include "board/PenNodeFactory.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct RedrawCounter : IPenEventHandler {
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

// One flat colour makes every covered pixel look the same, however the tile is laid out over the
// larger cover.
QImage Tile()
{
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(qRgb(200, 150, 0));
    return tile;
}

// A 100 x 80 cover at (50, 40), finished as the board finishes it on release.
std::unique_ptr<PenNode_Cover> FinishedCover()
{
    auto cover = std::make_unique<PenNode_Cover>();
    cover->SetProperty(kPropertyTextureImage, {Tile()});
    cover->SetProperty(kPropertyRect, {CRect(50, 40, 150, 120)});
    // Comes last because it works from the tile and the rectangle set above; without either there
    // is nothing to show.
    cover->BuildCoverBitmap();
    return cover;
}

// Counts only fully transparent pixels; each comparison adds 1 or 0.
int ClearPixels(const QImage& bitmap)
{
    int clear = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            clear += qAlpha(bitmap.pixel(x, y)) == 0;
    return clear;
}

// The green background makes see-through parts recognisable: a scratched or missing cover leaves
// (0, 160, 0).
QImage DrawOverGreen(PenNode& object)
{
    QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(0, 160, 0));
    QPainter g(&image);
    object.DrawOnDevice(g);
    return image;
}

} // namespace

TEST(PenNode_Cover, ScratchingClearsExactlyTheOverlapAndShowsWhatLiesBelow)
{
    struct EraseCase { const char* what; CRect rect; int cleared; };
    // The bitmap covers x 50 to 150 and y 40 to 120. The second rectangle overlaps it from x 50 to
    // 65 and y 50 to 80, so 15 x 30 = 450 pixels clear.
    const EraseCase cases[] = {
        {"30 x 30 at the top-left corner", {50, 40, 80, 70}, 900},
        {"over the left edge: only the overlap", {35, 50, 65, 80}, 15 * 30},
        {"over the bottom-right corner", {140, 110, 170, 140}, 10 * 10},
        {"wholly to the left", {10, 50, 40, 80}, 0},
        {"wholly above", {60, 0, 90, 30}, 0},
        {"wholly to the right", {160, 50, 190, 80}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the cover so that it is destroyed after it, as the cover is given its
        // address.
        RedrawCounter owner;
        auto cover = FinishedCover();
        cover->SetOwner(&owner, 1);
        cover->EraseRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        EXPECT_EQ(ClearPixels(*cover->GetCoverBitmap()), c.cleared);
    }
    auto cover = FinishedCover();
    cover->EraseRect(50, 40, 80, 70);
    const QImage image = DrawOverGreen(*cover);
    EXPECT_EQ(image.pixel(60, 50), qRgb(0, 160, 0));   // scratched: the page shows through
    EXPECT_EQ(image.pixel(100, 100), qRgb(200, 150, 0)); // still covered
    EXPECT_EQ(image.pixel(160, 100), qRgb(0, 160, 0));

    // Moved, it scratches where it now stands.
    cover->Translate(20, 0);
    cover->EraseRect(130, 90, 140, 100);
    // The cover's corner is now at (70, 40), so page point (130, 90) is bitmap pixel (60, 50).
    EXPECT_EQ(qAlpha(cover->GetCoverBitmap()->pixel(60, 50)), 0);
}

TEST(PenNode_Cover, OnlyEverMovedNeverTurnedScaledOrFaded)
{
    auto cover = FinishedCover();
    const QTransform before = cover->GetMatrix();
    cover->Scale(2, 2);
    cover->Rotate(30);
    cover->SetAlpha(10);
    EXPECT_EQ(cover->GetMatrix(), before);
    EXPECT_EQ(qAlpha(cover->GetCoverBitmap()->pixel(10, 10)), 255);
    // Inside or nothing: no rotate, menu, scale or link handle.
    for (const QPoint p : {QPoint(100, 20), QPoint(150, 40), QPoint(150, 120), QPoint(50, 120), QPoint(51, 119)}) {
        const int code = cover->HitTest(p.x(), p.y());
        EXPECT_TRUE(code == kHandleNone || code == kHandleInside) << code;
    }
    EXPECT_EQ(cover->HitTest(100, 80), kHandleInside);
    cover->SetState(kStateHidden);
    EXPECT_EQ(cover->HitTest(100, 80), kHandleNone);
    EXPECT_EQ(DrawOverGreen(*cover).pixel(100, 80), qRgb(0, 160, 0));
}

TEST(PenNode_Cover, WithoutATileOrASizeThereIsNothingToShow)
{
    PenNode_Cover bare;
    bare.SetProperty(kPropertyRect, {CRect(50, 40, 150, 120)});
    bare.BuildCoverBitmap();
    EXPECT_EQ(DrawOverGreen(bare).pixel(100, 80), qRgb(0, 160, 0));

    // A cover dragged out to nothing gets no bitmap, and scratching it does nothing.
    for (const CRect r : {CRect(50, 40, 50, 120), CRect(50, 40, 150, 40), CRect(50, 40, 20, 10)}) {
        PenNode_Cover flat;
        flat.SetProperty(kPropertyTextureImage, {Tile()});
        flat.SetProperty(kPropertyRect, {r});
        flat.BuildCoverBitmap();
        EXPECT_EQ(flat.GetCoverBitmap(), nullptr);
        // With no bitmap present, the call has to return without touching one.
        flat.EraseRect(0, 0, 200, 200);
    }
}

TEST(PenNode_Cover, ScratchedPixelsSurviveCopiesAndSaving)
{
    auto cover = FinishedCover();
    cover->EraseRect(50, 40, 80, 70);
    const auto copy = cover->Clone();
    DataStream s;
    SavePenNode(s, *cover);
    const auto read = LoadPenNode(s);
    ASSERT_TRUE(read);
    for (const PenNode* object : {copy.get(), read.get()}) {
        const auto& c = dynamic_cast<const PenNode_Cover&>(*object);
        ASSERT_TRUE(c.GetCoverBitmap() && c.GetTileImage());
        EXPECT_EQ(ClearPixels(*c.GetCoverBitmap()), 900);
        // Scratching is stored in the alpha channel, so the format must still have one after the
        // image was read back.
        EXPECT_EQ(c.GetCoverBitmap()->format(), QImage::Format_ARGB32);
        EXPECT_EQ(DrawOverGreen(const_cast<PenNode&>(*object)).pixel(60, 50), qRgb(0, 160, 0));
        EXPECT_EQ(DrawOverGreen(const_cast<PenNode&>(*object)).pixel(100, 100), qRgb(200, 150, 0));
    }
    // The picture is stored as PNG: both images are optional-image records after the base.
    const QByteArray bytes = s.ToByteArray();
    // Each PNG file starts with this signature, so two matches mean the scratched bitmap and the
    // tile were both stored.
    EXPECT_EQ(bytes.count(QByteArray("\x89PNG", 4)), 2);
}
