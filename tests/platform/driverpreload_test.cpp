#include "engine/platform/driverpreload.h"

#include <link.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Whether the process has Mesa's driver library loaded, under the name the
// preload gives it. Every case runs in a process of its own, and none
// opens a window, so only the preload can have loaded it.
bool DriverLoaded()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            const std::string suffix = "/dri/swrast_dri.so";
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

void SetVendorAndDrivers(const char* vendor, const char* drivers)
{
    for (const auto& [name, value] : {std::pair{"__GLX_VENDOR_LIBRARY_NAME", vendor}, {"LIBGL_DRIVERS_PATH", drivers}}) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
}

// The cases that must load nothing come first: once loaded, the driver
// stays for the process. Another vendor or other drivers chosen by the user
// would put an unused or a second driver into the game.
TEST(DriverPreloadTest, LoadsMesasDriverUnlessTheUserChoseOthers)
{
    struct Case {
        const char* vendor;
        const char* drivers;
        bool loads;
    };
    const Case cases[] = {
        {"nvidia", nullptr, false},
        {nullptr, "/nonexistent/dri", false},
        {"mesa", "/nonexistent/dri", false},
        {"mesa", nullptr, true},
    };
    ASSERT_FALSE(DriverLoaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vendor ? c.vendor : "no vendor") + ", " + (c.drivers ? c.drivers : "no path"));
        SetVendorAndDrivers(c.vendor, c.drivers);
        DriverPreload preload;
        preload.Wait();
        EXPECT_EQ(DriverLoaded(), c.loads);
    }
}

TEST(DriverPreloadTest, EndsItsLoadingWhenDestroyedWithoutAWait)
{
    SetVendorAndDrivers(nullptr, nullptr);
    ASSERT_FALSE(DriverLoaded());
    { DriverPreload preload; }
    EXPECT_TRUE(DriverLoaded());
}

} // namespace
