#ifndef QUARN_TESTS_APP_PROGRAM_RUN_H
#define QUARN_TESTS_APP_PROGRAM_RUN_H

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

using Variables = std::vector<std::pair<const char*, std::string>>;

// The built game started in its data directory, as a player starts it,
// with the variables in unset removed from its environment and those in
// set set. Its input is /dev/null and its two streams go to the files
// named, so that a waiting parent never blocks it. Its process id, or -1.
pid_t StartProgram(const std::string& outPath, const std::string& errPath,
    const std::vector<const char*>& unset = {"SDL_VIDEODRIVER"}, const Variables& set = {});

// The program's exit status, or -1 when it is still running after timeoutMs.
int WaitForProgram(pid_t pid, int timeoutMs);

// As WaitForProgram, but a program still running then is killed.
int FinishProgram(pid_t pid, int timeoutMs);

// The whole of a file; empty when it cannot be read.
std::string FileText(const std::string& path);

#endif
