// Whole processes side by side: the game's start to its first frame against
// the bare window program's, and the peak resident memory of the game over
// a number of frames against that of the bare window program and of the
// floor window program over as many.
#include "bench/harness.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A start-up sample is one run of each program, a fraction of a second.
const int StartRounds = 7;
const int StartSamplesPerRound = 3;
// The peaks hardly vary from run to run; a round runs each program once.
const int MemoryRounds = 5;
const char* const MemoryPasses = "600";

// Runs the program to its end; its peak resident size in KiB, -1 on failure.
long Run(const std::string& program, const char* passes)
{
    pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), passes, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(program + " failed");
        return -1;
    }
    return usage.ru_maxrss;
}

// Both end once their first frame is in the window.
bool CompareStartUp(const std::string& game, const std::string& bare)
{
    bool failed = false;
    Sample gameStart = Timed([&] { failed |= Run(game, "0") < 0; });
    Sample bareStart = Timed([&] { failed |= Run(bare, "1") < 0; });
    std::vector<double> ratios = CompareRounds(gameStart, bareStart, StartRounds, StartSamplesPerRound);
    if (failed)
        return false;
    ReportRatio("start-up vs bare window", ratios, 1.5);
    return true;
}

// The game's peak above each reference's, in MiB, a round at a time.
bool CompareMemory(const std::string& game, const std::string& bare, const std::string& floor)
{
    std::vector<double> aboveBare, aboveFloor;
    for (int round = 0; round < MemoryRounds; ++round) {
        long gameMemory = Run(game, MemoryPasses), bareMemory = Run(bare, MemoryPasses);
        long floorMemory = Run(floor, MemoryPasses);
        if (gameMemory < 0 || bareMemory < 0 || floorMemory < 0)
            return false;
        aboveBare.push_back((gameMemory - bareMemory) / 1024.0);
        aboveFloor.push_back((gameMemory - floorMemory) / 1024.0);
    }
    // Most of the peak above the bare window is the driver compiling its
    // programs, which any drawing program pays: the floor window's line
    // holds the target, this one shows what the floor itself costs.
    ReportMiB("peak memory above bare window", aboveBare, std::nullopt);
    ReportMiB("peak memory above floor window", aboveFloor, 16);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: process_bench <game_run> <bare_window> <floor_window>\n");
        return 2;
    }
    GameOutput output;
    return CompareStartUp(argv[1], argv[2]) && CompareMemory(argv[1], argv[2], argv[3]) ? 0 : 1;
}
