#include "engine/platform/driverpreload.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/trace.h"

namespace {

// GLVND's name for Mesa's GLX. Mesa's GLX loads its drivers from the "dri"
// directory beside it, and all of Mesa's drivers there are one library
// under several names, so the software one, always installed with them,
// loads the library that the display will ask for.
const char* const MESA_GLX = "libGLX_mesa.so.0";
const char* const MESA_DRIVER = "swrast_dri.so";

bool ChoosesOtherDrivers()
{
    const char* vendor = getenv("__GLX_VENDOR_LIBRARY_NAME");
    return getenv("LIBGL_DRIVERS_PATH") != nullptr || (vendor != nullptr && strcmp(vendor, "mesa") != 0);
}

std::string DriverPath(void* glx)
{
    link_map* map = nullptr;
    if (dlinfo(glx, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return "";
    std::string path = map->l_name;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1) + "dri/" + MESA_DRIVER;
}

// No trace scope: the call trace belongs to the game's thread. Bound at
// once, so that the relocations are done here and not when the window's
// own load of the driver promotes it.
void Load()
{
    void* glx = dlopen(MESA_GLX, RTLD_LAZY | RTLD_LOCAL);
    if (glx == nullptr)
        return;
    std::string driver = DriverPath(glx);
    if (!driver.empty())
        dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL);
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
