#include "game/app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/trace.h"
#include "game/sim/userdirectory.h"

namespace {

const char* const alertPauseKey = "alert-pause";

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}

std::string Settings::Directory()
{
    TraceScope scope("Settings", "Directory");
    return UserDirectory::Of("XDG_CONFIG_HOME", ".config");
}

std::string Settings::File()
{
    TraceScope scope("Settings", "File");
    const std::string directory = Directory();
    return directory.empty() ? "" : directory + "/settings";
}

bool Settings::Load()
{
    TraceScope scope("Settings", "Load");
    const std::string file = File();
    std::ifstream in(file);
    if (file.empty() || !in)
        return true;
    bool alert = alertPause;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string key, value, rest;
        words >> key >> value;
        const bool known = key == alertPauseKey && (value == "on" || value == "off") && !(words >> rest);
        if (!known) {
            fprintf(stderr,
                    "The settings file %s is damaged at line %d; the game keeps its defaults and leaves the file "
                    "as it is\n",
                    file.c_str(), number);
            damaged = true;
            return false;
        }
        alert = value == "on";
    }
    alertPause = alert;
    return true;
}

bool Settings::Save() const
{
    TraceScope scope("Settings", "Save");
    const std::string file = File();
    if (damaged) {
        fprintf(stderr, "The settings file %s is damaged: the new settings are not saved over it\n", file.c_str());
        return false;
    }
    if (file.empty()) {
        fprintf(stderr, "The settings are not saved: neither XDG_CONFIG_HOME nor HOME names a directory\n");
        return false;
    }
    std::string problem;
    if (!UserDirectory::Make(Directory(), "the settings", problem)) {
        fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    const std::string temporary = file + ".new." + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fprintf(stderr, "Cannot write the settings to %s: %s\n", temporary.c_str(), strerror(errno));
        return false;
    }
    const std::string text = std::string(alertPauseKey) + " " + (alertPause ? "on" : "off") + "\n";
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 || !written) {
        fprintf(stderr, "Cannot write the settings to %s: %s\n", temporary.c_str(), strerror(written ? errno : error));
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        fprintf(stderr, "Cannot put the settings in place at %s: %s\n", file.c_str(), strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const int directory = open(Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return true;
}
