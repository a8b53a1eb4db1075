#pragma once

// Shared libraries that most runs never need are opened at the first call of one of their
// functions instead of by the dynamic loader before main(): each such library gets a file of
// functions under the library's own names that open it once and then hand every call on.
// Callers keep including the library's header and calling it as before.

#include <dlfcn.h>

#include <initializer_list>

namespace platform {

// The first of `sonames` that opens, or null when none does. The library stays open.
void* OpenLateLibrary(std::initializer_list<const char*> sonames);

// `name` in `library` (a function or a variable) as a Symbol*, or null.
template <typename Symbol> Symbol* LateSymbol(void* library, const char* name)
{
    return library ? reinterpret_cast<Symbol*>(dlsym(library, name)) : nullptr;
}

} // namespace platform

// An accessor that opens the library at its first call and gives its handle (or null) after.
#define LATE_LIBRARY(accessor, ...)                                                                          \
    namespace {                                                                                              \
    void* accessor()                                                                                         \
    {                                                                                                        \
        static void* const library = platform::OpenLateLibrary({__VA_ARGS__});                               \
        return library;                                                                                      \
    }                                                                                                        \
    }

// A function `name` that resolves its namesake in `accessor()`'s library once and hands the call
// on; without the library (or the symbol) it gives `fallback`, the library's own failure result.
// `prepare` runs before each handed-on call.
#define LATE_FORWARD_PREPARED(accessor, prepare, Result, name, Parameters, Arguments, fallback)              \
    extern "C" Result name Parameters                                                                        \
    {                                                                                                        \
        static Result(*const real) Parameters = platform::LateSymbol<Result Parameters>(accessor(), #name);  \
        if (!real)                                                                                           \
            return fallback;                                                                                 \
        prepare;                                                                                             \
        return real Arguments;                                                                               \
    }

#define LATE_FORWARD(accessor, Result, name, Parameters, Arguments, fallback)                                \
    LATE_FORWARD_PREPARED(accessor, (void)0, Result, name, Parameters, Arguments, fallback)

// A number from a library's header as text, for its soname: LATE_TEXT(3) is "3".
#define LATE_TEXT(number) LATE_TEXT_EXPANDED(number)
#define LATE_TEXT_EXPANDED(number) #number
