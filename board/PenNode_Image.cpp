/*
 * Holds a picture in one of two forms, at most one at a time: decoded pixels in image, or a PNG
 * file's bytes in packed with their size in packedSize. GetImage decodes the packed form on demand
 * and keeps the result in unpacked, so the first drawing pays for it. Whatever replaces the
 * picture resets all these fields together, and an edit of the pixels goes through Unpack first.
 * Bounds and picture are independent: Draw stretches the one into the other, and only SetRect
 * keeps the aspect ratio.
 */
#include "board/PenNode_Image.h"

#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/IwbFolders.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/Utilities.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace {

// Taken off each side by Draw and added back by ImportSvgElement, so the two must use the same
// value.
constexpr int kPictureInset = 5;

} // namespace

PenNode_Image::PenNode_Image()
{
    type = kTypePicture;
}

// Written out because neither the unique_ptr nor the atomic can be copied by default. The copy
// gets its own pixels in image, which SetAlpha edits in place, but shares the read-only ones in
// unpacked, so a clone of a drawn picture is not decoded again.
PenNode_Image::PenNode_Image(const PenNode_Image& other)
    : PenNode(other), image(other.image ? std::make_unique<QImage>(*other.image) : nullptr), undecoded(other.undecoded),
      packed(other.packed), packedSize(other.packedSize), unpacked(other.unpacked.load())
{
}

std::unique_ptr<PenNode> PenNode_Image::Clone() const
{
    // The copy constructor is protected, so make_unique could not reach it.
    return std::unique_ptr<PenNode>(new PenNode_Image(*this));
}

void PenNode_Image::SetImage(const QImage& picture)
{
    MarkChanged();
    // A null picture is stored as no image at all, so a non-null pointer means there are pixels to
    // draw.
    image = picture.isNull() ? nullptr : std::make_unique<QImage>(picture);
    undecoded.clear();
    packed.clear();
    packedSize = QSize();
    unpacked.store(nullptr);
}

void PenNode_Image::SetImageFromFile(const QString& path)
{
    MarkChanged();
    SetImage(LoadPictureFile(path).image);
}

void PenNode_Image::SetImageFromPackage(const QString& path)
{
    QFile file(path);
    QByteArray bytes = !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Size and format are asked of the reader without decoding the pixels. An empty path or a file
    // that cannot be opened leaves no bytes, fails the format test and takes the ordinary file
    // route.
    const QSize size = reader.size();
    // The product is taken in 64 bits, because width times height can overflow an int before it is
    // compared with the limit.
    if (reader.format() != "png" || !size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) {
        SetImageFromFile(path); // every other picture as a picture file
        return;
    }
    // Must come before the two assignments below, since SetImage clears packed and packedSize.
    SetImage(QImage());
    packed = std::move(bytes);
    packedSize = size;
}

const QImage* PenNode_Image::GetImage() const
{
    if (image || packed.isEmpty())
        return image.get();
    std::shared_ptr<const QImage> made = unpacked.load();
    if (!made) {
        // Two painters may make it at once: both make the same pixels, one of them is kept.
        // Bytes that break inside make a null picture, kept too: they are not read again.
        made = std::make_shared<const QImage>(QImage::fromData(packed, "PNG"));
        unpacked.store(made);
    }
    return made->isNull() ? nullptr : made.get(); // kept by the object until its picture changes
}

void PenNode_Image::Unpack()
{
    if (image || packed.isEmpty())
        return;
    // GetImage decodes from packed, so the copy has to be taken before the bytes are cleared. From
    // here on Save writes the edited pixels, not the file's old bytes.
    if (const QImage* made = GetImage())
        image = std::make_unique<QImage>(*made);
    packed.clear();
    packedSize = QSize();
    unpacked.store(nullptr);
}

