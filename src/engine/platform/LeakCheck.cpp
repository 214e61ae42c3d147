#include "engine/platform/LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_LEAK_CHECK 1
#endif
#endif

#ifdef KESTREL_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

// What the system's libraries under the window keep until exit is not the game's to free: the Mesa
// driver (the llvmpipe software renderer, in one library or in libgallium), the LLVM it compiles
// shaders with, the GLX, EGL and dispatch libraries around it, and D-Bus (which SDL opens on X11). Matched by
// the library a frame of the leak's allocation stack lies in: the game's own blocks are made on stacks of its
// own code and still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:/dri/\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libdbus-1\n";
}
#endif

namespace engine {

void KeepGlDriverLoadedForLeakCheck() {
#ifdef KESTREL_LEAK_CHECK
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const char* path = info->dlpi_name;
            if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libgallium")))
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &drivers);
    // Outside the walk, which holds the loader's lock: marks each loaded driver library as never
    // to be unloaded (it is not loaded a second time). The handles are never closed.
    for (const std::string& path : drivers)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace engine
