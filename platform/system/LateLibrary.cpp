#include "platform/system/LateLibrary.h"

namespace platform {

void* OpenLateLibrary(std::initializer_list<const char*> sonames)
{
    // Local, so a library's symbols never stand in for the same names in another one.
    for (const char* soname : sonames)
        if (void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL))
            return library;
    return nullptr;
}

} // namespace platform
