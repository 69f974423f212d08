#pragma once

#include <initializer_list>

// A library of the system opened when its first user needs it instead of at every launch:
// the handwriting and speech engines pull in dozens of libraries that would otherwise be
// loaded and linked before the board's first paint. Once opened it stays for the process.
class SystemLibrary {
public:
    // The first of `names` (sonames such as "libfoo.so.1") that the system can open.
    explicit SystemLibrary(std::initializer_list<const char*> names);

    bool IsOpen() const { return handle != nullptr; }

    // Sets `function` to the library's symbol `name`; false (and null) when it is missing.
    template <typename Function>
    bool Find(Function*& function, const char* name) const
    {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* handle = nullptr;
};
