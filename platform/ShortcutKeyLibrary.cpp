/*
 * Resolves three functions from a driver library at run time and turns the pad's reports into
 * command codes. Open, Read and Close call straight through the resolved pointers, so they need an
 * object that Load returned. Feed keeps the held key between calls, which is why reports must
 * reach it in the order they were read.
 */
#include "platform/ShortcutKeyLibrary.h"

#include <QFile>
#include <dlfcn.h>

QString ShortcutKeyLibrary::FileName()
{
    return QStringLiteral("libShortcutKey.so");
}

std::unique_ptr<ShortcutKeyLibrary> ShortcutKeyLibrary::Load(const QString& path)
{
    // Only the named file: a bare name would make dlopen search the system's folders.
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    std::unique_ptr<ShortcutKeyLibrary> library(new ShortcutKeyLibrary);
    library->handle = handle;
    library->open = reinterpret_cast<int (*)()>(dlsym(handle, "ShortcutKeyOpen"));
    library->read = reinterpret_cast<int (*)(uint32_t*, uint8_t*)>(dlsym(handle, "ReadShortcutKeyInfo"));
    library->close = reinterpret_cast<void (*)()>(dlsym(handle, "ShortcutKeyClose"));
    if (!library->open || !library->read || !library->close)
        return nullptr; // counts as missing; the destructor unloads it
    return library;
}

ShortcutKeyLibrary::~ShortcutKeyLibrary()
{
    if (handle)
        dlclose(handle);
}

bool ShortcutKeyLibrary::Open()
{
    return open() != 0;
}

bool ShortcutKeyLibrary::Read(uint32_t& state, uint8_t& key)
{
    return read(&state, &key) != 0;
}

void ShortcutKeyLibrary::Close()
{
    close();
}

int32_t ShortcutKeyTracker::Feed(uint32_t state, uint8_t key)
{
    // Each report with a nonzero state replaces the held pair, so the last key reported before the
    // release decides the command.
    if (state > 0) {
        heldState = state;
        heldKey = key;
        return 0;
    }
    if (key != 0 || heldState == 0 || heldKey == 0)
        return 0;
    // Key 3 held, then a report of 0 and 0, gives 902; clearing the pair makes later idle reports
    // return 0.
    const int32_t command = 899 + heldKey;
    heldState = 0;
    heldKey = 0;
    return command;
}
