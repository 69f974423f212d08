/*
 * Shows a folder's files as cards and turns board selections into new files there. RenderPreview
 * supplies the image for both drawing and dragging: pictures come from the worker-thread maker in
 * CFileRes, while saved objects and other kinds are rendered on the spot and kept in cards.
 * AddObjects runs the other way, from the selection through SaveObject to a new list entry.
 */
#include "exchange/CCustomRes.h"

#include "board/PenNode.h"
#include "exchange/CImageRes.h"
#include "exchange/FileCards.h"
#include "exchange/ResourceFolders.h"
#include "exchange/SavedObjects.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr float kCaptionPoints = 9.0f;

} // namespace

CCustomRes::CCustomRes()
{
    // ListFolder reads this folder and SaveObject writes into it, so both follow when it is
    // switched.
    folder = kDefaultFolder;
}

CCustomRes::~CCustomRes() = default;

void CCustomRes::Reload()
{
    CBaseRes::Reload();
    ListFolder();
}

QImage CCustomRes::RenderPreview(const QString& path, int width, int height)
{
    const QFileInfo file(path);
    if (path.endsWith(QLatin1String(".dat")) || !IsImageFile(path)) {
        // A path seen for the first time gets an entry with made false, which forces a rendering.
        // The key is the path alone, so asking for another size replaces the kept card.
        Kept& kept = cards[path];
        if (kept.made && kept.modified == file.lastModified() && kept.size == QSize(width, height))
            return kept.card;
        // Set whatever the reading gives: a null card then counts as kept, and a damaged file is
        // neither parsed nor reported again until its time or the asked size changes.
        kept.made = true;
        kept.modified = file.lastModified();
        kept.size = QSize(width, height);
        if (path.endsWith(QLatin1String(".dat"))) {
            SavedObjectsRead read = ReadSavedObject(path);
            kept.card = read.objects.empty() ? QImage() : RenderObject(*read.objects.front());
            if (read.damaged && sink)
                sink->TellDamaged(path);
        } else {
            kept.card = FileCard(path, GetFileNameFromPath(path), width, height, kCaptionPoints, 5);
        }
        return kept.card;
    }
    // The maker serves one box size and is replaced when another is asked for, so callers should
    // keep to the cell's size, as DrawItem and BeginDrag do.
    const QPixmap preview = Previews(QSize(width, height)).Find(file);
    return preview.isNull() ? QImage() : preview.toImage();
}

void CCustomRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    const CRect cell = GetItemRect(index);
    const QString& path = items[size_t(index)];
    const QImage preview = RenderPreview(path, itemWidth, itemHeight);
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!preview.isNull())
        DrawImageFit(g, preview, cell);
    else if (!Previews(QSize(itemWidth, itemHeight)).Failed(QFileInfo(path)) && IsImageFile(path))
        g.drawImage(cell.ToQRect().topLeft(), CImageRes::Placeholder(itemWidth, itemHeight));
    g.restore();
    CBaseRes::DrawItem(g, index);
}

void CCustomRes::BeginDrag()
{
    if (!HasItem(selected) || !sink)
        return;
    const QString path = items[size_t(selected)];
    QImage preview = RenderPreview(path, itemWidth, itemHeight);
    // The preview may still be in the making, so the picture is then read from its file at once to
    // give the drag an image.
    if (preview.isNull() && IsImageFile(path))
        preview = LoadImageFromFile(path);
    sink->StartDrag(kDragFile, preview, DragValue{path, nullptr});
}

void CCustomRes::RemoveItem(int index)
{
    if (!HasItem(index))
        return;
    // Must come before the base call, which drops the entry: afterwards the index would name
    // another path or none.
    cards.erase(items[size_t(index)]);
    CFileRes::RemoveItem(index);
}

QString CCustomRes::SaveObject(const PenNode& object)
{
    // Two objects kept within a second would share the time's name: the second takes the
    // next free one.
    const QString stamp = GetTimeStampText();
    QString relative = JoinPath(folder, stamp + QStringLiteral(".dat"));
    for (int n = 2; QFileInfo::exists(FindLibraryFile(relative)); ++n)
        relative = JoinPath(folder, QStringLiteral("%1-%2.dat").arg(stamp).arg(n));
    const QString path = WritableLibraryFile(relative);
    if (!WriteSavedObject(path, object)) {
        if (sink)
            sink->TellNotWritten(path);
        return {};
    }
    return path;
}

bool CCustomRes::AddObjects(const PageNode& page)
{
    const std::unique_ptr<PenNode> object = ObjectFromSelection(page);
    if (!object)
        return false;
    const QString path = SaveObject(*object);
    if (path.isEmpty())
        return false;
    // Appended without listing the folder again, so the page stays where it is; the next Reload
    // rebuilds the order.
    items.push_back(path);
    if (sink)
        sink->Redraw();
    return true;
}
