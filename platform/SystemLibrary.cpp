#include "platform/SystemLibrary.h"

#include <dlfcn.h>

SystemLibrary::SystemLibrary(std::initializer_list<const char*> names)
{
    // Never closed: engines keep threads and caches that outlive their last call.
    for (const char* name : names)
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr)
            return;
}

void* SystemLibrary::Symbol(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}
