/*
 * Keeps a collection file and its cards in step. Reload reads the file into items; AddObjects and
 * RemoveItem change items first, have SaveItems write the whole collection, and undo the change if
 * that fails. The sink hears of damage, failed writes and drags.
 */
#include "exchange/CVirtualClass.h"

#include "board/PenNode.h"
#include "exchange/ResourceFolders.h"
#include "exchange/SavedObjects.h"
#include "platform/SkinDraw.h"

#include <QPainter>

CVirtualClass::CVirtualClass()
{
    folder = kDefaultFile;
}

CVirtualClass::~CVirtualClass() = default;

void CVirtualClass::Reload()
{
    CBaseRes::Reload();
    if (!folder.endsWith(QLatin1String(".dat")))
        folder += QStringLiteral(".dat");
    RemoveAllItems();
    const QString path = FindLibraryFile(folder);
    SavedObjectsRead read = ReadCollection(path);
    for (std::unique_ptr<PenNode>& object : read.objects)
        items.push_back({std::shared_ptr<const PenNode>(std::move(object)), QImage()});
    if (read.damaged && sink)
        sink->TellDamaged(path);
}

void CVirtualClass::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    CollectionItem& item = items[size_t(index)];
    // The picture is made once and reused, which holds because the card's object is const and is
    // not edited in place.
    if (item.picture.isNull())
        item.picture = RenderObject(*item.object);
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawImageFit(g, item.picture, GetItemRect(index));
    g.restore();
    CBaseRes::DrawItem(g, index);
}

void CVirtualClass::BeginDrag()
{
    if (!HasItem(selected) || !sink)
        return;
    const CollectionItem& item = items[size_t(selected)];
    sink->StartDrag(kDragObject, RenderObject(*item.object), DragValue{QString(), item.object});
}

bool CVirtualClass::SaveItems()
{
    std::vector<const PenNode*> objects;
    objects.reserve(items.size());
    for (const CollectionItem& item : items)
        objects.push_back(item.object.get());
    // The file to write can differ from the one Reload found, so the path is worked out again from
    // folder.
    const QString path = WritableLibraryFile(folder);
    if (WriteCollection(path, objects))
        return true;
    if (sink)
        sink->TellNotWritten(path);
    return false;
}

bool CVirtualClass::AddObjects(const PageNode& page)
{
    std::unique_ptr<PenNode> object = ObjectFromSelection(page);
    if (!object)
        return false;
    items.push_back({std::shared_ptr<const PenNode>(std::move(object)), QImage()});
    const bool saved = SaveItems();
    // The new object is the last item, so taking off the end restores the collection.
    if (!saved)
        items.pop_back();
    if (sink)
        sink->Redraw();
    return saved;
}

void CVirtualClass::RemoveItem(int index)
{
    if (!HasItem(index))
        return;
    // Copied before the base takes the card out; if the write fails it goes back at the same
    // index, so the order is kept.
    CollectionItem removed = items[size_t(index)];
    CBaseRes::RemoveItem(index);
    if (!SaveItems())
        items.insert(items.begin() + index, std::move(removed));
}
