#ifndef QUELLMARK_SIM_SAVEDIRECTORY_H
#define QUELLMARK_SIM_SAVEDIRECTORY_H

#include <string>

// Where kept reigns live: the directory the variable names when it is set,
// else "$XDG_DATA_HOME/quellmark", else "$HOME/.local/share/quellmark".
class SaveDirectory {
public:
    static const char* const Variable;
    // The reign the player saved, and the one saved as the game last ended.
    static const char* const SaveName;
    static const char* const ExitName;

    // Empty, with a message, where neither the variable, XDG_DATA_HOME nor
    // HOME gives a place.
    static std::string Path();
    // Path, made with its missing parents (for the player alone) when
    // needed. False, with a message naming it, where that fails.
    static bool Create(std::string& directory, std::string& error);
    // The files in Path.
    static std::string SavePath();
    static std::string ExitPath();
};

#endif
