/*
 * Makes the first candidate directory that holds the mark file the process's working directory, so
 * that relative paths resolve there afterwards. Enter builds the candidates from the environment
 * and the executable's own location and tries them in order; if none serves, the working directory
 * stays as it was.
 */
#include "game/app/datadirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/core/trace.h"

const char* const DataDirectory::MarkFile = "my.gui.debug";
const char* const DataDirectory::Variable = "QUELLMARK_DATA";

namespace {

std::string ExecutableDirectory()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string executable(path, static_cast<size_t>(length));
    return executable.substr(0, executable.rfind('/'));
}

bool HoldsMarkFile(const std::string& place)
{
    return std::ifstream(place + "/" + DataDirectory::MarkFile).good();
}

}

std::vector<std::string> DataDirectory::Places(const char* variable, const std::string& executableDirectory)
{
    TraceScope scope("DataDirectory", "Places");
    // A variable set to an empty string counts as unset.
    if (variable && *variable)
        return {variable};
    std::vector<std::string> places = {"."};
    if (!executableDirectory.empty())
        places.push_back(executableDirectory + "/" + QUELLMARK_INSTALLED_DATA);
    places.push_back(QUELLMARK_SOURCE_DATA);
    return places;
}

bool DataDirectory::Enter()
{
    TraceScope scope("DataDirectory", "Enter");
    std::vector<std::string> places = Places(getenv(Variable), ExecutableDirectory());
    std::string looked;
    for (const std::string& place : places) {
        if (HoldsMarkFile(place) && chdir(place.c_str()) == 0)
            return true;
        looked += (looked.empty() ? "" : ", ") + place;
    }
    std::cerr << "Cannot find the game's data (" << MarkFile << "); looked in " << looked << std::endl;
    return false;
}
