#include "engine/platform/driverpreload.h"

#include <dlfcn.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The settings that steer the preload, and the loader's search path.
const char* const STEERING[] = {"__GLX_VENDOR_LIBRARY_NAME=", "LIBGL_DRIVERS_PATH=", "LD_LIBRARY_PATH="};

// What the probe prints: the Mesa driver that the preload loaded in a new
// process with this environment and `settings`, or "none".
std::string ProbeLoads(const std::vector<std::string>& settings)
{
    std::vector<std::string> texts;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool steering = false;
        for (const char* name : STEERING)
            steering |= strncmp(*entry, name, strlen(name)) == 0;
        if (!steering)
            texts.push_back(*entry);
    }
    texts.insert(texts.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& text : texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char probe[] = DRIVER_PRELOAD_PROBE;
    char* argv[] = {probe, nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, probe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "probe failed";
    return printed.substr(0, printed.find('\n'));
}

// Where this machine's loader finds Mesa's GLX.
std::filesystem::path MesaGlx()
{
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    link_map* map = nullptr;
    if (glx == nullptr || dlinfo(glx, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    return std::filesystem::canonical(map->l_name);
}

// Another vendor or other drivers chosen by the user: Mesa's would be
// unused, or a second driver in the game.
TEST(DriverPreloadTest, LoadsMesasDriverUnlessTheUserChoseOthers)
{
    struct Case {
        std::vector<std::string> settings;
        bool loads;
    };
    const Case cases[] = {
        {{}, true},
        {{"__GLX_VENDOR_LIBRARY_NAME=mesa"}, true},
        {{"__GLX_VENDOR_LIBRARY_NAME=nvidia"}, false},
        {{"LIBGL_DRIVERS_PATH=/nonexistent/dri"}, false},
        {{"__GLX_VENDOR_LIBRARY_NAME=mesa", "LIBGL_DRIVERS_PATH=/nonexistent/dri"}, false},
    };
    // The loader may name the driver by another of its paths.
    std::filesystem::path driver = std::filesystem::canonical(MesaGlx().parent_path() / "dri/swrast_dri.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.empty() ? "no settings" : c.settings.front());
        std::string loaded = ProbeLoads(c.settings);
        if (c.loads)
            EXPECT_EQ(std::filesystem::weakly_canonical(loaded), driver) << loaded;
        else
            EXPECT_EQ(loaded, "none");
    }
}

// The driver comes from beside the GLX that the loader finds, here links in
// a directory searched first; an NVIDIA GLX there too means NVIDIA may
// serve the display, and nothing is loaded.
TEST(DriverPreloadTest, LoadsFromBesideMesasGlxUnlessNvidiasIsThere)
{
    std::filesystem::path glx = MesaGlx();
    ASSERT_FALSE(glx.empty());
    char pattern[] = "/tmp/quarn-glx-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path links = pattern;
    std::filesystem::create_symlink(glx, links / "libGLX_mesa.so.0");
    std::filesystem::create_directory_symlink(glx.parent_path() / "dri", links / "dri");
    std::string searched = "LD_LIBRARY_PATH=" + links.string();
    std::string loaded = ProbeLoads({searched});
    std::ofstream(links / "libGLX_nvidia.so.0").put('\n');
    std::string besideNvidia = ProbeLoads({searched});
    std::filesystem::remove_all(links);
    EXPECT_EQ(loaded, (links / "dri/swrast_dri.so").string());
    EXPECT_EQ(besideNvidia, "none");
}

} // namespace
