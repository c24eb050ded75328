#ifndef QUELLMARK_APP_REIGNKEEPER_H
#define QUELLMARK_APP_REIGNKEEPER_H

#include <string>

class Application;

// A whole game in a kept file: the reign with the screen's own values, so
// that a game continued goes on exactly as it would have gone on.
class ReignKeeper {
public:
    // Keeps the game at path, making the directory of kept reigns where it
    // is missing. error says why not, as standard error did.
    static bool Keep(Application& application, const std::string& path, std::string& error);
    // Replaces the game with the one kept at path. Where the file is
    // refused the game is as it was; a refused file that is there is moved
    // aside, so that no save overwrites it, and aside names where it went.
    static bool Continue(Application& application, const std::string& path, std::string& error,
                         std::string& aside);
};

#endif
