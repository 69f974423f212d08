/*
 * Makes images of one size and format ahead of need on helper threads, and hands them out one at a
 * time. A later PrepareScreenImages replaces the stock; a request that does not match it gets a
 * newly allocated image.
 */
#include "platform/ScreenImageStock.h"

#include <future>
#include <mutex>
#include <vector>

namespace {

struct Stock {
    std::mutex lock;
    // Size and format hold for every image in making.
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    std::vector<std::future<QImage>> making; // one helper each, so the first is ready first
};

Stock& TheStock()
{
    static Stock stock;
    return stock;
}

} // namespace

void PrepareScreenImages(QSize size, QImage::Format format, int count)
{
    if (size.isEmpty() || count <= 0)
        return;
    Stock& stock = TheStock();
    const std::lock_guard<std::mutex> hold(stock.lock);
    // Destroying a future from std::async blocks until its task has ended.
    stock.making.clear(); // waits for what an earlier call still makes
    stock.size = size;
    stock.format = format;
    for (int i = 0; i < count; ++i)
        stock.making.push_back(std::async(std::launch::async, [size, format] {
            QImage image(size, format);
            if (!image.isNull())
                image.fill(0); // every page of it written once
            return image;
        }));
}

QImage TakeScreenImage(QSize size, QImage::Format format)
{
    std::future<QImage> made;
    {
        Stock& stock = TheStock();
        const std::lock_guard<std::mutex> hold(stock.lock);
        if (size == stock.size && format == stock.format && !stock.making.empty()) {
            made = std::move(stock.making.front());
            stock.making.erase(stock.making.begin());
        }
    }
    // Waited for outside the lock, so an image still being filled does not hold up other callers.
    if (made.valid()) {
        QImage image = made.get();
        if (!image.isNull())
            return image;
    }
    // Its pixels are not initialised, unlike the zeroed ones from the stock, so callers must not
    // count on the content.
    return QImage(size, format);
}

void ReleaseScreenImages()
{
    Stock& stock = TheStock();
    const std::lock_guard<std::mutex> hold(stock.lock);
    stock.making.clear();
    stock.size = QSize();
}
