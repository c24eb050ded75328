/*
 * Runs a function in a forked copy of the process, so a crash or exit there leaves the caller
 * running. The child's standard error goes into a pipe. The parent reads that to its end, splits
 * it into lines and then collects the exit status.
 */
#include "tests/core/child_process.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(count));
    return text;
}

void SplitLines(const std::string& text, ChildResult& result)
{
    size_t start = 0;
    size_t end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        result.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // "a\nb" gives two lines and clears lastLineEnded; "a\n" gives one and leaves it true.
    if (start < text.size()) {
        result.lines.push_back(text.substr(start));
        result.lastLineEnded = false;
    }
}

} // namespace

ChildResult RunInChild(const std::function<void()>& body)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    // Unwritten buffers would be copied by fork and could come out twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
#if defined(__SANITIZE_ADDRESS__)
        // The child ends on purpose in the middle of its work; what it
        // still holds then is not a leak of the code under test.
        __lsan_disable();
#endif
        body();
        _exit(CHILD_RETURNED);
    }
    // While the parent holds a write end, read would not report the end.
    close(fds[1]);
    // Reading comes before waiting: a child blocked on a full pipe would never end.
    SplitLines(ReadAll(fds[0]), result);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
    result.signalled = WIFSIGNALED(status);
    return result;
}
