/*
 * Runs a program as a child process with its own environment and streams, polls for its end and
 * reads back what it wrote. The pid from StartProgram goes to WaitForProgram or FinishProgram, and
 * once a status other than -1 comes back the child has been reaped, so that pid must not be waited
 * for again.
 */
#include "tests/game/app/program_run.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_window.h"

pid_t StartProgram(const std::string& outPath, const std::string& errPath, const std::vector<const char*>& unset,
    const Variables& set)
{
    pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : unset)
            unsetenv(name);
        for (const auto& variable : set)
            setenv(variable.first, variable.second.c_str(), 1);
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit ends the child without running the exit handlers or flushing the buffers it copied
        // from the parent at the fork.
        if (in < 0 || out < 0 || err < 0 || chdir(SourcePath("data").c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execl(QUELLMARK_PROGRAM, QUELLMARK_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int WaitForProgram(pid_t pid, int timeoutMs)
{
    for (int waited = 0;; waited += 20) {
        int status = 0;
        // A child ended by a signal gives 128 plus its number, so SIGKILL (9) gives 137.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (waited >= timeoutMs)
            return -1;
        usleep(20000);
    }
}

int FinishProgram(pid_t pid, int timeoutMs)
{
    int status = WaitForProgram(pid, timeoutMs);
    if (status == -1) {
        // The blocking wait after the kill reaps the child; the caller still gets -1.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
