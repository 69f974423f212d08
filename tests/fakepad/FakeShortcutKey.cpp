// A stand-in for the shortcut-key pad's driver library: it plays one scripted run of reports.
// Tests load it by path and read its counters through the extra "FakeShortcutKey..." calls.
#include <atomic>
#include <cstdint>

namespace {

struct Report { int ok; uint32_t state; uint8_t key; };

// A failed read (the pad must be opened again), key 3 held and released (command 902),
// key 5 held but reading 0 before its release (nothing), then nothing held for ever.
constexpr Report kScript[] = {
    {0, 0, 0}, {1, 1, 3}, {1, 1, 3}, {1, 0, 0}, {1, 2, 5}, {1, 1, 0}, {1, 0, 0},
};

std::atomic<int> opens{0}, reads{0}, closes{0};

} // namespace

extern "C" {

__attribute__((visibility("default"))) int ShortcutKeyOpen()
{
    ++opens;
    return 1;
}

__attribute__((visibility("default"))) int ReadShortcutKeyInfo(uint32_t* state, uint8_t* key)
{
    const int i = reads++;
    const Report r = i < int(sizeof kScript / sizeof kScript[0]) ? kScript[i] : Report{1, 0, 0};
    *state = r.state;
    *key = r.key;
    return r.ok;
}

__attribute__((visibility("default"))) void ShortcutKeyClose()
{
    ++closes;
}

__attribute__((visibility("default"))) int FakeShortcutKeyOpens() { return opens; }
__attribute__((visibility("default"))) int FakeShortcutKeyReads() { return reads; }
__attribute__((visibility("default"))) int FakeShortcutKeyCloses() { return closes; }
}
