/*
 * Turns selected board objects into one stored object, draws such objects as pictures, and reads
 * and writes them through DataStream. The readers report through found and damaged, so a caller
 * looks at both flags as well as the objects. The writers build the whole stream first and touch
 * the file only in SaveToFile.
 */
#include "exchange/SavedObjects.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PropertyIds.h"
#include "board/TypeTable.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Pictures of saved objects are small: a huge box (a damaged record) is drawn no larger.
constexpr int kLargestPicture = 4096;

} // namespace

std::unique_ptr<PenNode> ObjectFromSelection(const PageNode& page)
{
    std::vector<const PenNode*> selected;
    for (const PenNode* object : page.GetObjects())
        if (object->GetState() == kStateSelected)
            selected.push_back(object);
    if (selected.empty())
        return nullptr;
    std::unique_ptr<PenNode> kept;
    if (selected.size() == 1) {
        kept = selected.front()->Clone();
        kept->SetState(kStateNormal);
    } else {
        kept = CreatePenNode(kTypeCombination);
        if (!kept)
            return nullptr;
        for (const PenNode* object : selected) {
            // The copy is freed at the end of each turn, so the group must not rely on the pointer
            // afterwards.
            std::unique_ptr<PenNode> copy = object->Clone();
            copy->SetState(kStateNormal);
            const PenNode* child = copy.get();
            kept->SetProperty(kPropertyAddToGroup, {child});
        }
    }
    // Bounds are refreshed before the box is read: a box at (120, 80) is then moved by (-120,
    // -80).
    kept->RecalcBounds();
    const QRect box = kept->GetTransformedBounds();
    kept->Translate(float(-box.x()), float(-box.y()));
    return kept;
}

QImage RenderObject(const PenNode& object)
{
    const QRect box = object.GetTransformedBounds();
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    // Each side is capped by itself: an 8192 x 1000 box gives 4096 x 1000, squeezed by half across
    // only.
    const QSize size = box.size().boundedTo(QSize(kLargestPicture, kLargestPicture));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (size != box.size())
        g.scale(double(size.width()) / box.width(), double(size.height()) / box.height());
    // Set after the scale, the shift applies to points first, in the object's own units.
    g.translate(-box.x(), -box.y());
    object.Draw(g);
    return picture;
}

SavedObjectsRead ReadCollection(const QString& path)
{
    SavedObjectsRead read;
    if (!QFileInfo(path).isFile())
        return read;
    DataStream stream;
    if (!stream.LoadFromFile(path)) {
        // found stays false here, so damaged is what tells an unreadable file from a missing one.
        read.damaged = true;
        return read;
    }
    read.found = true;
    if (!stream.HasBytes(4)) {
        // Empty is an empty collection; one to three bytes are a cut count.
        read.damaged = stream.GetSize() > 0;
        return read;
    }
    int32_t count = 0;
    stream.ReadInt(count);
    if (count < 0) {
        read.damaged = true;
        return read;
    }
    // With a count of 5 and a bad third record, two objects are returned and damaged is set.
    // Nothing is reserved from the count, so a huge one in a short file allocates nothing by
    // itself.
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<PenNode> object = LoadPenNode(stream);
        if (!object || stream.Failed()) {
            read.damaged = true;
            break;
        }
        read.objects.push_back(std::move(object));
    }
    // Reached after a break too, so embedded files gathered before the damage are still written.
    WriteEmbeddedFiles(stream.TakeEmbeddedFiles());
    return read;
}

bool WriteCollection(const QString& path, const std::vector<const PenNode*>& objects)
{
    DataStream stream;
    stream.WriteInt(int32_t(objects.size()));
    for (const PenNode* object : objects)
        SavePenNode(stream, *object);
    return stream.SaveToFile(path);
}

SavedObjectsRead ReadSavedObject(const QString& path)
{
    SavedObjectsRead read;
    DataStream stream;
    if (!QFileInfo(path).isFile() || !stream.LoadFromFile(path)) {
        // Unlike in ReadCollection, a folder at this path counts as damaged.
        read.damaged = QFileInfo(path).exists();
        return read;
    }
    read.found = true;
    std::unique_ptr<PenNode> object = LoadPenNode(stream);
    if (!object || stream.Failed()) {
        read.damaged = true;
        return read;
    }
    WriteEmbeddedFiles(stream.TakeEmbeddedFiles());
    read.objects.push_back(std::move(object));
    return read;
}

bool WriteSavedObject(const QString& path, const PenNode& object)
{
    DataStream stream;
    // No count comes first, so ReadCollection would take the type number for one.
    SavePenNode(stream, object);
    return stream.SaveToFile(path);
}
