#include "ui/CFileDialogEx.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QListView>
#include <QPixmap>

std::vector<FileFilterEntry> ParseFileFilter(const QString& filter)
{
    std::vector<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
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

QIcon ThumbnailIconProvider::icon(const QFileInfo& info) const
{
    if (info.isFile()) {
        QImageReader reader(info.filePath());
        if (reader.canRead()) {
            QSize size = reader.size();
            if (size.isValid()) {
                size.scale(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio);
                reader.setScaledSize(size.expandedTo(QSize(1, 1)));
            }
            const QImage image = reader.read();
            if (!image.isNull())
                return QIcon(QPixmap::fromImage(
                    image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
    }
    return QAbstractFileIconProvider::icon(info);
}

CFileDialogEx::CFileDialogEx(bool open, const QString& defaultExtension, const QString& fileName, uint32_t flags,
                             const QString& filter, QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::HideNameFilterDetails, true);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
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
        if (fileName.contains(QLatin1Char('/')))
            setDirectory(initial.absolutePath());
        selectFile(initial.fileName());
    }
}

CFileDialogEx::~CFileDialogEx() = default;

int CFileDialogEx::DoModal()
{
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty() ? kDialogOk : kDialogCancel;
}

QString CFileDialogEx::GetFullPath() const
{
    return result() == QDialog::Accepted ? selectedFiles().value(0) : QString();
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
    if (thumbnailsSet)
        return;
    thumbnailsSet = true;
    // One provider for every dialog: a dialog's file list (and its background reader) asks
    // it for icons until the very end of the dialog's destruction.
    static ThumbnailIconProvider provider;
    setIconProvider(&provider);
    setViewMode(QFileDialog::List);
    if (auto* list = findChild<QListView*>(QStringLiteral("listView"))) {
        const int side = ThumbnailIconProvider::kThumbnailSize;
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(side, side));
        list->setGridSize(QSize(side + 40, side + 40));
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
    }
}
