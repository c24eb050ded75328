/*
 * Keeps the player's choices between games in a text file of key and value lines. Load reads the
 * file into the object, and Save writes the current values back in the same form. The two share
 * the damaged flag: once Load has met a line it does not know, Save on that object refuses to
 * write. Load should therefore run before the first Save.
 */
#include "game/app/settings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/trace.h"
#include "game/sim/savefile.h"
#include "game/sim/userdirectory.h"

namespace {

const char* const alertPauseKey = "alert-pause";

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
    // Collected apart from the field, so that a bad line after a good one still leaves alertPause
    // as it was.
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
        // A third word makes the line unknown: "alert-pause on" passes, "alert-pause on now" does
        // not. When the key is repeated, the last line counts.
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
    const std::string text = std::string(alertPauseKey) + " " + (alertPause ? "on" : "off") + "\n";
    std::string error;
    return SaveFile::Write(file, text, error);
}
