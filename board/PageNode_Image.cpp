/*
 * Paints a page's white ground and its picture, and replaces, copies and stores that picture.
 * Command and SetPicture put in a new picture, DrawBackground shows it, and Save and Load pass it
 * to the stream after the base record, in the same order. The picture and the undecoded bytes are
 * kept in step: replacing the one drops the other.
 */
#include "board/PageNode_Image.h"

#include "board/DataStream.h"
#include "platform/Gfx.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QPainter>

PageNode_Image::PageNode_Image()
{
    kind = kPageImage;
}

PageNode_Image::PageNode_Image(const PageNode_Image& other)
    : PageNode(other), picture(other.picture ? std::make_unique<QImage>(*other.picture) : nullptr),
      undecoded(other.undecoded)
{
}

PageNode_Image::~PageNode_Image() = default;

std::unique_ptr<PageNode> PageNode_Image::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not reach it.
    return std::unique_ptr<PageNode>(new PageNode_Image(*this));
}

void PageNode_Image::DrawBackground(QPainter& dc)
{
    int32_t width = 0, height = 0;
    PageSize(width, height);
    dc.fillRect(QRect(0, 0, width, height), Qt::white);
    if (!picture)
        return;
    // Pan, then zoom about the zoom centre, each after the one before.
    const QPointF centre = GetZoomCentre();
    QTransform m;
    AppendTranslate(m, panX, panY);
    AppendScaleAt(m, zoom, zoom, centre);
    dc.save();
    // True combines m with the painter's own transform instead of replacing it.
    dc.setTransform(m, true);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawImageFit(dc, *picture, CRect(0, 0, GetScreenWidth(), GetScreenHeight()));
    dc.restore();
}

void PageNode_Image::Command(int id, const QStringList& args)
{
    if (id != kPageCommandLoadPicture || args.size() != 1)
        return;
    const QImage loaded = LoadImageFromFile(args[0]);
    // A file that fails to load removes the earlier picture, whereas SetPicture ignores a null
    // image.
    picture = loaded.isNull() ? nullptr : std::make_unique<QImage>(loaded);
    undecoded.clear();
    MarkChanged();
}

void PageNode_Image::SetPicture(const QImage& image)
{
    if (image.isNull())
        return;
    picture = std::make_unique<QImage>(image);
    undecoded.clear();
    MarkChanged();
}

void PageNode_Image::Save(DataStream& stream) const
{
    PageNode::Save(stream);
    stream.WriteImage(picture.get(), undecoded);
}

bool PageNode_Image::Load(DataStream& stream)
{
    if (!PageNode::Load(stream))
        return false;
    stream.ReadImage(picture, &undecoded);
    return !stream.Failed();
}
