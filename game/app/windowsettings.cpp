/*
 * Keeps a window's width and height in a small text file. Read accepts the file only if every line
 * has the expected form, and otherwise sets damaged, which makes Write refuse. The flag lives in
 * the object, so Read must come before Write on the same object for a damaged file to be spared.
 */
#include "game/app/windowsettings.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/trace.h"
#include "game/app/settings.h"
#include "game/sim/savefile.h"
#include "game/sim/userdirectory.h"

// Read wants exactly this first line, so after a change here, files written before it count as
// damaged.
const char* const WindowSettings::Format = "quellmark-window 1";

namespace {

// "name N" with N a whole number within the bounds.
bool ReadSide(std::istream& in, const char* name, int& value)
{
    std::string line;
    if (!std::getline(in, line))
        return false;
    std::istringstream words(line);
    std::string word;
    long number = 0;
    std::string rest;
    // "width 800" passes; "width 800 x" and "width 800.5" leave something for rest and fail, as
    // does a number too large for a long.
    if (!(words >> word >> number) || word != name || (words >> rest))
        return false;
    if (number < WindowSettings::MinSide || number > WindowSettings::MaxSide)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

std::string WindowSettings::Path()
{
    TraceScope scope("WindowSettings", "Path");
    const std::string directory = Settings::Directory();
    if (directory.empty()) {
        std::cerr << "No place to keep the window settings: neither XDG_CONFIG_HOME nor HOME names one" << std::endl;
        return "";
    }
    return directory + "/window";
}

bool WindowSettings::Read(int& width, int& height)
{
    TraceScope scope("WindowSettings", "Read");
    width = 0;
    height = 0;
    const std::string path = Path();
    // A missing file is not damage, so Write may still create one.
    if (path.empty() || !SaveFile::Exists(path))
        return false;
    std::ifstream in(path);
    std::string format;
    int w = 0, h = 0;
    std::string extra;
    // The order matters, as each test consumes a line. The last one wants the end of the file, so
    // even an empty fourth line fails; a file that cannot be opened fails too.
    bool good = in && std::getline(in, format) && format == Format && ReadSide(in, "width", w)
                && ReadSide(in, "height", h) && !std::getline(in, extra);
    if (!good) {
        damaged = true;
        std::cerr << "The window settings " << path
                  << " are damaged; the window opens at its normal size and the file is left as it is" << std::endl;
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool WindowSettings::Write(int width, int height)
{
    TraceScope scope("WindowSettings", "Write");
    if (damaged)
        return false;
    const std::string path = Path();
    if (path.empty())
        return false;
    std::string error;
    if (!UserDirectory::Make(path.substr(0, path.rfind('/')), "the window settings", error)) {
        std::cerr << error << std::endl;
        return false;
    }
    std::ostringstream text;
    text << Format << "\nwidth " << width << "\nheight " << height << "\n";
    return SaveFile::Write(path, text.str(), error);
}
