#pragma once
// The 32-bit millisecond tick that stroke points, object ids and timers use. It wraps
// after about 49.7 days, as the stored "%d" tick texts expect.

#include <cstdint>
#include <functional>

// Milliseconds from a monotonic clock, truncated to 32 bits.
uint32_t GetTickCount();

// Tests replace the clock; an empty function restores the real one.
void SetTickSource(std::function<uint32_t()> source);

// Holds a fake tick for the lifetime of a test scope.
class ScopedFakeTick {
public:
    explicit ScopedFakeTick(uint32_t start = 1000);
    ~ScopedFakeTick();
    void Set(uint32_t value) { now = value; }
    void Advance(uint32_t ms) { now += ms; }
    uint32_t Now() const { return now; }

private:
    uint32_t now;
};
