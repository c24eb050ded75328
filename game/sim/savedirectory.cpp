#include "game/sim/savedirectory.h"

#include "engine/core/trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

const char* const SaveDirectory::Variable = "QUELLMARK_SAVE_DIR";
const char* const SaveDirectory::SaveName = "reign.save";
const char* const SaveDirectory::ExitName = "exit.save";

namespace {

// The base directory specification ignores relative paths.
std::string Absolute(const char* variable)
{
    const char* value = getenv(variable);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string In(const char* name)
{
    const std::string directory = SaveDirectory::Path();
    return directory.empty() ? "" : directory + "/" + name;
}

} // namespace

std::string SaveDirectory::Path()
{
    TraceScope scope("SaveDirectory", "Path");
    const char* chosen = getenv(Variable);
    if (chosen != nullptr && chosen[0] != '\0')
        return chosen;
    const std::string data = Absolute("XDG_DATA_HOME");
    if (!data.empty())
        return data + "/quellmark";
    const std::string home = Absolute("HOME");
    if (!home.empty())
        return home + "/.local/share/quellmark";
    std::cerr << "No place to keep reigns: neither " << Variable << ", XDG_DATA_HOME nor HOME names one"
              << std::endl;
    return "";
}

bool SaveDirectory::Create(std::string& directory, std::string& error)
{
    TraceScope scope("SaveDirectory", "Create");
    directory = Path();
    if (directory.empty()) {
        error = "No place to keep reigns: HOME is not set";
        return false;
    }
    for (size_t slash = directory.find('/', 1); ; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        struct stat status;
        const bool there = stat(part.c_str(), &status) == 0;
        if (there && !S_ISDIR(status.st_mode))
            errno = ENOTDIR;
        if ((there && !S_ISDIR(status.st_mode)) || (!there && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
            error = "Could not make the directory " + part + " for kept reigns: " + strerror(errno);
            std::cerr << error << std::endl;
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    return true;
}

std::string SaveDirectory::SavePath()
{
    TraceScope scope("SaveDirectory", "SavePath");
    return In(SaveName);
}

std::string SaveDirectory::ExitPath()
{
    TraceScope scope("SaveDirectory", "ExitPath");
    return In(ExitName);
}
