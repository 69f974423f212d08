#pragma once
// The shortcut-key pad's driver library, loaded at run time from the program folder. A board
// without the library (or with a library that lacks one of its three calls) has no pad.

#include <QString>
#include <cstdint>
#include <memory>

class ShortcutKeyLibrary {
public:
    // The library's file name in the program folder.
    static QString FileName();
    // Null when the file is missing, cannot be loaded or lacks one of the three calls.
    static std::unique_ptr<ShortcutKeyLibrary> Load(const QString& path);
    ~ShortcutKeyLibrary(); // unloads the library

    ShortcutKeyLibrary(const ShortcutKeyLibrary&) = delete;
    ShortcutKeyLibrary& operator=(const ShortcutKeyLibrary&) = delete;

    // "ShortcutKeyOpen": true when the pad was opened.
    bool Open();
    // "ReadShortcutKeyInfo": true when a report was read into state and key.
    bool Read(uint32_t& state, uint8_t& key);
    // "ShortcutKeyClose".
    void Close();

private:
    ShortcutKeyLibrary() = default;

    void* handle = nullptr;
    int (*open)() = nullptr;
    int (*read)(uint32_t*, uint8_t*) = nullptr;
    void (*close)() = nullptr;
};

// What the pad's reports mean: a key gives its command once, when it is released. Feed every
// report read; the command code (899 + key) on the release of a key, else 0.
class ShortcutKeyTracker {
public:
    int32_t Feed(uint32_t state, uint8_t key);

private:
    uint32_t heldState = 0;
    uint8_t heldKey = 0;
};
