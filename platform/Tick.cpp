/*
 * Gives the tick from the steady clock unless SetTickSource has installed a replacement; the
 * atomic flag spares ordinary calls the mutex.
 */
#include "platform/Tick.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

std::mutex& SourceMutex()
{
    static std::mutex m;
    return m;
}

std::function<uint32_t()>& Source()
{
    static std::function<uint32_t()> source;
    return source;
}

std::atomic<bool> hasSource{false};

} // namespace

uint32_t GetTickCount()
{
    if (hasSource.load(std::memory_order_acquire)) {
        // The source runs under the lock, so it must not call GetTickCount or SetTickSource
        // itself. It is tested again because it may have been removed since the flag was read.
        std::lock_guard<std::mutex> lock(SourceMutex());
        if (Source())
            return Source()();
    }
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return uint32_t(uint64_t(ms));
}

void SetTickSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
    hasSource.store(bool(Source()), std::memory_order_release);
}

ScopedFakeTick::ScopedFakeTick(uint32_t start) : now(start)
{
    SetTickSource([this] { return now; });
}

ScopedFakeTick::~ScopedFakeTick()
{
    SetTickSource({});
}
