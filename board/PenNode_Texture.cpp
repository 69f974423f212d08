#include "board/PenNode_Texture.h"

#include "board/TypeTable.h"
#include "platform/CardinalSpline.h"
#include "platform/LineCaps.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kTextureTension = 0.6;
// The nib the texture is laid with: a slanted, broadened pen.
const QTransform kTextureNib(2, 2, 2, 1, 1, 1);

} // namespace

PenNode_Texture::PenNode_Texture()
{
    type = kTypeTexture;
    width = 5.0f;
}

std::unique_ptr<PenNode> PenNode_Texture::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Texture(*this));
}

void PenNode_Texture::SetImage(const QImage& picture)
{
    image.Set(picture);
    MarkChanged();
}

void PenNode_Texture::SetAlpha(int value)
{
    image.SetAlpha(value);
    MarkChanged();
}

void PenNode_Texture::SetProperty(int id, const PropertyArgs& args)
{
    PenNode_Curve::SetProperty(id, args);
    if (id != kPropertyTextureImage || args.size() != 1)
        return;
    if (const QImage* picture = std::get_if<QImage>(&args[0]))
        SetImage(*picture);
}

QPen PenNode_Texture::TexturePen() const
{
    // tiles laid in page pixels, so the pieces drawn while the pen moves meet seamlessly
    return QPen(QBrush(*image.Get()), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void PenNode_Texture::DrawIncrementPiece(QPainter& g)
{
    if (!image)
        return;
    QPen pen = TexturePen();
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    g.setRenderHint(QPainter::Antialiasing, true);
    StrokeWithNib(g, CardinalSplinePath(NewestPoints(), kTextureTension), pen, kTextureNib);
}

void PenNode_Texture::Draw(QPainter& g) const
{
    if (!image)
        return;
    g.setRenderHint(QPainter::Antialiasing, true);
    DrawRuns(g, TexturePen(), kTextureTension, LineEnds(), &kTextureNib);
}

void PenNode_Texture::Save(DataStream& s) const
{
    PenNode_Curve::Save(s);
    image.Write(s);
}

bool PenNode_Texture::Load(DataStream& s)
{
    if (!PenNode_Curve::Load(s))
        return false;
    image.Read(s);
    return !s.Failed();
}

bool PenNode_Texture::DrawsConcurrently() const
{
    // The texture brush is built from the object's picture while drawing, on one thread.
    return false;
}
