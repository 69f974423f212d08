/*
 * Keeps a cover that hides what lies under it until it is scratched away. BuildCoverBitmap paints
 * the tile picture across a bitmap of the bounds' size, EraseRect clears pixels in that bitmap,
 * and Draw shows it through the matrix, falling back to the tile alone when there is no bitmap.
 * The bitmap therefore holds the scratches, and rebuilding it loses them.
 */
#include "board/PenNode_Cover.h"

#include "board/BitmapEx.h"
#include "board/IPenEventHandler.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/PictureFiles.h"

#include <QPainter>
#include <algorithm>

namespace {

std::unique_ptr<QImage> CopyOf(const std::unique_ptr<QImage>& image)
{
    return image ? std::make_unique<QImage>(*image) : nullptr;
}

} // namespace

PenNode_Cover::PenNode_Cover()
{
    type = kTypeCover;
}

// Each copy owns its images, so scratching a clone leaves the original as it was.
PenNode_Cover::PenNode_Cover(const PenNode_Cover& other)
    : PenNode(other), coverBitmap(CopyOf(other.coverBitmap)), tileImage(CopyOf(other.tileImage))
{
}

std::unique_ptr<PenNode> PenNode_Cover::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Cover(*this));
}

// A null picture keeps the current tile. An existing bitmap does not change until BuildCoverBitmap
// runs again.
void PenNode_Cover::SetTileImage(const QImage& picture)
{
    MarkChanged();
    if (!picture.isNull())
        tileImage = std::make_unique<QImage>(picture);
}

void PenNode_Cover::SetProperty(int id, const PropertyArgs& args)
{
    PenNode::SetProperty(id, args);
    if (id != kPropertyTextureImage || args.size() != 1)
        return;
    if (const QImage* picture = std::get_if<QImage>(&args[0]))
        SetTileImage(*picture);
}

void PenNode_Cover::BuildCoverBitmap()
{
    MarkChanged();
    // Dropped first, so each early return below leaves no bitmap and not one of an outdated size.
    coverBitmap.reset();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // A cover far larger than any board (a damaged document) would take gigabytes: it is
    // drawn from its tile picture alone and cannot be scratched.
    if (qint64(bounds.width()) * bounds.height() > kMaxPicturePixels)
        return;
    auto bitmap = std::make_unique<QImage>(bounds.size(), QImage::Format_ARGB32);
    if (bitmap->isNull())
        return;
    bitmap->fill(Qt::transparent);
    if (tileImage) {
        QPainter g(bitmap.get());
        g.fillRect(bitmap->rect(), QBrush(*tileImage));
    }
    coverBitmap = std::move(bitmap);
}

void PenNode_Cover::RecalcBounds()
{
    // Builds only when there is none, so recalculating the bounds keeps earlier scratches.
    if (!coverBitmap)
        BuildCoverBitmap();
}

bool PenNode_Cover::IsEqual(const PenNode& other) const
{
    const auto* cover = dynamic_cast<const PenNode_Cover*>(&other);
    // The negations compare presence alone: covers differ if just one has a bitmap, and the pixels
    // are compared only when both do.
    if (!cover || !PenNode::IsEqual(other) || !coverBitmap != !cover->coverBitmap)
        return false;
    return !coverBitmap || *coverBitmap == *cover->coverBitmap;
}

void PenNode_Cover::EraseRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    const QRect r = GetTransformedBounds();
    // Page coordinates become bitmap pixels by subtracting the top-left corner of the transformed
    // bounds. With that corner at x = 100, erasing from 90 to 120 gives -10 to 20, clamped to
    // columns 0 to 19, as the right and bottom edges are exclusive.
    int x0 = left - r.x(), y0 = top - r.y();
    int x1 = right - r.x(), y1 = bottom - r.y();
    if (x1 <= 0 || y1 <= 0 || !coverBitmap)
        return;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    // Beyond the bitmap there is nothing to clear (a gesture may have stretched the cover).
    x1 = std::min({x1, r.width(), coverBitmap->width()});
    y1 = std::min({y1, r.height(), coverBitmap->height()});
    {
        BitmapEx pixels(*coverBitmap);
        for (int j = y0; j < y1; ++j)
            for (int i = x0; i < x1; ++i)
                pixels.SetPixel(i, j, 0);
    }
    if (owner)
        owner->Redraw();
}

void PenNode_Cover::Draw(QPainter& g) const
{
    if (!coverBitmap && !tileImage)
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    // Combined with the painter's own transform, not replacing it, so any page scaling or offset
    // already set still applies.
    g.setWorldTransform(*matrix, true);
    if (coverBitmap)
        g.drawImage(bounds, *coverBitmap);
    else
        g.fillRect(bounds, QBrush(*tileImage));
    g.restore();
}

void PenNode_Cover::DrawOnDevice(QPainter& dc) const
{
    if (!tileImage || state == kStateHidden)
        return;
    Draw(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

void PenNode_Cover::DrawSelection(QPainter& dc) const
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawSelectionFrame(dc);
    dc.restore();
}

int PenNode_Cover::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // The inside is the only target; no resize handle is ever reported.
    return InsideTransformedBounds(QPointF(x, y)) ? kHandleInside : kHandleNone;
}

void PenNode_Cover::Save(DataStream& s) const
{
    PenNode::Save(s);
    // Load reads the images in this order, bitmap before tile. Storing the bitmap is what
    // preserves the scratches.
    s.WriteImage(coverBitmap.get()).WriteImage(tileImage.get());
}

bool PenNode_Cover::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    s.ReadImage(coverBitmap).ReadImage(tileImage);
    // Scratching works on ARGB pixels; a stored bitmap may decode into another format.
    if (coverBitmap && coverBitmap->format() != QImage::Format_ARGB32)
        coverBitmap->convertTo(QImage::Format_ARGB32);
    return !s.Failed();
}
