/*
 * Turns a filter text into Qt name filters and runs a file dialog built from Qt's own widgets,
 * with icons and kinds taken from file names and with thumbnails in the list. The constructor
 * applies mode, flags, suffix, filters and initial file; DoModal then blocks until the dialog
 * ends, and the getters read the outcome afterwards. The first show turns the inner list into an
 * icon grid whose delegate asks the thumbnail maker for the items being painted. When the maker
 * signals an arrival the viewport repaints, and that paint picks up the finished picture.
 */
#include "ui/CFileDialogEx.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QListView>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStyledItemDelegate>

std::vector<FileFilterEntry> ParseFileFilter(const QString& filter)
{
    std::vector<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Walks in pairs: "Text|*.a;*.b||" splits into "Text", "*.a;*.b", "" and "", giving one entry
    // at i = 0 and the stop at i = 2. A last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.description = parts[i].trimmed();
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'))) {
            const QString p = pattern.trimmed();
            if (!p.isEmpty())
                entry.patterns << p;
        }
        if (entry.description.isEmpty() && entry.patterns.isEmpty())
            break; // the "||" that ends the text
        // A described entry with no usable pattern lets everything through.
        if (entry.patterns.isEmpty())
            entry.patterns << QStringLiteral("*");
        entries.push_back(entry);
    }
    return entries;
}

QString NameFilterOf(const FileFilterEntry& entry)
{
    return entry.description + QStringLiteral(" (") + entry.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace {

// The file's usual icon, or its thumbnail once that is made.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    ThumbnailDelegate(ThumbnailMaker& maker, QObject* parent) : QStyledItemDelegate(parent), maker(maker) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only what the view paints is asked for: the files that the filter shows.
        const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
        // A view on another kind of model, such as a proxy, fails the cast and keeps its usual
        // icons.
        if (!files)
            return;
        // Null until the picture is made; the repaint on Arrived comes through here again.
        const QPixmap thumbnail = maker.Find(files->fileInfo(index));
        if (thumbnail.isNull())
            return;
        option->icon = QIcon(thumbnail);
        // Styles draw the icon only when this feature is set.
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

private:
    ThumbnailMaker& maker;
};

} // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    // Folders, devices, pipes and the like are settled here by type, before any MIME lookup.
    if (!info.isFile())
        return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // Falls back from the exact kind's theme icon to the generic kind's, then to the provider's
    // plain file icon.
    const QIcon themed = QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName()));
    return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QFileIconProvider::type(info); // "Folder" or "Drive", from the file system alone
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

CFileDialogEx::CFileDialogEx(bool open, const QString& defaultExtension, const QString& fileName, uint32_t flags,
                             const QString& filter, QWidget* parent)
    : QFileDialog(parent)
{
    // The icon provider and the inner list view exist only in Qt's own dialog, so a native one
    // would lose both.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::HideNameFilterDetails, true);
    // One for every dialog, alive as long as the program: the dialog's file model and its
    // worker thread may still ask it while the dialog is torn down.
    static NameOnlyIconProvider iconProvider;
    setIconProvider(&iconProvider);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening asks for existing files whatever the flags say; multiple selection counts only here,
    // not when saving.
    if (open)
        setFileMode((flags & kOfnAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(flags & kOfnOverwritePrompt));
    setDefaultSuffix(defaultExtension);

    QStringList nameFilters;
    for (const FileFilterEntry& entry : ParseFileFilter(filter))
        nameFilters << NameFilterOf(entry);
    if (!nameFilters.isEmpty())
        setNameFilters(nameFilters);

    if (!fileName.isEmpty()) {
        const QFileInfo initial(fileName);
        // A bare name leaves the starting folder alone; "docs/a.pdf" starts in docs with a.pdf
        // selected.
        if (fileName.contains(QLatin1Char('/')))
            setDirectory(initial.absolutePath());
        selectFile(initial.fileName());
    }
}

CFileDialogEx::~CFileDialogEx() = default;

int CFileDialogEx::DoModal()
{
    // Cancel comes back as 2, not as QDialog's own 0.
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty() ? kDialogOk : kDialogCancel;
}

QString CFileDialogEx::GetFullPath() const
{
    return result() == QDialog::Accepted ? selectedFiles().value(0) : QString();
}

int CFileDialogEx::GetFilterIndex() const
{
    // Finds the first equal text, so entries with the same description and patterns all report the
    // first one's index.
    return int(nameFilters().indexOf(selectedNameFilter()));
}

QStringList CFileDialogEx::GetPathNames() const
{
    return result() == QDialog::Accepted ? selectedFiles() : QStringList();
}

void CFileDialogEx::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    UseThumbnailView();
}

void CFileDialogEx::UseThumbnailView()
{
    // showEvent comes with every show; a second pass would add another delegate and connection and
    // undo a view the user has since chosen.
    if (thumbnailsSet)
        return;
    thumbnailsSet = true;
    setViewMode(QFileDialog::List);
    // "listView" is Qt's internal name for the widget; if it is not found, the dialog stays a
    // plain list.
    if (auto* list = findChild<QListView*>(QStringLiteral("listView"))) {
        const int side = ThumbnailMaker::kThumbnailSize;
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(side, side));
        list->setGridSize(QSize(side + 40, side + 40));
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
        // A view does not own its delegate, so the list is made its parent.
        list->setItemDelegate(new ThumbnailDelegate(thumbnails, list));
        connect(&thumbnails, &ThumbnailMaker::Arrived, list->viewport(), qOverload<>(&QWidget::update));
    }
}
