// Whole processes side by side: the game's start to its first frame against
// the bare window program's, and the peak resident memory of both over the
// same number of frames.
#include "bench/harness.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Runs the program to its end; its peak resident size in KiB, -1 on failure.
long Run(const std::string& program, const std::string& passes)
{
    pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), passes.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "process_bench: %s failed\n", program.c_str());
        return -1;
    }
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: process_bench <game_run> <bare_window>\n");
        return 2;
    }
    std::string game = argv[1], bare = argv[2];
    // Both end once their first frame is in the window.
    Comparison start = Compare([&] { Run(game, "0"); }, [&] { Run(bare, "1"); }, 9);
    Report("start-up vs bare window", start, 2.0);

    long gameMemory = Run(game, "600"), bareMemory = Run(bare, "600");
    if (gameMemory < 0 || bareMemory < 0)
        return 1;
    double extra = (gameMemory - bareMemory) / 1024.0;
    printf("%-34s game %8.1f MiB  bare %8.1f MiB  extra %6.1f MiB  (target <= 32) %s\n", "peak memory vs bare window",
           gameMemory / 1024.0, bareMemory / 1024.0, extra, extra <= 32 ? "ok" : "MISSED");
    return 0;
}
