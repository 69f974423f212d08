/*
 * Carries a finished picture along with a text object's fields and draws it stretched into the
 * bounds, or draws the plain text while there is none. SetPicture replaces the picture, resizes
 * the bounds and drops any undecoded bytes together, while Load takes the picture and those bytes
 * from the record and leaves the bounds as the text part read them. A copy duplicates the image,
 * so each object owns its own.
 */
#include "subjects/PenNode_Phoneticize.h"

#include "board/TypeTable.h"
#include "platform/Gfx.h"

#include <QPainter>

namespace {

constexpr int kDefaultRenderSize = 40;

std::unique_ptr<QImage> CopyOf(const QImage* image)
{
    return image ? std::make_unique<QImage>(*image) : nullptr;
}

} // namespace

PenNode_Phoneticize::PenNode_Phoneticize()
{
    type = kTypePhoneticize;
}

PenNode_Phoneticize::PenNode_Phoneticize(const PenNode_Text& text, const QImage& rendered) : PenNode_Text(text)
{
    type = kTypePhoneticize;
    SetPicture(rendered);
}

void PenNode_Phoneticize::SetPicture(const QImage& rendered)
{
    // A text without a character to draw gives a picture of no size: it would leave an
    // object nobody can see or select.
    if (rendered.isNull() || rendered.width() <= 0 || rendered.height() <= 0)
        return;
    // Kept as its PNG keeps it, so that a picture read back compares equal to it.
    picture = std::make_unique<QImage>(rendered.convertToFormat(QImage::Format_ARGB32));
    // These bytes belong to an earlier picture, and Save hands them to the stream beside the new
    // one.
    undecoded.clear();
    bounds.setSize(rendered.size());
    MarkChanged();
}

PenNode_Phoneticize::PenNode_Phoneticize(const PenNode_Phoneticize& other)
    : PenNode_Text(other), picture(CopyOf(other.picture.get())), undecoded(other.undecoded)
{
}

PenNode_Phoneticize::~PenNode_Phoneticize() = default;

int PenNode_Phoneticize::RenderSize(const PenNode_Text& text)
{
    const StreamFont* font = text.GetFont();
    if (!font)
        return kDefaultRenderSize;
    // Measures just the first character. A height that truncates to 0 falls back to the default of
    // 40.
    const int height = int(MeasureText(FontFromStream(*font), text.GetText().left(1)).height());
    return height > 0 ? height : kDefaultRenderSize;
}

std::unique_ptr<PenNode> PenNode_Phoneticize::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Phoneticize(*this));
}

bool PenNode_Phoneticize::IsEqual(const PenNode& other) const
{
    const auto* pinyin = dynamic_cast<const PenNode_Phoneticize*>(&other);
    // The paired negations compare presence, so the dereferences below have a value on both sides.
    if (!pinyin || GetText() != pinyin->GetText() || !GetFont() != !pinyin->GetFont() || !picture != !pinyin->picture)
        return false;
    if (GetFont() && !(*GetFont() == *pinyin->GetFont()))
        return false;
    if (picture && *picture != *pinyin->picture)
        return false;
    return PenNode::IsEqual(other);
}

void PenNode_Phoneticize::Draw(QPainter& g) const
{
    if (!picture) {
        PenNode_Text::Draw(g);
        return;
    }
    g.save();
    // The true combines the matrix with the painter's present transform instead of replacing it.
    g.setWorldTransform(*matrix, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(QRectF(bounds), *picture);
    g.restore();
}

void PenNode_Phoneticize::Save(DataStream& s) const
{
    PenNode_Text::Save(s);
    s.WriteImage(picture.get(), undecoded);
}

bool PenNode_Phoneticize::Load(DataStream& s)
{
    if (!PenNode_Text::Load(s))
        return false;
    s.ReadImage(picture, &undecoded);
    // QImage counts different formats as unequal, so a decoded picture is brought to the format
    // SetPicture uses.
    if (picture && picture->format() != QImage::Format_ARGB32)
        *picture = picture->convertToFormat(QImage::Format_ARGB32);
    MarkChanged();
    return !s.Failed();
}
