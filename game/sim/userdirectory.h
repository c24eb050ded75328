#ifndef QUELLMARK_SIM_USERDIRECTORY_H
#define QUELLMARK_SIM_USERDIRECTORY_H

#include <string>

// The player's own directories for what the game keeps: reigns under the
// data home, settings under the config home, each in a "quellmark" folder.
class UserDirectory {
public:
    // "$variable/quellmark" when the variable holds an absolute path, else
    // "$HOME/fallback/quellmark"; empty when neither does. A relative path
    // in either is no place at all, as desktops read these variables.
    static std::string Of(const char* variable, const char* fallback);
    // Makes directory and every missing parent, for the player alone. False
    // when a part cannot be made or is not a directory, with error
    // "Could not make the directory <part> for <purpose>: <cause>".
    static bool Make(const std::string& directory, const std::string& purpose, std::string& error);
};

#endif
