/*
 * Fills a list with the full paths of one library folder's files, deletes a file along with its
 * entry, and owns the thumbnail maker that derived lists draw from. CLaunchRes builds on the same
 * paths but draws file cards and starts an item on a press.
 */
#include "exchange/CFileRes.h"

#include "exchange/FileCards.h"
#include "exchange/ResourceFolders.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

CFileRes::CFileRes() = default;
CFileRes::~CFileRes() = default;

void CFileRes::ListFolder(const QString& extension)
{
    RemoveAllItems();
    const QStringList names = extension.isEmpty() ? ListLibraryFiles(folder) : ListLibraryFilesByExtension(folder, extension);
    for (const QString& name : names)
        items.push_back(FindLibraryFile(JoinPath(folder, name)));
}

void CFileRes::RemoveItem(int index)
{
    if (!HasItem(index))
        return;
    // The path is read from the entry, so the file goes first and the entry after it.
    DeleteLibraryFile(items[size_t(index)]);
    CBaseRes::RemoveItem(index);
}

ThumbnailMaker& CFileRes::Previews(QSize box)
{
    box = box.expandedTo(QSize(1, 1));
    // A new box size discards the old maker with its pictures, so a reference returned earlier is
    // valid only until a call with another size. The connection may capture this because the maker
    // belongs to this object and ends with it.
    if (!previews || previewBox != box) {
        previewBox = box;
        previews = std::make_unique<ThumbnailMaker>(nullptr, box);
        QObject::connect(previews.get(), &ThumbnailMaker::Arrived, [this] {
            if (sink)
                sink->Redraw();
        });
    }
    return *previews;
}

void CLaunchRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    const QString& path = items[size_t(index)];
    DrawCell(g, index, FileCard(path, Caption(path), itemWidth, itemHeight, CaptionPoints(), CaptionLeft()));
}

bool CLaunchRes::OnMouseDown(int x, int y)
{
    if (!CBaseRes::OnMouseDown(x, y))
        return false;
    // The result of Launch is ignored: the press counts as handled even when nothing was started.
    if (pressedIndex != -1)
        Launch(selected);
    return true;
}
