// Runs the driver preload in a process of its own and prints the path of the
// Mesa driver it loaded, or "none": the loader reads its search path only as
// a process starts, so a test that moves the search path runs this.
#include "engine/platform/driverpreload.h"

#include <link.h>

#include <cstdio>
#include <string>

int main()
{
    {
        DriverPreload preload;
        preload.Wait();
    }
    std::string loaded = "none";
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            const std::string suffix = "/dri/swrast_dri.so";
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                *static_cast<std::string*>(data) = name;
            return 0;
        },
        &loaded);
    printf("%s\n", loaded.c_str());
    return 0;
}
