/*
 * Works out where reigns are kept from the environment at each call, so nothing is remembered
 * between calls. Path picks the directory and the other methods build on its answer; only Create
 * calls UserDirectory::Make.
 */
#include "game/sim/savedirectory.h"

#include "engine/core/trace.h"
#include "game/sim/userdirectory.h"

#include <cstdlib>
#include <iostream>

const char* const SaveDirectory::Variable = "QUELLMARK_SAVE_DIR";
const char* const SaveDirectory::SaveName = "reign.save";
const char* const SaveDirectory::ExitName = "exit.save";

namespace {

std::string In(const char* name)
{
    const std::string directory = SaveDirectory::Path();
    // An empty directory must stay an empty path: joined all the same, it would give
    // "/reign.save", a file at the root.
    return directory.empty() ? "" : directory + "/" + name;
}

} // namespace

std::string SaveDirectory::Path()
{
    TraceScope scope("SaveDirectory", "Path");
    const char* chosen = getenv(Variable);
    // A variable set to nothing counts as unset, and the search goes on to UserDirectory.
    if (chosen != nullptr && chosen[0] != '\0')
        return chosen;
    const std::string data = UserDirectory::Of("XDG_DATA_HOME", ".local/share");
    if (!data.empty())
        return data;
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
    // directory already holds the path here, so it is filled in even when making it fails.
    if (!UserDirectory::Make(directory, "kept reigns", error)) {
        std::cerr << error << std::endl;
        return false;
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
