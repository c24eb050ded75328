#ifndef QUARN_TESTS_CORE_CHILD_PROCESS_H
#define QUARN_TESTS_CORE_CHILD_PROCESS_H

#include <functional>
#include <string>
#include <vector>

// How a forked child ended and what it wrote to its standard error.
struct ChildResult {
    bool exited = false;
    int exitStatus = -1;
    bool signalled = false;
    std::vector<std::string> lines;
    // Whether the last line was ended with a newline too.
    bool lastLineEnded = true;
};

// Exit status of a child whose body returned instead of ending the process.
const int CHILD_RETURNED = 99;

// Runs body in a forked child with standard error captured.
ChildResult RunInChild(const std::function<void()>& body);

#endif
