#ifndef QUARN_PLATFORM_DRIVERPRELOAD_H
#define QUARN_PLATFORM_DRIVERPRELOAD_H

#include <thread>

// Loads Mesa's OpenGL driver on a thread of its own while the game starts
// and sets up the display. Loading the driver (and the LLVM it links) is
// most of what opening the window costs beyond the display's own set-up;
// the window then finds it loaded. Where there is no Mesa, where NVIDIA's
// GLX is installed beside it, or where the user chose another vendor or
// other drivers, nothing is loaded and the window loads its driver itself.
// What is loaded stays for the process.
class DriverPreload {
public:
    DriverPreload();
    ~DriverPreload();
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

    // Returns once the loading has ended.
    void Wait();

private:
    std::thread loader;
};

#endif
