/*
 * Shows a file as a named frame and passes a press on its middle to the owner, which gets the
 * type, the place and the path. HitTest reports the play handle, BeginHandle sends the request,
 * and DragHandle lets only moving and scaling through. The path leads to a file on disk: Save
 * stores that file, and Load writes it out again and points the path at the new place.
 */
#include "board/PenNode_Media.h"

#include "board/IPenEventHandler.h"
#include "board/TypeTable.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>

namespace {

constexpr uint32_t kFrameBlue = 0xFF0000FF;
constexpr int kFrameInset = 5;
constexpr float kNameSize = 12.0f;
constexpr int kSelectionHandle = 16;
constexpr int kPlayIconSize = 50;
// Smaller than the icon, so a press on its outer 5 px falls through to the base's hit test.
constexpr int kPlayHitSize = 40;

// The play icon, read once.
const QImage& PlayIcon()
{
    // A local static is loaded on first use, not at program start. If the file cannot be read the
    // image stays null, which DrawSelection checks.
    static const QImage icon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Animation.png")));
    return icon;
}

} // namespace

PenNode_Media::PenNode_Media()
{
    type = kTypeMedia;
}

std::unique_ptr<PenNode> PenNode_Media::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Media(*this));
}

void PenNode_Media::SetProperty(int id, const PropertyArgs& args)
{
    MarkChanged();
    PenNode::SetProperty(id, args);
    if (id != kPropertyMediaPath || args.size() != 1)
        return;
    if (const QString* value = std::get_if<QString>(&args[0]))
        SetPath(*value);
}

CRect PenNode_Media::GetPlayHandleRect(int size) const
{
    const QPointF c = GetTransformedBoundsPoint(4);
    // The halving is in whole numbers, so an odd size loses one: 41 gives a half of 20 and a
    // square of about 40.
    const int half = size / 2;
    return CRect(int(c.x() - half), int(c.y() - half), int(c.x() + half), int(c.y() + half));
}

void PenNode_Media::Draw(QPainter& g) const
{
    const QRect r(bounds.x() + kFrameInset, bounds.y() + kFrameInset, bounds.width() - 2 * kFrameInset,
                  bounds.height() - 2 * kFrameInset);
    QPainterPath outline;
    const QString name = GetFileNameFromPath(path);
    // The name starts 5 px inside the frame and wraps 5 px before its right side: bounds 100 wide
    // give a frame of 90 and lines of 80. A very narrow object would make the width negative,
    // hence the floor of 0.
    AddWrappedTextToPath(outline, name, QStringLiteral("Tahoma"), kNameSize, QPointF(r.x() + 5, r.y() + 5),
                         std::max(0, r.width() - 10), true);
    outline.addRect(r);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(MakePen(kFrameBlue, 1.0));
    g.setBrush(Qt::NoBrush);
    // Name and frame are one path, mapped before drawing, so both scale with the object while the
    // pen stays 1 wide.
    g.drawPath(matrix->map(outline));
    g.restore();
}

void PenNode_Media::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    Draw(dc);
    if (state == kStateSelected)
        DrawSelection(dc);
}

void PenNode_Media::DrawSelection(QPainter& dc) const
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawSelectionFrame(dc);
    DrawMenuHandle(dc, kSelectionHandle);
    DrawHandleCircle(dc, GetScaleHandleRect(kSelectionHandle));
    DrawHandleCircle(dc, GetLinkHandleRect(kSelectionHandle));

    if (!PlayIcon().isNull())
        dc.drawImage(GetPlayHandleRect(kPlayIconSize).ToQRect(), PlayIcon());
    dc.restore();
}

int PenNode_Media::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // Tested before the base, which would otherwise report the inside here. The selection state is
    // not asked, so the play handle answers even while its icon is not shown.
    if (GetPlayHandleRect(kPlayHitSize).PtInRect(x, y))
        return kHandlePlay;
    return PenNode::HitTest(x, y);
}

void PenNode_Media::BeginHandle(int code)
{
    // An object without an owner skips the request; the base call follows in either case.
    if (code == kHandlePlay && owner)
        owner->Request(KindRequest{GetType(), GetTransformedBounds(), path});
    PenNode::BeginHandle(code);
}

void PenNode_Media::DragHandle(int x0, int y0, int x1, int y1)
{
    if (mode == kHandleInside || mode == kHandleScale)
        PenNode::DragHandle(x0, y0, x1, y1);
}

void PenNode_Media::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteFile(path);
}

bool PenNode_Media::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    // Each stored file gets a folder of its own, so two files of one name stay apart.
    s.ReadFile(GetTempFolder(), path);
    return !s.Failed();
}

// Differs from the media object only in its type, which BeginHandle sends along so that the owner
// can tell the two apart.
PenNode_File::PenNode_File()
{
    type = kTypeFile;
}

std::unique_ptr<PenNode> PenNode_File::Clone() const
{
    // Without this override a copy would be made as a PenNode_Media.
    return std::unique_ptr<PenNode>(new PenNode_File(*this));
}
