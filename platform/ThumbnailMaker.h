#pragma once
// Small copies of pictures for the file dialog's thumbnail view and the resource library's
// picture cells, made on a worker thread of their own, so that no file holds up the window:
// a device or /proc file that blocks when read, a folder full of large photographs. A
// thumbnail arrives when it is ready; until then (and for files that get none) the window
// shows what it shows for files without one. The worker runs at a lower priority than the
// interface.

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>
#include <memory>

class ThumbnailMaker : public QObject {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 96;
    static constexpr qint64 kLargestFile = 64 * 1024 * 1024;
    static constexpr qint64 kLargestPicture = 50'000'000; // pixels

    // Thumbnails fit into box (kThumbnailSize square unless told), keeping their shape.
    explicit ThumbnailMaker(QObject* parent = nullptr, QSize box = QSize(kThumbnailSize, kThumbnailSize));
    // Does not wait for the worker: a read that blocks ends with the worker alone.
    ~ThumbnailMaker() override;

    // The thumbnail when it is made; otherwise null, and the first ask of a file that may
    // have one hands it to the worker.
    QPixmap Find(const QFileInfo& info);
    // Only a regular file that is neither empty (what /proc and device-like files show) nor
    // larger than kLargestFile is read.
    static bool MayRead(const QFileInfo& info);
    // The thumbnail of a picture file (null for a file that is none or may not be read).
    static QImage Make(const QString& path, QSize box = QSize(kThumbnailSize, kThumbnailSize));
    // Whether the worker made no thumbnail of the file (not a picture, unreadable).
    bool Failed(const QFileInfo& info) const { return failed.contains(info.absoluteFilePath()); }
    // Whether the worker has nothing left to make.
    bool IsIdle() const;

    // What the dialog and its worker thread share.
    struct Queue;

signals:
    // Thumbnails arrived: the view repaints.
    void Arrived();

private:
    void TakeArrived();

    QSize box;
    std::shared_ptr<Queue> queue;
    QHash<QString, QPixmap> made;
    QSet<QString> asked;
    QSet<QString> failed;
    QTimer poll;
};
