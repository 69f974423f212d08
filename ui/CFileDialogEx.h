#pragma once
// The board's file chooser for opening and saving: documents, link targets, pictures, exports.
// A non-native dialog, so that it can start in a thumbnail view where pictures can be told
// apart; the thumbnails never keep the dialog waiting. It takes the filter texts the board was written with ("Text|*.a;*.b|...||") and
// shows their descriptions unchanged.

#include "platform/ThumbnailMaker.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// Dialog flags, numbered as the board's callers pass them.
enum FileDialogFlag : uint32_t {
    kOfnOverwritePrompt = 0x00000002,
    kOfnHideReadOnly = 0x00000004,
    kOfnAllowMultiSelect = 0x00000200,
    kOfnFileMustExist = 0x00001000,
};

// DoModal results.
enum FileDialogResult : int { kDialogOk = 1, kDialogCancel = 2 };

// One entry of a filter text: what the list shows and the name patterns it lets through.
struct FileFilterEntry {
    QString description;
    QStringList patterns;
    bool operator==(const FileFilterEntry&) const = default;
};

// "Description|pattern;pattern|...||": pairs split at "|", patterns at ";", blanks trimmed,
// empty patterns dropped; a description without a pattern ends the list.
std::vector<FileFilterEntry> ParseFileFilter(const QString& filter);
// The dialog's name filter of an entry: the description, then its patterns in parentheses
// (the dialog shows only the description).
QString NameFilterOf(const FileFilterEntry& entry);

// Icons and kinds of the dialog's files from their names alone. Qt's own provider reads the
// start of every file it lists to tell its kind, and a read of /proc/kmsg or of a device
// never returns: the dialog would freeze on the first listing of such a folder.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};

class CFileDialogEx : public QFileDialog {
    Q_OBJECT
public:
    // defaultExtension without its dot ("tavdoc"): added to a typed name that has none.
    // fileName: the initial file name, with or without a folder (the dialog starts there).
    CFileDialogEx(bool open, const QString& defaultExtension, const QString& fileName, uint32_t flags,
                  const QString& filter, QWidget* parent);
    ~CFileDialogEx() override;

    // kDialogOk when a file was chosen, kDialogCancel otherwise.
    int DoModal();
    // The chosen file's full path ("" before a choice).
    QString GetFullPath() const;
    // Every chosen file, in the dialog's order (several only with kOfnAllowMultiSelect).
    QStringList GetPathNames() const;
    // The filter entry shown when the dialog closed, from 0; -1 without a filter.
    int GetFilterIndex() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UseThumbnailView();

    bool thumbnailsSet = false;
    ThumbnailMaker thumbnails;
};
