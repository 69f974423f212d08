/*
 * Hands picture files from the interface thread to a detached worker and brings the scaled images
 * back. Find queues an unknown path and starts a worker when none runs; Work makes each image with
 * Make and leaves it in the shared queue; TakeArrived, driven by a timer, moves the results into
 * the pixmap cache and signals the view. The queue is held by shared pointer, so a worker still
 * reading can outlive the maker without touching it.
 */
#include "platform/ThumbnailMaker.h"

#include <QImageReader>
#include <deque>
#include <mutex>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// What the dialog and its worker share: the files to read and the thumbnails made.
struct ThumbnailMaker::Queue {
    QSize box;
    std::mutex mutex;
    std::deque<QString> waiting;
    std::vector<std::pair<QString, QImage>> done;
    // Set by Find and cleared by Work under the same lock as their looks at waiting, so no path is
    // queued behind a worker that has already decided to stop.
    bool working = false;
    bool closed = false; // the dialog went: the worker stops after the file in hand
};

namespace {

void Work(const std::shared_ptr<ThumbnailMaker::Queue>& queue)
{
    // Behind the interface thread: a stroke drawn meanwhile keeps its pace.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
    std::unique_lock lock(queue->mutex);
    while (!queue->closed && !queue->waiting.empty()) {
        const QString path = queue->waiting.front();
        queue->waiting.pop_front();
        // The lock is dropped while reading, so a blocked file holds up neither Find nor the
        // destructor.
        lock.unlock();
        QImage thumbnail = ThumbnailMaker::Make(path, queue->box);
        lock.lock();
        queue->done.emplace_back(path, std::move(thumbnail));
    }
    queue->working = false;
}

} // namespace

ThumbnailMaker::ThumbnailMaker(QObject* parent, QSize box)
    : QObject(parent), box(box.expandedTo(QSize(1, 1))), queue(std::make_shared<Queue>())
{
    queue->box = this->box;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, &ThumbnailMaker::TakeArrived);
}

ThumbnailMaker::~ThumbnailMaker()
{
    std::lock_guard lock(queue->mutex);
    queue->closed = true;
}

bool ThumbnailMaker::MayRead(const QFileInfo& info)
{
    return info.isFile() && !info.isSymLink() && info.size() > 0 && info.size() <= kLargestFile;
}

bool ThumbnailMaker::IsIdle() const
{
    std::lock_guard lock(queue->mutex);
    return !queue->working && queue->waiting.empty() && queue->done.empty();
}

QImage ThumbnailMaker::Make(const QString& path, QSize box)
{
    const QFileInfo info(path);
    // A pipe, socket or device is no file (QFileInfo::isFile is false for each of them).
    if (!MayRead(info))
        return {};
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kLargestPicture)
        return {};
    size.scale(box, Qt::KeepAspectRatio);
    // A 1000 x 10 picture in a 96 x 96 box scales to 96 x 0, so the height is raised to 1 before
    // decoding.
    reader.setScaledSize(size.expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap ThumbnailMaker::Find(const QFileInfo& info)
{
    const QString path = info.absoluteFilePath();
    if (const auto found = made.constFind(path); found != made.cend())
        return *found;
    if (asked.contains(path) || !MayRead(info))
        return {};
    asked.insert(path);
    std::lock_guard lock(queue->mutex);
    queue->waiting.push_back(path);
    if (!queue->working) {
        queue->working = true;
        std::thread(Work, queue).detach();
    }
    poll.start();
    return {};
}

void ThumbnailMaker::TakeArrived()
{
    std::vector<std::pair<QString, QImage>> arrived;
    {
        // Taking the results and deciding to stop share one lock: the timer stops only when the
        // worker has ended and left nothing behind.
        std::lock_guard lock(queue->mutex);
        arrived.swap(queue->done);
        if (!queue->working && queue->waiting.empty())
            poll.stop();
    }
    if (arrived.empty())
        return;
    for (auto& [path, image] : arrived) {
        if (image.isNull())
            failed.insert(path);
        else
            made.insert(path, QPixmap::fromImage(image));
    }
    emit Arrived();
}

