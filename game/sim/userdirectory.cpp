/*
 * Finds the folder for a kind of kept file from the environment and makes it on demand. Of only
 * composes a path and touches no disk; Make then creates that path from the top down. An empty
 * string stands for "no place" throughout.
 */
#include "game/sim/userdirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/trace.h"

namespace {

std::string Absolute(const char* variable)
{
    const char* value = getenv(variable);
    return value != nullptr && value[0] == '/' ? value : "";
}

} // namespace

std::string UserDirectory::Of(const char* variable, const char* fallback)
{
    TraceScope scope("UserDirectory", "Of");
    const std::string chosen = Absolute(variable);
    if (!chosen.empty())
        return chosen + "/quellmark";
    const std::string home = Absolute("HOME");
    return home.empty() ? "" : home + "/" + fallback + "/quellmark";
}

bool UserDirectory::Make(const std::string& directory, const std::string& purpose, std::string& error)
{
    TraceScope scope("UserDirectory", "Make");
    // Starting at 1 skips the root slash: "/a/b" is handled as "/a", then, with slash at npos, as
    // the whole "/a/b".
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        struct stat status;
        const bool there = stat(part.c_str(), &status) == 0;
        // stat succeeded here and left no cause in errno, so one is set for the message below.
        if (there && !S_ISDIR(status.st_mode))
            errno = ENOTDIR;
        // EEXIST is let through for a directory that appeared between stat and mkdir.
        if ((there && !S_ISDIR(status.st_mode)) || (!there && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
            error = "Could not make the directory " + part + " for " + purpose + ": " + strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}
