#include "engine/platform/driverpreload.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/trace.h"

namespace {

// GLVND's names for Mesa's GLX and NVIDIA's. Mesa's drivers sit in the
// "dri" directory beside its GLX, and all of them are one library under
// several names, so the software one, always installed with them, loads the
// library that the display will ask for.
const char* const MESA_GLX = "libGLX_mesa.so.0";
const char* const NVIDIA_GLX = "libGLX_nvidia.so.0";
const char* const MESA_DRIVER = "dri/swrast_dri.so";

bool ChoosesOtherDrivers()
{
    const char* vendor = getenv("__GLX_VENDOR_LIBRARY_NAME");
    return getenv("LIBGL_DRIVERS_PATH") != nullptr || (vendor != nullptr && strcmp(vendor, "mesa") != 0);
}

// The directory a loaded library was found in, with its slash; empty where
// the loader does not tell.
std::string LibraryDirectory(void* library)
{
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return "";
    std::string path = map->l_name;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// No trace scope: the call trace belongs to the game's thread. Where
// NVIDIA's GLX is installed beside Mesa's, the display may well be NVIDIA's,
// and Mesa's driver (about 50 MiB resident with its LLVM) would be loaded
// for nothing. The driver is bound at once, so that the relocations are
// done here and not when the window's own load of it promotes it.
void Load()
{
    void* glx = dlopen(MESA_GLX, RTLD_LAZY | RTLD_LOCAL);
    if (glx == nullptr)
        return;
    std::string directory = LibraryDirectory(glx);
    if (directory.empty() || access((directory + NVIDIA_GLX).c_str(), F_OK) == 0) {
        dlclose(glx);
        return;
    }
    dlopen((directory + MESA_DRIVER).c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

DriverPreload::DriverPreload()
{
    TraceScope scope("DriverPreload", "DriverPreload");
    if (ChoosesOtherDrivers())
        return;
    // Without a thread the window loads its driver itself, only later.
    try {
        loader = std::thread(Load);
    } catch (const std::system_error&) {
    }
}

DriverPreload::~DriverPreload()
{
    TraceScope scope("DriverPreload", "~DriverPreload");
    Wait();
}

void DriverPreload::Wait()
{
    TraceScope scope("DriverPreload", "Wait");
    if (loader.joinable())
        loader.join();
}