void PenNode_Image::SetProperty(int id, const PropertyArgs& args)
{
    PenNode::SetProperty(id, args);
    if (args.size() != 1)
        return;
    if (id == kPropertyPicturePath) {
        if (const QString* path = std::get_if<QString>(&args[0]))
            SetImageFromFile(*path);
    } else if (id == kPropertyPictureImage) {
        if (const QImage* picture = std::get_if<QImage>(&args[0]))
            SetImage(*picture);
    }
}

void PenNode_Image::SetRect(int left, int top, int right, int bottom)
{
    MarkChanged();
    // packedSize gives the proportions of a picture kept as bytes, so placing it does not decode
    // it. With neither form the size is empty and the bounds stay as they were.
    const QSize size = image ? image->size() : packedSize;
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const double w = size.width(), h = size.height();
    const int rw = right - left, rh = bottom - top;
    const double sx = rw / w, sy = rh / h;
    double scale;
    int dx = 0, dy = 0;
    // The smaller of the two scales fits both sides, and the space left on the other side is
    // halved. A 200 x 100 picture in a 100 x 100 rectangle at the origin has sx 0.5 and sy 1, so
    // dy is 25 and the bounds become 0, 25 with size 100 x 50.
    if (sx > sy) {
        scale = sy;
        dx = int(rw - w * sy) / 2;
    } else {
        scale = sx;
        dy = int(rh - h * sx) / 2;
    }
    bounds = QRect(left + dx, top + dy, int(w * scale), int(h * scale));
}

void PenNode_Image::SetAlpha(int alpha)
{
    MarkChanged();
    Unpack();
    if (image)
        SetImageAlpha(*image, alpha);
}

void PenNode_Image::Draw(QPainter& g) const
{
    const QImage* picture = GetImage();
    if (!picture)
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Combined with the painter's present transform instead of replacing it; the restore below
    // takes it off again.
    g.setWorldTransform(*matrix, true);
    g.drawImage(QRect(bounds.x() + kPictureInset, bounds.y() + kPictureInset, bounds.width() - 2 * kPictureInset,
                      bounds.height() - 2 * kPictureInset),
                *picture);
    g.restore();
}

void PenNode_Image::DrawOnDevice(QPainter& dc) const
{
    // HasPicture does not decode, so a PNG whose bytes break inside still passes here and can show
    // its selection, while Draw then paints nothing.
    if (!HasPicture() || state == kStateHidden)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_Image::Save(DataStream& s) const
{
    PenNode::Save(s);
    // A picture kept as its PNG bytes is stored as they are.
    s.WriteImage(image.get(), packed.isEmpty() ? undecoded : packed);
}

bool PenNode_Image::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    // A reused object must drop its old packed picture, or Save would prefer those bytes to the
    // ones just read into undecoded.
    packed.clear();
    packedSize = QSize();
    unpacked.store(nullptr);
    s.ReadImage(image, &undecoded);
    return !s.Failed();
}

void PenNode_Image::ImportSvgElement(CXmlNodeWrapper& element)
{
    int x = 0, y = 0, w = 0, h = 0;
    for (int i = 0; i < element.NumAttributes(); ++i) {
        const QString name = element.GetAttribName(i);
        const QString value = element.GetAttribValue(i);
        if (name == QLatin1String("x"))
            x = ParseLongPrefix(value);
        else if (name == QLatin1String("y"))
            y = ParseLongPrefix(value);
        else if (name == QLatin1String("width"))
            w = ParseLongPrefix(value);
        else if (name == QLatin1String("height"))
            h = ParseLongPrefix(value);
        else if (name == QLatin1String("xlink:href"))
            SetImageFromPackage(IwbImportedFile(IwbImportFolder(), value));
    }
    // Widened so that the inset in Draw lands on the element's own rectangle: x 10 and width 100
    // give bounds at 5 of width 110, drawn at 10 and 100 wide. Set directly, not by SetRect, so
    // the picture fills the element's rectangle whatever its proportions, and the attributes may
    // come in any order.
    bounds = QRect(x - kPictureInset, y - kPictureInset, w + 2 * kPictureInset, h + 2 * kPictureInset);
}
