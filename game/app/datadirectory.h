#ifndef QUELLMARK_APP_DATADIRECTORY_H
#define QUELLMARK_APP_DATADIRECTORY_H

#include <string>
#include <vector>

// Where the game's files are. The game reads them from its working
// directory, so it first changes into the place that holds them, wherever it
// was started from.
class DataDirectory {
public:
    // The file that marks a data directory.
    static const char* const MarkFile;
    // The environment variable that names the data directory instead.
    static const char* const Variable;

    // The places looked in, in order: the one the variable names when it is
    // set (then alone), else the working directory, the data directory
    // installed beside the executable in executableDirectory, and the source
    // tree's data directory the game was built from.
    static std::vector<std::string> Places(const char* variable, const std::string& executableDirectory);
    // Changes into the first place that holds MarkFile. False, with one
    // message naming every place looked in, when none does.
    static bool Enter();
};

#endif
